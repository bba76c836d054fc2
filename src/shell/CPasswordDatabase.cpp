/*
 * Holds the login groups and their users in memory, reads them from a text file whose lines carry
 * check values, and writes them back. Loading, reloading and saving each end by storing a snapshot
 * in base_, the state from which later changes are measured. A save reads the file again under a
 * folder lock and merges the changes since base_ into it, so that another writer's changes are
 * taken into account. The functions at the end keep one database for the program, loaded on first
 * use.
 */
#include "shell/CPasswordDatabase.h"

#include "base/ErrorLog.h"
#include "base/MessagePort.h"
#include "model/PeoplePort.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/FileDescriptor.h"
#include "platform/ProgramFolder.h"
#include "platform/TextUtil.h"
#include "shell/PasswordFile.h"
#include "shell/ProgramExit.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <istream>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace korvex {

namespace {

constexpr const char* kCannotOpen = "Cannot open password database, Korvex cannot continue";
constexpr const char* kCorrupted = "The password database has been corrupted, Korvex cannot continue";
constexpr const char* kCannotSave = "Unable to save password file, may be open by another process.";

// None holds until the first header; lines read before it are ignored.
enum class Section { None, Groups, Users };

// The field text of the file as text in memory.
std::string FieldText(std::string_view field)
{
    return cp1252::DecodeText(field);
}

// True when the stored check value is the one of the line's text before
// its last ":".
bool CheckMatches(std::string_view line)
{
    const std::size_t last = line.rfind(':');
    return last != std::string_view::npos && line.substr(last + 1) == ComputeLineCheck(line.substr(0, last));
}

// The whole text must be hexadecimal digits that fit 32 bits: "1F" gives 31, while an empty text,
// "0x1F", "1Fg" and "100000000" give nothing.
std::optional<std::uint32_t> ParseHex(std::string_view text)
{
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.empty() || error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Tests the form and not the range: "0" and "-1" pass, "" and "-" do not.
bool IsDecimal(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Leaves by an exception, so callers need no return after it and objects on the stack are
// destroyed on the way out.
[[noreturn]] void EndProgram(const std::string& message)
{
    ShowMessageF("%s", message);
    throw ProgramExit(message, 1);
}

// The path as one word of a shell command.
std::string ShellWord(const std::string& text)
{
    // Within single quotes the shell takes everything literally except the quote itself, which is
    // written by closing, escaping and reopening: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// What a new installation lacks: the path that was tried and the command
// that makes the file with its first administrator.
std::string MissingFileMessage(const std::filesystem::path& file)
{
    return fmt::format("{}\n\nThere is no password file {}. Make one with its first administrator:\n"
                       "korvex-passwd --file {} create Administrators admin",
                       kCannotOpen, file.string(), ShellWord(file.string()));
}

// An exclusive lock on a folder, held while the object lives; a writer
// that holds it long is waited for a few seconds, then Held is false.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        constexpr int kTries = 50;
        constexpr useconds_t kPause = 100000;
        // Fifty tries with pauses of 100000 microseconds make about five seconds. If the folder
        // could not be opened, the loop does not run and the lock counts as not held.
        for (int attempt = 0; fd_.Get() >= 0 && attempt < kTries; ++attempt) {
            if (::flock(fd_.Get(), LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            // Only a lock held by someone else is worth waiting for; any other error ends the
            // attempt at once.
            if (errno != EWOULDBLOCK)
                return;
            ::usleep(kPause);
        }
    }

    bool Held() const { return held_; }

private:
    FileDescriptor fd_;
    bool held_ = false;
};

}  // namespace

CPasswordDatabase::CPasswordDatabase(std::filesystem::path file, PasswordHashCost cost)
    : file_(std::move(file)), cost_(cost)
{
}

// Replaces the groups in memory with those of the file. It returns only on success; every failure
// ends the program through EndProgram.
void CPasswordDatabase::Load()
{
    Clear();
    std::unique_ptr<std::istream> in = OpenPasswordFile(file_);
    std::error_code error;
    // The link itself is examined, not its target, so a link that leads nowhere counts as present
    // and gets the plain message instead of the advice to create a file.
    if (!in && !std::filesystem::exists(std::filesystem::symlink_status(file_, error)))
        EndProgram(MissingFileMessage(file_));
    if (!in)
        EndProgram(kCannotOpen);
    const bool intact = ReadLines(*in);
    // A read error is tested before the result of the parse, because it can cut a line short and
    // would then be reported as corruption.
    if (in->bad()) {
        Clear();
        EndProgram(kCannotOpen);
    }
    if (!intact) {
        Clear();
        EndProgram(kCorrupted);
    }
    base_ = Snapshot();
}

// Adds to the groups already held and stops at the first broken line, leaving those read before
// it; callers clear them or throw the object away. Lines with an unexpected number of fields, such
// as blank ones, are skipped without an error.
bool CPasswordDatabase::ReadLines(std::istream& in)
{
    Section section = Section::None;
    std::string line;
    while (std::getline(in, line)) {
        // The limit counts the line feed that getline took.
        if (line.size() + 1 > kPasswordLineLimit)
            return false;
        // Removes the carriage return of a CRLF line end, which would otherwise spoil the
        // comparison with the headers and the check value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == kGroupsHeader) {
            section = Section::Groups;
            continue;
        }
        if (line == kUsersHeader) {
            section = Section::Users;
            continue;
        }
        const std::vector<std::string_view> fields = SplitAt(line, ':');
        if (section == Section::Groups && fields.size() == 4 && !ReadGroupLine(line, fields))
            return false;
        if (section == Section::Users && fields.size() == 5 && !ReadUserLine(line, fields))
            return false;
    }
    return true;
}

// The fields are name, rights in hexadecimal, a decimal number and the check value. The number is
// tested for its form but not kept.
bool CPasswordDatabase::ReadGroupLine(std::string_view line, const std::vector<std::string_view>& fields)
{
    if (!CheckMatches(line))
        return false;
    const std::optional<std::uint32_t> rights = ParseHex(fields[1]);
    if (!rights || !IsDecimal(fields[2]))
        return false;
    AddGroup(std::make_unique<CLoginGroup>(FieldText(fields[0]), *rights));
    return true;
}

// The fields are name, password, group, Windows authentication and the check value. False means a
// damaged line and makes the whole file count as corrupted.
bool CPasswordDatabase::ReadUserLine(std::string_view line, const std::vector<std::string_view>& fields)
{
    if (!CheckMatches(line))
        return false;
    const std::string_view passwordField = fields[1];
    if (passwordField != kNoPasswordField && !IsPasswordHash(passwordField))
        return false;
    if (!IsDecimal(fields[3]))
        return false;
    // Groups have to be read before their users, which is why the group section is written first.
    // A user of an unknown group is left out, but the file still counts as intact.
    CLoginGroup* group = FindGroup(FieldText(fields[2]));
    if (group == nullptr)
        return true;
    // A user without a password has an empty hash in memory and the marker in the file;
    // RenderLogins translates it back.
    std::string hash = passwordField == kNoPasswordField ? std::string() : std::string(passwordField);
    const bool windows = ParseLeadingInt(fields[3]) != 0;
    group->AddUser(std::make_unique<CLoginUser>(FieldText(fields[0]), std::move(hash), windows));
    return true;
}

std::string CPasswordDatabase::RenderFile(std::string& problem) const
{
    return RenderLogins(Snapshot(), problem);
}

// Gives the complete text of the file, or an empty text with the reason in problem at the first
// entry that fails its check, so no partial text is returned.
std::string CPasswordDatabase::RenderLogins(const StoredLogins& logins, std::string& problem)
{
    problem.clear();
    // One pass over the groups fills both sections, so their lines are collected apart and joined
    // at the end.
    std::string groupLines;
    std::string userLines;
    for (const StoredGroup& group : logins) {
        problem = CheckGroupNameEntry(group.name);
        if (!problem.empty())
            return {};
        groupLines += CheckedLine(GroupLineText(group.name, group.rights));
        for (const StoredUser& user : group.users) {
            problem = CheckUserNameEntry(user.name, group.name);
            if (problem.empty() && !user.passwordHash.empty() && !IsPasswordHash(user.passwordHash))
                problem = "A password is not stored in its hashed form.";
            if (!problem.empty())
                return {};
            const std::string_view field =
                !user.passwordHash.empty() ? std::string_view(user.passwordHash) : kNoPasswordField;
            userLines += CheckedLine(UserLineText(user.name, field, group.name, user.acceptsWindowsAuth));
        }
    }
    return std::string(kGroupsHeader) + "\n" + groupLines + std::string(kUsersHeader) + "\n" + userLines;
}

// Copies the values out of the objects, so later changes to a group or user do not reach a
// snapshot already taken.
StoredLogins CPasswordDatabase::Snapshot() const
{
    StoredLogins logins;
    for (const std::unique_ptr<CLoginGroup>& group : groups_) {
        StoredGroup& stored = logins.emplace_back(StoredGroup {group->GetName(), group->GetRights(), {}});
        for (const std::unique_ptr<CLoginUser>& user : group->GetUsers())
            stored.users.push_back({user->GetName(), user->GetPasswordHash(), user->AcceptsWindowsAuthentication()});
    }
    return logins;
}

// A missing file gives an empty list, so a save can create it; a file that is there but unreadable
// or damaged gives nothing, and the save is refused.
std::optional<StoredLogins> CPasswordDatabase::ReadCurrentFile() const
{
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, error)))
        return StoredLogins {};
    std::unique_ptr<std::istream> in = OpenPasswordFile(file_);
    if (!in)
        return std::nullopt;
    // The file is parsed into a separate object, so the groups and users in use here are not
    // touched.
    CPasswordDatabase current(file_, cost_);
    if (!current.ReadLines(*in) || in->bad())
        return std::nullopt;
    return current.Snapshot();
}

bool CPasswordDatabase::Save()
{
    std::string problem;
    // Only the problem matters here, the text is dropped: invalid entries are reported before the
    // lock is awaited.
    RenderFile(problem);
    if (!problem.empty()) {
        ShowMessageF("The password file was not saved: %s", problem);
        return false;
    }
    for (;;) {
        // An empty result means a busy folder or a failed write, for which the user may retry.
        // False means that the reason has been shown and trying again is no use.
        if (std::optional<bool> saved = SaveMerged()) {
            if (!*saved)
                return false;
            // The snapshot is of the objects held here, not of the merged file. A user added by
            // another writer is missing from both base_ and the next snapshot, so comparing the
            // two does not show a deletion.
            base_ = Snapshot();
            return true;
        }
        if (MessageUi().AskRetryCancel(kCannotSave) != Answer::Retry)
            return false;
    }
}

std::optional<bool> CPasswordDatabase::SaveMerged() const
{
    // One writer at a time: the file is read again and written back under
    // an exclusive lock on its folder, which renaming the file over itself
    // does not drop.
    const FolderLock lock(file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path());
    if (!lock.Held())
        return std::nullopt;
    const std::optional<StoredLogins> current = ReadCurrentFile();
    if (!current) {
        ShowMessageF("The password file %s cannot be read back; it was not saved.", file_.string());
        return false;
    }
    std::string problem;
    // The merged list is checked again, since it also holds entries from the file that Save has
    // not seen.
    const std::string text = RenderLogins(MergeLoginChanges(*current, base_, Snapshot()), problem);
    if (!problem.empty()) {
        ShowMessageF("The password file was not saved: %s", problem);
        return false;
    }
    try {
        AtomicFile file(file_);
        // Who may read the users and their password hashes: the owner only.
        file.SetNewFileMode(0600);
        file.Write(text);
        file.Commit();
    } catch (const AtomicFileError&) {
        return std::nullopt;
    }
    return true;
}

// Reads the file into a second database first, so a failure leaves the present users as they were.
// Then it rebuilds the groups in the file's order, reusing existing objects and copying the file's
// values into them.
bool CPasswordDatabase::Reload()
{
    std::unique_ptr<std::istream> in = OpenPasswordFile(file_);
    CPasswordDatabase fresh(file_, cost_);
    if (!in || !fresh.ReadLines(*in) || in->bad()) {
        ShowMessageF("The password file %s cannot be read again; the users read before stay in use.",
                     file_.string());
        return false;
    }
    // Groups and users keep their objects where the file still holds them,
    // so the logged-in user stays valid; the others are kept aside, unlisted.
    std::vector<std::unique_ptr<CLoginGroup>> groups;
    for (const std::unique_ptr<CLoginGroup>& read : fresh.groups_) {
        // TakeGroup removes the group from groups_, so what remains there after the loop are the
        // groups the file no longer has.
        std::unique_ptr<CLoginGroup> group = TakeGroup(read->GetName());
        if (group == nullptr)
            group = std::make_unique<CLoginGroup>(read->GetName(), read->GetRights());
        group->SetRights(read->GetRights());
        groups.push_back(std::move(group));
    }
    std::vector<std::unique_ptr<CLoginUser>> users;
    for (const std::unique_ptr<CLoginGroup>& group : groups) {
        // Users are taken out of the kept groups as well as the dropped ones, so a user who moved
        // to another group is found again and keeps the same object.
        while (!group->GetUsers().empty())
            users.push_back(group->RemoveUser(group->GetUsers().front()->GetName()));
    }
    for (std::unique_ptr<CLoginGroup>& gone : groups_) {
        while (!gone->GetUsers().empty())
            users.push_back(gone->RemoveUser(gone->GetUsers().front()->GetName()));
        setAside_.push_back(std::move(gone));
    }
    groups_ = std::move(groups);
    // groups_ was built in the order of fresh.groups_, one for one, so the same index means the
    // same group in both.
    for (std::size_t g = 0; g < fresh.groups_.size(); ++g) {
        for (const std::unique_ptr<CLoginUser>& read : fresh.groups_[g]->GetUsers()) {
            // A user already placed leaves a null pointer in the list, hence the null test here
            // and in the loop below.
            const auto kept = std::find_if(users.begin(), users.end(), [&read](const std::unique_ptr<CLoginUser>& user) {
                return user != nullptr && SameUserName(user->GetName(), read->GetName());
            });
            std::unique_ptr<CLoginUser> user =
                kept != users.end() ? std::move(*kept)
                                    : std::make_unique<CLoginUser>(read->GetName(), std::string(), false);
            user->SetPasswordHash(read->GetPasswordHash());
            user->SetAcceptsWindowsAuthentication(read->AcceptsWindowsAuthentication());
            groups_[g]->AddUser(std::move(user));
        }
    }
    // What is left are users the file no longer has. They are kept alive because pointers to them,
    // such as the logged-in user, may still be in use.
    for (std::unique_ptr<CLoginUser>& user : users) {
        if (user != nullptr)
            setAsideUsers_.push_back(std::move(user));
    }
    base_ = Snapshot();
    return true;
}

// Passes ownership to the caller and closes the gap in groups_; null when no group has exactly
// this name.
std::unique_ptr<CLoginGroup> CPasswordDatabase::TakeGroup(std::string_view name)
{
    const auto found = std::find_if(groups_.begin(), groups_.end(), [name](const std::unique_ptr<CLoginGroup>& group) {
        return group != nullptr && group->GetName() == name;
    });
    if (found == groups_.end())
        return nullptr;
    std::unique_ptr<CLoginGroup> group = std::move(*found);
    groups_.erase(found);
    return group;
}

CLoginGroup* CPasswordDatabase::FindGroup(std::string_view name) const
{
    for (const std::unique_ptr<CLoginGroup>& group : groups_)
        if (group->GetName() == name)
            return group.get();
    return nullptr;
}

// Does not look for an existing group of the same name; FindGroup would go on returning the
// earlier one. The reference stays valid when further groups are added, because the vector moves
// only the pointers.
CLoginGroup& CPasswordDatabase::AddGroup(std::unique_ptr<CLoginGroup> group)
{
    groups_.push_back(std::move(group));
    return *groups_.back();
}

// Destroys the group together with the users it still owns, unlike Reload, which sets them aside;
// pointers to them must not be used afterwards. The file changes only with the next Save.
bool CPasswordDatabase::DeleteGroup(std::string_view name)
{
    const auto found = std::find_if(groups_.begin(), groups_.end(),
                                    [name](const std::unique_ptr<CLoginGroup>& group) { return group->GetName() == name; });
    if (found == groups_.end())
        return false;
    groups_.erase(found);
    return true;
}

// Leaves base_ and the objects set aside by Reload alone.
void CPasswordDatabase::Clear()
{
    groups_.clear();
}

CLoginUser* CPasswordDatabase::FindUser(std::string_view name) const
{
    for (const std::unique_ptr<CLoginGroup>& group : groups_)
        if (CLoginUser* user = group->FindUser(name))
            return user;
    return nullptr;
}

// An unknown name and a wrong password both give null, so the caller cannot tell them apart. The
// user returned still belongs to the database.
CLoginUser* CPasswordDatabase::Authenticate(std::string_view name, std::string_view password) const
{
    CLoginUser* user = FindUser(name);
    if (user == nullptr || !CheckPassword(*user, password))
        return nullptr;
    return user;
}

bool CPasswordDatabase::CheckPassword(const CLoginUser& user, std::string_view text) const
{
    return user.MatchesPassword(text);
}

// Changes the user in memory with this database's hash cost; writing the file is left to the
// caller.
bool CPasswordDatabase::SetUserPassword(CLoginUser& user, std::string_view password) const
{
    return user.SetPassword(password, cost_);
}

// False means that the entry was cancelled or a check failed. The old password is tested first,
// and nothing is stored until all the checks have passed.
bool CPasswordDatabase::ChangePassword(CLoginUser& user)
{
    const std::optional<PasswordChangeEntry> entry = PeopleUi().AskChangePassword();
    if (!entry)
        return false;
    if (!CheckPassword(user, entry->oldPassword)) {
        ShowMessageF("Old password incorrect.");
        return false;
    }
    if (entry->newPassword != entry->retypedPassword) {
        ShowMessageF("New password do not match.");
        return false;
    }
    if (const std::string problem = CheckPasswordEntry(entry->newPassword); !problem.empty()) {
        ShowMessageF("%s", problem);
        return false;
    }
    if (!SetUserPassword(user, entry->newPassword)) {
        ShowMessageF("The new password could not be stored.");
        return false;
    }
    Save();
    return true;
}

// --- The program's database ---------------------------------------------------

namespace {

// Without a configured file, the path is derived from the program folder when the database is
// first asked for.
struct ProgramDatabase {
    std::optional<std::filesystem::path> file;
    PasswordHashCost cost = PasswordHashCost::Interactive();
    std::unique_ptr<CPasswordDatabase> database;
};

ProgramDatabase& TheProgramDatabase()
{
    static ProgramDatabase state;
    return state;
}

}  // namespace

CPasswordDatabase& GetPasswordDatabase()
{
    ProgramDatabase& state = TheProgramDatabase();
    if (!state.database) {
        const std::filesystem::path file = state.file.value_or(GetPasswordFilePath(GetProgramFolder()));
        auto database = std::make_unique<CPasswordDatabase>(file, state.cost);
        database->Load();
        // Stored only once Load has returned: if it throws, no half-loaded database stays behind
        // and the next call starts afresh.
        state.database = std::move(database);
    }
    return *state.database;
}

// Drops a database already loaded, so references obtained earlier become invalid; the next
// GetPasswordDatabase loads the new file.
void ConfigurePasswordDatabase(std::filesystem::path file, PasswordHashCost cost)
{
    ProgramDatabase& state = TheProgramDatabase();
    state.file = std::move(file);
    state.cost = cost;
    state.database.reset();
}

void ResetPasswordDatabase()
{
    TheProgramDatabase() = ProgramDatabase {};
}

}  // namespace korvex
