// korvex-passwd: creates the password file with its first administrator, or
// adds or resets a user in it. Passwords are read from standard input, never
// from the command line, where other accounts could see them.

#include "model/UserRight.h"
#include "platform/ProgramFolder.h"
#include "shell/CPasswordDatabase.h"
#include "shell/PasswordFile.h"
#include "shell/ProgramExit.h"

#include <fmt/printf.h>
#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace korvex;

// Exit codes: kFailed when a command could not be carried out, kUsage when the command line itself
// is wrong. A ProgramExit brings its own code.
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: korvex-passwd [--file PASSWORD-FILE] COMMAND\n"
    "\n"
    "commands:\n"
    "  create GROUP USER        a new password file: GROUP with every right, USER in it\n"
    "  add USER GROUP [--windows] [--empty]\n"
    "                           adds USER to the existing GROUP; with --windows the\n"
    "                           account of that name logs in without a password\n"
    "  reset USER [--empty]     gives USER a new password\n"
    "  group GROUP RIGHTS       adds GROUP with the rights word RIGHTS (decimal, or\n"
    "                           hexadecimal after 0x); no password is read\n"
    "\n"
    "The password is read from standard input (one line). An empty password is\n"
    "refused: with --empty, add and reset read none and leave USER without a\n"
    "password, so that anybody can log in as USER with an empty password field.\n"
    "create always needs one. The file is passwd.txt beside the program unless\n"
    "--file names another; a new file is readable by its owner only.\n";

// The parsed command line. words[0] is the command and the rest are its names, so "add ann staff"
// gives three words wherever options stand between them.
struct Arguments {
    std::filesystem::path file;
    std::vector<std::string> words;
    bool windows = false;
    bool emptyPassword = false;
};

// Returns the exit code, so that a caller can report and leave in one statement.
int Fail(const std::string& text)
{
    std::fprintf(stderr, "korvex-passwd: %s\n", text.c_str());
    return kFailed;
}

int Usage(const std::string& text)
{
    std::fprintf(stderr, "korvex-passwd: %s\n\n%s", text.c_str(), kUsageText);
    return kUsage;
}

// Sorts options from words in one pass, so options may stand before, between or after the names.
// On failure it fills `problem` and returns nothing. A single "-" is taken as a word, while a
// longer word starting with "-" must be a known option, which means no name may start that way.
std::optional<Arguments> ParseArguments(int argc, char** argv, std::string& problem)
{
    Arguments arguments;
    arguments.file = GetPasswordFilePath(GetProgramFolder());
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--file") {
            // Steps onto the option's value, which is taken as it stands even when it begins with
            // "-". If --file is given twice, the last one counts.
            if (++i == argc) {
                problem = "--file needs a file name";
                return std::nullopt;
            }
            arguments.file = argv[i];
        } else if (word == "--windows") {
            arguments.windows = true;
        } else if (word == "--empty") {
            arguments.emptyPassword = true;
        } else if (word.size() > 1 && word[0] == '-') {
            problem = "unknown option " + word;
            return std::nullopt;
        } else {
            arguments.words.push_back(word);
        }
    }
    return arguments;
}

// One line of the stream without its line end; nothing at its end.
std::optional<std::string> ReadLine(std::istream& in)
{
    std::string line;
    // An empty line is returned as an empty string, not as nothing: SetPasswordFromInput gives the
    // two cases different messages. A last line without a line feed still counts.
    if (!std::getline(in, line) && line.empty())
        return std::nullopt;
    // getline removes only the line feed, so "abc\r\n" would otherwise leave a carriage return as
    // part of the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// Asks on the terminal with echo off.
std::optional<std::string> AskHidden(const char* prompt)
{
    // The prompt goes to standard error, which leaves standard output to the final success
    // message.
    std::fprintf(stderr, "%s", prompt);
    std::fflush(stderr);
    termios saved {};
    // This fails when standard input is no terminal; the line is then read without touching any
    // settings, and there is nothing to restore.
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also discards input typed before echo went off, so the line read starts after
        // the prompt.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::optional<std::string> line = ReadLine(std::cin);
    if (terminal) {
        // Restored even when no line was read, since the terminal would otherwise stay without
        // echo after the program ends.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The user's Enter was not echoed, so the line is ended here.
        std::fprintf(stderr, "\n");
    }
    return line;
}

// Overwrites the characters and then empties the string. The order matters: after clear() the size
// is 0 and nothing would be overwritten. sodium_memzero is used because a compiler may drop a
// plain memset on memory that is not read again.
void Wipe(std::string& text)
{
    sodium_memzero(text.data(), text.size());
    text.clear();
}

// The new password: one line of standard input, or, on a terminal, typed
// twice without echo.
std::optional<std::string> ReadPassword(std::string& problem)
{
    // Piped input cannot be mistyped, so it is read once without a prompt.
    if (!isatty(STDIN_FILENO)) {
        std::optional<std::string> password = ReadLine(std::cin);
        if (!password)
            problem = "no password on standard input";
        return password;
    }
    std::optional<std::string> password = AskHidden("Password: ");
    // When input ended at the first prompt, the second is not shown.
    std::optional<std::string> again = password ? AskHidden("Retype password: ") : std::nullopt;
    if (!password || !again) {
        problem = "no password given";
        return std::nullopt;
    }
    // Compared before the wipe, which empties the second copy.
    const bool same = *password == *again;
    Wipe(*again);
    if (!same) {
        Wipe(*password);
        problem = "the passwords do not match";
        return std::nullopt;
    }
    return password;
}

// Sets the password read from standard input, or with `emptyPassword` none
// (nothing is read); the message on failure. An empty password read is
// refused: it would let anybody log in as the user.
std::string SetPasswordFromInput(const CPasswordDatabase& database, CLoginUser& user, bool emptyPassword)
{
    // Returns before any prompt, so that --empty also works without input.
    if (emptyPassword) {
        user.SetPassword({});
        return {};
    }
    std::string problem;
    std::optional<std::string> password = ReadPassword(problem);
    if (!password)
        return problem;
    if (password->empty())
        return fmt::sprintf("an empty password is refused: anybody could log in as %s (give --empty to "
                            "leave %s without a password)",
                            user.GetName(), user.GetName());
    // The entry check runs before hashing, because it looks at the typed text: a password holding
    // ":" is refused here with its own message. The wipe below is reached whether the check
    // refused, the hash failed or all went well.
    problem = CheckPasswordEntry(*password);
    if (problem.empty() && !database.SetUserPassword(user, *password))
        problem = "the password could not be hashed";
    Wipe(*password);
    return problem;
}

// Gives the message that refuses a new user, or an empty text when it may be added. The lookup
// goes by user name alone, so a name already found is refused whatever group was asked for.
std::string CheckNewUser(const CPasswordDatabase& database, const std::string& user, const std::string& group)
{
    if (user.empty())
        return "a user name cannot be empty";
    if (std::string problem = CheckUserNameEntry(user, group); !problem.empty())
        return problem;
    if (database.FindUser(user) != nullptr)
        return fmt::sprintf("user %s already exists (reset changes its password)", user);
    return {};
}

// The last step of every command. The success message is printed only once the file is written,
// and the result is the program's exit code.
int Save(CPasswordDatabase& database, const std::string& done)
{
    if (!database.Save())
        return Fail(fmt::sprintf("%s was not written", database.GetFile().string()));
    std::printf("%s\n", done.c_str());
    return 0;
}

// Starts from an empty database without loading, since the file must not exist yet. All names are
// checked before the password is asked for, so a bad name costs no typing.
int Create(CPasswordDatabase& database, const std::string& group, const std::string& user)
{
    std::error_code error;
    if (std::filesystem::exists(database.GetFile(), error))
        return Fail(fmt::sprintf("%s already exists", database.GetFile().string()));
    if (group.empty())
        return Fail("a group name cannot be empty");
    if (std::string problem = CheckGroupNameEntry(group); !problem.empty())
        return Fail(problem);
    if (std::string problem = CheckNewUser(database, user, group); !problem.empty())
        return Fail(problem);
    // The group and user exist only in memory until Save, so a refused password leaves no file
    // behind.
    CLoginGroup& added = database.AddGroup(std::make_unique<CLoginGroup>(group, kAllUserRights));
    CLoginUser& administrator = added.AddUser(std::make_unique<CLoginUser>(user, std::string(), false));
    if (std::string problem = SetPasswordFromInput(database, administrator, false); !problem.empty())
        return Fail(problem);
    return Save(database, fmt::sprintf("created %s: group %s with every right, user %s",
                                       database.GetFile().string(), group, user));
}

int Add(CPasswordDatabase& database, const std::string& user, const std::string& groupName, bool windows,
        bool emptyPassword)
{
    // Read first, because the lookups and the final Save work on these contents. A ProgramExit
    // thrown while loading ends in main.
    database.Load();
    CLoginGroup* group = database.FindGroup(groupName);
    if (group == nullptr)
        return Fail(fmt::sprintf("there is no group %s", groupName));
    if (std::string problem = CheckNewUser(database, user, groupName); !problem.empty())
        return Fail(problem);
    // The user is added without a password and gets one in the next step; if that fails, the
    // return comes before Save and the file keeps its old contents.
    CLoginUser& added = group->AddUser(std::make_unique<CLoginUser>(user, std::string(), windows));
    if (std::string problem = SetPasswordFromInput(database, added, emptyPassword); !problem.empty())
        return Fail(problem);
    return Save(database, fmt::sprintf("added user %s to group %s", user, groupName));
}

// Changes only the password of an existing user; its group and Windows flag are not touched.
int Reset(CPasswordDatabase& database, const std::string& userName, bool emptyPassword)
{
    database.Load();
    CLoginUser* user = database.FindUser(userName);
    if (user == nullptr)
        return Fail(fmt::sprintf("there is no user %s", userName));
    if (std::string problem = SetPasswordFromInput(database, *user, emptyPassword); !problem.empty())
        return Fail(problem);
    // Reports the name as the database holds it, not as it was typed.
    return Save(database, fmt::sprintf("new password for user %s", user->GetName()));
}

int AddGroup(CPasswordDatabase& database, const std::string& groupName, const std::string& rightsText)
{
    database.Load();
    if (groupName.empty())
        return Fail("a group name cannot be empty");
    if (std::string problem = CheckGroupNameEntry(groupName); !problem.empty())
        return Fail(problem);
    if (database.FindGroup(groupName) != nullptr)
        return Fail(fmt::sprintf("group %s already exists", groupName));
    std::uint32_t rights = 0;
    try {
        std::size_t used = 0;
        // Base 0 lets the prefix choose the number base: "31" and "0x1f" both give 31.
        const unsigned long value = std::stoul(rightsText, &used, 0);
        // stoul stops at the first character it cannot use: "12ab" gives 12 with used at 2 of 4,
        // and is refused. So is a value with a bit outside kAllUserRights.
        if (used != rightsText.size() || (value & ~static_cast<unsigned long>(kAllUserRights)) != 0)
            return Fail(fmt::sprintf("%s is not a rights word", rightsText));
        rights = static_cast<std::uint32_t>(value);
    } catch (const std::exception&) {
        // stoul throws when the text has no number at its start or the number is too large.
        return Fail(fmt::sprintf("%s is not a rights word", rightsText));
    }
    database.AddGroup(std::make_unique<CLoginGroup>(groupName, rights));
    return Save(database, fmt::sprintf("added group %s with rights 0x%x", groupName, rights));
}

// Chooses the command by its name and its number of words, the command included: "reset ann" is
// two. A known command with the wrong count matches no branch and ends in the usage message at the
// bottom.
int Run(const Arguments& arguments)
{
    const std::vector<std::string>& words = arguments.words;
    if (words.empty())
        return Usage("no command");
    const std::string& command = words[0];
    // Options are checked against the command before the database is created, so a misplaced one
    // is refused and not silently ignored.
    if (arguments.windows && command != "add")
        return Usage("--windows belongs to add");
    if (arguments.emptyPassword && command != "add" && command != "reset")
        return Usage("--empty belongs to add and reset");
    CPasswordDatabase database(arguments.file);
    if (command == "create" && words.size() == 3)
        return Create(database, words[1], words[2]);
    if (command == "add" && words.size() == 3)
        return Add(database, words[1], words[2], arguments.windows, arguments.emptyPassword);
    if (command == "reset" && words.size() == 2)
        return Reset(database, words[1], arguments.emptyPassword);
    if (command == "group" && words.size() == 3)
        return AddGroup(database, words[1], words[2]);
    return Usage("unknown command or wrong number of names: " + command);
}

}  // namespace

int main(int argc, char** argv)
{
    // libsodium must be initialised before passwords are hashed. A result of 1 means it already
    // was, so only a negative one is a failure.
    if (sodium_init() < 0)
        return Fail("libsodium cannot be used");
    std::string problem;
    const std::optional<Arguments> arguments = ParseArguments(argc, argv, problem);
    if (!arguments)
        return Usage(problem);
    // ProgramExit is itself a std::exception, so its handler has to come first; otherwise its exit
    // code would be lost and the reason printed again.
    try {
        return Run(*arguments);
    } catch (const ProgramExit& exit) {
        // The reason went to standard error already.
        return exit.ExitCode();
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
