// The main frame offscreen: its toolbar, its status panes and the File
// commands that follow the user's rights and the roster's lines.

#include "dialogs/QtEnvironmentDialogs.h"
#include "model/CKXDoc.h"
#include "model/RosterFile.h"
#include "model/UserRight.h"
#include "platform/Archive.h"
#include "shell/CKXApp.h"
#include "shell/CMainFrame.h"
#include "shell/CPasswordDatabase.h"
#include "view/RosterWindow.h"
#include "support/ModalDriver.h"
#include "support/RosterBytes.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QToolBar>
#include <QUrl>

#include <string>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;

// Each group holds only the rights its tests need. Planners can make and save rosters but cannot
// see reports; Viewers have the reports right alone; Designers have only the template right.
// Widening one of these sets would switch on commands that later tests expect to be disabled.
constexpr std::uint32_t kPlanners = RightBits(UserRight::CreateNewRosters) | kSaveRights;
constexpr std::uint32_t kViewers = RightBits(UserRight::AccessReports);
constexpr std::uint32_t kDesigners = RightBits(UserRight::CreateTemplates);

// Gives each test its own folder with a password file of three users and the sample roster
// ward.ros beside its environment ward.rnv. SetUp logs nobody in and opens nothing; each test
// calls Login itself and then builds a frame on the shared app and document.
class CMainFrameTest : public ::testing::Test {
protected:
    // An ASSERT that fails here makes Google Test skip the test body, so no test runs against a
    // missing password file.
    void SetUp() override
    {
        ASSERT_TRUE(test::WriteTestPasswordFile(folder.File("passwd.txt"),
                                                {{"Planners", kPlanners}, {"Viewers", kViewers},
                                                 {"Designers", kDesigners}},
                                                {{"Planners", "anna", "anna", false},
                                                 {"Viewers", "vera", "vera", false},
                                                 {"Designers", "dora", "dora", false}}));
        // The program file need not exist. Its folder matters, because the tests that load the
        // stand-alone environment put korvex.env there and then call LoadEnvironment without a
        // path.
        app.SetProgramFile(folder.File("korvex"));
        ConfigurePasswordDatabase(folder.File("passwd.txt"), PasswordHashCost::Minimum());
        app.SetDocument(&document);
        test::WriteBytes(folder.File("ward.rnv"), test::SampleEnvironment(2));
        test::SampleRoster sample;
        sample.canonical = true;
        const std::vector<std::uint8_t> bytes = test::BuildSampleRoster(sample);
        test::WriteBytes(folder.File("ward.ros"), std::string(bytes.begin(), bytes.end()));
    }

    // An opened roster leaves a .LCK file beside it. The lock is given back here, while app,
    // document and folder all still exist, since the members are destroyed only after TearDown.
    void TearDown() override { app.ReleaseLock(); }

    // Members are destroyed in reverse order, so app and document go before ui and folder, and
    // environment goes last. Keep app and document below the members they work with.
    test::CleanEnvironment environment;
    test::TempFolder folder;
    test::ScriptedUi ui;
    CKXDoc document;
    CKXApp app;
};

// Separators are written as "|", so one list pins both the order of the buttons and how they are
// grouped.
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

// Each row logs in, builds a new frame, perhaps opens ward.ros, and then compares the panes, the
// menu commands and the toolbar buttons with the same expected values. Menu and toolbar therefore
// cannot drift apart unnoticed.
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
    // New depends on the right alone, while Save needs both the right and an open roster. Anna
    // without a roster has New but not Save; vera with a roster still has neither.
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
            // Only the roster's path is given. The environment pane then names ward.rnv, the file
            // with the same stem in the same folder.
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
        // Toolbar buttons are found by their plain text, without the "&" and dots that the menu
        // texts carry. That both buttons are present is pinned by the toolbar test above.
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
        // The environment has to go as well as the roster: the third case expects "Env: <None>"
        // straight after the second one showed ward.rnv.
        app.ClearEnvironment();
    }
}

// The document shows the period it works out on opening; a closed roster
// has no lines and an empty pane; a roster rebuilt through the application
// shows its stored period.
TEST_F(CMainFrameTest, TheTotalsPaneFollowsTheRoster)
{
    // The frame exists before any roster is opened, so the first check covers the empty start and
    // the later ones cover changes to a living pane.
    ASSERT_TRUE(app.Login({}, "anna"));
    CMainFrame frame(app, document);
    EXPECT_EQ(frame.TotalsPane()->text().toStdString(), "");

    frame.OpenRoster(QString::fromStdString(folder.File("ward.ros").string()));
    ASSERT_EQ(document.GetPathName(), folder.File("ward.ros"));
    EXPECT_EQ(frame.TotalsPane()->text().toStdString(), "Totals:03/06/2014 to 07/06/2014");

    // The sample starts on 02/06/2014, so adding one day gives 03/06/2014 as the second date
    // shown. The pane is read with no refresh call in between.
    document.SetTotalsPeriod(test::kSampleStart, test::kSampleStart.AddDays(1));
    EXPECT_EQ(frame.TotalsPane()->text().toStdString(), "Totals:02/06/2014 to 03/06/2014");
    // Two default-made dates name no period, and the pane then reads "<current cycle>" in place of
    // a pair of dates.
    document.SetTotalsPeriod(DateC(), DateC());
    app.UpdateTotalsPane();
    EXPECT_EQ(frame.TotalsPane()->text().toStdString(), "Totals: <current cycle>");

    frame.FindAction(QStringLiteral("&Close"))->trigger();
    EXPECT_EQ(frame.TotalsPane()->text().toStdString(), "");
}

// Writes the document into a fresh archive and returns the bytes. Two documents' states can then
// be compared as a whole, without a check for each field.
std::vector<std::uint8_t> RosterBytesOf(CKXDoc& document)
{
    Archive archive;
    document.Serialize(archive);
    return archive.Bytes();
}

// File > New runs the new-roster dialog on the stand-alone environment's
// templates; File > Save As writes the roster with its dated backup; opening
// the file again shows the same roster.
TEST_F(CMainFrameTest, FileNewThroughTheDialogSavesWithItsBackupAndReadsBackTheSame)
{
    // The stand-alone environment has to be in place under the name korvex.env before
    // LoadEnvironment runs, since the "Standard" template chosen in the dialog comes from it.
    fs::copy_file(fs::path(KORVEX_TEST_DATA_DIR) / "sample.env", folder.File("korvex.env"));
    ASSERT_TRUE(app.LoadEnvironment(std::nullopt, true));
    app.SetRunsNewRosterDialog(true);
    app.GetBackupSettings() = {true, folder.File("backups").string()};
    fs::create_directory(folder.File("backups"));  // a backup folder is never made
    ASSERT_TRUE(app.Login({}, "anna"));
    QtEnvironmentDialogs dialogs(app);
    // Puts the real Qt dialogs in the place of the scripted ones, so that File > New opens a
    // window the test can fill in. The installed pointer refers to a local object and must be
    // replaced before the test returns.
    InstallEnvironmentUi(&dialogs);
    CMainFrame frame(app, document);

    {
        // The handler is set up before the command is triggered, because trigger() comes back only
        // after the modal dialog has closed. Nothing written after it could fill in the fields.
        test::WhenDialogShows newRoster([](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "New Roster");
            test::Control<QLineEdit>(dialog, "name")->setText("Ward 9");
            QComboBox* templates = test::Control<QComboBox>(dialog, "template");
            const int standard = templates->findText(QStringLiteral("Standard"));
            ASSERT_GE(standard, 0);
            templates->setCurrentIndex(standard);
            // In Qt, setCurrentIndex does not send activated(), which is kept for a choice made by
            // the user. The test sends it itself, so that the dialog reacts as it would to a click
            // on the template.
            emit templates->activated(standard);
            test::Control<QDateEdit>(dialog, "startDate")->setDate(QDate(2014, 6, 2));
            test::Control<QLineEdit>(dialog, "duration")->setText("4w");
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        frame.FindAction(QStringLiteral("&New..."))->trigger();
    }
    // With the scripted interface back, later messages are recorded in ui, where the last check
    // expects none. It also ends the use of the local dialogs object.
    InstallEnvironmentUi(&ui);
    ASSERT_EQ(document.GetTemplateName(), "Standard");
    EXPECT_EQ(document.GetTitle(), "Ward 9");
    // "4w" is four weeks of seven days, so 28 days. Counted from 02/06/2014 with the first day
    // included, the last one is 29/06/2014, which the totals pane shows below.
    EXPECT_EQ(document.GetDayCount(), 28);
    EXPECT_TRUE(document.HasLines());
    EXPECT_EQ(frame.TotalsPane()->text().toStdString(), "Totals:02/06/2014 to 29/06/2014");
    EXPECT_TRUE(frame.FindAction(QStringLiteral("Save &As..."))->isEnabled());

    const fs::path saved = folder.File("ward9.ros");
    ASSERT_TRUE(frame.SaveRosterAs(QString::fromStdString(saved.string())));
    EXPECT_EQ(frame.windowTitle().toStdString(), "ward9.ros - Korvex");
    EXPECT_FALSE(document.IsModified());
    // The backup lies in a subfolder named after the day, with "_000" added to the stem of the
    // saved file. The environment is copied beside it under the same stem, so ward9.ros gives
    // ward9_000.ros and ward9_000.rnv.
    const fs::path backup = folder.File("backups") / "2014-Jun-05" / "ward9_000.ros";
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_EQ(test::ReadBytes(backup), test::ReadBytes(saved));
    EXPECT_TRUE(fs::exists(folder.File("backups") / "2014-Jun-05" / "ward9_000.rnv"));

    // The bytes are taken before the file is opened again, because OpenRoster loads into this same
    // document and the state made by the dialog would be gone. They are then compared with the
    // reloaded document and with the file itself.
    const std::vector<std::uint8_t> made = RosterBytesOf(document);
    frame.OpenRoster(QString::fromStdString(saved.string()));
    EXPECT_EQ(document.GetPathName(), saved);
    EXPECT_EQ(document.GetTitle(), "Ward 9");
    EXPECT_EQ(RosterBytesOf(document), made);
    EXPECT_EQ(test::ReadBytes(saved), std::string(made.begin(), made.end()));
    EXPECT_TRUE(ui.Messages().empty());
}

// The rosters opened last are kept in the profile, the latest first, each
// once, four at most, and the next run's File menu lists them.
TEST_F(CMainFrameTest, RecentFilesAreKeptInTheProfileForTheNextRun)
{
    // The list is built through one frame and read back twice: first as profile entries, then as
    // the menu of a second frame that stands for the next run. The first frame is gone by then, so
    // the menu cannot come from what it remembered.
    app.LoadProfileSettings();
    ASSERT_TRUE(app.Login({}, "anna"));
    // Opening "a" again moves it to the front instead of listing it twice: after the fourth name
    // the list is a, c, b. Then d gives d, a, c, b, and e pushes b out, leaving e, d, a, c.
    const std::vector<std::string> names = {"a", "b", "c", "a", "d", "e"};
    {
        CMainFrame frame(app, document);
        for (const std::string& name : names) {
            const fs::path roster = folder.File(name + ".ros");
            // "a" comes round twice, and fs::copy_file throws when its target exists, so the
            // copies are made only the first time.
            if (!fs::exists(roster)) {
                fs::copy_file(folder.File("ward.ros"), roster);
                fs::copy_file(folder.File("ward.rnv"), folder.File(name + ".rnv"));
            }
            frame.OpenRoster(QString::fromStdString(roster.string()));
            ASSERT_EQ(document.GetPathName(), roster);
        }
    }
    CIniFile& profile = app.GetProfile();
    const std::vector<std::string> latestFirst = {"e", "d", "a", "c"};
    for (std::size_t i = 0; i < latestFirst.size(); ++i) {
        // The profile keys count from File1 while the list here counts from 0, hence i + 1. File5
        // must be absent, which shows as the default value "none" coming back.
        EXPECT_EQ(profile.GetString("Recent File List", "File" + std::to_string(i + 1), ""),
                  folder.File(latestFirst[i] + ".ros").string());
    }
    EXPECT_EQ(profile.GetString("Recent File List", "File5", "none"), "none");

    CMainFrame next(app, document);
    QMenu* recent = nullptr;
    for (QMenu* menu : next.findChildren<QMenu*>()) {
        if (menu->title() == QStringLiteral("Recent &Files"))
            recent = menu;
    }
    ASSERT_NE(recent, nullptr);
    std::vector<std::string> listed;
    // The full path is kept in the action's data, apart from the text the menu shows, so the
    // comparison does not depend on how entries are worded.
    for (const QAction* entry : recent->actions())
        listed.push_back(entry->data().toString().toStdString());
    EXPECT_EQ(listed, (std::vector<std::string> {folder.File("e.ros").string(), folder.File("d.ros").string(),
                                                 folder.File("a.ros").string(), folder.File("c.ros").string()}));
    // Choosing an entry opens that roster.
    recent->actions()[3]->trigger();
    // Index 3 is the fourth and oldest entry, c.ros. The roster opened last was e.ros, so the new
    // path can only come from choosing the entry.
    EXPECT_EQ(document.GetPathName(), folder.File("c.ros"));
}

// Rosters are remembered by their absolute paths; File > Open starts in the
// open roster's folder, or in that of the roster opened last; Save As
// proposes the roster's title and adds ".ros" to a name typed without one;
// File > Close goes back to the stand-alone environment and says so.
TEST_F(CMainFrameTest, FileDialogsStartBesideTheRosterAndSaveAsAddsTheExtension)
{
    test::WriteBytes(folder.File("korvex.env"), "[Korvexs]\nTemplateList=\n");
    app.LoadProfileSettings();
    ASSERT_TRUE(app.LoadEnvironment(std::nullopt, true));
    ASSERT_TRUE(app.Login({}, "anna"));
    CMainFrame frame(app, document);
    const QString folderText = QString::fromStdString(folder.Path().string());

    // The path is made relative to the current folder on purpose. Both the document and the
    // recent-file list must still hold the absolute path, or the entry would break once the
    // program ran from elsewhere.
    frame.OpenRoster(QString::fromStdString(fs::relative(folder.File("ward.ros"), fs::current_path()).string()));
    ASSERT_EQ(document.GetPathName(), folder.File("ward.ros"));
    EXPECT_EQ(app.GetProfile().GetString("Recent File List", "File1", ""), folder.File("ward.ros").string());
    EXPECT_EQ(frame.EnvPane()->text().toStdString(), "Env: ward.rnv");

    // Runs File > Open, compares the folder the dialog shows and rejects it, so the document stays
    // as it was. It is used twice: once with a roster open, and once after Close, when the folder
    // must come from the roster opened last.
    const auto openDialogStartsIn = [&](const QString& expected) {
        test::WhenDialogShows open([&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->directory().absolutePath(), expected);
            dialog.reject();
        });
        frame.FindAction(QStringLiteral("&Open..."))->trigger();
    };
    openDialogStartsIn(folderText);

    // A roster not saved yet: its title is proposed; "renamed" is typed.
    document.SetPathName({});
    // With its path emptied the document counts as not yet saved. The title is then what Save As
    // proposes, while the folder still comes from the earlier roster.
    document.SetTitle("Ward 7");
    {
        test::WhenDialogShows saveAs([&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->directory().absolutePath(), folderText);
            // "fileNameEdit" is the object name of the name field inside Qt's own QFileDialog. The
            // lookup works only while the program shows that dialog and not the platform's native
            // one.
            EXPECT_EQ(test::Control<QLineEdit>(dialog, "fileNameEdit")->text(), QStringLiteral("Ward 7"));
            test::Control<QLineEdit>(dialog, "fileNameEdit")->setText(QStringLiteral("renamed"));
            dialog.accept();
        });
        frame.FindAction(QStringLiteral("Save &As..."))->trigger();
    }
    EXPECT_EQ(document.GetPathName(), folder.File("renamed.ros"));
    EXPECT_TRUE(fs::exists(folder.File("renamed.ros")));
    EXPECT_TRUE(fs::exists(folder.File("renamed.rnv")));
    // "renamed" must become renamed.ros; a file under the bare name would mean that the extension
    // was added too late. The environment is written beside it as renamed.rnv, and the new path
    // moves to the head of the recent files.
    EXPECT_FALSE(fs::exists(folder.File("renamed")));
    EXPECT_EQ(app.GetProfile().GetString("Recent File List", "File1", ""), folder.File("renamed.ros").string());

    frame.FindAction(QStringLiteral("&Close"))->trigger();
    EXPECT_TRUE(document.GetPathName().empty());
    EXPECT_EQ(frame.EnvPane()->text().toStdString(), "Env: korvex.env");
    EXPECT_TRUE(app.IsStandAloneEnvironment());
    // Close is disabled again, since no roster is open any more.
    EXPECT_FALSE(frame.FindAction(QStringLiteral("&Close"))->isEnabled());
    openDialogStartsIn(folderText);
    EXPECT_TRUE(ui.Messages().empty());
}

// File > Environment > Save Environment adds ".env" to a name typed without
// an extension; the saved file is the environment file from then on.
TEST_F(CMainFrameTest, SaveEnvironmentAddsTheEnvironmentExtension)
{
    // Dora has only the template right and no roster is open, yet the command must be enabled:
    // saving an environment depends on neither the roster rights nor an open roster.
    ASSERT_TRUE(app.Login({}, "dora"));
    CMainFrame frame(app, document);
    QAction* save = frame.FindAction(QStringLiteral("&Save Environment..."));
    ASSERT_TRUE(save->isEnabled());
    {
        test::WhenDialogShows saveAs([&](QDialog& dialog) {
            // The whole path is typed instead of a bare name, so the result does not hang on the
            // folder the dialog happens to start in.
            test::Control<QLineEdit>(dialog, "fileNameEdit")
                ->setText(QString::fromStdString(folder.File("mine").string()));
            dialog.accept();
        });
        save->trigger();
    }
    EXPECT_TRUE(fs::exists(folder.File("mine.env")));
    EXPECT_FALSE(fs::exists(folder.File("mine")));
    EXPECT_EQ(app.GetEnvironmentFile().GetPath(), folder.File("mine.env").string());
    EXPECT_EQ(frame.EnvPane()->text().toStdString(), "Env: mine.env");
}

// View > Line Totals needs the reports right; it adds the line-totals pane
// beside the grid of the open roster and takes it away again.
TEST_F(CMainFrameTest, ViewLineTotalsAddsAndRemovesTheThirdPane)
{
    // The first frame lives in its own block and is gone before vera logs in. The second is built
    // for the new user, so each check sees a frame that has known only one login.
    ASSERT_TRUE(app.Login({}, "anna"));
    {
        CMainFrame frame(app, document);
        EXPECT_FALSE(frame.FindAction(QStringLiteral("&Line Totals"))->isEnabled()) << "planners lack the reports right";
    }
    ASSERT_TRUE(app.Login({}, "vera"));
    CMainFrame frame(app, document);
    frame.OpenRoster(QString::fromStdString(folder.File("ward.ros").string()));
    ASSERT_TRUE(document.HasLines());
    QAction* lineTotals = frame.FindAction(QStringLiteral("&Line Totals"));
    ASSERT_TRUE(lineTotals->isEnabled());
    RosterWindow& window = frame.GetRosterWindow();
    EXPECT_EQ(frame.centralWidget(), &window);
    EXPECT_FALSE(window.IsLineTotalsShown()) << "off when the frame is made";
    // One action switches both ways, so the pane and the menu's check mark are compared after each
    // trigger to see that they stay in step.
    lineTotals->trigger();
    EXPECT_TRUE(window.IsLineTotalsShown());
    EXPECT_TRUE(lineTotals->isChecked());
    lineTotals->trigger();
    EXPECT_FALSE(window.IsLineTotalsShown());
    EXPECT_FALSE(lineTotals->isChecked());
}

// Rosters dropped on the window are opened, one after another; dropped text
// opens nothing.
TEST_F(CMainFrameTest, DroppedFilesAreOpenedAsRosters)
{
    ASSERT_TRUE(app.Login({}, "anna"));
    CMainFrame frame(app, document);
    EXPECT_TRUE(frame.acceptDrops());
    fs::copy_file(folder.File("ward.ros"), folder.File("other.ros"));
    fs::copy_file(folder.File("ward.rnv"), folder.File("other.rnv"));

    // Sends the drag-enter event and then the drop, even if the first was refused, so the drop
    // handler is tried with unsuitable data as well. sendEvent returns after the event is handled,
    // which is why the events can live on the stack and be asked for their result.
    const auto drop = [&frame](QMimeData& data) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &dropped);
        return enter.isAccepted();
    };
    QMimeData text;
    // The text is the path of a real roster. It still opens nothing, because only file URLs count
    // as dropped files.
    text.setText(QString::fromStdString(folder.File("ward.ros").string()));
    EXPECT_FALSE(drop(text));
    EXPECT_TRUE(document.GetPathName().empty());

    QMimeData files;
    // The order of the URLs matters: ward.ros is opened first and other.ros replaces it. At the
    // end only other.LCK may be left, so opening the second roster must have released the lock of
    // the first.
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.File("ward.ros").string())),
                   QUrl::fromLocalFile(QString::fromStdString(folder.File("other.ros").string()))});
    EXPECT_TRUE(drop(files));
    EXPECT_EQ(document.GetPathName(), folder.File("other.ros"));
    EXPECT_EQ(app.GetLock().GetPath(), folder.File("other.LCK"));
    EXPECT_FALSE(fs::exists(folder.File("ward.LCK")));
}

// View > View Group lists "All" and the first sixteen groups, the shown one
// marked, and each entry shows only its group.
TEST_F(CMainFrameTest, ViewGroupListsTheFirstSixteenGroups)
{
    ASSERT_TRUE(app.Login({}, "anna"));
    CMainFrame frame(app, document);
    frame.OpenRoster(QString::fromStdString(folder.File("ward.ros").string()));
    // Adds "*" to the text of a checked entry, so one list of strings shows both the entries and
    // which of them is marked.
    const auto entries = [&frame] {
        std::vector<std::string> texts;
        for (const QAction* action : frame.ViewGroupMenu()->actions())
            texts.push_back(action->text().toStdString() + (action->isChecked() ? "*" : ""));
        return texts;
    };
    // The submenu is made again each time it is about to be shown.
    emit frame.ViewGroupMenu()->aboutToShow();
    EXPECT_EQ(entries(), (std::vector<std::string> {"&All*", "A"}));

    std::vector<std::string> expected = {"&All*", "A"};
    // Adds 19 groups to "A", which makes 20, but only those up to i = 16 are expected, so the menu
    // has "&All" and sixteen names. "R&D" is listed as "R&&D" because Qt reads a single "&" in a
    // menu text as a shortcut mark.
    for (int i = 2; i <= 20; ++i) {
        const std::string name = i == 3 ? "R&D" : "G" + std::to_string(i);
        document.AddGroup(name);
        if (i <= 16)
            expected.push_back(i == 3 ? "R&&D" : name);
    }
    frame.RebuildMenus();
    EXPECT_EQ(entries(), expected);

    // Entry 0 is "&All", so entry 3 is the third group, "R&D", and the filter holds its index
    // counted from 0, which is 2. Choosing "&All" sets the filter back to -1.
    frame.ViewGroupMenu()->actions()[3]->trigger();
    EXPECT_EQ(document.GetGroupFilter(), 2);
    emit frame.ViewGroupMenu()->aboutToShow();
    EXPECT_EQ(entries()[0], "&All");
    EXPECT_EQ(entries()[3], "R&&D*");
    frame.ViewGroupMenu()->actions()[0]->trigger();
    EXPECT_EQ(document.GetGroupFilter(), -1);
}

}  // namespace
}  // namespace korvex
