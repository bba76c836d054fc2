// The application's operations that commit what the environment and
// administration dialogs hand back: the events (edited or imported), the relief map, the
// preference settings and the users and groups.

#include "shell/CKXApp.h"

#include "base/ErrorLog.h"
#include "model/CKXDoc.h"
#include "model/HolTab.h"
#include "model/PreferenceSettings.h"
#include "model/ReliefMap.h"
#include "shell/CPasswordDatabase.h"

namespace korvex {

namespace {

constexpr const char* kMayNotChangeEvents = "Current user is not permitted to change the events.";
constexpr const char* kMayNotAlterEnvironment = "Current user is not permitted to alter environment.";
constexpr const char* kMayNotAdminister = "Current user is not permitted to administer users and groups.";

}  // namespace

bool CKXApp::CheckRight(UserRight right, const char* refusal) const
{
    if ((CurrentRights() & RightBits(right)) != 0)
        return true;
    ShowMessageF("%s", refusal);
    return false;
}

bool CKXApp::CommitEvents(const std::vector<HolEntry>& entries)
{
    if (!CheckRight(UserRight::ChangePresentation, kMayNotChangeEvents))
        return false;
    HolTab& table = HolidayTable();
    table.ReplaceEntries(entries);
    if (!profile_.GetPath().empty())
        table.Save(profile_);
    if (document_ != nullptr)
        document_->UpdateAllViews(UpdateHint::CalendarOrLook);
    return true;
}

bool CKXApp::ImportEvents(const std::filesystem::path& path, bool replace, bool outages)
{
    if (!CheckRight(UserRight::ChangePresentation, kMayNotChangeEvents))
        return false;
    HolTab& table = HolidayTable();
    if (!table.ImportCsv(path, replace, outages))
        return false;
    const bool saved = profile_.GetPath().empty() || table.Save(profile_);
    if (document_ != nullptr)
        document_->UpdateAllViews(UpdateHint::CalendarOrLook);
    return saved;
}

bool CKXApp::CommitReliefMap(const std::vector<NamePairC>& rows)
{
    if (!CheckRight(UserRight::CreateTemplates, kMayNotAlterEnvironment))
        return false;
    ClearReliefMap();
    for (const NamePairC& row : rows)
        AddReliefMapEntry(row.GetFirst(), row.GetSecond());
    NoteEnvironmentChanged();
    return true;
}

bool CKXApp::CommitPreferenceSettings(const PreferenceSettingsForm& form)
{
    if (!CheckRight(UserRight::CreateTemplates, kMayNotAlterEnvironment))
        return false;
    SetPreferenceSettings(form);
    NoteEnvironmentChanged();
    return true;
}

bool CKXApp::SaveUsersAndGroups()
{
    return CheckRight(UserRight::AdministerUsers, kMayNotAdminister) && GetPasswordDatabase().Save();
}

void CKXApp::NoteEnvironmentChanged()
{
    if (!standAlone_ && RosterHasTemplate())
        document_->SetModifiedFlag();
}

}  // namespace korvex
