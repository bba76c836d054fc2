// The application's commits of the environment dialogs: each tests its
// right itself, changes nothing without it, and tells what it changed.

#include "shell/CKXApp.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/HolTab.h"
#include "model/PreferenceSettings.h"
#include "model/ReliefMap.h"
#include "shell/CPasswordDatabase.h"

#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

// Each mask is the full set of rights with one bit cleared, so a user in such a group can be
// refused only for want of that single right.
constexpr std::uint32_t kAllButPresentation = kAllUserRights & ~RightBits(UserRight::ChangePresentation);
constexpr std::uint32_t kAllButTemplates = kAllUserRights & ~RightBits(UserRight::CreateTemplates);
constexpr std::uint32_t kAllButUsers = kAllUserRights & ~RightBits(UserRight::AdministerUsers);

class CKXAppEnvironmentEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::WriteTestPasswordFile(
            folder.File("passwd.txt"),
            {{"All", kAllUserRights}, {"NoLook", kAllButPresentation}, {"NoTemplates", kAllButTemplates}, {"NoUsers", kAllButUsers}},
            {{"All", "admin", "admin", false},
             {"NoLook", "plain", "plain", false},
             {"NoTemplates", "planner", "planner", false},
             {"NoUsers", "clerk", "clerk", false}}));
        // The tests look for the profile as korvex.ini beside this path, so the path is set before
        // LoadProfileSettings.
        app.SetProgramFile(folder.File("korvex"));
        ConfigurePasswordDatabase(folder.File("passwd.txt"), PasswordHashCost::Minimum());
        app.SetDocument(&document);
        app.LoadProfileSettings();
        // Hints are kept as plain numbers in the order they arrive, so a test can check both which
        // hint was sent and how many there were.
        document.AddObserver([this](UpdateHint hint, const CUpdates*) { hints.push_back(static_cast<int>(hint)); });
        // The ids matter later: "Unavailable" is type 3, which is why the preference test expects
        // DayCodeC(3) for that name.
        test::AddTestActivityType(1, "Off", "O");
        test::AddTestActivityType(2, "Day", "D");
        test::AddTestActivityType(3, "Unavailable", "U");
    }

    void LogIn(const char* name) { ASSERT_TRUE(app.Login("", name)); }

    test::CleanEnvironment environment;
    test::TempFolder folder;
    test::ScriptedUi ui;
    CKXApp app;
    CKXDoc document;
    std::vector<int> hints;
};

// Christmas is put in the table first so that its absence afterwards shows a replacement and not a
// merge. The new entries are given with the outage first, yet the holiday comes back first
// although its date is later, so stored order is neither the order given nor plain date order.
TEST_F(CKXAppEnvironmentEditsTest, EventsReplaceTheTableReachTheProfileAndTellTheViews)
{
    LogIn("admin");
    HolidayTable().AddHoliday(0, 12, 25, "Christmas", "", true);
    const std::vector<HolEntry> entries {HolEntry(HolEntry::kOutage, 20140630, 3, "Shutdown", ""),
                                         HolEntry(HolEntry::kHoliday, 20150126, 0, "Australia Day", "NSW")};
    ASSERT_TRUE(app.CommitEvents(entries));
    const std::vector<HolEntry> stored = HolidayTable().GetEntries();
    ASSERT_EQ(stored.size(), 2U);
    EXPECT_EQ(stored[0].name, "Australia Day");
    EXPECT_EQ(stored[1].name, "Shutdown");
    // The outage starts on 30 June and lasts 3 days, so it covers 30 June, 1 July and 2 July; this
    // asks about its last day, which lies in the next month.
    EXPECT_EQ(HolidayTable().GetDayKind(2014, 7, 2), 2);
    // Two new entries and one dropped entry still make a single notification.
    EXPECT_EQ(hints, std::vector<int> {12});
    const CIniFile profile(folder.File("korvex.ini").string());
    // Holidays and outages go to separate keys. A holiday is written as date, name and state; an
    // outage has its length after the date. Every entry ends in a semicolon, and an empty state
    // leaves nothing after the last colon.
    EXPECT_EQ(profile.GetString("Holidays", "Dates", ""), "20150126:Australia Day:NSW;");
    EXPECT_EQ(profile.GetString("Holidays", "Outages", ""), "20140630:3:Shutdown:;");
}

// The starting state is chosen so that each commit would visibly change it if it went through: one
// event and one relief entry that an empty list would remove, and a relief flag of false where the
// commit passes true.
TEST_F(CKXAppEnvironmentEditsTest, EachCommitNeedsItsRight)
{
    HolidayTable().AddHoliday(0, 12, 25, "Christmas", "", true);
    AddReliefMapEntry("Day", "RD");
    SetApplyReliefForPrefs(false);
    struct Case {
        const char* user;
        const char* message;
        // A plain function pointer is enough because the lambdas capture nothing; each works on
        // the application passed in, not on the fixture's member.
        bool (*commit)(CKXApp&);
    };
    const Case cases[] = {
        {"plain", "Current user is not permitted to change the events.",
         [](CKXApp& app) { return app.CommitEvents({}); }},
        {"planner", "Current user is not permitted to alter environment.",
         [](CKXApp& app) { return app.CommitReliefMap({}); }},
        {"planner", "Current user is not permitted to alter environment.",
         [](CKXApp& app) { return app.CommitPreferenceSettings({true, "Off", true}); }},
        {"clerk", "Current user is not permitted to administer users and groups.",
         [](CKXApp& app) {
             // This edit is made directly on the database in memory, before the right is tested.
             // Only the password file can therefore show that the save was refused, which is why
             // the test reads it through a second database object.
             GetPasswordDatabase().FindGroup("NoTemplates")->SetRights(0);
             return app.SaveUsersAndGroups();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LogIn(c.user);
        // Without clearing, messages from earlier cases would pile up and the comparison with
        // exactly one message would fail from the second case on.
        ui.Clear();
        EXPECT_FALSE(c.commit(app));
        EXPECT_EQ(ui.Messages(), std::vector<std::string> {c.message});
    }
    // These checks come after all the refusals, so one event, one relief entry, an unset flag and
    // no hint hold for the four cases together.
    EXPECT_EQ(HolidayTable().GetEntries().size(), 1U);
    EXPECT_EQ(GetReliefMapCount(), 1);
    EXPECT_FALSE(GetApplyReliefForPrefs());
    EXPECT_TRUE(hints.empty());
    EXPECT_EQ(CIniFile(folder.File("korvex.ini").string()).CountKeys("Holidays"), 0U);
    CPasswordDatabase onDisk(folder.File("passwd.txt"), PasswordHashCost::Minimum());
    onDisk.Load();
    EXPECT_EQ(onDisk.FindGroup("NoTemplates")->GetRights(), kAllButTemplates);
    // An administrator's save writes a change.
    LogIn("admin");
    GetPasswordDatabase().FindGroup("NoTemplates")->SetRights(0);
    EXPECT_TRUE(app.SaveUsersAndGroups());
    onDisk.Load();
    EXPECT_EQ(onDisk.FindGroup("NoTemplates")->GetRights(), 0U);
}

// The relief map holds at most 100 entries. Given 105 rows, the commit still succeeds and drops
// the excess; "Name0" at the front shows that "Old" did not stay ahead of the new rows. An empty
// list is valid too and empties the map.
TEST_F(CKXAppEnvironmentEditsTest, ReliefMapAndPreferenceSettingsTakeTheDialogsValues)
{
    LogIn("admin");
    AddReliefMapEntry("Old", "X");
    std::vector<NamePairC> rows;
    for (int i = 0; i < 105; ++i)
        rows.emplace_back("Name" + std::to_string(i), "R");
    ASSERT_TRUE(app.CommitReliefMap(rows));
    EXPECT_EQ(GetReliefMapCount(), 100);
    EXPECT_EQ(GetReliefMap().front(), NamePairC("Name0", "R"));
    ASSERT_TRUE(app.CommitReliefMap({}));
    EXPECT_EQ(GetReliefMapCount(), 0);

    // The dialog passes the activity by name, while the setting is stored as a day code; the form
    // turns the code back into the name. So "Unavailable" becomes code 3 and is read back as
    // "Unavailable".
    ASSERT_TRUE(app.CommitPreferenceSettings({true, "Unavailable", true}));
    EXPECT_EQ(GetPrefsUnavAct(), DayCodeC(3));
    EXPECT_TRUE(GetApplyReliefForPrefs());
    EXPECT_TRUE(GetAlwaysApplyPrefs());
    EXPECT_EQ(GetPreferenceSettingsForm().takeOffActivity, "Unavailable");
    // A name no type bears stores the void code, shown as "null".
    ASSERT_TRUE(app.CommitPreferenceSettings({false, "", false}));
    EXPECT_EQ(GetPrefsUnavAct(), DayCodeC::Void());
    EXPECT_EQ(GetPreferenceSettingsForm().takeOffActivity, "null");
    EXPECT_FALSE(GetApplyReliefForPrefs());
}

}  // namespace
}  // namespace korvex
