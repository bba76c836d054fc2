/*
 * Drives the built korvex-passwd as a separate process and checks its exit status, its error text
 * and the password file it leaves behind. Run puts the input in a file of the test's own folder,
 * redirects the tool's three streams to files there and hands back what they hold. Loaded then
 * reads the password file through CPasswordDatabase, so what the tool writes is judged by what the
 * program can log in with. Most tests start with create, because add and reset need a file with a
 * group and a user in it, and create refuses a file that exists.
 */
#include "shell/CKXApp.h"
#include "shell/CPasswordDatabase.h"

#include "support/ScriptedUi.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace korvex {
namespace {

struct ToolRun {
    // Stays -1 when the shell did not end by a normal exit. No exit status has that value, so it
    // cannot match an expected code by chance.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Single quotes switch off all expansion by the shell, so only a quote inside the text needs care:
// it closes the quoting, adds an escaped quote and opens it again. it's becomes 'it'\''s', and an
// empty argument becomes '' and still counts as an argument.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the built korvex-passwd on the folder's password file with the
// arguments, the input as its standard input.
class KorvexPasswdTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.File("passwd.txt"); }

    ToolRun Run(const std::vector<std::string>& arguments, const std::string& input)
    {
        // Going through a file keeps line ends such as "\r\n" as they are, and an empty input
        // gives the tool end of file at once.
        test::WriteBytes(folder.File("stdin"), input);
        std::string command = Quoted(KORVEX_PASSWD_TOOL) + " --file " + Quoted(File().string());
        for (const std::string& argument : arguments)
            command += " " + Quoted(argument);
        command += " <" + Quoted(folder.File("stdin").string()) + " >" + Quoted(folder.File("stdout").string()) +
                   " 2>" + Quoted(folder.File("stderr").string());
        const int status = std::system(command.c_str());
        ToolRun run;
        // std::system returns a wait status, not the exit code, so the code has to be taken out of
        // it.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = test::ReadBytes(folder.File("stdout"));
        run.err = test::ReadBytes(folder.File("stderr"));
        return run;
    }

    // Each call makes a new database, so it shows the file as the latest Run left it. One loaded
    // before a Run knows nothing of that run's changes.
    std::unique_ptr<CPasswordDatabase> Loaded() const
    {
        auto database = std::make_unique<CPasswordDatabase>(File());
        database->Load();
        return database;
    }

    test::TempFolder folder;
    test::ScriptedUi ui;
};

TEST_F(KorvexPasswdTest, CreatesAFileAddsAndResetsUsers)
{
    ToolRun run = Run({"create", "Admins", "root"}, "First Secret\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    {
        const auto database = Loaded();
        ASSERT_EQ(database->GetGroups().size(), 1u);
        EXPECT_EQ(database->GetGroups()[0]->GetName(), "Admins");
        EXPECT_EQ(database->GetGroups()[0]->GetRights(), kAllUserRights);
        // The tool was given "First Secret" with a line end: the line end is not part of the
        // password, and upper and lower case count as the same.
        EXPECT_NE(database->Authenticate("root", "first secret"), nullptr);
    }
    // The password must not stand in the file as plain text.
    EXPECT_EQ(test::ReadBytes(File()).find("First Secret"), std::string::npos);

    // A file that exists is never replaced by create.
    const std::string created = test::ReadBytes(File());
    run = Run({"create", "Others", "admin"}, "x\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("already exists"), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadBytes(File()), created);

    // A Windows line end is cut off whole. Were the carriage return kept, "anna pw" would not
    // authenticate below.
    run = Run({"add", "anna", "Admins", "--windows"}, "Anna Pw\r\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The user is stored as root, so this also shows that user names are found whatever their
    // case.
    run = Run({"reset", "ROOT"}, "Second Secret\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto database = Loaded();
    EXPECT_EQ(database->Authenticate("root", "First Secret"), nullptr);
    EXPECT_NE(database->Authenticate("root", "Second Secret"), nullptr);
    ASSERT_NE(database->Authenticate("anna", "anna pw"), nullptr);
    EXPECT_TRUE(database->FindUser("anna")->AcceptsWindowsAuthentication());
    EXPECT_FALSE(database->FindUser("root")->AcceptsWindowsAuthentication());

    // The program's log-in accepts the user with that password.
    ConfigurePasswordDatabase(File());
    ui.ScriptLogin(LoginEntry {"Root", "second secret"});
    CKXApp app;
    EXPECT_TRUE(app.Login("", ""));
    ASSERT_NE(app.GetCurrentUser(), nullptr);
    EXPECT_EQ(app.GetCurrentUser()->GetName(), "root");
    EXPECT_EQ(app.GetCurrentUser()->GetCurrentRights(), kAllUserRights);
    // The configured database is shared by the whole process and points into this test's folder,
    // so it is let go before the folder is.
    ResetPasswordDatabase();
}

TEST_F(KorvexPasswdTest, RefusesWhatTheFileCannotHold)
{
    ASSERT_EQ(Run({"create", "Admins", "root"}, "pw\n").exitCode, 0);
    const std::string before = test::ReadBytes(File());
    struct Refusal {
        const char* what;
        std::vector<std::string> arguments;
        std::string input;
        int exitCode;
        const char* message;
    };
    // Exit code 2 goes with a command line that is itself wrong and prints the usage; 1 goes with
    // a well-formed request that is refused, and its message names the reason.
    const std::vector<Refusal> refusals = {
        {"colon in a user name", {"add", "an:na", "Admins"}, "pw\n", 1, "cannot contain \":\""},
        {"colon in a password", {"add", "anna", "Admins"}, "p:w\n", 1, "A password cannot contain \":\""},
        {"a user who exists", {"add", "ROOT", "Admins"}, "pw\n", 1, "already exists"},
        {"a group that does not exist", {"add", "anna", "Nobody"}, "pw\n", 1, "no group Nobody"},
        {"reset of an unknown user", {"reset", "anna"}, "pw\n", 1, "no user anna"},
        {"no password on standard input", {"add", "anna", "Admins"}, "", 1, "no password"},
        {"a password on the command line", {"add", "anna", "Admins", "pw"}, "", 2, "usage"},
        {"no command", {}, "", 2, "usage"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        const ToolRun run = Run(refusal.arguments, refusal.input);
        EXPECT_EQ(run.exitCode, refusal.exitCode);
        EXPECT_NE(run.err.find(refusal.message), std::string::npos) << run.err;
        // Each refusal leaves the file byte for byte as it was, so every case starts from the same
        // Admins and root, in whatever order they run.
        EXPECT_EQ(test::ReadBytes(File()), before);
    }

    // A colon in the group name of a new file: no file is made.
    std::filesystem::remove(File());
    // The old file had to go first, or create would stop at "already exists" and never reach the
    // group name.
    const ToolRun run = Run({"create", "Ad:mins", "root"}, "pw\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("A group name cannot contain"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(KorvexPasswdTest, ANewFileIsTheOwnersAloneAndAnExistingOneKeepsItsMode)
{
    ASSERT_EQ(Run({"create", "Admins", "root"}, "pw\n").exitCode, 0);
    EXPECT_EQ(std::filesystem::status(File()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Group read makes the mode 0640, unlike the 0600 of a new file, so an add that wrote a new
    // file without carrying the mode over would show.
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    ASSERT_EQ(Run({"add", "anna", "Admins"}, "pw\n").exitCode, 0);
    EXPECT_EQ(std::filesystem::status(File()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

TEST_F(KorvexPasswdTest, AnEmptyPasswordOnlyWithEmpty)
{
    // The first administrator always needs a password: no file is made.
    ToolRun run = Run({"create", "Admins", "root"}, "\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("an empty password is refused"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(File()));
    // For create, --empty is a wrong command line (2), not a refused password (1).
    EXPECT_EQ(Run({"create", "Admins", "root", "--empty"}, "").exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(File()));

    ASSERT_EQ(Run({"create", "Admins", "root"}, "pw\n").exitCode, 0);
    const std::string before = test::ReadBytes(File());
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string> {"add", "anna", "Admins"}, std::vector<std::string> {"reset", "root"}}) {
        SCOPED_TRACE(arguments[0]);
        run = Run(arguments, "\n");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("give --empty"), std::string::npos) << run.err;
        EXPECT_EQ(test::ReadBytes(File()), before);
    }

    // Asked for: the user has no password, and logs in with an empty one.
    ASSERT_EQ(Run({"add", "anna", "Admins", "--empty"}, "").exitCode, 0);
    const auto database = Loaded();
    ASSERT_NE(database->FindUser("anna"), nullptr);
    // The empty password is stored as no password at all, not as the hash of an empty text.
    EXPECT_FALSE(database->FindUser("anna")->HasPassword());
    EXPECT_NE(database->Authenticate("anna", ""), nullptr);
    EXPECT_NE(database->Authenticate("root", "pw"), nullptr);
}

TEST_F(KorvexPasswdTest, ADamagedFileIsNotChanged)
{
    ASSERT_EQ(Run({"create", "Admins", "root"}, "pw\n").exitCode, 0);
    std::string text = test::ReadBytes(File());
    // The length stays the same and one digit differs. If the field were not there, replace would
    // throw on the npos position, so the test cannot go on with an undamaged file.
    text.replace(text.find(":7fff:"), 6, ":7ffe:");
    test::WriteBytes(File(), text);
    const ToolRun run = Run({"reset", "root"}, "new\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("The password database has been corrupted"), std::string::npos) << run.err;
    // The damage is found before anything is written, so even the damaged text stays as it was.
    EXPECT_EQ(test::ReadBytes(File()), text);
}

}  // namespace
}  // namespace korvex
