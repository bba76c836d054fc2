// The application's start-up and exit steps that need no window: the
// program's paths, the profile and the environment file.

#include "shell/CKXApp.h"

#include "base/ErrorLog.h"
#include "model/ActivityTypeTable.h"
#include "model/CActReportDef.h"
#include "model/CKXDoc.h"
#include "model/EnvironmentFile.h"
#include "model/FilesSettings.h"
#include "model/HolTab.h"
#include "model/RosterFile.h"
#include "model/ReservedName.h"
#include "model/TemplateList.h"
#include "model/TotalsItemSets.h"
#include "platform/ProfileText.h"
#include "platform/WholeFile.h"
#include "shell/CLoginUser.h"
#include "shell/CPasswordDatabase.h"

namespace korvex {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBackupSection = "Backup";
constexpr const char* kLoginSection = "Login";

// The file's bytes; empty when it cannot be read.
std::string FileBytes(const fs::path& file)
{
    // The error code is dropped, so a caller cannot tell an unreadable or missing file from an
    // empty one.
    int error = 0;
    return ReadWholeFile(file, error).value_or(std::string());
}

}  // namespace

// Derives the other paths from the program's own. /opt/korvex/korvex.exe gives the folder
// /opt/korvex, the base name korvex and the stand-alone environment /opt/korvex/korvex.env. It has
// to run before LoadProfileSettings, which builds the profile's path from the same folder and base
// name.
void CKXApp::SetProgramFile(const fs::path& programFile)
{
    programFolder_ = programFile.parent_path();
    baseName_ = programFile.stem().string();
    if (baseName_.empty())
        baseName_ = programFile.filename().string();
    standAlonePath_ = programFolder_ / (baseName_ + ".env");
    ConfigurePasswordDatabase(programFolder_ / "passwd.txt");
}

void CKXApp::LoadProfileSettings()
{
    profile_ = CIniFile((programFolder_ / (baseName_ + ".ini")).string());
    HolidayTable().Load(profile_);
    // An entry that throws ends the block, so the settings after it keep the values they had. The
    // message is shown and start-up goes on.
    try {
        backup_.autoBackup = profile_.GetInt(kBackupSection, "AutoBackup", 0) != 0;
        backup_.backupDir = profile_.GetString(kBackupSection, "BackupDir", "");
        startupAccount_ = profile_.GetString(kLoginSection, "StartupAccount", "tavu");
        SetReservedName(profile_.GetString(kLoginSection, "ReservedName", "sysmaster"));
    } catch (const ProfileError& error) {
        ShowMessageF("%s", error.what());
    }
}

bool CKXApp::LoadEnvironment(std::optional<fs::path> path, bool standAlone)
{
    // A given path always wins. Without one the stand-alone file is taken when no file is in use
    // or the mode changes; otherwise the file in use is read again.
    if (path) {
        environment_ = CIniFile(path->string());
    } else if (environment_.GetPath().empty() || standAlone_ != standAlone) {
        environment_ = CIniFile(standAlonePath_.string());
    }
    standAlone_ = standAlone;
    // The path is remembered so that a later switch back from a roster's own environment, made
    // without a path, finds this file again.
    if (standAlone_)
        standAlonePath_ = environment_.GetPath();
    try {
        // The namespace has to be spelled out: inside the class the bare name would find this
        // method instead of the free function.
        korvex::LoadEnvironment(environment_);
    } catch (const ProfileError& error) {
        ShowMessageF("%s", error.what());
        return false;
    }
    return true;
}

bool CKXApp::SaveEnvironment(std::optional<fs::path> path)
{
    // The given path stays in use afterwards, so later saves without a path go to the same file.
    if (path)
        environment_ = CIniFile(path->string());
    if (environment_.GetPath().empty()) {
        ShowMessageF("The environment has no file to be saved to.");
        return false;
    }
    try {
        korvex::SaveEnvironment(environment_);
    } catch (const ProfileError& error) {
        ShowMessageF("%s", error.what());
        return false;
    }
    return true;
}

bool CKXApp::MayOpenEnvironment() const
{
    const std::uint32_t rights = CurrentRights();
    if ((rights & (UserRight::CreateTemplates | UserRight::CreateNewRosters)) == 0) {
        ShowMessageF("Current user is not permitted to alter environment.");
        return false;
    }
    return EnvironmentIsFree();
}

bool CKXApp::MaySaveEnvironment() const
{
    if ((CurrentRights() & RightBits(UserRight::CreateTemplates)) == 0) {
        ShowMessageF("Current user is not permitted to save environment.");
        return false;
    }
    return EnvironmentIsFree();
}

bool CKXApp::OpenEnvironment(const fs::path& file)
{
    return MayOpenEnvironment() && LoadEnvironment(file, true);
}

bool CKXApp::SaveEnvironmentAs(const fs::path& file)
{
    if (!MaySaveEnvironment())
        return false;
    if (IsOpenRosterEnvironment(file) && !UserMaySave()) {
        ShowMessageF("Current user cannot save documents.");
        return false;
    }
    return SaveEnvironment(file);
}

std::uint32_t CKXApp::CurrentRights() const
{
    return currentUser_ != nullptr ? currentUser_->GetCurrentRights() : 0;
}

bool CKXApp::EnvironmentIsFree() const
{
    if (!RosterHasTemplate())
        return true;
    ShowMessageF("The environment cannot be changed while a roster with a template is open.");
    return false;
}

bool CKXApp::IsOpenRosterEnvironment(const fs::path& file) const
{
    if (document_ == nullptr || document_->GetPathName().empty())
        return false;
    const fs::path companion = CompanionEnvironmentPath(document_->GetPathName(), CKXDoc::kFileVersion);
    std::error_code error;
    if (fs::equivalent(file, companion, error))
        return true;
    return fs::weakly_canonical(file, error) == fs::weakly_canonical(companion, error);
}

void CKXApp::SetReportDefinition(const CActReportDef& definition)
{
    korvex::SetReportDefinition(definition);
    if (environment_.GetPath().empty())
        return;
    try {
        definition.Save(environment_);
    } catch (const ProfileError& error) {
        ShowMessageF("%s", error.what());
    }
}

const CActReportDef* CKXApp::GetReportDefinition() const
{
    return korvex::GetReportDefinition();
}

// Leaves an environment without a path, which RestoreStandAloneEnvironment and ExitInstance do not
// write, until a load or a save names a file.
void CKXApp::ClearEnvironment()
{
    environment_ = CIniFile();
    korvex::ClearEnvironment();
}

// Once the environment belongs to a roster, ExitInstance no longer writes it back.
void CKXApp::AdoptEnvironmentForRoster(const std::string& templateName)
{
    standAlone_ = false;
    KeepOnlyTemplate(templateName);
}

std::string CKXApp::GetPersonDetailsPath() const
{
    return PersonDetailsSetting();
}

void CKXApp::SetPersonDetailsPath(std::string path)
{
    SetPersonDetailsSetting(std::move(path));
}

void CKXApp::RebuildTotalsItems()
{
    ReloadTotalsItems();
}

bool CKXApp::RosterHasTemplate() const
{
    return document_ != nullptr && !document_->GetTemplateName().empty();
}

// Only the first document is taken; while one is set, the call changes nothing and returns false.
bool CKXApp::TakeFirstDocument(CKXDoc& document)
{
    if (document_ != nullptr)
        return false;
    SetDocument(&document);
    return true;
}

void CKXApp::RestoreStandAloneEnvironment()
{
    // An environment without a file (File > Environment > New) is kept as
    // it is: it has nowhere to be written.
    if (standAlone_) {
        if (!environment_.GetPath().empty())
            SaveEnvironment();
    } else {
        // The mode differs here, so the call without a path reads standAlonePath_.
        LoadEnvironment(std::nullopt, true);
    }
}

// Either step may be empty, as it is once the main window has gone; UpdateTotalsPane and
// RebuildMenus then do nothing.
void CKXApp::SetFrameSteps(FrameStep updateTotalsPane, FrameStep rebuildMenus)
{
    updateTotalsPane_ = std::move(updateTotalsPane);
    rebuildMenus_ = std::move(rebuildMenus);
}

void CKXApp::UpdateTotalsPane()
{
    if (updateTotalsPane_)
        updateTotalsPane_();
}

void CKXApp::RebuildMenus()
{
    if (rebuildMenus_)
        rebuildMenus_();
}

void CKXApp::ExitInstance()
{
    ReleaseLock();
    if (currentUser_ != nullptr)
        currentUser_->ClearRightsOverride();
    // The stand-alone environment is written back only when it changed, and
    // an environment without a file is never written anywhere.
    const bool mayWrite = UserMaySave() || !IsOpenRosterEnvironment(environment_.GetPath());
    if (standAlone_ && !environment_.GetPath().empty() && mayWrite) {
        try {
            if (RenderEnvironment(environment_) != FileBytes(environment_.GetPath()))
                korvex::SaveEnvironment(environment_);
        } catch (const ProfileError& error) {
            ShowMessageF("%s", error.what());
        }
    }
    if (!profile_.GetPath().empty()) {
        try {
            profile_.WriteInt(kBackupSection, "AutoBackup", backup_.autoBackup ? 1 : 0);
            profile_.WriteString(kBackupSection, "BackupDir", backup_.backupDir);
        } catch (const ProfileError& error) {
            ShowMessageF("%s", error.what());
        }
    }
    // The user belongs to the password database, which goes now.
    if (document_ != nullptr)
        document_->SetUser(nullptr);
    currentUser_ = nullptr;
    ResetPasswordDatabase();
}

}  // namespace korvex
