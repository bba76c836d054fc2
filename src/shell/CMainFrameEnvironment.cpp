// The main frame's commands that edit the environment beside the roster and
// administer the users: each runs its dialog on copies and hands what the
// dialog gives back to the application, which commits it.

#include "shell/CMainFrame.h"

#include "dialogs/CHolidaysD.h"
#include "dialogs/CPrefsSettingsD.h"
#include "dialogs/CReliefMapD.h"
#include "dialogs/CSelectorDefD.h"
#include "model/HolTab.h"
#include "model/PreferenceSettings.h"
#include "model/ReliefMap.h"
#include "shell/CKXApp.h"
#include "shell/CPasswordDatabase.h"
#include "shell/CUserGroupD.h"

namespace korvex {

void CMainFrame::OnEditEvents()
{
    CHolidaysD dialog(HolidayTable().GetEntries(), this);
    if (dialog.exec() == QDialog::Accepted)
        app_.CommitEvents(dialog.Entries());
}

void CMainFrame::OnUsersAndGroups()
{
    CUserGroupD dialog(GetPasswordDatabase(), app_.GetCurrentUser(), this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Changed())
        return;
    app_.SaveUsersAndGroups();
    RebuildMenus();
    SetUserPane();
}

void CMainFrame::OnReliefSelectors()
{
    CSelectorDefD dialog(this);
    dialog.exec();
    if (dialog.Changed())
        app_.NoteEnvironmentChanged();
}

void CMainFrame::OnReliefMap()
{
    CReliefMapD dialog(GetReliefMap(), this);
    if (dialog.exec() == QDialog::Accepted)
        app_.CommitReliefMap(dialog.Rows());
}

void CMainFrame::OnPreferencesSettings()
{
    CPrefsSettingsD dialog(GetPreferenceSettingsForm(), this);
    if (dialog.exec() == QDialog::Accepted)
        app_.CommitPreferenceSettings(dialog.Form());
}

}  // namespace korvex
