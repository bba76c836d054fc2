#pragma once

#include <filesystem>
#include <string>

namespace korvex {

class CKXDoc;

// What the roster document needs of the application when it saves, makes a
// new roster or changes its properties: the application's settings and the
// steps that belong to it. The application implements it; a document without
// one makes no backups, reads no personnel details file and leaves the
// environment and the main frame alone.
class RosterApplication {
public:
    virtual ~RosterApplication() = default;

    // [Backup] "AutoBackup" and "BackupDir" of the INI profile.
    virtual bool IsAutoBackupOn() const = 0;
    virtual std::filesystem::path GetBackupFolder() const = 0;
    // [Files] "PersonDetails": the personnel details file new rosters read.
    virtual std::string GetPersonDetailsPath() const = 0;
    virtual void SetPersonDetailsPath(std::string path) = 0;
    // Whether File > New runs the new-roster dialog (File > Close clears it
    // around its call).
    virtual bool RunsNewRosterDialog() const = 0;

    // The first empty document at start-up: true when the application takes
    // this document as its own, and nothing more is done with it.
    virtual bool TakeFirstDocument(CKXDoc& document) = 0;
    // Before a new roster: a stand-alone environment is saved to its file,
    // a roster's environment replaced by the stand-alone one loaded again.
    virtual void RestoreStandAloneEnvironment() = 0;
    // After the new-roster dialog's OK: the loaded environment becomes the
    // roster's own, keeping only the chosen template.
    virtual void AdoptEnvironmentForRoster(const std::string& templateName) = 0;
    // The main frame's totals pane and menus after the roster was rebuilt.
    virtual void UpdateTotalsPane() = 0;
    virtual void RebuildMenus() = 0;
};

}  // namespace korvex
