/*
 * Checks the password database against real files: a test writes a file, sometimes alters its
 * bytes, loads it into a new database and looks at the groups, the users and who may log in. A
 * file that cannot be opened or whose lines fail their check must end in ProgramExit with a
 * message, while lines in the wrong place are dropped silently. Saving is tested the same way, by
 * reading the file again afterwards. The scripted interface records the messages and gives the
 * answers, so tests that run through a table clear it before each row.
 */
#include "shell/CPasswordDatabase.h"

#include "shell/PasswordFile.h"
#include "shell/ProgramExit.h"
#include "platform/TextUtil.h"

#include "support/FileSizeLimit.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"

#include <gtest/gtest.h>

#include <fmt/printf.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {
namespace {

// The tests compare whole messages, so these texts must match the program's wording to the letter.
constexpr const char* kCorrupted = "The password database has been corrupted, Korvex cannot continue";
constexpr const char* kCannotOpen = "Cannot open password database, Korvex cannot continue";

// A password file in a temporary folder, read back through a database with
// the cheapest hash cost.
class PasswordDatabaseTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.File("passwd.txt"); }

    // Reads the file into a new object on each call, so what a test sees comes from the disk and
    // not from an earlier database's memory. If loading ends the program, ProgramExit leaves this
    // function and the test fails.
    std::unique_ptr<CPasswordDatabase> Loaded()
    {
        auto database = std::make_unique<CPasswordDatabase>(File(), PasswordHashCost::Minimum());
        database->Load();
        return database;
    }

    // Loading ends the program: the exit code, or -1 when it loaded.
    int LoadExitCode()
    {
        // Made outside the try block so that it can still be examined after Load has thrown. A
        // failed load must leave no groups behind, not even those read before the bad line.
        CPasswordDatabase database(File(), PasswordHashCost::Minimum());
        try {
            database.Load();
        } catch (const ProgramExit& exit) {
            EXPECT_TRUE(database.GetGroups().empty()) << "a partial database is kept";
            return exit.ExitCode();
        }
        return -1;
    }

    // Gives the text followed by a colon, its check value and a line feed, as the program writes
    // it. Hand-made files can thus hold lines that pass the check and be left out for some other
    // reason.
    static std::string Line(const std::string& text) { return CheckedLine(text); }

    test::TempFolder folder;
    test::ScriptedUi ui;
};

TEST_F(PasswordDatabaseTest, SaveAndLoadKeepGroupsUsersAndPasswords)
{
    const std::string latinName = "J\xC3\xB6rg";  // a letter above 127
    ASSERT_TRUE(test::WriteTestPasswordFile(File(), {{"Admins", 0x7FFF}, {"Planners", 0x2012}, {"Empty", 0}},
                                            {
                                                {"Admins", "root", "Root Secret", false},
                                                {"Planners", "anna", "", true},
                                                {"Planners", latinName, "\xC3\x84pfel", false},
                                            }));
    const std::string text = test::ReadBytes(File());
    // rfind with position 0 matches only at the start, so this tests the prefix. Rights are
    // written in hexadecimal, so 0x7FFF reads 7fff. In a user line "*" stands for no password, and
    // the 1 after the group is the Windows flag.
    EXPECT_EQ(text.rfind("[Groups]\nAdmins:7fff:0:", 0), 0u) << text;
    EXPECT_NE(text.find("\nanna:*:Planners:1:"), std::string::npos) << text;
    EXPECT_EQ(text.find("Root Secret"), std::string::npos) << "a password is stored in the clear";

    const auto database = Loaded();
    ASSERT_EQ(database->GetGroups().size(), 3u);
    const std::vector<std::pair<std::string, std::uint32_t>> groups = {
        {"Admins", 0x7FFF}, {"Planners", 0x2012}, {"Empty", 0}};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(database->GetGroups()[i]->GetName(), groups[i].first);
        EXPECT_EQ(database->GetGroups()[i]->GetRights(), groups[i].second);
    }
    const CLoginGroup& planners = *database->GetGroups()[1];
    ASSERT_EQ(planners.GetUsers().size(), 2u);
    EXPECT_EQ(planners.GetUsers()[0]->GetName(), "anna");
    EXPECT_EQ(planners.GetUsers()[1]->GetName(), latinName);
    // A loaded user must point back to the very group object that holds it, not to one that merely
    // looks the same.
    EXPECT_EQ(planners.GetUsers()[1]->GetGroup(), &planners);

    struct Attempt {
        const char* what;
        std::string name;
        std::string password;
        bool accepted;
    };
    // Letter case is ignored in names and passwords, beyond ASCII too: the stored bytes C3 84 are
    // accepted as C3 A4. Anything else counts, such as the blank at the end of "Root Secret ". A
    // user without a password gets in with an empty one only, so "x" is refused for anna.
    const std::vector<Attempt> attempts = {
        {"the password", "root", "Root Secret", true},
        {"name and password in other letter case", "ROOT", "rOOT sECRET", true},
        {"a wrong password", "root", "Root Secret ", false},
        {"an empty password for a user who has one", "root", "", false},
        {"a user without a password", "anna", "", true},
        {"any password for a user without one", "anna", "x", false},
        {"a Latin-1 name and password in other case", "J\xC3\x96RG", "\xC3\xA4PFEL", true},
        {"nobody of that name", "bert", "", false},
    };
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.what);
        EXPECT_EQ(database->Authenticate(attempt.name, attempt.password) != nullptr, attempt.accepted);
    }
    EXPECT_FALSE(database->FindUser("anna")->HasPassword());
    EXPECT_TRUE(database->FindUser("anna")->AcceptsWindowsAuthentication());
    EXPECT_FALSE(database->FindUser("root")->AcceptsWindowsAuthentication());
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(PasswordDatabaseTest, EverySaveSaltsThePasswordAfresh)
{
    ASSERT_TRUE(test::WriteTestPasswordFile(File(), {{"Admins", 1}}, {{"Admins", "root", "same", false}}));
    const auto first = Loaded();
    // A copy is taken here because SetUserPassword replaces the user's hash. The two hashes of
    // "same" must differ and yet both accept it, which works because an Argon2 hash string carries
    // its own salt.
    const std::string firstHash = first->FindUser("root")->GetPasswordHash();
    ASSERT_TRUE(first->SetUserPassword(*first->FindUser("root"), "same"));
    ASSERT_TRUE(first->Save());

    const auto second = Loaded();
    const std::string secondHash = second->FindUser("root")->GetPasswordHash();
    EXPECT_NE(firstHash, secondHash);
    EXPECT_TRUE(VerifyPassword(firstHash, "same"));
    EXPECT_TRUE(VerifyPassword(secondHash, "same"));
}

TEST_F(PasswordDatabaseTest, TheProgramHashesAtTheInteractiveCost)
{
    // No cost is passed, unlike in the other tests, so the database uses its default. It is built
    // in memory and neither loaded nor saved.
    CPasswordDatabase database(File());
    CLoginGroup& group = database.AddGroup(std::make_unique<CLoginGroup>("Admins", 1));
    CLoginUser& user = group.AddUser(std::make_unique<CLoginUser>("root", "", false));
    ASSERT_TRUE(database.SetUserPassword(user, "Interactive"));
    const PasswordHashCost cost = PasswordHashCost::Interactive();
    // The hash string names its own cost, with the memory in KiB while memLimit is in bytes, hence
    // the division. A limit of 67108864 bytes would read m=65536.
    EXPECT_NE(user.GetPasswordHash().find(fmt::sprintf("m=%d,t=%d,", cost.memLimit / 1024, cost.opsLimit)),
              std::string::npos)
        << user.GetPasswordHash();
    EXPECT_TRUE(database.CheckPassword(user, "INTERACTIVE"));
}

TEST_F(PasswordDatabaseTest, AChangedOrCutLineEndsTheProgram)
{
    ASSERT_TRUE(test::WriteTestPasswordFile(File(), {{"Admins", 0x7FFF}, {"Planners", 0x12}},
                                            {{"Planners", "bert", "pw", false}}));
    const std::string good = test::ReadBytes(File());
    const std::string plannersLine = Line("Planners:12:0");
    const std::string check = ComputeLineCheck("Planners:12:0");
    const std::size_t bertAt = good.find("bert:");
    // Cuts out bert's whole line with its line feed. With the line starting at 50 and the line
    // feed at 170, the length is 170 + 1 - 50 = 121.
    const std::string bertLine = good.substr(bertAt, good.find('\n', bertAt) + 1 - bertAt);
    ASSERT_NE(good.find(plannersLine), std::string::npos);

    // Works on a copy, so each damage starts from the good file. The text to be replaced must
    // occur in it, since std::string::replace throws for the position npos; the check on
    // plannersLine above makes sure of that for the group line.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    std::string editedHash = bertLine;
    // Flips the lowest bit of a single character inside the hash. The line keeps its length and
    // its fields, so the check value has to reveal the change.
    editedHash[bertLine.find("$argon2id$") + 40] ^= 1;
    std::string flagSwitched = bertLine;
    // ":Planners:0:" is 12 characters long and so is what replaces it; only the flag changes from
    // 0 to 1.
    flagSwitched.replace(flagSwitched.find(":Planners:0:"), 12, ":Planners:1:");

    struct Damage {
        const char* what;
        std::string text;
    };
    // The first case raises the rights from 12 to 7fff but keeps the check value computed for 12,
    // so the two no longer agree. The others break the check value itself, two fields of the user
    // line and the length of a line; all must end alike, with exit code 1 and one message.
    const std::vector<Damage> damages = {
        {"rights edited by hand with the old check", replaced(plannersLine, "Planners:7fff:0:" + check + "\n")},
        {"check value cut short", replaced(plannersLine, "Planners:12:0:" + check.substr(0, 15) + "\n")},
        {"Windows flag switched on", replaced(bertLine, flagSwitched)},
        {"password hash edited", replaced(bertLine, editedHash)},
        {"a line longer than any the program writes",
         good + "[Users]\n" + std::string(300, 'x') + "\n"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        ui.Clear();
        test::WriteBytes(File(), damage.text);
        EXPECT_EQ(LoadExitCode(), 1);
        EXPECT_EQ(ui.Messages(), std::vector<std::string> {kCorrupted});
    }
}

// A missing file is told with the path tried and the command that makes
// one; a path that cannot be read as a file with the plain message.
TEST_F(PasswordDatabaseTest, AMissingFileEndsTheProgramAndSaysHowToMakeOne)
{
    EXPECT_EQ(LoadExitCode(), 1);
    // A folder now stands at the file's path, so something exists there but cannot be read as a
    // file. The messages of both loads are gathered and compared together, which also fixes their
    // order.
    std::filesystem::create_directory(File());
    EXPECT_EQ(LoadExitCode(), 1);
    const std::string missing = std::string(kCannotOpen) + "\n\nThere is no password file " + File().string() +
                                ". Make one with its first administrator:\nkorvex-passwd --file '" + File().string() +
                                "' create Administrators admin";
    EXPECT_EQ(ui.Messages(), (std::vector<std::string> {missing, kCannotOpen}));
}

TEST_F(PasswordDatabaseTest, TheCommandInTheMissingFileMessageQuotesThePath)
{
    // The folder "it's here" is never made, so Load takes the missing-file path with an apostrophe
    // in the name.
    CPasswordDatabase database(folder.File("it's here") / "passwd.txt", PasswordHashCost::Minimum());
    EXPECT_THROW(database.Load(), ProgramExit);
    ASSERT_EQ(ui.Messages().size(), 1u);
    // Inside single quotes a shell cannot escape an apostrophe, so the quote is closed, \' is
    // added and a new quote opened: it's becomes 'it'\''s'. Without that the command could not be
    // pasted into a shell as it stands.
    const std::string quoted = "--file '" + folder.File("it").string() + "'\\''s here/passwd.txt' create";
    EXPECT_NE(ui.Messages()[0].find(quoted), std::string::npos) << ui.Messages()[0];
}

TEST_F(PasswordDatabaseTest, LinesOutsideTheirSectionOrShapeAreLeftOut)
{
    // Lines are judged in the order they are read. A user whose group appears only further down is
    // lost, and after "[Users] " with its trailing blank the section is still [Groups], so the
    // "ignored" line yields neither a user nor a group. "Planners:12" and "one:field" have too few
    // fields.
    const std::string text = "# written by hand\n" + Line("Early:1:0") +  // before any section
                             "[Users]\n" + Line("early:*:Late:0") +       // its group comes later
                             "[Groups]\n" + Line("Planners:12:0") + "Planners:12\n" +
                             Line("Late:4:0") + "[Users] \n" +            // not a header
                             Line("ignored:*:Planners:0") + "[Users]\n" + Line("bert:*:Planners:0") +
                             Line("lost:*:NoSuchGroup:0") + "one:field\n";
    test::WriteBytes(File(), text);
    const auto database = Loaded();
    ASSERT_EQ(database->GetGroups().size(), 2u);
    EXPECT_EQ(database->GetGroups()[0]->GetName(), "Planners");
    EXPECT_EQ(database->GetGroups()[1]->GetName(), "Late");
    EXPECT_EQ(database->FindUser("early"), nullptr);
    EXPECT_EQ(database->FindUser("ignored"), nullptr);
    EXPECT_EQ(database->FindUser("lost"), nullptr);
    ASSERT_NE(database->FindUser("bert"), nullptr);
    EXPECT_TRUE(ui.Log().empty());

    // Users left out are gone from the file at the next save.
    ASSERT_TRUE(database->Save());
    // Save writes what is in memory: the groups in their order, then the users. The comment line
    // and the lines left out do not come back, and the kept ones get the same check values as
    // before.
    EXPECT_EQ(test::ReadBytes(File()), "[Groups]\n" + Line("Planners:12:0") + Line("Late:4:0") + "[Users]\n" +
                                           Line("bert:*:Planners:0"));
}

TEST_F(PasswordDatabaseTest, CrLfLineEndsAreRead)
{
    ASSERT_TRUE(test::WriteTestPasswordFile(File(), {{"Planners", 0x12}}, {{"Planners", "bert", "Pw", true}}));
    std::string text;
    // Turns each line feed into CR LF. The check values were computed without the CR, so it has to
    // be dropped before a line is checked, or the load would end the program.
    for (const char c : test::ReadBytes(File()))
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    test::WriteBytes(File(), text);
    const auto database = Loaded();
    ASSERT_EQ(database->GetGroups().size(), 1u);
    EXPECT_EQ(database->GetGroups()[0]->GetName(), "Planners");
    EXPECT_EQ(database->GetGroups()[0]->GetRights(), 0x12u);
    ASSERT_NE(database->Authenticate("bert", "pw"), nullptr);
    EXPECT_TRUE(database->FindUser("bert")->AcceptsWindowsAuthentication());
}

TEST_F(PasswordDatabaseTest, TheLongestAcceptedNamesRoundTrip)
{
    std::string user(200, 'u');
    std::string group = "Planners";
    // Shortens the name from 200 letters until the entry check has nothing to object to, which
    // leaves the longest name accepted for this group. The limit is thus found by the program's
    // own rule and not written into the test.
    while (!CheckUserNameEntry(user, group).empty())
        user.pop_back();
    ASSERT_TRUE(test::WriteTestPasswordFile(File(), {{group, 0x7FFF}}, {{group, user, "pw", true}}));
    const std::string text = test::ReadBytes(File());
    // SplitAt takes the line feeds away, so one is added back to each length. A name accepted on
    // entry but too long for its line would make a file that could not be read again.
    for (const std::string_view line : SplitAt(text, '\n'))
        EXPECT_LE(line.size() + 1, kPasswordLineLimit);
    EXPECT_NE(Loaded()->Authenticate(user, "pw"), nullptr);
}

TEST_F(PasswordDatabaseTest, SaveRefusesWhatTheFileCouldNotReadBack)
{
    ASSERT_TRUE(test::WriteTestPasswordFile(File(), {{"Planners", 0x12}}, {{"Planners", "bert", "pw", false}}));
    const std::string before = test::ReadBytes(File());
    struct Bad {
        const char* what;
        std::string group;
        std::string user;
    };
    // Each row breaks a single thing. A colon separates fields and a line feed ends a line, so
    // either one would make the saved text read back as something else.
    const std::vector<Bad> bads = {
        {"colon in a group name", "Plan:ners", "anna"},
        {"colon in a user name", "Planners", "an:na"},
        {"line feed in a user name", "Planners", "an\nna"},
        {"a user line too long", "Planners", std::string(200, 'u')},
    };
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.what);
        ui.Clear();
        auto database = Loaded();
        CLoginGroup& group = *database->GetGroups()[0];
        // Names are changed here without being checked, so Save is what has to refuse them. It
        // must do so before touching the file, which is compared byte for byte below.
        group.SetName(bad.group);
        group.AddUser(std::make_unique<CLoginUser>(bad.user, "", false));
        EXPECT_FALSE(database->Save());
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0].rfind("The password file was not saved: ", 0), 0u) << ui.Messages()[0];
        EXPECT_EQ(test::ReadBytes(File()), before);
    }
}

TEST_F(PasswordDatabaseTest, AFailedWriteKeepsTheOldFileAndAsksToRetry)
{
    ASSERT_TRUE(test::WriteTestPasswordFile(File(), {{"Planners", 0x12}}, {{"Planners", "bert", "pw", false}}));
    const std::string before = test::ReadBytes(File());
    auto database = Loaded();
    database->GetGroups()[0]->SetRights(0x7FFF);
    {
        // Holds file writes to 16 bytes for this block only, so both attempts fail: the first is
        // answered with Retry, the second with Cancel, which gives the two messages counted below.
        test::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.Ok());
        ui.Answer(Answer::Retry);
        ui.Answer(Answer::Cancel);
        EXPECT_FALSE(database->Save());
    }
    EXPECT_EQ(ui.Log().size(), 2u);
    for (const auto& entry : ui.Log())
        EXPECT_EQ(entry.text, "Unable to save password file, may be open by another process.");
    EXPECT_EQ(test::ReadBytes(File()), before);
    EXPECT_EQ(Loaded()->GetGroups()[0]->GetRights(), 0x12u);
    // Nothing but the password file may remain, so a failed write must not leave a half-written
    // file of its own behind.
    EXPECT_EQ(test::FolderEntries(folder.Path()), std::vector<std::string> {"passwd.txt"});

    // Retry once the write can succeed.
    ui.Clear();
    // The new rights are still in memory after the failed attempts, so the same database can be
    // saved once the limit is gone.
    EXPECT_TRUE(database->Save());
    EXPECT_EQ(Loaded()->GetGroups()[0]->GetRights(), 0x7FFFu);
}

TEST_F(PasswordDatabaseTest, UsersAreFoundByNameInGroupOrder)
{
    ASSERT_TRUE(test::WriteTestPasswordFile(File(), {{"First", 1}, {"Second", 2}},
                                            {{"Second", "Dup", "two", false}, {"First", "dup", "one", false}}));
    const auto database = Loaded();
    // The first group's user wins, whatever the order of the user lines.
    ASSERT_NE(database->FindUser("DUP"), nullptr);
    // Names match without regard to case, so "DUP" fits both users, and the group order decides.
    // The search stops at the first match: "two" is refused below, although it is the password of
    // the second group's user.
    EXPECT_EQ(database->FindUser("DUP")->GetLoginGroupName(), "First");
    EXPECT_NE(database->Authenticate("dup", "ONE"), nullptr);
    EXPECT_EQ(database->Authenticate("dup", "two"), nullptr);
    // Group names compare exactly.
    EXPECT_EQ(database->FindGroup("first"), nullptr);
    EXPECT_TRUE(database->DeleteGroup("First"));
    EXPECT_FALSE(database->DeleteGroup("First"));
    // Deleting the first group takes its user with it, so the name now leads to the second group's
    // user and "two" is accepted.
    EXPECT_NE(database->Authenticate("dup", "two"), nullptr);
}

// An empty entry stands for a cancelled dialog. passwordAfter is the password that must work from
// the saved file, so a refused change has to leave "Old" in force.
struct ChangeCase {
    const char* what;
    std::optional<PasswordChangeEntry> entry;
    std::vector<std::string> messages;
    std::string passwordAfter;
};

TEST_F(PasswordDatabaseTest, ChangePasswordChecksTheOldAndBothNewOnes)
{
    // The old password is compared without regard to case but the two new ones exactly: "old"
    // passes for "Old", whereas "New" and "new" count as different. The last row shows that an
    // empty new password is allowed and removes the old one.
    const std::vector<ChangeCase> cases = {
        {"cancelled", std::nullopt, {}, "Old"},
        {"old password wrong", PasswordChangeEntry {"wrong", "New", "New"}, {"Old password incorrect."}, "Old"},
        {"new passwords differ", PasswordChangeEntry {"old", "New", "new"}, {"New password do not match."}, "Old"},
        {"a colon in the new password", PasswordChangeEntry {"Old", "a:b", "a:b"},
         {"A password cannot contain \":\" or control characters."}, "Old"},
        {"changed", PasswordChangeEntry {"OLD", "Brand New", "Brand New"}, {}, "brand new"},
        {"changed to none", PasswordChangeEntry {"Old", "", ""}, {}, ""},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        // The file is written anew for each row, since the rows that succeed change it and the
        // next one again expects "Old".
        ASSERT_TRUE(test::WriteTestPasswordFile(File(), {{"Planners", 0x12}}, {{"Planners", "bert", "Old", false}}));
        auto database = Loaded();
        ui.ScriptPasswordChange(c.entry);
        database->ChangePassword(*database->FindUser("bert"));
        EXPECT_EQ(ui.Messages(), c.messages);
        // Confirms that the scripted entry was really asked for. Without this the cancelled case
        // would also pass if no dialog had been shown.
        EXPECT_TRUE(ui.AllDialogsUsed());
        // What the file holds afterwards.
        EXPECT_NE(Loaded()->Authenticate("bert", c.passwordAfter), nullptr);
    }
}

}  // namespace
}  // namespace korvex
