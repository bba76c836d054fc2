/*
 * Fills the roster form's context from the application, runs the dialog modally over the parent
 * window and hands the edited form back only after OK.
 */
#include "dialogs/QtEnvironmentDialogs.h"

#include "dialogs/KorvexNew.h"
#include "shell/CKXApp.h"
#include "shell/CLoginUser.h"

#include <QFileDialog>

namespace korvex {

QtEnvironmentDialogs::QtEnvironmentDialogs(CKXApp& app, QWidget* parent) : app_(app), parent_(parent) {}

bool QtEnvironmentDialogs::EditRosterProperties(RosterPropertiesForm& form)
{
    KorvexNewContext context;
    if (const CLoginUser* user = app_.GetCurrentUser()) {
        context.rights = user->GetCurrentRights();
        context.userName = user->GetName();
    }
    // The QPointer yields null once the window has been destroyed, so the dialog then opens
    // without a parent rather than on a dangling pointer.
    QWidget* parent = parent_.data();
    context.chooseFile = [parent](const std::string& caption, const std::string& filter) -> std::optional<std::string> {
        const QString path = QFileDialog::getOpenFileName(parent, QString::fromStdString(caption), QString(),
                                                          QString::fromStdString(filter));
        if (path.isEmpty())
            return std::nullopt;
        return path.toStdString();
    };
    context.loadRosterEnvironment = [this](const std::filesystem::path& environmentFile) {
        return app_.LoadEnvironment(environmentFile, false);
    };
    KorvexNew dialog(form, std::move(context), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog edits its own copy, so Cancel leaves the caller's form as it was.
    form = dialog.Form();
    return true;
}

}  // namespace korvex
