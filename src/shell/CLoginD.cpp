/*
 * Shows a user name and a password for editing, filled in from the entry passed to the
 * constructor, and hands back through Entry whatever the two fields hold at the time of the call.
 */
#include "shell/CLoginD.h"

#include "shell/FieldDialogLayout.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace korvex {

CLoginD::CLoginD(const LoginEntry& shown, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Korvex Login"));
    user_ = new QLineEdit(QString::fromStdString(shown.user), this);
    password_ = new QLineEdit(QString::fromStdString(shown.password), this);
    // This masks only the display; Entry still gets the text as typed.
    password_->setEchoMode(QLineEdit::Password);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("User:"), user_);
    fields->addRow(QStringLiteral("Password:"), password_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    LayOutFieldDialog(*this, fields, buttons);
    user_->setFocus();
}

LoginEntry CLoginD::Entry() const
{
    return {user_->text().toStdString(), password_->text().toStdString()};
}

}  // namespace korvex
