// Opening, saving and closing rosters, and the lock file that keeps a second
// instance of the program from saving over the first one's roster.

#include "shell/CKXApp.h"

#include "base/ErrorLog.h"
#include "base/MessagePort.h"
#include "model/CKXDoc.h"
#include "model/RosterFile.h"
#include "model/UserRight.h"
#include "shell/CLoginUser.h"
#include "shell/CommandLine.h"

#include <cstring>
#include <ctime>

namespace korvex {

namespace fs = std::filesystem;

bool CKXApp::UserMaySave() const
{
    return currentUser_ != nullptr && currentUser_->HasRight(kSaveRights);
}

void CKXApp::ReleaseLock()
{
    lock_.Release();
}

bool CKXApp::SaveModified()
{
    return document_ == nullptr || document_->SaveModified();
}

bool CKXApp::SaveDocument(std::optional<fs::path> path)
{
    if (document_ == nullptr)
        return false;
    // Saved through a symbolic link, the file it names is written, and the
    // link stays.
    const fs::path target = path ? CanonicalRosterPath(*path) : document_->GetPathName();
    // A roster another instance holds open is not saved over: that instance
    // would write its own roster over this one at its next save.
    if (path && UserMaySave()) {
        const fs::path lockPath = RosterLock::LockPathFor(target);
        const bool ownLock = lock_.IsHeld() && lock_.GetPath() == lockPath;
        if (!ownLock) {
            if (const std::optional<LockHolder> holder = RosterLock::FindHolder(lockPath)) {
                ShowMessageF("The roster %s was not saved: it has been opened by %s since %s.", target.string(),
                             holder->user, CtimeText(static_cast<std::time_t>(holder->openedAt)));
                return false;
            }
        }
    }
    if (!document_->OnSaveDocument(target))
        return false;
    // Saved under another name: that file is now the one held.
    if (path && lock_.GetPath() != RosterLock::LockPathFor(target)) {
        lock_.Release();
        LockOpenedRoster(target);
    }
    lastRosterPath_ = target.string();
    return true;
}

void CKXApp::LockOpenedRoster(const fs::path& roster)
{
    const fs::path lockPath = RosterLock::LockPathFor(roster);
    const std::time_t now = now_ ? now_() : std::time(nullptr);
    const std::string user = currentUser_ != nullptr ? currentUser_->GetName() : std::string();
    if (const int error = lock_.Take(lockPath, user, now); error != 0) {
        ShowMessageF("Unable to lock file (%s, %d). Continuing in read-only mode.", lockPath.string(), error);
        if (currentUser_ != nullptr)
            currentUser_->RevokeRight(UserRight::NotReadOnly);
    }
}

bool CKXApp::OpenDocumentFile(std::string_view name)
{
    if (document_ == nullptr)
        return false;
    // Every spelling of a roster's path ("ward.ros", "./ward.ros", a
    // symbolic link) opens the one file under the one lock.
    const fs::path roster = CanonicalRosterPath(UnquoteRosterName(name));

    // The next roster is opened with the group's rights again; until it is
    // open, the roster open now keeps its own (perhaps read-only) rights.
    CLoginUser* user = currentUser_;
    const bool narrowedNow = user != nullptr && user->HasRightsOverride();
    const auto keepRightsOfOpenRoster = [&] {
        if (narrowedNow)
            user->RevokeRight(UserRight::NotReadOnly);
    };
    if (user != nullptr)
        user->ClearRightsOverride();

    bool readOnly = false;
    if (UserMaySave()) {
        const fs::path lockPath = RosterLock::LockPathFor(roster);
        const bool ownLock = lock_.IsHeld() && lock_.GetPath() == lockPath;
        if (!ownLock) {
            if (const std::optional<LockHolder> holder = RosterLock::FindHolder(lockPath)) {
                const Answer answer = MessageUi().AskYesNo(fmt::sprintf(
                    "This document has been opened by %s since %s. Do you wish to continue in read-only mode?",
                    holder->user, CtimeText(static_cast<std::time_t>(holder->openedAt))));
                if (answer != Answer::Yes) {
                    keepRightsOfOpenRoster();
                    return false;
                }
                readOnly = true;
            }
        }
    }

    keepRightsOfOpenRoster();
    if (!SaveModified())
        return false;
    // A failed read leaves the open roster as it was, with its lock and the
    // rights it was opened with.
    if (!OpenRosterFile(*document_, roster))
        return false;
    if (user != nullptr)
        user->ClearRightsOverride();
    ReleaseLock();
    // The roster brought its own environment: that file is the one in use now.
    environment_ = CIniFile(CompanionEnvironmentPath(roster, CKXDoc::kFileVersion).string());
    standAlone_ = false;
    if (readOnly)
        user->RevokeRight(UserRight::NotReadOnly);
    else if (UserMaySave())
        LockOpenedRoster(roster);
    lastRosterPath_ = roster.string();
    return true;
}

bool CKXApp::OnFileClose()
{
    if (!SaveModified())
        return false;
    ReleaseLock();
    // After a close there is no roster for File > Login As to open again.
    lastRosterPath_.clear();
    if (document_ == nullptr)
        return true;
    // The new-document step without the new-roster dialog: the roster
    // emptied and the stand-alone environment back in place of the roster's.
    const bool runsDialog = runsNewRosterDialog_;
    runsNewRosterDialog_ = false;
    const bool emptied = document_->OnNewDocument();
    runsNewRosterDialog_ = runsDialog;
    // A user who may not make rosters stops that step once the roster is
    // emptied; the closed roster's environment goes all the same.
    if (!emptied)
        RestoreStandAloneEnvironment();
    return true;
}

bool CKXApp::OnFileNew()
{
    // A user who may not make rosters keeps the open one, unasked.
    if (document_ == nullptr || currentUser_ == nullptr || !currentUser_->HasRight(UserRight::CreateNewRosters))
        return false;
    if (!SaveModified())
        return false;
    ReleaseLock();
    // The new roster has no file of its own to be reopened.
    lastRosterPath_.clear();
    return document_->OnNewDocument();
}

bool CKXApp::ReopenDocument()
{
    const std::string path = lastRosterPath_;
    if (!OnFileClose() || path.empty())
        return false;
    return OpenDocumentFile(path);
}

}  // namespace korvex
