// The main frame's Edit > Cut, Copy and Paste and the toolbar's Revert:
// enabled by the rights, the lines and the selection, run by the grid
// unless another pane holds the focus.

#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/TimebaseC.h"
#include "model/UserRight.h"
#include "shell/CKXApp.h"
#include "shell/CMainFrame.h"
#include "shell/CPasswordDatabase.h"
#include "support/RosterBytes.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"
#include "view/CKXNames.h"
#include "view/CKXView.h"
#include "view/RosterWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QToolBar>

#include <string>
#include <vector>

namespace korvex {
namespace {

// The two groups differ in ChangeActivities, which decides whether Cut is enabled once a person is
// selected.
constexpr std::uint32_t kEditors = RightBits(UserRight::ChangeActivities) | kSaveRights;
constexpr std::uint32_t kViewers = RightBits(UserRight::AccessReports);

class CMainFrameEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::WriteTestPasswordFile(folder.File("passwd.txt"),
                                                {{"Editors", kEditors}, {"Viewers", kViewers}},
                                                {{"Editors", "eddy", "eddy", false},
                                                 {"Viewers", "vera", "vera", false}}));
        app.SetProgramFile(folder.File("korvex"));
        ConfigurePasswordDatabase(folder.File("passwd.txt"), PasswordHashCost::Minimum());
        app.SetDocument(&document);
        // The roster and its environment are written side by side under the same base name,
        // because the frame opens the roster by path from disk.
        test::WriteBytes(folder.File("ward.rnv"), test::SampleEnvironment(2));
        test::SampleRoster sample;
        sample.canonical = true;
        const std::vector<std::uint8_t> bytes = test::BuildSampleRoster(sample);
        test::WriteBytes(folder.File("ward.ros"), std::string(bytes.begin(), bytes.end()));
    }
    // The copy and paste test ends with its roster still open, so the lock is released here, while
    // the temporary folder still exists.
    void TearDown() override { app.ReleaseLock(); }

    // The enabled state of Cut, Copy, Paste and Revert, as "1" or "0" each,
    // the toolbar's buttons after them.
    static std::string Enabled(const CMainFrame& frame)
    {
        // The result has eight characters when all the buttons are found: first the four actions
        // in the order listed, then the toolbar buttons in the toolbar's own order. For example,
        // "01110111" means Cut is off and the other three are on, in both places. A missing button
        // shortens the text, so the comparison fails.
        std::string state;
        for (const QAction* action : {frame.CutAction(), frame.CopyAction(), frame.PasteAction(), frame.RevertAction()})
            state += action->isEnabled() ? "1" : "0";
        const QToolBar* bar = frame.findChild<QToolBar*>(QStringLiteral("toolbar"));
        for (const QAction* button : bar->actions()) {
            // Buttons are matched by their exact text, so a renamed button or one with a mnemonic
            // mark would be skipped.
            const QString text = button->text();
            if (text == QStringLiteral("Cut") || text == QStringLiteral("Copy") || text == QStringLiteral("Paste") ||
                text == QStringLiteral("Revert"))
                state += button->isEnabled() ? "1" : "0";
        }
        return state;
    }

    test::CleanEnvironment environment;
    test::TempFolder folder;
    test::ScriptedUi ui;
    // Declared before the application, which is given a pointer to it, so the document is
    // destroyed after the application.
    CKXDoc document;
    CKXApp app;
};

TEST_F(CMainFrameEditingTest, TheCommandsFollowTheRightsTheLinesAndTheSelection)
{
    struct Case {
        const char* user;
        const char* noRoster;
        const char* nobodySelected;
        const char* personSelected;
    };
    for (const Case& c : {Case {"eddy", "00000000", "00000000", "11111111"},
                          Case {"vera", "00000000", "00000000", "01110111"}}) {
        SCOPED_TRACE(c.user);
        ASSERT_TRUE(app.Login({}, c.user));
        // The frame is built after the login and anew for each user, so its first state, with no
        // roster open, already belongs to that user.
        CMainFrame frame(app, document);
        EXPECT_EQ(Enabled(frame), c.noRoster);
        frame.OpenRoster(QString::fromStdString(folder.File("ward.ros").string()));
        ASSERT_TRUE(document.HasLines());
        EXPECT_EQ(Enabled(frame), c.nobodySelected);
        RstrPersonC* bob = document.FindPersonByName("Bob");
        ASSERT_NE(bob, nullptr);
        // One person and one day are enough to turn the commands on; opening the roster alone
        // leaves them all off.
        frame.GetRosterWindow().Grid().SetSelection(bob, test::kSampleStart, 1, 1);
        EXPECT_EQ(Enabled(frame), c.personSelected);
        // The application and the document are shared by both cases. Without closing the roster
        // and clearing its environment, the second user would not start from the state with no
        // roster.
        ASSERT_TRUE(app.OnFileClose());
        app.ClearEnvironment();
    }
}

TEST_F(CMainFrameEditingTest, CopyAndPasteRunInTheGridAndNotWhileTheNamesPaneHasTheFocus)
{
    ASSERT_TRUE(app.Login({}, "eddy"));
    CMainFrame frame(app, document);
    frame.show();
    frame.OpenRoster(QString::fromStdString(folder.File("ward.ros").string()));
    // The sample is locked down over today; this roster may be edited
    // throughout.
    document.SetLockDownFlag(0);
    // Both ends have an offset of 0 days, from the start and from the end of the roster, so the
    // entry period spans all of it and Bob's day can be pasted into.
    document.GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
    document.GetEntryPeriodLast() = TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays);
    RstrPersonC* ann = document.FindPersonByName("Ann Smith");
    RstrPersonC* bob = document.FindPersonByName("Bob");
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(bob, nullptr);
    CKXView& grid = frame.GetRosterWindow().Grid();
    const std::string annDay = ann->GetDayCodeText(1, false);
    // If the two days were equal, the final check would pass even when nothing was pasted.
    ASSERT_NE(annDay, bob->GetDayCodeText(4, false)) << "the fixture needs two different days";

    // Qt gives keyboard focus only within the active window, so the frame is shown and made active
    // as well as the pane being chosen.
    frame.GetRosterWindow().Names().setFocus();
    QApplication::setActiveWindow(&frame);
    // Day positions count from 0 at the roster's start, so one day after the start is the day read
    // above with index 1; likewise four days after it is index 4.
    grid.SetSelection(ann, test::kSampleStart.AddDays(1), 1, 1);
    frame.CopyAction()->trigger();
    EXPECT_TRUE(document.GetBlock().empty()) << "the names pane is the active pane";

    grid.setFocus();
    // The same action now works because the grid has the focus. The copied block is kept in the
    // document, one entry for the one selected day, and the paste below takes it from there.
    frame.CopyAction()->trigger();
    ASSERT_EQ(document.GetBlock().size(), 1U);
    grid.SetSelection(bob, test::kSampleStart.AddDays(4), 1, 1);
    frame.PasteAction()->trigger();
    // On failure the last message given to the user is printed; the test for an empty list is
    // needed because back() on an empty vector is undefined.
    EXPECT_EQ(bob->GetDayCodeText(4, false), annDay) << (ui.Messages().empty() ? "" : ui.Messages().back());
    EXPECT_TRUE(document.IsModified());
}

}  // namespace
}  // namespace korvex
