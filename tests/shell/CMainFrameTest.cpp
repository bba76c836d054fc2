// The main frame offscreen: its toolbar, its status panes and the File
// commands that follow the user's rights and the roster's lines.

#include "model/CKXDoc.h"
#include "model/UserRight.h"
#include "shell/CKXApp.h"
#include "shell/CMainFrame.h"
#include "shell/CPasswordDatabase.h"
#include "support/RosterBytes.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QToolBar>

#include <string>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kPlanners = RightBits(UserRight::CreateNewRosters) | kSaveRights;
constexpr std::uint32_t kViewers = RightBits(UserRight::AccessReports);

class CMainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::WriteTestPasswordFile(folder.File("passwd.txt"),
                                                {{"Planners", kPlanners}, {"Viewers", kViewers}},
                                                {{"Planners", "anna", "anna", false},
                                                 {"Viewers", "vera", "vera", false}}));
        app.SetProgramFile(folder.File("korvex"));
        ConfigurePasswordDatabase(folder.File("passwd.txt"), PasswordHashCost::Minimum());
        app.SetDocument(&document);
        test::WriteBytes(folder.File("ward.rnv"), test::SampleEnvironment(2));
        test::SampleRoster sample;
        sample.canonical = true;
        const std::vector<std::uint8_t> bytes = test::BuildSampleRoster(sample);
        test::WriteBytes(folder.File("ward.ros"), std::string(bytes.begin(), bytes.end()));
    }

    void TearDown() override { app.ReleaseLock(); }

    test::CleanEnvironment environment;
    test::TempFolder folder;
    test::ScriptedUi ui;
    CKXDoc document;
    CKXApp app;
};

TEST_F(CMainFrameTest, TheToolbarHoldsItsButtonsInOrder)
{
    ASSERT_TRUE(app.Login({}, "anna"));
    CMainFrame frame(app, document);
    const QToolBar* bar = frame.findChild<QToolBar*>(QStringLiteral("toolbar"));
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> buttons;
    for (const QAction* action : bar->actions())
        buttons.push_back(action->isSeparator() ? "|" : action->text().toStdString());
    const std::vector<std::string> expected = {
        "New", "Open", "Save", "|", "Cut", "Copy", "Paste", "|", "Print", "|", "Revert", "|",
        "Active", "Retired", "|", "Bigger Font", "Smaller Font", "|", "About", "Help"};
    EXPECT_EQ(buttons, expected);
}

TEST_F(CMainFrameTest, StatusPanesAndFileCommandsFollowTheUserAndTheRoster)
{
    struct Case {
        const char* user;
        bool openRoster;
        const char* envPane;
        const char* userPane;
        bool newEnabled;
        bool saveEnabled;  // Save, Save As and the Save button alike
    };
    const Case cases[] = {
        {"anna", false, "Env: <None>", "anna[Planners]", true, false},
        {"anna", true, "Env: ward.rnv", "anna[Planners]", true, true},
        {"vera", false, "Env: <None>", "vera[Viewers]", false, false},
        {"vera", true, "Env: ward.rnv", "vera[Viewers]", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + (c.openRoster ? " with a roster" : " without a roster"));
        ASSERT_TRUE(app.Login({}, c.user));
        CMainFrame frame(app, document);
        if (c.openRoster) {
            frame.OpenRoster(QString::fromStdString(folder.File("ward.ros").string()));
            ASSERT_EQ(document.GetPathName(), folder.File("ward.ros"));
        }
        EXPECT_EQ(frame.EnvPane()->text().toStdString(), c.envPane);
        EXPECT_EQ(frame.UserPane()->text().toStdString(), c.userPane);
        EXPECT_EQ(frame.FindAction(QStringLiteral("&New..."))->isEnabled(), c.newEnabled);
        EXPECT_EQ(frame.FindAction(QStringLiteral("&Save"))->isEnabled(), c.saveEnabled);
        EXPECT_EQ(frame.FindAction(QStringLiteral("Save &As..."))->isEnabled(), c.saveEnabled);
        const QToolBar* bar = frame.findChild<QToolBar*>(QStringLiteral("toolbar"));
        ASSERT_NE(bar, nullptr);
        for (const QAction* button : bar->actions()) {
            if (button->text() == QStringLiteral("Save")) {
                EXPECT_EQ(button->isEnabled(), c.saveEnabled) << "the Save button";
            }
            if (button->text() == QStringLiteral("New")) {
                EXPECT_EQ(button->isEnabled(), c.newEnabled) << "the New button";
            }
        }
        // The next case starts without a roster.
        ASSERT_TRUE(app.OnFileClose());
        app.ClearEnvironment();
    }
}

// The document shows the period it works out on opening; a closed roster
// has no lines and an empty pane; a roster rebuilt through the application
// shows its stored period.
TEST_F(CMainFrameTest, TheTotalsPaneFollowsTheRoster)
{
    ASSERT_TRUE(app.Login({}, "anna"));
    CMainFrame frame(app, document);
    EXPECT_EQ(frame.TotalsPane()->text().toStdString(), "");

    frame.OpenRoster(QString::fromStdString(folder.File("ward.ros").string()));
    ASSERT_EQ(document.GetPathName(), folder.File("ward.ros"));
    EXPECT_EQ(frame.TotalsPane()->text().toStdString(), "Totals:03/06/2014 to 07/06/2014");

    document.SetTotalsPeriod(test::kSampleStart, test::kSampleStart.AddDays(1));
    EXPECT_EQ(frame.TotalsPane()->text().toStdString(), "Totals:02/06/2014 to 03/06/2014");
    document.SetTotalsPeriod(DateC(), DateC());
    app.UpdateTotalsPane();
    EXPECT_EQ(frame.TotalsPane()->text().toStdString(), "Totals: <current cycle>");

    frame.FindAction(QStringLiteral("&Close"))->trigger();
    EXPECT_EQ(frame.TotalsPane()->text().toStdString(), "");
}

}  // namespace
}  // namespace korvex
