#include "shell/CGroupDetsD.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korvex {

CGroupDetsD::CGroupDetsD(const std::string& name, bool readOnly, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Enter Details"));
    name_ = new QLineEdit(QString::fromStdString(name), this);
    name_->setObjectName(QStringLiteral("name"));
    name_->setReadOnly(readOnly);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name:"), name_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

std::string CGroupDetsD::Name() const
{
    return name_->text().toStdString();
}

void CGroupDetsD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    name_->selectAll();
    name_->setFocus(Qt::OtherFocusReason);
}

}  // namespace korvex
