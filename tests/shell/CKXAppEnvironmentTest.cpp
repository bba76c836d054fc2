/*
 * Checks how the application changes activity types and templates, finds the uses of a type and
 * carries the types through an environment file. A test logs in where a right matters, calls the
 * application, then reads the shared tables, the scripted messages and the hints sent by the
 * document. Activity types, templates, the relief map and the colours are reached through free
 * functions and outlive a fixture, so shared state is reset both before and after each test. Where
 * a change is refused, the tests look for untouched tables as well as for the message.
 */
#include "shell/CKXApp.h"

#include "model/ActivityTypeRows.h"
#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/EnvironmentFile.h"
#include "model/FontsAndColours.h"
#include "model/ColourSetC.h"
#include "model/ReliefMap.h"
#include "model/TemplateList.h"
#include "shell/CPasswordDatabase.h"

#include "support/CKXDocTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

// Both the activity type commit and the template commit refuse with this same text.
constexpr const char* kNotPermitted = "Current user is not permitted to alter environment.";

// An application with a document of two people, logged in as the
// administrator "admin" (every right) or the viewer "tavu" (no right to
// change the environment).
class CKXAppEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetSharedState();
        ASSERT_TRUE(test::WriteTestPasswordFile(folder.File("passwd.txt"),
                                                {{"Admins", kAllUserRights}, {"Viewers", RightBits(UserRight::AccessReports)}},
                                                {{"Admins", "admin", "pw", true}, {"Viewers", "tavu", "tavu", false}}));
        ConfigurePasswordDatabase(folder.File("passwd.txt"), PasswordHashCost::Minimum());
        // Only "Day" is given to people in the roster below. "Annual leave" starts with no use at
        // all, so the in-use test can add its uses one at a time.
        test::AddTestActivityType(1, "Day", "D");
        test::AddTestActivityType(3, "Off", "O");
        test::AddTestActivityType(5, "Annual leave", "AL", true);
        document.SetStartDate(DateC(2014, 6, 2));
        document.SetDayCount(14);
        CKXDocTestAccess::AddGroup(document, "A", {"Ann", "Bob"}, 14, DayCodeC(1));
        app.SetDocument(&document);
        // Registered last, so the changes made while the document is built leave no hints behind,
        // and a test can expect an empty list or exactly one hint.
        document.AddObserver([this](UpdateHint hint, const CUpdates*) { hints.push_back(hint); });
    }
    void TearDown() override { test::ResetSharedState(); }

    // With an empty account the login falls back to the second name, so LogIn("") gives the viewer
    // "tavu", while LogIn("admin") gives the administrator.
    void LogIn(const char* account) { ASSERT_TRUE(app.Login(account, "tavu")); }

    // The rows are copies, so a snapshot taken before a commit keeps its values whatever happens
    // to the table.
    static ActivityTypeRows TableRows()
    {
        ActivityTypeRows rows;
        for (const auto& [id, type] : ActivityTypes().GetAll())
            rows.push_back(type);
        return rows;
    }

    test::TempFolder folder;
    test::ScriptedUi ui;
    CKXApp app;
    CKXDoc document;
    std::vector<UpdateHint> hints;
};

// The same rows and flag are accepted from the administrator in the next test, so here the missing
// right is the only reason for the refusal. The flag passed is false because the table starts with
// true; a partly applied change would show.
TEST_F(CKXAppEnvironmentTest, ActivityTypesAreReplacedOnlyWithTheRightToChangeTheEnvironment)
{
    LogIn("");
    ActivityTypeRows rows = TableRows();
    rows.push_back(test::MakeTimedActivityType(9, "Night", "N", 22, 8));
    const ActivityTypeRows before = TableRows();
    EXPECT_FALSE(app.ReplaceActivityTypes(rows, false));
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {kNotPermitted});
    EXPECT_EQ(TableRows(), before);
    EXPECT_TRUE(ActivityTypes().GetIncludeBreakInTotals());
    EXPECT_TRUE(hints.empty());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(CKXAppEnvironmentTest, ReplacingActivityTypesTellsTheRosterOnce)
{
    LogIn("admin");
    ActivityTypeRows rows = TableRows();
    rows.push_back(test::MakeTimedActivityType(9, "Night", "N", 22, 8));
    rows.push_back(ActivityType {});  // the blank record is dropped
    ASSERT_TRUE(app.ReplaceActivityTypes(rows, false));
    // Dropping the blank row leaves the three original types and "Night", which is what the table
    // should hold. "Night" has the highest id, so it stands last in both lists.
    rows.pop_back();
    EXPECT_EQ(TableRows(), rows);
    EXPECT_FALSE(ActivityTypes().GetIncludeBreakInTotals());
    // Replacing the whole table sends one hint, not one for each type.
    EXPECT_EQ(hints, std::vector<UpdateHint> {UpdateHint::DaysChanged});
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(DisplayColours().GetEntries().count("Night"), 1u) << "new types get colour entries";
    EXPECT_EQ(PrintColours().GetEntries().count("Night"), 1u);
}

// The uses are set up directly in the shared tables, so no login is needed. The reason is filled
// in by the call and is checked only where the answer is true.
TEST_F(CKXAppEnvironmentTest, ATypeInUseNamesOneUse)
{
    std::string reason;
    const ActivityType day = *GetActivityType(1);
    EXPECT_TRUE(app.IsActivityTypeInUse(day, reason));
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the text open.
    EXPECT_EQ(reason.rfind("Used in Roster by", 0), 0u) << reason;

    const ActivityType leave = *GetActivityType(5);
    EXPECT_FALSE(app.IsActivityTypeInUse(leave, reason));
    RstrTemplateC week;
    week.SetName("Week");
    // A pattern names types by their short codes, so "AL" is the use found here; the relief map
    // entry further down uses the full name instead.
    week.GetPattern(0)->pattern = "D D AL O";
    PutTemplate(week);
    EXPECT_TRUE(app.IsActivityTypeInUse(leave, reason));
    EXPECT_EQ(reason, "Used in the pattern of template Week");
    // The template has to go before the relief map is tried, as it would still count as a use and
    // the reason could name it instead.
    ClearTemplates();

    ASSERT_TRUE(AddReliefMapEntry("Annual leave", "D"));
    EXPECT_TRUE(app.IsActivityTypeInUse(leave, reason));
    EXPECT_EQ(reason, "Used in the relief map (Annual leave)");
}

TEST_F(CKXAppEnvironmentTest, TemplatesAreStoredAndRemovedOnlyWithTheRight)
{
    RstrTemplateC week;
    week.SetName("Week");
    document.SetTemplateName("Other");  // the environment is the open roster's own
    LogIn("");
    EXPECT_FALSE(app.StoreTemplate(week));
    EXPECT_EQ(FindTemplate("Week"), nullptr);
    LogIn("admin");
    ASSERT_TRUE(app.StoreTemplate(week));
    EXPECT_NE(FindTemplate("Week"), nullptr);
    EXPECT_TRUE(document.IsModified());

    document.SetTemplateName("Week");
    // The administrator has the right, so this refusal depends only on the name matching the
    // document's template. Once the document names "Other", the same call succeeds.
    EXPECT_FALSE(app.RemoveTemplate("Week")) << "the open roster's own template";
    EXPECT_NE(FindTemplate("Week"), nullptr);
    document.SetTemplateName("Other");
    EXPECT_TRUE(app.RemoveTemplate("Week"));
    EXPECT_EQ(FindTemplate("Week"), nullptr);
    // The parentheses keep the preprocessor from splitting the list at its comma into extra macro
    // arguments. Comparing the whole list also shows that the successful store and removal gave no
    // message.
    EXPECT_EQ(ui.Messages(), (std::vector<std::string> {kNotPermitted,
                                                       "Template Week is the open roster's template and cannot be deleted."}));
}

TEST_F(CKXAppEnvironmentTest, ReplacedActivityTypesComeBackFromTheEnvironmentFile)
{
    LogIn("admin");
    ActivityTypeRows rows = TableRows();
    ActivityType night = test::MakeTimedActivityType(9, "Night", "N", 22, 8);
    // The extra fields are given values of their own so that one lost on the way to the file or
    // back would make the rows differ.
    night.loading = 1057;
    night.breakTime = TimeC(0, 45);
    night.reliefActivityCode = "D";
    night.aggregateCode = "Nights";
    night.payCode = "P9";
    night.displayCode = "n";
    night.needLeaveNote = true;
    night.formalChangeTracked = true;
    rows.push_back(night);
    ASSERT_TRUE(app.ReplaceActivityTypes(rows, false));
    CIniFile file(folder.File("round.env").string());
    SaveEnvironment(file);
    // Emptying the table first means the types compared below can come only from the file.
    ClearActivityTypes();
    LoadEnvironment(CIniFile(folder.File("round.env").string()));
    // The validity marks are cleared on copies, in both lists and for all four time fields, so the
    // table itself is not altered and the marks cannot make equal rows differ.
    ActivityTypeRows read = TableRows();
    // Times read from a file are not marked as entered.
    for (ActivityTypeRows* list : {&rows, &read}) {
        for (ActivityType& type : *list) {
            for (TimeC* time : {&type.startTime, &type.endTime, &type.duration, &type.breakTime})
                time->SetValid(false);
        }
    }
    EXPECT_EQ(read, rows);
    EXPECT_FALSE(ActivityTypes().GetIncludeBreakInTotals());
}

}  // namespace
}  // namespace korvex
