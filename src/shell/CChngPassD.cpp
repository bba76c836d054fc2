/*
 * Collects the three passwords of a change and hands them out as typed; the new one is not
 * compared with its retyped copy here.
 */
#include "shell/CChngPassD.h"

#include "shell/FieldDialogLayout.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace korvex {

namespace {

QLineEdit* MaskedField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

}  // namespace

CChngPassD::CChngPassD(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Change Password"));
    // Created in the order of their rows, which is also the order in which Qt moves the focus with
    // Tab.
    old_ = MaskedField(this);
    new_ = MaskedField(this);
    retype_ = MaskedField(this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Old Password:"), old_);
    fields->addRow(QStringLiteral("New Password:"), new_);
    fields->addRow(QStringLiteral("Retype New Password:"), retype_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    LayOutFieldDialog(*this, fields, buttons);
    old_->setFocus();
}

PasswordChangeEntry CChngPassD::Entry() const
{
    // The values are matched by position, so this order must follow the members of
    // PasswordChangeEntry.
    return {old_->text().toStdString(), new_->text().toStdString(), retype_->text().toStdString()};
}

}  // namespace korvex
