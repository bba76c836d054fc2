// The login dialog offscreen, alone and as the program's log-in asks for it
// again after a wrong password.

#include "model/UserRight.h"
#include "shell/CKXApp.h"
#include "shell/CLoginD.h"
#include "shell/CLoginUser.h"
#include "shell/CPasswordDatabase.h"
#include "shell/QtPeopleDialogs.h"
#include "support/ModalDriver.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace korvex {
namespace {

using test::WhenDialogShows;

TEST(CLoginDTest, OpensWithTheFocusInTheUserFieldAndGivesTheEntryAsTyped)
{
    CLoginD dialog(LoginEntry {"anna", ""});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Korvex Login"));
    EXPECT_EQ(dialog.PasswordField()->echoMode(), QLineEdit::Password);
    bool userFocused = false;
    // exec() blocks until the dialog closes, so the driver is set up first and its lambda runs
    // inside that loop; the focus is read before any typing could move it.
    const WhenDialogShows driver([&](QDialog& shown) {
        userFocused = shown.focusWidget() == dialog.UserField();
        // The field opens filled with anna, and clearing it leaves the typed name alone in it
        // whether or not the old one was selected.
        dialog.UserField()->clear();
        QTest::keyClicks(dialog.UserField(), QStringLiteral("bert smith"));
        QTest::keyClicks(dialog.PasswordField(), QStringLiteral(" p"));
        dialog.PasswordField()->insert(QStringLiteral("\u00e4"));
        QTest::keyClicks(dialog.PasswordField(), QStringLiteral("ss "));
        shown.accept();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(userFocused);
    // Blanks and letters beyond ASCII come back as typed, in UTF-8.
    EXPECT_EQ(dialog.Entry().user, "bert smith");
    // Six characters come back as seven bytes, as U+00E4 takes two in UTF-8, and the blanks at
    // both ends are kept.
    EXPECT_EQ(dialog.Entry().password, " p\xc3\xa4ss ");
}

// Drives each login dialog of a run in turn: every newly shown one gets the
// next step; one still open after five seconds is cancelled and fails.
class LoginDialogs {
public:
    using Step = std::function<void(CLoginD&)>;

    explicit LoginDialogs(std::vector<Step> steps) : steps_(std::move(steps))
    {
        guard_.setSingleShot(true);
        QObject::connect(&guard_, &QTimer::timeout, [this] {
            // Polling is stopped before the dialog is rejected, so a dialog opened afterwards gets
            // no further step; the reject lets the blocked Login call go on.
            stopped_ = true;
            if (QDialog* dialog = WhenDialogShows::OpenDialog()) {
                ADD_FAILURE() << "the login dialog was still open";
                dialog->reject();
            }
        });
        // The five seconds cover the whole run, all dialogs together.
        guard_.start(5000);
        Poll();
    }
    // The timer lambdas hold this, so the object must stay where it is.
    LoginDialogs(const LoginDialogs&) = delete;
    LoginDialogs& operator=(const LoginDialogs&) = delete;
    ~LoginDialogs() { stopped_ = true; }

    std::size_t Driven() const { return next_; }

private:
    void Poll()
    {
        // A single shot fires once, so the poll starts itself again. guard_ is its context object:
        // once the guard is destroyed with this object, a pending shot no longer calls into it.
        QTimer::singleShot(10, &guard_, [this] {
            if (stopped_)
                return;
            auto* dialog = qobject_cast<CLoginD*>(WhenDialogShows::OpenDialog());
            // A dialog already driven is marked, as the next one may take its
            // place at the same address.
            if (dialog != nullptr && dialog->isVisible() && !dialog->property("driven").toBool() &&
                next_ < steps_.size()) {
                dialog->setProperty("driven", true);
                // next_ moves on before the step runs, and the next poll is started only after the
                // step returns, so steps never overlap.
                steps_[next_++](*dialog);
            }
            Poll();
        });
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool stopped_ = false;
    QTimer guard_;
};

class LoginRetryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::WriteTestPasswordFile(folder.File("passwd.txt"),
                                                {{"Planners", RightBits(UserRight::AccessReports)}},
                                                {{"Planners", "anna", "secret", false}}));
        app.SetProgramFile(folder.File("korvex"));
        ConfigurePasswordDatabase(folder.File("passwd.txt"), PasswordHashCost::Minimum());
        // The real login dialog; the messages go to the script.
        InstallPeopleUi(&people);
    }

    // The installed dialogs are a member of the fixture, so they are taken out before the members
    // are destroyed.
    void TearDown() override { InstallPeopleUi(nullptr); }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> shown;
        for (const test::ScriptedUi::Entry& entry : ui.Log())
            if (entry.kind == "message")
                shown.push_back(entry.text);
        return shown;
    }

    // setText replaces the content, so a dialog that reopens filled with the last entry ends up
    // with just the new one.
    static void Type(CLoginD& dialog, const char* user, const char* password)
    {
        dialog.UserField()->setText(QString::fromUtf8(user));
        dialog.PasswordField()->setText(QString::fromUtf8(password));
    }

    test::CleanEnvironment environment;
    test::TempFolder folder;
    test::ScriptedUi ui;
    QtPeopleDialogs people;
    CKXApp app;
};

TEST_F(LoginRetryTest, AWrongPasswordAsksAgainWithTheLastEntry)
{
    LoginEntry second;
    const LoginDialogs dialogs({
        [](CLoginD& dialog) {
            Type(dialog, "anna", "wrong");
            dialog.accept();
        },
        [&second](CLoginD& dialog) {
            // Read before Type overwrites it: this is the entry the dialog was reopened with,
            // wrong password included.
            second = dialog.Entry();
            Type(dialog, "anna", "secret");
            dialog.accept();
        },
    });
    // No account is given, so the dialog comes up at once; Login blocks in its event loop while
    // the timers of dialogs drive it.
    ASSERT_TRUE(app.Login({}, {}));
    EXPECT_EQ(dialogs.Driven(), 2u);
    EXPECT_EQ(second.user, "anna");
    EXPECT_EQ(second.password, "wrong");
    EXPECT_EQ(Messages(), std::vector<std::string> {"Username, or password incorrect."});
    ASSERT_NE(app.GetCurrentUser(), nullptr);
    EXPECT_EQ(app.GetCurrentUser()->GetName(), "anna");
}

TEST_F(LoginRetryTest, CancelAfterAWrongPasswordLogsNobodyIn)
{
    const LoginDialogs dialogs({
        [](CLoginD& dialog) {
            Type(dialog, "anna", "wrong");
            dialog.accept();
        },
        [](CLoginD& dialog) { dialog.reject(); },
    });
    EXPECT_FALSE(app.Login({}, {}));
    // Two driven dialogs show that the wrong entry led to a second one and that the Cancel there
    // ended the log-in.
    EXPECT_EQ(dialogs.Driven(), 2u);
    EXPECT_EQ(app.GetCurrentUser(), nullptr);
}

}  // namespace
}  // namespace korvex
