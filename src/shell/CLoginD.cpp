#include "shell/CLoginD.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korvex {

CLoginD::CLoginD(const LoginEntry& shown, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Korvex Login"));
    user_ = new QLineEdit(QString::fromStdString(shown.user), this);
    password_ = new QLineEdit(QString::fromStdString(shown.password), this);
    password_->setEchoMode(QLineEdit::Password);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("User:"), user_);
    fields->addRow(QStringLiteral("Password:"), password_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    user_->setFocus();
}

LoginEntry CLoginD::Entry() const
{
    return {user_->text().toStdString(), password_->text().toStdString()};
}

}  // namespace korvex
