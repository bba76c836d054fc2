/*
 * Shows one name for editing or viewing, and lets the caller read the field back.
 */
#include "shell/CGroupDetsD.h"

#include "shell/FieldDialogLayout.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace korvex {

CGroupDetsD::CGroupDetsD(const std::string& name, bool readOnly, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Enter Details"));
    name_ = new QLineEdit(QString::fromStdString(name), this);
    name_->setObjectName(QStringLiteral("name"));
    name_->setReadOnly(readOnly);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name:"), name_);
    LayOutFieldDialog(*this, fields, buttons);
}

// Returns the field's present text, neither trimmed nor checked for being empty, whichever button
// closed the dialog.
std::string CGroupDetsD::Name() const
{
    return name_->text().toStdString();
}

// Done on showing rather than in the constructor, so a dialog shown again starts with the name
// selected once more.
void CGroupDetsD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    name_->selectAll();
    name_->setFocus(Qt::OtherFocusReason);
}

}  // namespace korvex
