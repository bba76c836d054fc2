/*
 * Checks the About and Info dialogs by finding their child widgets by name and by closing them
 * through their own buttons. Modal runs need a WhenDialogShows driver in place before the dialog
 * opens, because the opening call returns only once the dialog is closed. ProgramHome redirects
 * the program folder for one test, and the main frame test reaches the About dialog through its
 * menu action.
 */
#include "shell/CAboutD.h"
#include "shell/CKXApp.h"
#include "shell/CMainFrame.h"
#include "model/CKXDoc.h"
#include "shell/CSysInfoD.h"

#include "support/ModalDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace korvex {
namespace {

using test::Control;
using test::WhenDialogShows;

// KORVEX_HOME names the program folder for the test's length.
class ProgramHome {
public:
    explicit ProgramHome(const std::filesystem::path& folder)
    {
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv("KORVEX_HOME"))
            old_ = old;
        setenv("KORVEX_HOME", folder.c_str(), 1);
    }
    ~ProgramHome()
    {
        // A variable that was unset before is removed again, not left behind as an empty string.
        if (old_.empty())
            unsetenv("KORVEX_HOME");
        else
            setenv("KORVEX_HOME", old_.c_str(), 1);
    }

private:
    std::string old_;
};

TEST(CAboutDTest, ShowsTheProgramFileAndThePasswordFileOfTheProgramFolder)
{
    test::TempFolder folder;
    // Declared before the dialog, so the variable is set when the dialog is built and restored
    // only after the dialog is gone.
    const ProgramHome home(folder.Path());
    CAboutD dialog;
    EXPECT_EQ(dialog.windowTitle(), "About Korvex");
    EXPECT_EQ(Control<QLabel>(dialog, "version")->text(), "Korvex Version 3.2");

    // On Linux this link leads to the running executable, here the test binary. The installed path
    // is thus expected to follow the process, while the password file follows KORVEX_HOME.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string passwords = (folder.Path() / "passwd.txt").string();
    QLineEdit* installed = Control<QLineEdit>(dialog, "installedAt");
    QLineEdit* passwordFile = Control<QLineEdit>(dialog, "passwordFile");
    ASSERT_NE(installed, nullptr);
    ASSERT_NE(passwordFile, nullptr);
    EXPECT_EQ(installed->text().toStdString(), program);
    EXPECT_EQ(passwordFile->text().toStdString(), passwords);
    EXPECT_EQ(dialog.InstalledPath(), program);
    EXPECT_EQ(dialog.PasswordFilePath(), passwords);
    EXPECT_TRUE(installed->isReadOnly());
    EXPECT_TRUE(passwordFile->isReadOnly());
}

TEST(CAboutDTest, OkCloses)
{
    CAboutD dialog;
    const WhenDialogShows driver([](QDialog& shown) {
        shown.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST(CAboutDTest, HelpAboutInTheMainFrameOpensIt)
{
    CKXDoc document;
    CKXApp app;
    app.SetDocument(&document);
    CMainFrame frame(app, document);
    QAction* about = frame.FindAction(QStringLiteral("&About Korvex..."));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isEnabled());
    QString title;
    // The title is copied while the dialog shows, and accept() then lets trigger() return so that
    // it can be compared.
    const WhenDialogShows driver([&](QDialog& shown) {
        title = shown.windowTitle();
        shown.accept();
    });
    about->trigger();
    EXPECT_EQ(title, "About Korvex");
}

TEST(CSysInfoDTest, ShowsTheUserAndThePathItIsGiven)
{
    CSysInfoD dialog("planner", "/opt/korvex/korvex");
    EXPECT_EQ(dialog.windowTitle(), "Info");
    QLineEdit* user = Control<QLineEdit>(dialog, "user");
    QLineEdit* path = Control<QLineEdit>(dialog, "path");
    ASSERT_NE(user, nullptr);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(user->text(), "planner");
    EXPECT_EQ(path->text(), "/opt/korvex/korvex");
    const WhenDialogShows driver([](QDialog& shown) {
        shown.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

}  // namespace
}  // namespace korvex
