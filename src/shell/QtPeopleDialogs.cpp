/*
 * Runs each dialog modally over the active window and hands its entry back only when the user
 * accepts it.
 */
#include "shell/QtPeopleDialogs.h"

#include "shell/CChngPassD.h"
#include "shell/CLoginD.h"

#include <QApplication>

namespace korvex {

bool QtPeopleDialogs::AskLogin(LoginEntry& entry)
{
    CLoginD dialog(entry, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Assigned only after acceptance; a cancelled dialog returns before this.
    entry = dialog.Entry();
    return true;
}

std::optional<PasswordChangeEntry> QtPeopleDialogs::AskChangePassword()
{
    CChngPassD dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Entry();
}

}  // namespace korvex
