/*
 * Tests how a user gets logged in and which rights follow from it. The log-in cases write a small
 * password file, point the process-wide password database at it and script the login dialog's
 * answers; CKXApp::Login then picks the user, and the tests read him back from the application,
 * the dialog log and relLogHdrC. Further cases follow the rights from the group, through a user's
 * own override, to the document that asks for them. The password database, the logged-in name and
 * the scripted answers are shared state, so they have to be in place before Login is called.
 */
#include "shell/CKXApp.h"

#include "model/CKXDoc.h"
#include "model/relLogHdrC.h"
#include "shell/CLoginGroup.h"
#include "shell/CLoginUser.h"
#include "shell/CPasswordDatabase.h"

#include "support/OdbcTestConfig.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/SqliteConnection.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvex {
namespace {

constexpr const char* kIncorrect = "Username, or password incorrect.";

constexpr std::uint32_t kPlanners = RightBits(UserRight::ChangeActivities) | kSaveRights;
constexpr std::uint32_t kViewers = RightBits(UserRight::AccessReports);

// The program's password database on a file of the test's folder, the
// employee database "EmpDB" with three rows when the SQLite ODBC driver is
// there (without it every employee lookup finds nothing, silently), and
// today fixed.
class LoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const test::OdbcTestConfig& config = test::OdbcTestConfig::Get();
        config.Clear();
        if (config.HasDriver()) {
            // carl's row names a group of the password file and dora's names none of them; bert is
            // in the password file as well, which must keep his row from counting.
            ASSERT_TRUE(test::CreateSqliteDatabase(
                config.DataSourceDatabase(),
                {"CREATE TABLE tblEmployee (EmployeeNo TEXT, PositionNumber TEXT)",
                 "INSERT INTO tblEmployee VALUES ('carl', 'Supervisors')",
                 "INSERT INTO tblEmployee VALUES ('dora', 'No Such Group')",
                 "INSERT INTO tblEmployee VALUES ('bert', 'Supervisors')"}));
        }
        // The group order matters, since dup is in both Planners and Second; Anna alone carries
        // the Windows flag, and tavu's password equals its name, which lets it serve as start-up
        // account.
        ASSERT_TRUE(test::WriteTestPasswordFile(
            folder.File("passwd.txt"),
            {{"Planners", kPlanners}, {"Viewers", kViewers}, {"Supervisors", kAllUserRights}, {"Second", 1}},
            {
                {"Planners", "Anna", "Anna Pw", true},
                {"Planners", "bert", "Bert Pw", false},
                {"Planners", "dup", "one", false},
                {"Viewers", "tavu", "tavu", false},
                {"Second", "dup", "two", false},
                {"Second", "wrongstart", "x", false},
            }));
        ConfigurePasswordDatabase(folder.File("passwd.txt"), PasswordHashCost::Minimum());
    }

    // The user names the login dialog opened on, one per opening.
    std::vector<std::string> LoginDialogs() const
    {
        std::vector<std::string> shown;
        for (const test::ScriptedUi::Entry& entry : ui.Log())
            if (entry.kind == "login")
                shown.push_back(entry.text);
        return shown;
    }

    test::CleanEnvironment environment;  // today fixed; reset again at the end
    test::TempFolder folder;
    test::ScriptedUi ui;
};

// One log-in: what Login is given, the dialog answers in order, and what must come out.
// dialogsOpenedOn has one name per opening, so its length is also the number of dialogs.
struct LoginCase {
    const char* what;
    std::string account;
    std::string startupAccount;
    std::vector<std::optional<LoginEntry>> dialog;  // none: Cancel
    bool loggedIn;
    std::string user;
    std::string group;
    std::vector<std::string> dialogsOpenedOn;
    int incorrectMessages;
};

// Login tries the Windows account in the password file, then its row in the employee database,
// then the start-up account, and last the dialog, which comes back after each wrong entry until
// one succeeds or it is cancelled.
TEST_F(LoginTest, TheFourStagesInOrder)
{
    // Names and passwords match without regard to case: "bert pw" opens "Bert Pw". For dup, "two"
    // belongs to the user in Second and is refused, giving one message; the dialog then opens on
    // dup, and "one" logs in the user of Planners.
    const std::vector<LoginCase> cases = {
        {"trusted account, name in other case", "ANNA", "tavu", {}, true, "Anna", "Planners", {}, 0},
        {"listed without the Windows flag: start-up account, even when the employee database knows him",
         "bert", "tavu", {}, true, "tavu", "Viewers", {}, 0},
        {"listed without the Windows flag and no start-up account: dialog", "bert", "",
         {LoginEntry {"BERT", "bert pw"}}, true, "bert", "Planners", {""}, 0},
        {"unknown account without employee row: start-up account", "erik", "tavu", {}, true, "tavu", "Viewers",
         {}, 0},
        {"start-up account not in the file: dialog", "", "nobody", {LoginEntry {"anna", "ANNA PW"}}, true,
         "Anna", "Planners", {""}, 0},
        {"start-up account whose password is not its name: dialog", "", "wrongstart",
         {LoginEntry {"tavu", "TAVU"}}, true, "tavu", "Viewers", {""}, 0},
        {"wrong password, then right: the dialog opens on what was typed last", "", "",
         {LoginEntry {"anna", "bad"}, LoginEntry {"anna", "Anna Pw"}}, true, "Anna", "Planners", {"", "anna"}, 1},
        {"two users of one name: only the first in group order", "", "",
         {LoginEntry {"dup", "two"}, LoginEntry {"Dup", "one"}}, true, "dup", "Planners", {"", "dup"}, 1},
        {"an unknown user, then Cancel", "", "", {LoginEntry {"zed", ""}, std::nullopt}, false, "", "",
         {"", "zed"}, 1},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Clear();
        // The name is static and would otherwise carry over from the case before, so the check
        // after a Cancel could not tell an untouched name from an old one.
        relLogHdrC::SetLoggedInUser("");
        // The answers are used up in order, an empty optional standing for Cancel;
        // AllDialogsUsed() below fails if Login asked fewer times than scripted.
        for (const std::optional<LoginEntry>& entry : c.dialog)
            ui.ScriptLogin(entry);
        CKXApp app;
        EXPECT_EQ(app.Login(c.account, c.startupAccount), c.loggedIn);
        EXPECT_EQ(LoginDialogs(), c.dialogsOpenedOn);
        EXPECT_EQ(ui.Messages(), std::vector<std::string>(c.incorrectMessages, kIncorrect));
        EXPECT_TRUE(ui.AllDialogsUsed());
        CLoginUser* user = app.GetCurrentUser();
        ASSERT_EQ(user != nullptr, c.loggedIn);
        if (user == nullptr) {
            EXPECT_EQ(relLogHdrC::GetLoggedInUser(), "");
            continue;
        }
        EXPECT_EQ(user->GetName(), c.user);
        EXPECT_EQ(user->GetLoginGroupName(), c.group);
        EXPECT_FALSE(user->HasRightsOverride());
        // Changes are filed under the logged-in user.
        EXPECT_EQ(relLogHdrC::GetLoggedInUser(), c.user);
    }
}

TEST_F(LoginTest, ACancelledLoginAsKeepsTheCurrentUser)
{
    CKXApp app;
    ASSERT_TRUE(app.Login("anna", "tavu"));
    CLoginUser* anna = app.GetCurrentUser();
    ui.ScriptLogin(std::nullopt);
    // With neither account given, Login goes straight to the dialog; Cancel there must leave the
    // earlier user in place, checked by address.
    EXPECT_FALSE(app.Login("", ""));
    EXPECT_EQ(app.GetCurrentUser(), anna);

    ui.ScriptLogin(LoginEntry {"tavu", "tavu"});
    EXPECT_TRUE(app.Login("", ""));
    EXPECT_EQ(app.GetCurrentUser()->GetName(), "tavu");
}

TEST_F(LoginTest, TheEmployeeDatabaseNamesTheGroupOfAnUnlistedAccount)
{
    if (!test::OdbcTestConfig::Get().HasDriver())
        GTEST_SKIP() << "the SQLite ODBC driver (Debian libsqliteodbc) is not installed";

    CKXApp app;
    CLoginGroup* group = nullptr;
    // The return value tells whether a row was found, the out parameter whether its group exists:
    // carl gives true and a group, dora true and null, erik false and null.
    EXPECT_TRUE(app.LookupEmployeeGroup("carl", group));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetName(), "Supervisors");
    // group still points to Supervisors here, so the null check shows that the lookup resets it.
    EXPECT_TRUE(app.LookupEmployeeGroup("dora", group));
    EXPECT_EQ(group, nullptr);
    EXPECT_FALSE(app.LookupEmployeeGroup("erik", group));
    EXPECT_EQ(group, nullptr);

    // A row naming a group: a user made for the run, kept out of the group.
    ASSERT_TRUE(app.Login("carl", "tavu"));
    CLoginUser* carl = app.GetCurrentUser();
    EXPECT_EQ(carl->GetName(), "carl");
    EXPECT_EQ(carl->GetLoginGroupName(), "Supervisors");
    EXPECT_EQ(carl->GetCurrentRights(), kAllUserRights);
    EXPECT_FALSE(carl->HasPassword());
    EXPECT_FALSE(carl->AcceptsWindowsAuthentication());
    EXPECT_EQ(GetPasswordDatabase().FindUser("carl"), nullptr);
    EXPECT_EQ(relLogHdrC::GetLoggedInUser(), "carl");

    // A row naming no group, and no row: on to the start-up account.
    for (const char* account : {"dora", "erik"}) {
        SCOPED_TRACE(account);
        CKXApp other;
        ASSERT_TRUE(other.Login(account, "tavu"));
        EXPECT_EQ(other.GetCurrentUser()->GetName(), "tavu");
    }
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(LoginTest, TheDocumentTestsTheRightsOfTheLoggedInUser)
{
    CKXDoc doc;
    doc.SetStartDate(DateC(2014, 1, 1));
    doc.SetHistoryWeeks(1);
    CKXApp app;
    app.SetDocument(&doc);
    EXPECT_EQ(doc.GetUserRights(), 0u);

    ASSERT_TRUE(app.Login("anna", ""));
    CLoginUser& anna = *app.GetCurrentUser();
    EXPECT_EQ(doc.GetUserRights(), kPlanners);
    EXPECT_EQ(doc.GetUserLoginGroup(), "Planners");

    // Opened read-only: both save rights go, the rest stays.
    anna.RevokeRight(UserRight::NotReadOnly);
    EXPECT_EQ(doc.GetUserRights(), RightBits(UserRight::ChangeActivities));
    EXPECT_FALSE(anna.HasRight(kSaveRights));
    // The next opening gives the group's rights back.
    anna.ClearRightsOverride();
    EXPECT_EQ(doc.GetUserRights(), kPlanners);

    // A log-in as another user reaches the document's own tests at once.
    ui.ScriptLogin(LoginEntry {"carl", ""});
    ui.ScriptLogin(LoginEntry {"tavu", "tavu"});
    ASSERT_TRUE(app.Login("", ""));
    EXPECT_EQ(doc.GetUserLoginGroup(), "Viewers");
    // Without the right to restricted data the first visible day is one history week before the
    // fixed today, 5 June less 7 days; with it, the roster's start on 1 January.
    EXPECT_EQ(doc.GetFirstVisibleDate(), DateC(2014, 5, 29));
    GetPasswordDatabase().FindGroup("Viewers")->SetRights(kAllUserRights);
    EXPECT_EQ(doc.GetFirstVisibleDate(), DateC(2014, 1, 1));
    app.GetCurrentUser()->RevokeRight(UserRight::ViewRestrictedData);
    EXPECT_EQ(doc.GetFirstVisibleDate(), DateC(2014, 5, 29));
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {kIncorrect});

    // The document forgets a user that goes with the application.
    {
        CKXApp passing;
        passing.SetDocument(&doc);
    }
    EXPECT_EQ(doc.GetUser(), nullptr);
}

TEST(LoginUserTest, RightsComeFromTheGroupOrTheOverride)
{
    CLoginGroup group("Planners", UserRight::ChangeActivities | UserRight::ViewNotes);
    CLoginUser& user = group.AddUser(std::make_unique<CLoginUser>("anna", "", false));
    struct Mask {
        const char* what;
        std::uint32_t mask;
        bool held;
    };
    // HasRight asks for any common bit, not for all: ExportData with ChangeActivities is held
    // through ChangeActivities alone, and an empty mask is never held.
    const std::vector<Mask> masks = {
        {"one bit held", RightBits(UserRight::ViewNotes), true},
        {"one bit not held", RightBits(UserRight::ExportData), false},
        {"two bits, one held", UserRight::ExportData | UserRight::ChangeActivities, true},
        {"two bits, none held", kSaveRights, false},
        {"no bits", 0, false},
    };
    for (const Mask& m : masks) {
        SCOPED_TRACE(m.what);
        EXPECT_EQ(user.HasRight(m.mask), m.held);
    }

    // The override copies the group's word once; later group changes do not
    // reach the user until it is cleared.
    user.RevokeRight(UserRight::ViewNotes);
    EXPECT_EQ(user.GetCurrentRights(), RightBits(UserRight::ChangeActivities));
    group.SetRights(kAllUserRights);
    // A second revocation works on the existing copy; copying the group's word again would give
    // all rights but ExportData.
    user.RevokeRight(UserRight::ExportData);
    EXPECT_EQ(user.GetCurrentRights(), RightBits(UserRight::ChangeActivities));
    user.ClearRightsOverride();
    EXPECT_EQ(user.GetCurrentRights(), kAllUserRights);
    // Taking the save right takes both of its bits; other rights one bit.
    user.RevokeRight(UserRight::NotReadOnly);
    EXPECT_EQ(user.GetCurrentRights(), kAllUserRights & ~kSaveRights);
    // Revoking AllowRosterNote takes nothing more here: the word expected below lacks just the
    // save bits and ChangeActivities.
    user.RevokeRight(UserRight::AllowRosterNote);
    user.RevokeRight(UserRight::ChangeActivities);
    EXPECT_EQ(user.GetCurrentRights(), kAllUserRights & ~kSaveRights & ~RightBits(UserRight::ChangeActivities));

    // A user taken out of its group has no rights.
    const std::unique_ptr<CLoginUser> taken = group.RemoveUser("ANNA");
    ASSERT_NE(taken, nullptr);
    // The override has to go first, as its copied word would still answer; without it the rights
    // are asked of a group that is no longer there.
    taken->ClearRightsOverride();
    EXPECT_EQ(taken->GetCurrentRights(), 0u);
    EXPECT_TRUE(group.GetUsers().empty());
}

}  // namespace
}  // namespace korvex
