#pragma once

#include "shell/CLoginGroup.h"
#include "shell/CLoginUser.h"
#include "shell/PasswordHash.h"
#include "shell/StoredLogins.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The login groups, each with its users, kept in the password file. The
// program holds one (GetPasswordDatabase), loaded at its first use; tools and
// tests make their own on a file of their choice.
class CPasswordDatabase {
public:
    // A database of the file, empty until loaded. New passwords are hashed
    // at the cost (the program's: interactive).
    explicit CPasswordDatabase(std::filesystem::path file,
                               PasswordHashCost cost = PasswordHashCost::Interactive());
    CPasswordDatabase(const CPasswordDatabase&) = delete;
    CPasswordDatabase& operator=(const CPasswordDatabase&) = delete;

    const std::filesystem::path& GetFile() const { return file_; }
    PasswordHashCost GetHashCost() const { return cost_; }

    // Reads the file in place of what is held. A file that cannot be read
    // ("Cannot open password database, Korvex cannot continue") or holds a
    // line with a wrong check value, or a line too long to have been written
    // by the program ("The password database has been corrupted, Korvex
    // cannot continue") shows its message, leaves the database empty and
    // throws ProgramExit with exit code 1. Users naming a group that does not
    // exist (yet) are left out silently.
    void Load();
    // Writes the file through a temporary file and rename, under an
    // exclusive lock on its folder: the file is read again and written back
    // as it is now with only the changes made here since it was loaded or
    // last saved (MergeLoginChanges), so two writers never undo each other.
    // A new file is readable by its owner only (0600); an existing one keeps
    // its mode. When it cannot be written (or the lock is not had within a
    // few seconds) the user is asked "Unable to save password file, may be
    // open by another process." (Retry or Cancel). False, with the file as
    // it was, on Cancel, when the file on disk cannot be read back, and when
    // a name or password could not be read back from the file (said in a
    // message).
    bool Save();
    // Reads the file again in place of what is held, keeping the objects of
    // the groups and users it still holds (a user logged in stays valid;
    // the ones it no longer holds are kept aside, unlisted, until the
    // database goes). False, with a message and nothing changed, when the
    // file cannot be read or is damaged.
    bool Reload();
    // The file's text of what is held; empty with the message when a name
    // or password could not be written.
    std::string RenderFile(std::string& problem) const;
    // The groups and users held, as plain values.
    StoredLogins Snapshot() const;

    const std::vector<std::unique_ptr<CLoginGroup>>& GetGroups() const { return groups_; }
    // The group of exactly that name; null for none.
    CLoginGroup* FindGroup(std::string_view name) const;
    // Appends the group.
    CLoginGroup& AddGroup(std::unique_ptr<CLoginGroup> group);
    // Deletes the group of that name with its users; false when there is
    // none.
    bool DeleteGroup(std::string_view name);
    // Deletes every group with its users.
    void Clear();

    // The first user of the name, letter case aside, the groups in order.
    CLoginUser* FindUser(std::string_view name) const;
    // FindUser, then the user only when the password matches, letter case
    // aside.
    CLoginUser* Authenticate(std::string_view name, std::string_view password) const;
    // True when the text is the user's password, letter case aside (the
    // password is kept only as a hash of its case-folded letters).
    bool CheckPassword(const CLoginUser& user, std::string_view text) const;
    // Gives the user a new password hashed at this database's cost; false
    // when it cannot be hashed.
    bool SetUserPassword(CLoginUser& user, std::string_view password) const;

    // The "Change Password" dialog for the user: the old password must be
    // the user's ("Old password incorrect."), the two new ones equal ("New
    // password do not match.") and fit the file; then the password changes
    // and the file is saved. True when the password was changed (even when
    // the save was then given up); Cancel changes nothing.
    bool ChangePassword(CLoginUser& user);

private:
    // Reads the lines; false at the first damaged line.
    bool ReadLines(std::istream& in);
    bool ReadGroupLine(std::string_view line, const std::vector<std::string_view>& fields);
    bool ReadUserLine(std::string_view line, const std::vector<std::string_view>& fields);

    static std::string RenderLogins(const StoredLogins& logins, std::string& problem);
    // The file as it is now; no groups when it does not exist, none when it
    // cannot be read or is damaged.
    std::optional<StoredLogins> ReadCurrentFile() const;
    // One try of Save's write: none when the file or its lock could not be
    // had (Save asks Retry or Cancel), false after a message.
    std::optional<bool> SaveMerged() const;
    std::unique_ptr<CLoginGroup> TakeGroup(std::string_view name);

    std::filesystem::path file_;
    PasswordHashCost cost_;
    std::vector<std::unique_ptr<CLoginGroup>> groups_;
    // What the file held when loaded or last saved by this database.
    StoredLogins base_;
    // Groups and users a reload no longer lists, kept for whoever still
    // refers to them.
    std::vector<std::unique_ptr<CLoginGroup>> setAside_;
    std::vector<std::unique_ptr<CLoginUser>> setAsideUsers_;
};

// The one password database of the program, made and loaded (Load, which may
// end the program) at its first use.
CPasswordDatabase& GetPasswordDatabase();
// The file (default: "passwd.txt" in the program's folder) and hash cost the
// program's database is made with at its next first use; forgets a database
// already made.
void ConfigurePasswordDatabase(std::filesystem::path file,
                               PasswordHashCost cost = PasswordHashCost::Interactive());
// Forgets the program's database without writing it, and the file and cost
// configured for it (at exit; tests): the next use loads the default file.
void ResetPasswordDatabase();

}  // namespace korvex
