// The grid's repeat record belongs to the user who made it: File > Login As
// drops it.

#include "model/UserRight.h"
#include "shell/CKXApp.h"
#include "shell/CMainFrame.h"
#include "shell/CPasswordDatabase.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"
#include "view/CKXView.h"
#include "view/GridTestRoster.h"
#include "view/RosterWindow.h"

#include <QAction>

#include <memory>

namespace korvex {
namespace {

class CKXViewLoginTest : public test::GridTestRoster {
protected:
    void SetUp() override
    {
        GridTestRoster::SetUp();
        // A failed ASSERT here leaves SetUp at once, and GoogleTest then skips the test body. The
        // file is written before the database is pointed at it.
        ASSERT_TRUE(test::WriteTestPasswordFile(folder_.File("passwd.txt"), {{"Planners", test::kMayEdit}},
                                                {{"Planners", "anna", "anna", false},
                                                 {"Planners", "vera", "vera", false}}));
        app_.SetProgramFile(folder_.File("korvex"));
        // The minimum hash cost keeps the logins in this test quick.
        ConfigurePasswordDatabase(folder_.File("passwd.txt"), PasswordHashCost::Minimum());
        app_.SetDocument(&Doc());
        ASSERT_TRUE(app_.Login({}, "anna"));
    }

    void TearDown() override
    {
        // The application object is a member and outlives this call, so it lets go of the document
        // before the base fixture tears it down.
        app_.SetDocument(nullptr);
        GridTestRoster::TearDown();
    }

    test::TempFolder folder_;
    test::ScriptedUi ui_;
    CKXApp app_;
};

TEST_F(CKXViewLoginTest, LoginAsForgetsTheRepeatRecordACancelledLoginKeepsIt)
{
    CMainFrame frame(app_, Doc());
    CKXView* view = &frame.GetRosterWindow().Grid();
    view->SetSelection(&Bob(), Day(2), 1, 1);
    // Runs a replace so that there is a record to lose.
    view->OnCommand(CKXView::kReplaceCommandFirst + kNightId, 0);
    ASSERT_TRUE(view->GetRepeatAction().has_value());
    QAction* loginAs = frame.FindAction(QStringLiteral("&Login As..."));
    ASSERT_NE(loginAs, nullptr);

    // An empty entry stands for a cancelled login: the user stays the same, and so does the
    // record.
    ui_.ScriptLogin(std::nullopt);
    loginAs->trigger();
    EXPECT_TRUE(view->GetRepeatAction().has_value());

    // This user is in the same group with the same rights, so the record goes because the user
    // changed, not because a right was lost.
    ui_.ScriptLogin(LoginEntry {"vera", "vera"});
    loginAs->trigger();
    EXPECT_FALSE(view->GetRepeatAction().has_value());
}

}  // namespace
}  // namespace korvex
