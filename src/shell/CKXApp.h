#pragma once

#include "model/BackupSettings.h"
#include "model/CIniFile.h"
#include "model/RosterApplication.h"
#include "model/UserRight.h"
#include "shell/RosterLock.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPrinter;
class QTextDocument;
class QWidget;

namespace korvex {

class ActivityType;
struct CActReportDef;
class RstrTemplateC;
class CKXDoc;
class HolEntry;
class NamePairC;
struct PreferenceSettingsForm;
class CLoginGroup;
class CLoginUser;
class FontDevice;

// The program's run state that the Qt-free core keeps: the logged-in user
// and the document whose operations test that user's rights. The Qt
// application owns one and calls it at start-up, File > Login As and when
// rosters are opened. It is the document's application: backups, new
// rosters and the environment they come with.
class CKXApp : public RosterApplication {
public:
    // The data source of the employee database.
    static constexpr const char* kEmployeeDataSource = "EmpDB";

    CKXApp();
    ~CKXApp() override;
    CKXApp(const CKXApp&) = delete;
    CKXApp& operator=(const CKXApp&) = delete;

    // The one document (not owned; null for none). It reads the current
    // user's rights and login group at every test, and has this
    // application as its own.
    void SetDocument(CKXDoc* document);
    CKXDoc* GetDocument() const { return document_; }

    // The logged-in user; null before the first log-in.
    CLoginUser* GetCurrentUser() const { return currentUser_; }

    // Logs a user in from the password database (GetPasswordDatabase, which
    // may end the program), in four stages: the password-file user of the
    // account name who accepts Windows authentication; an account the
    // password file does not list whose employee row names a login group (a
    // user made for the run); the start-up account with its own name as
    // password; the login dialog until a user name and password match or it
    // is cancelled. An empty account name or start-up account skips its
    // stage. True with the found user as the current user, with the rights
    // of its group; false when the dialog was cancelled, leaving the current
    // user as it was.
    bool Login(std::string_view accountName, std::string_view startupAccount);

    // --- Start-up and exit -------------------------------------------------
    // The program's own file: its folder and base name give the profile
    // (<folder>/<base>.ini), the stand-alone environment (<base>.env) and the
    // password file (passwd.txt).
    void SetProgramFile(const std::filesystem::path& programFile);
    const std::filesystem::path& GetProgramFolder() const { return programFolder_; }
    const std::string& GetBaseName() const { return baseName_; }
    // Opens the profile, loads the holiday table from it and reads [Backup]
    // and the log-in settings ([Login] "StartupAccount", default "tavu";
    // "ReservedName", default "sysmaster").
    void LoadProfileSettings();
    CIniFile& GetProfile() { return profile_; }
    const std::string& GetStartupAccount() const { return startupAccount_; }
    BackupSettings& GetBackupSettings() { return backup_; }

    // Loads an environment file in the fixed section order: the given one,
    // or without one the stand-alone environment (reloaded from the current
    // file when it is already the loaded one). The stand-alone flag takes the
    // given value; set, the loaded file becomes the stand-alone environment.
    // A file that cannot be read is reported; false then.
    bool LoadEnvironment(std::optional<std::filesystem::path> path, bool standAlone);
    // Writes every section to the given file (which becomes the environment
    // file) or to the current one; false, reported, when that fails or the
    // environment has no file.
    bool SaveEnvironment(std::optional<std::filesystem::path> path = std::nullopt);

    CIniFile& GetEnvironmentFile() { return environment_; }
    bool IsStandAloneEnvironment() const { return standAlone_; }
    // File > Environment > Open and Save, whose rights are tested here and
    // not only in the menu: Open needs the right to create templates or new
    // rosters ("Current user is not permitted to alter environment."), Save
    // the right to create templates ("Current user is not permitted to save
    // environment."); neither while the open roster has a template. The
    // May... tests say why they refuse. Save never writes the open roster's
    // own environment file for a user who may not save the roster.
    bool MayOpenEnvironment() const;
    bool MaySaveEnvironment() const;
    bool OpenEnvironment(const std::filesystem::path& file);
    bool SaveEnvironmentAs(const std::filesystem::path& file);
    // The activity report definition: made current and saved at once to the
    // environment file (when it has one; a write that fails is reported,
    // and the definition stays current).
    void SetReportDefinition(const CActReportDef& definition);
    const CActReportDef* GetReportDefinition() const;
    // File > Environment > New: the environment file loses its path; the
    // activity types, grades, templates and totals items are emptied.
    void ClearEnvironment();
    // After a new roster was made from a template: the loaded environment
    // becomes the roster's own, holding that template only.
    void AdoptEnvironmentForRoster(const std::string& templateName) override;

    // After the activity types changed: the three totals item sets rebuilt
    // from them, each keeping its aggregate setting and what it shows.
    void RebuildTotalsItems();

    // --- Editing the environment (CKXAppEnvironment.cpp) --------------------
    // Whether the current user may change the environment (right
    // CreateTemplates); without it "Current user is not permitted to alter
    // environment." is shown.
    bool MayAlterEnvironment() const;
    // Whether the activity type may not be removed, with the reason naming
    // one use: another type names it as its relief activity ("Used as relief
    // code"), a day of the open roster holds it ("Used in Roster by %s (%s),
    // day %s"), a template's pattern, the relief map, a relief selector or
    // the preference settings name it.
    bool IsActivityTypeInUse(const ActivityType& type, std::string& reason) const;
    // The activity types dialog's OK, in one step: with the right to change
    // the environment, the table takes the kept rows (those with a name or
    // an id) in order and the break setting; the totals items are rebuilt,
    // both colour sets get entries for new types, and the open roster
    // recalculates its totals, is marked modified and sends hint 0. False,
    // with nothing changed, without the right.
    bool ReplaceActivityTypes(const std::vector<ActivityType>& rows, bool includeBreakInTotals);
    // The template definition dialog's save: with the right, the template of
    // the record's name takes a copy of it (or a copy is appended), and a
    // roster whose own environment it is is marked modified. False, with nothing changed, without
    // the right.
    bool StoreTemplate(const RstrTemplateC& record);
    // The template list's Delete: with the right, the template of exactly
    // that name is removed. False without the right or such a template, and
    // for the open roster's own template (with a message), without which the
    // roster could not be opened again.
    bool RemoveTemplate(const std::string& name);
    // A document exists and its roster has a template: the commands that
    // need a roster's template are enabled by it.
    bool RosterHasTemplate() const;
    // The orientation reports and rosters are printed in: portrait from
    // start-up, landscape (flag set) or portrait as the view flags or a list
    // being printed ask. The document's view flags set it through its hook.
    // The roster's printer takes the orientation at its next use.
    void SetPrinterOrientation(bool landscape)
    {
        printerLandscape_ = landscape;
        orientationPending_ = true;
    }
    bool IsPrinterLandscape() const { return printerLandscape_; }

    // The exit steps: release the lock, drop the rights override, save the
    // stand-alone environment when it changed, write [Backup], forget the
    // password database without writing it.
    void ExitInstance();

    // --- The document's application ----------------------------------------
    bool IsAutoBackupOn() const override { return backup_.autoBackup; }
    std::filesystem::path GetBackupFolder() const override { return backup_.backupDir; }
    // [Files] "PersonDetails" of the loaded environment.
    std::string GetPersonDetailsPath() const override;
    void SetPersonDetailsPath(std::string path) override;
    // Set at the end of start-up: from then on File > New runs the
    // new-roster dialog.
    void SetRunsNewRosterDialog(bool runs) { runsNewRosterDialog_ = runs; }
    bool RunsNewRosterDialog() const override { return runsNewRosterDialog_; }
    // Takes the document when the application has none yet.
    bool TakeFirstDocument(CKXDoc& document) override;
    // A stand-alone environment with a file is saved to it; a roster's own
    // environment gives way to the stand-alone one loaded again.
    void RestoreStandAloneEnvironment() override;
    // The main frame's steps, when a frame has set them.
    using FrameStep = std::function<void()>;
    void SetFrameSteps(FrameStep updateTotalsPane, FrameStep rebuildMenus);
    void UpdateTotalsPane() override;
    void RebuildMenus() override;

    // --- Printing report text (CKXAppPrinting.cpp, with the Qt printing) ----
    // Asks for the printer and prints, in a job named after the current user:
    // the rich text when one is given, page by page with half-inch margins,
    // else the plain text with a footer naming the open roster and the time
    // of printing (ReportPrinting.h).
    void PrintText(std::string_view text, const QTextDocument* richText, QWidget* parent = nullptr) const;

    // --- The roster's printer (CKXAppPrinting.cpp, with the Qt printing) -----
    // The printer the roster prints on, kept for the run with what the print
    // dialogs chose: the default printer at first, or a PDF file where no
    // printer is installed; in the orientation last set.
    QPrinter& GetPrinter();
    // A device context on that printer, for the print fonts to be realised
    // on; none when the printer cannot print. The application keeps it until
    // DeletePrinterDC.
    const FontDevice* CreatePrinterDC();
    void DeletePrinterDC();

    // --- Opening rosters and the lock file -----------------------------------
    // Opens a roster (a leading double quote dropped and the name cut at its
    // last one) under the lock protocol: for a user who may save, a lock held
    // by another instance asks whether to go on read-only (No opens nothing),
    // a stale lock is replaced, and the roster's own lock is taken once it is
    // open. The roster open until now is closed only once the save question
    // was answered and the new file was read; until then, and when either
    // fails, it keeps its lock and the user keeps its rights. True when the
    // roster was opened.
    bool OpenDocumentFile(std::string_view name);
    // Closes and deletes the held lock file.
    void ReleaseLock();
    const RosterLock& GetLock() const { return lock_; }
    // File > Close: after the save question the lock is released, the
    // roster emptied and the stand-alone environment loaded again in place
    // of the roster's own (the new-document step without the new-roster
    // dialog); false when the save question was cancelled.
    bool OnFileClose();
    // File > New, for a user with the right to create rosters (without it
    // the open roster stays as it is): after the save question the lock is released and the
    // document makes the new roster (through the new-roster dialog once
    // start-up is over). False when the save question was cancelled or no
    // roster was made.
    bool OnFileNew();
    // After File > Login As: the roster closed and its own path opened again,
    // so the lock protocol runs under the new user. False when nothing was
    // reopened (no path, or the user declined).
    bool ReopenDocument();
    // The document's save question before the roster is left
    // (CKXDoc::SaveModified). False when the user cancelled.
    bool SaveModified();
    // Saves the roster to its path or the given one (CKXDoc::OnSaveDocument:
    // the rights check, the file and its backup); saved under another name,
    // the lock moves to that file. False, reported, when it cannot be saved.
    bool SaveDocument(std::optional<std::filesystem::path> path = std::nullopt);
    const std::string& GetLastRosterPath() const { return lastRosterPath_; }

    // The time the lock file records; the clock by default.
    using NowFunction = std::function<std::time_t()>;
    void SetNowFunction(NowFunction now) { now_ = std::move(now); }

    // --- Events, relief map, preference settings (CKXAppEnvironmentEdits.cpp) ---
    // Edit > Events... after OK, for a user with right ChangePresentation:
    // the event table becomes the entries, is written to the profile and
    // the views are told (update hint 12). False, with a message and
    // nothing changed, without the right.
    bool CommitEvents(const std::vector<HolEntry>& entries);
    // File > Import > Events: public holidays or outages from an events CSV
    // file, replacing those of the kind or added to them (all or nothing),
    // then written to the profile and the views told, as above, under the
    // same right.
    bool ImportEvents(const std::filesystem::path& path, bool replace, bool outages);
    // The relief map dialog after OK, for a user with right CreateTemplates:
    // the map becomes the rows in order (the first 100).
    bool CommitReliefMap(const std::vector<NamePairC>& rows);
    // The preference settings dialog after OK, for a user with right
    // CreateTemplates.
    bool CommitPreferenceSettings(const PreferenceSettingsForm& form);
    // File > Users and Groups... after OK with changes, for a user with
    // right AdministerUsers: the password file is written (merging what
    // other instances changed meanwhile). False, with a message, without
    // the right or when the file was not written.
    bool SaveUsersAndGroups();
    // After a change of the environment in memory: when the environment is
    // the open roster's own, the roster is marked modified, since only
    // saving the roster writes it.
    void NoteEnvironmentChanged();

    // The login group the employee database names for the account: true
    // when it has a position number for it, with the group of exactly that
    // name (null when no group has it); false, with null, when it has none.
    bool LookupEmployeeGroup(std::string_view accountName, CLoginGroup*& group) const;

private:
    void SetCurrentUser(CLoginUser* user);
    bool UserMaySave() const;
    // True when the current user holds the right; else shows the refusal.
    bool CheckRight(UserRight right, const char* refusal) const;
    // Takes the lock of the opened roster, or narrows the user to read-only
    // with the message when it cannot be taken.
    void LockOpenedRoster(const std::filesystem::path& roster);
    // The current user's rights; none before log-in.
    std::uint32_t CurrentRights() const;
    // Whether the environment commands may run: not while the open roster
    // has a template (said in a message).
    bool EnvironmentIsFree() const;
    // Whether the file is the open roster's companion environment file.
    bool IsOpenRosterEnvironment(const std::filesystem::path& file) const;

    CKXDoc* document_ = nullptr;
    CLoginUser* currentUser_ = nullptr;

    std::filesystem::path programFolder_;
    std::string baseName_;
    CIniFile profile_;
    CIniFile environment_;
    std::filesystem::path standAlonePath_;
    bool standAlone_ = false;
    std::string startupAccount_ = "tavu";
    BackupSettings backup_;
    RosterLock lock_;
    std::string lastRosterPath_;
    bool runsNewRosterDialog_ = false;
    bool printerLandscape_ = false;
    bool orientationPending_ = true;
    // Made by the Qt side at the first use; shared so this core header needs
    // no Qt type to destroy it.
    std::shared_ptr<QPrinter> printer_;
    std::unique_ptr<FontDevice> printerDC_;
    FrameStep updateTotalsPane_;
    FrameStep rebuildMenus_;
    NowFunction now_;
    // Users made for the run by the employee database stage; they last
    // until the program ends.
    std::vector<std::unique_ptr<CLoginUser>> runUsers_;
};

}  // namespace korvex
