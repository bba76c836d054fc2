/*
 * Shows a login user's name, masked passwords and Windows authentication flag for editing. On OK,
 * accept takes one snapshot through Form and closes the dialog only when its checks pass;
 * otherwise it shows a single message and returns. Nothing is saved here: the edited values stay
 * in the widgets for Form to read.
 */
#include "shell/CDefUserD.h"

#include "base/ErrorLog.h"
#include "model/ReservedName.h"
#include "shell/FieldDialogLayout.h"
#include "shell/HelpPage.h"
#include "shell/PasswordFile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace korvex {

namespace {

// The field belongs to its parent, so the dialog deletes it with its other widgets.
QLineEdit* PasswordField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setEchoMode(QLineEdit::Password);
    return field;
}

}  // namespace

CDefUserD::CDefUserD(const LoginUserForm& form, bool existing, std::string groupName, std::string currentUserName,
                     QWidget* parent)
    : QDialog(parent), groupName_(std::move(groupName)), currentUserName_(std::move(currentUserName))
{
    setWindowTitle(QStringLiteral("Login User Details"));
    name_ = new QLineEdit(QString::fromStdString(form.name), this);
    name_->setObjectName(QStringLiteral("name"));
    name_->setReadOnly(existing);
    password_ = PasswordField("password", this);
    password_->setText(QString::fromStdString(form.password));
    confirmation_ = PasswordField("confirmation", this);
    confirmation_->setText(QString::fromStdString(form.confirmation));
    windows_ = new QCheckBox(QStringLiteral("Accept Windows Authentication"), this);
    windows_->setObjectName(QStringLiteral("windows"));
    windows_->setChecked(form.acceptsWindowsAuth);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name:"), name_);
    fields->addRow(QStringLiteral("Password:"), password_);
    fields->addRow(QStringLiteral("Confirm password:"), confirmation_);
    fields->addRow(QString(), windows_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { OpenHelpPage("users.htm"); });
    LayOutFieldDialog(*this, fields, buttons);
}

// Both passwords are returned as typed, even when they differ; the comparison is left to accept.
LoginUserForm CDefUserD::Form() const
{
    return LoginUserForm {name_->text().toStdString(), password_->text().toStdString(),
                          confirmation_->text().toStdString(), windows_->isChecked()};
}

void CDefUserD::accept()
{
    const LoginUserForm form = Form();
    if (form.name.empty()) {
        ShowMessageF("Name must not be blank.");
        return;
    }
    // This holds for an existing user too, whose name cannot be edited: only the reserved user can
    // confirm the reserved user's details.
    if (form.name == GetReservedName() && currentUserName_ != GetReservedName()) {
        ShowMessageF("Special username \"%s\" is reserved, it cannot be added, or changed by another user.",
                     GetReservedName());
        return;
    }
    // Once both entries are equal, checking form.password below covers the confirmation as well.
    if (form.password != form.confirmation) {
        ShowMessageF("The password and re-typed password do not match");
        return;
    }
    std::string problem = CheckUserNameEntry(form.name, groupName_);
    // A name problem wins, so one message is shown at a time. An empty password skips its check,
    // which lets an existing user be confirmed without typing a new one.
    if (problem.empty() && !form.password.empty())
        problem = CheckPasswordEntry(form.password);
    if (!problem.empty()) {
        ShowMessageF("%s", problem);
        return;
    }
    QDialog::accept();
}

}  // namespace korvex
