/*
 * Imports an events file through the application and checks that the result reaches the holiday
 * table, the profile and the document's observers, or none of them when the user lacks the right.
 * Both tests import the same file with the same arguments, so only the logged-in user decides the
 * outcome.
 */
#include "shell/CKXApp.h"

#include "model/CKXDoc.h"
#include "model/HolTab.h"
#include "model/UserRight.h"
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

// A program folder with two users: "boss" may change the presentation
// (and so the events), "plain" may not.
class ImportEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "Plain" does hold a right, just not the one needed, so the refusal is tied to
        // ChangePresentation and not to having no rights.
        ASSERT_TRUE(test::WriteTestPasswordFile(
            folder.File("passwd.txt"),
            {{"Bosses", RightBits(UserRight::ChangePresentation)}, {"Plain", RightBits(UserRight::ChangeActivities)}},
            {{"Bosses", "boss", "boss", false}, {"Plain", "plain", "plain", false}}));
        app.SetProgramFile(folder.File("korvex"));
        ConfigurePasswordDatabase(folder.File("passwd.txt"), PasswordHashCost::Minimum());
        app.LoadProfileSettings();
        app.SetDocument(&document);
        document.AddObserver([this](UpdateHint hint, const CUpdates*) { hints.push_back(hint); });
        // Dates are read day first: 26/12/2014 is 26 December 2014. The state is left empty, which
        // is why the tests ask for the holiday with an empty state.
        test::WriteBytes(folder.File("events.csv"), "Date,Event,State\r\n26/12/2014,Boxing Day,\r\n");
    }

    test::CleanEnvironment environment;
    test::TempFolder folder;
    test::ScriptedUi ui;
    CKXApp app;
    CKXDoc document;
    std::vector<UpdateHint> hints;
};

TEST_F(ImportEventsTest, ImportedEventsAreSavedToTheProfileAndShown)
{
    ASSERT_TRUE(app.Login("", "boss"));
    ASSERT_TRUE(app.ImportEvents(folder.File("events.csv"), true, false));
    EXPECT_TRUE(HolidayTable().IsHolidayOn(2014, 12, 26, ""));
    EXPECT_EQ(hints, std::vector<UpdateHint> {UpdateHint::CalendarOrLook});
    // Only the event's name is looked for, so this check does not depend on how the profile lays
    // out its keys.
    EXPECT_NE(test::ReadBytes(folder.File("korvex.ini")).find("Boxing Day"), std::string::npos)
        << "the table is written to the profile";
}

TEST_F(ImportEventsTest, AUserWhoMayNotChangeTheEventsIsRefused)
{
    ASSERT_TRUE(app.Login("", "plain"));
    EXPECT_FALSE(app.ImportEvents(folder.File("events.csv"), true, false));
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Current user is not permitted to change the events."});
    EXPECT_FALSE(HolidayTable().IsHolidayOn(2014, 12, 26, ""));
    EXPECT_TRUE(hints.empty());
    // The file must not exist at all, so neither loading the settings in SetUp nor the refused
    // import may create it.
    EXPECT_FALSE(std::filesystem::exists(folder.File("korvex.ini")));
}

}  // namespace
}  // namespace korvex
