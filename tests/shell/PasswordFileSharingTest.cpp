// The password file shared by several instances and korvex-passwd: each
// save writes back the file as it is with only its own changes, so no
// writer undoes another's.

#include "model/UserRight.h"
#include "shell/CKXApp.h"
#include "shell/CLoginGroup.h"
#include "shell/CLoginUser.h"
#include "shell/CPasswordDatabase.h"
#include "shell/StoredLogins.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace korvex {
namespace {

namespace fs = std::filesystem;

// "group(rights):user/hash/w,..." for each group, joined by " ".
std::string Describe(const StoredLogins& logins)
{
    std::string text;
    for (const StoredGroup& group : logins) {
        if (!text.empty())
            text += ' ';
        // The colon is written for a group without users too, so an empty Staff with rights 2
        // reads "Staff(2):" and differs from a missing one.
        text += group.name + "(" + std::to_string(group.rights) + "):";
        for (std::size_t u = 0; u < group.users.size(); ++u) {
            const StoredUser& user = group.users[u];
            text += (u > 0 ? "," : "") + user.name + "/" + user.passwordHash + (user.acceptsWindowsAuth ? "/w" : "");
        }
    }
    return text;
}

// A three-way merge: base is the file as this writer last knew it, and only the differences from
// base to mine are carried over to current.
TEST(StoredLoginsTest, OnlyThisWritersChangesAreApplied)
{
    const StoredLogins base = {{"Admins", 1, {{"root", "r", false}, {"anna", "a", false}}}, {"Staff", 2, {}}};
    struct Case {
        const char* what;
        StoredLogins current;  // the file as another writer left it
        StoredLogins mine;     // this writer's database
        const char* merged;
    };
    // In the first case only root's hash differs between base and mine, r to r2, so bert, whom
    // mine has never seen, stays. Additions from here follow those already in the file: carl
    // before dora, Night before Day. Removing Staff here also drops carl, whom the other writer
    // had put there. A user is matched within the group, so the new hash a3 reaches anna of Admins
    // and not Anna of Staff.
    const Case cases[] = {
        {"another writer's new user is kept",
         {{"Admins", 1, {{"root", "r", false}, {"anna", "a", false}, {"bert", "b", false}}}, {"Staff", 2, {}}},
         {{"Admins", 1, {{"root", "r2", false}, {"anna", "a", false}}}, {"Staff", 2, {}}},
         "Admins(1):root/r2,anna/a,bert/b Staff(2):"},
        {"a user removed here stays removed though changed there",
         {{"Admins", 1, {{"root", "r", false}, {"anna", "changed", false}}}, {"Staff", 2, {}}},
         {{"Admins", 1, {{"root", "r", false}}}, {"Staff", 2, {}}}, "Admins(1):root/r Staff(2):"},
        {"a user changed here stays removed when removed there",
         {{"Admins", 1, {{"root", "r", false}}}, {"Staff", 2, {}}},
         {{"Admins", 1, {{"root", "r", false}, {"anna", "a2", true}}}, {"Staff", 2, {}}}, "Admins(1):root/r Staff(2):"},
        {"both add users and groups",
         {{"Admins", 1, {{"root", "r", false}, {"anna", "a", false}}}, {"Staff", 2, {{"carl", "c", false}}},
          {"Night", 4, {}}},
         {{"Admins", 1, {{"root", "r", false}, {"anna", "a", false}}}, {"Staff", 2, {{"dora", "d", false}}},
          {"Day", 8, {{"eve", "e", false}}}},
         "Admins(1):root/r,anna/a Staff(2):carl/c,dora/d Night(4): Day(8):eve/e"},
        {"rights changed here, a group removed here, a user moved here",
         {{"Admins", 1, {{"root", "r", false}, {"anna", "a", false}}}, {"Staff", 2, {{"carl", "c", false}}}},
         {{"Admins", 3, {{"root", "r", false}}}, {"Night", 4, {{"anna", "a", false}}}},
         "Admins(3):root/r Night(4):anna/a"},
        {"one name in two groups stays two users",
         {{"Admins", 1, {{"root", "r", false}, {"anna", "a", false}}}, {"Staff", 2, {{"Anna", "x", false}}}},
         {{"Admins", 1, {{"root", "r", false}, {"anna", "a3", false}}}, {"Staff", 2, {}}},
         "Admins(1):root/r,anna/a3 Staff(2):Anna/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Describe(MergeLoginChanges(c.current, base, c.mine)), c.merged);
    }
    // Nothing changed here: the file is written back as it is.
    EXPECT_EQ(Describe(MergeLoginChanges(cases[0].current, base, base)), Describe(cases[0].current));
}

class PasswordFileSharingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In these rows the password equals the user name, which the log-ins below rely on.
        ASSERT_TRUE(test::WriteTestPasswordFile(File(), {{"Admins", kAllUserRights}, {"Staff", 0x400}},
                                                {{"Admins", "root", "root", false},
                                                 {"Staff", "anna", "anna", false},
                                                 {"Staff", "bert", "bert", false}}));
    }

    fs::path File() const { return folder.File("passwd.txt"); }

    std::unique_ptr<CPasswordDatabase> Loaded() const
    {
        // The lowest hash cost keeps the many loads and saves of these tests quick.
        auto database = std::make_unique<CPasswordDatabase>(File(), PasswordHashCost::Minimum());
        database->Load();
        return database;
    }

    test::TempFolder folder;
    test::ScriptedUi ui;
};

TEST_F(PasswordFileSharingTest, TwoInstancesKeepEachOthersChanges)
{
    // Both load before either saves, so each works from a state of the file that the other then
    // makes out of date.
    const auto first = Loaded();
    const auto second = Loaded();
    // The first removes anna; the second changes her password and adds carl.
    first->FindGroup("Staff")->RemoveUser("anna");
    ASSERT_TRUE(first->Save());
    // The second still finds anna in its own memory. Its save must drop this change, because she
    // is gone from the file by then.
    ASSERT_TRUE(second->SetUserPassword(*second->FindUser("anna"), "new"));
    second->FindGroup("Staff")->AddUser(std::make_unique<CLoginUser>("carl", std::string(), false));
    ASSERT_TRUE(second->Save());
    // The first changes the rights of Staff: carl stays.
    first->FindGroup("Staff")->SetRights(0x402);
    // The first loaded before carl was added, so writing out just its own users would lose him.
    ASSERT_TRUE(first->Save());

    const auto file = Loaded();
    EXPECT_EQ(file->FindUser("anna"), nullptr) << "removed stays removed";
    EXPECT_NE(file->FindUser("carl"), nullptr);
    EXPECT_NE(file->FindUser("bert"), nullptr);
    EXPECT_EQ(file->FindGroup("Staff")->GetRights(), 0x402u);
}

TEST_F(PasswordFileSharingTest, TwoProcessesSavingAtOnceLoseNeitherChange)
{
    // Both load first, then save as near together as they can, many times:
    // each adds its own users.
    constexpr int kProcesses = 2;
    // Two processes of 15 rounds add 30 users, each under a name of its own, so one missing name
    // means one lost save.
    constexpr int kRounds = 15;
    // The pipe is the starting gate: the children wait in read until the parent has forked both
    // and writes.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[1]);
            char start = 0;
            // Each child has closed its copy of the writing end, so if the parent ends without
            // writing, read returns 0 and the child leaves with 1 and does not wait forever.
            const bool started = ::read(go[0], &start, 1) == 1;
            bool saved = started;
            // Every round loads the file anew, so a save of the other process can fall between
            // this load and this save. The first failed save ends the loop and becomes exit code
            // 1.
            for (int round = 0; round < kRounds && saved; ++round) {
                CPasswordDatabase database(File(), PasswordHashCost::Minimum());
                database.Load();
                database.FindGroup("Staff")->AddUser(std::make_unique<CLoginUser>(
                    "p" + std::to_string(p) + "-" + std::to_string(round), std::string(), false));
                // After the loop the child must leave by _exit: going on would run the rest of the
                // test and the fixture's clean-up in the child as well.
                saved = database.Save();
            }
            ::_exit(saved ? 0 : 1);
        }
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    ::close(go[0]);
    // One byte for each child, since a byte read by one is gone for the other.
    const char start[kProcesses] = {'g', 'g'};
    ASSERT_EQ(::write(go[1], start, kProcesses), kProcesses);
    ::close(go[1]);
    // Both children must have ended before the file is loaded, or late saves would look like lost
    // ones.
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto file = Loaded();
    for (int p = 0; p < kProcesses; ++p) {
        for (int round = 0; round < kRounds; ++round) {
            const std::string name = "p" + std::to_string(p) + "-" + std::to_string(round);
            EXPECT_NE(file->FindUser(name), nullptr) << name;
        }
    }
    EXPECT_NE(file->FindUser("anna"), nullptr);
}

TEST_F(PasswordFileSharingTest, LoginAsReadsTheFileAgain)
{
    CKXApp app;
    app.SetProgramFile(folder.File("korvex"));
    ConfigurePasswordDatabase(File(), PasswordHashCost::Minimum());
    ui.ScriptLogin(LoginEntry {"root", "root"});
    ASSERT_TRUE(app.Login({}, {}));
    // Kept to compare the object itself later, not just the name.
    CLoginUser* root = app.GetCurrentUser();

    // Another writer adds dora and removes bert while this instance runs.
    {
        const auto other = Loaded();
        other->FindGroup("Staff")->AddUser(std::make_unique<CLoginUser>("dora", std::string(), false));
        ASSERT_TRUE(other->SetUserPassword(*other->FindUser("dora"), "dora"));
        other->FindGroup("Staff")->RemoveUser("bert");
        ASSERT_TRUE(other->Save());
    }
    // A cancelled Login As keeps root, whose object is still the same.
    ui.ScriptLogin(std::nullopt);
    // The file is read again even though the log-in is then cancelled: bert is gone below, while
    // the current user's object has outlived the reading.
    EXPECT_FALSE(app.Login({}, {}));
    EXPECT_EQ(app.GetCurrentUser(), root);
    EXPECT_EQ(root->GetName(), "root");
    EXPECT_EQ(GetPasswordDatabase().FindUser("bert"), nullptr);

    // dora was not in the file when this instance first loaded it, so she can log in just because
    // Login reads it again.
    ui.ScriptLogin(LoginEntry {"dora", "dora"});
    ASSERT_TRUE(app.Login({}, {}));
    EXPECT_EQ(app.GetCurrentUser()->GetName(), "dora");
    EXPECT_EQ(app.GetCurrentUser()->GetLoginGroupName(), "Staff");

    // A save of this instance keeps what the other writer did.
    GetPasswordDatabase().FindGroup("Admins")->SetRights(0x7FF);
    // The only change made here is the rights of Admins, so bert must not come back and dora must
    // not be lost.
    ASSERT_TRUE(GetPasswordDatabase().Save());
    EXPECT_EQ(Loaded()->FindUser("bert"), nullptr);
    EXPECT_NE(Loaded()->FindUser("dora"), nullptr);
    app.ExitInstance();
}

}  // namespace
}  // namespace korvex
