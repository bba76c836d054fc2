#include "shell/CPasswordDatabase.h"

#include "base/ErrorLog.h"
#include "base/MessagePort.h"
#include "model/PeoplePort.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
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

namespace korvex {

namespace {

constexpr const char* kCannotOpen = "Cannot open password database, Korvex cannot continue";
constexpr const char* kCorrupted = "The password database has been corrupted, Korvex cannot continue";
constexpr const char* kCannotSave = "Unable to save password file, may be open by another process.";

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

std::optional<std::uint32_t> ParseHex(std::string_view text)
{
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.empty() || error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool IsDecimal(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

[[noreturn]] void EndProgram(const std::string& message)
{
    ShowMessageF("%s", message);
    throw ProgramExit(message, 1);
}

// The path as one word of a shell command.
std::string ShellWord(const std::string& text)
{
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

}  // namespace

CPasswordDatabase::CPasswordDatabase(std::filesystem::path file, PasswordHashCost cost)
    : file_(std::move(file)), cost_(cost)
{
}

void CPasswordDatabase::Load()
{
    Clear();
    std::unique_ptr<std::istream> in = OpenPasswordFile(file_);
    std::error_code error;
    if (!in && !std::filesystem::exists(std::filesystem::symlink_status(file_, error)))
        EndProgram(MissingFileMessage(file_));
    if (!in)
        EndProgram(kCannotOpen);
    const bool intact = ReadLines(*in);
    if (in->bad()) {
        Clear();
        EndProgram(kCannotOpen);
    }
    if (!intact) {
        Clear();
        EndProgram(kCorrupted);
    }
}

bool CPasswordDatabase::ReadLines(std::istream& in)
{
    Section section = Section::None;
    std::string line;
    while (std::getline(in, line)) {
        // The limit counts the line feed that getline took.
        if (line.size() + 1 > kPasswordLineLimit)
            return false;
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

bool CPasswordDatabase::ReadUserLine(std::string_view line, const std::vector<std::string_view>& fields)
{
    if (!CheckMatches(line))
        return false;
    const std::string_view passwordField = fields[1];
    if (passwordField != kNoPasswordField && !IsPasswordHash(passwordField))
        return false;
    if (!IsDecimal(fields[3]))
        return false;
    CLoginGroup* group = FindGroup(FieldText(fields[2]));
    if (group == nullptr)
        return true;
    std::string hash = passwordField == kNoPasswordField ? std::string() : std::string(passwordField);
    const bool windows = ParseLeadingInt(fields[3]) != 0;
    group->AddUser(std::make_unique<CLoginUser>(FieldText(fields[0]), std::move(hash), windows));
    return true;
}

std::string CPasswordDatabase::RenderFile(std::string& problem) const
{
    problem.clear();
    std::string groupLines;
    std::string userLines;
    for (const std::unique_ptr<CLoginGroup>& group : groups_) {
        problem = CheckGroupNameEntry(group->GetName());
        if (!problem.empty())
            return {};
        groupLines += CheckedLine(GroupLineText(group->GetName(), group->GetRights()));
        for (const std::unique_ptr<CLoginUser>& user : group->GetUsers()) {
            problem = CheckUserNameEntry(user->GetName(), group->GetName());
            if (problem.empty() && user->HasPassword() && !IsPasswordHash(user->GetPasswordHash()))
                problem = "A password is not stored in its hashed form.";
            if (!problem.empty())
                return {};
            const std::string_view field = user->HasPassword() ? std::string_view(user->GetPasswordHash())
                                                               : kNoPasswordField;
            userLines += CheckedLine(
                UserLineText(user->GetName(), field, group->GetName(), user->AcceptsWindowsAuthentication()));
        }
    }
    return std::string(kGroupsHeader) + "\n" + groupLines + std::string(kUsersHeader) + "\n" + userLines;
}

bool CPasswordDatabase::Save()
{
    std::string problem;
    const std::string text = RenderFile(problem);
    if (!problem.empty()) {
        ShowMessageF("The password file was not saved: %s", problem);
        return false;
    }
    for (;;) {
        try {
            AtomicFile file(file_);
            file.Write(text);
            file.Commit();
            return true;
        } catch (const AtomicFileError&) {
            if (MessageUi().AskRetryCancel(kCannotSave) != Answer::Retry)
                return false;
        }
    }
}

CLoginGroup* CPasswordDatabase::FindGroup(std::string_view name) const
{
    for (const std::unique_ptr<CLoginGroup>& group : groups_)
        if (group->GetName() == name)
            return group.get();
    return nullptr;
}

CLoginGroup& CPasswordDatabase::AddGroup(std::unique_ptr<CLoginGroup> group)
{
    groups_.push_back(std::move(group));
    return *groups_.back();
}

bool CPasswordDatabase::DeleteGroup(std::string_view name)
{
    const auto found = std::find_if(groups_.begin(), groups_.end(),
                                    [name](const std::unique_ptr<CLoginGroup>& group) { return group->GetName() == name; });
    if (found == groups_.end())
        return false;
    groups_.erase(found);
    return true;
}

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

bool CPasswordDatabase::SetUserPassword(CLoginUser& user, std::string_view password) const
{
    return user.SetPassword(password, cost_);
}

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
        state.database = std::move(database);
    }
    return *state.database;
}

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
