/*
 * Tests the settings dialog in two ways: by building it and reading its controls, and by running
 * EditPresentationSettings, which blocks until the dialog is closed. For the second way a timer
 * object is made first, and it fills in the controls and presses a button from inside the dialog's
 * own event loop. The tests then compare the shared settings, the backup settings passed in, the
 * environment file and the messages. The shared settings outlive a test, so the fixture resets
 * them on both sides.
 */
#include "dialogs/CPresSettingsD.h"

#include "model/CIniFile.h"
#include "model/DateC.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>
#include <string>

namespace korvex {
namespace {

// Finds a control by its object name, so these names are part of what the tests rely on. The
// function returns a value, which rules out the ASSERT macros; a missing control is recorded as a
// failure naming it, and null is returned.
template <typename Widget>
Widget* Control(QWidget& dialog, const char* name)
{
    Widget* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Finds the button box by type and clicks the real button, so the dialog closes through its own
// signals as it would for a user. A failed ASSERT leaves this function but not the caller.
void Press(QWidget& dialog, QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(which)->click();
}

// Runs the drive on the modal dialog once it is shown; a dialog still open
// after a few seconds is cancelled, so no test can hang. The timers go with
// the object, so none fires into a later test.
class WhenDialogShows {
public:
    // Must be built before the call that opens the dialog, because that call does not return until
    // the dialog closes. The function is copied into the timer's handler, as the parameter is gone
    // by the time the timer fires.
    explicit WhenDialogShows(std::function<void(QWidget&)> drive)
    {
        start_.setSingleShot(true);
        guard_.setSingleShot(true);
        QObject::connect(&start_, &QTimer::timeout, [drive] {
            // The dialog is created inside the code under test, so the active modal widget is the
            // way to reach it.
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr) << "no modal dialog";
            drive(*dialog);
        });
        QObject::connect(&guard_, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the dialog was still open";
                // Rejecting ends the dialog's event loop, so the blocked call returns and the test
                // goes on to fail normally.
                dialog->reject();
            }
        });
        // A delay of 0 fires as soon as an event loop runs, and the first to run is the dialog's
        // own. The guard waits 5000 ms.
        start_.start(0);
        guard_.start(5000);
    }

private:
    QTimer start_;
    QTimer guard_;
};

// Sample values for the tests to start from. The change log's sort column has no control in the
// dialog; its value of 2 shows whether it passes through untouched.
CPresentationSettings SomeSettings()
{
    CPresentationSettings settings;
    settings.cycleLabel = "Week #";
    settings.dateFormat = 1;
    settings.nameColWidth = 27;
    settings.showGroupNames = 0;
    settings.cycleStart = 4;
    settings.charsPerDay = 3;
    settings.changeLogSortColumn = 2;
    return settings;
}

class CPresSettingsDTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetSharedState(); }
    void TearDown() override { test::ResetSharedState(); }

    test::ScriptedUi ui;
    test::TempFolder folder;
    // Built from the folder's path, so it has to be declared after the folder: members are
    // initialised in the order of declaration.
    CIniFile environment {folder.File("roster.rnv").string()};
};

TEST_F(CPresSettingsDTest, ShowsTheValuesItIsGiven)
{
    CPresSettingsD dialog(SomeSettings(), BackupSettings {true, "/srv/rosters/backup"});
    EXPECT_EQ(dialog.windowTitle(), "Settings");
    EXPECT_EQ(Control<QSpinBox>(dialog, "nameColWidth")->value(), 27);
    EXPECT_EQ(Control<QLineEdit>(dialog, "cycleLabel")->text(), "Week #");
    EXPECT_FALSE(Control<QCheckBox>(dialog, "showGroupNames")->isChecked());
    EXPECT_EQ(Control<QCheckBox>(dialog, "showGroupNames")->text(), "Show Group Names");
    QComboBox* dateFormat = Control<QComboBox>(dialog, "dateFormat");
    // Stops the test if the count is wrong, as the texts below are read by index.
    ASSERT_EQ(dateFormat->count(), 3);
    EXPECT_EQ(dateFormat->itemText(0), "DD/MM/YYYY");
    EXPECT_EQ(dateFormat->itemText(1), "YYYY/MM/DD");
    EXPECT_EQ(dateFormat->itemText(2), "MM/DD/YYYY");
    EXPECT_EQ(dateFormat->currentIndex(), 1);
    EXPECT_EQ(Control<QSpinBox>(dialog, "cycleStart")->value(), 4);
    EXPECT_EQ(Control<QSpinBox>(dialog, "charsPerDay")->value(), 3);
    EXPECT_TRUE(Control<QCheckBox>(dialog, "autoBackup")->isChecked());
    EXPECT_EQ(Control<QCheckBox>(dialog, "autoBackup")->text(), "Automatically save backup files");
    EXPECT_EQ(Control<QLineEdit>(dialog, "backupDir")->text(), "/srv/rosters/backup");

    // Nothing changed: the same values come back, the unshown field too.
    const CPresentationSettings back = dialog.Settings();
    EXPECT_EQ(back.cycleLabel, "Week #");
    EXPECT_EQ(back.dateFormat, 1);
    EXPECT_EQ(back.nameColWidth, 27);
    EXPECT_EQ(back.showGroupNames, 0);
    EXPECT_EQ(back.cycleStart, 4);
    EXPECT_EQ(back.charsPerDay, 3);
    EXPECT_EQ(back.changeLogSortColumn, 2);
    EXPECT_EQ(dialog.Backup(), (BackupSettings {true, "/srv/rosters/backup"}));
}

// An entry of 0 is replaced by 2 when the settings are read back, while 1 and 5 come back as
// entered. So 0 does not mean the smallest width.
TEST_F(CPresSettingsDTest, CharactersPerDayEnteredAsZeroGiveTwo)
{
    struct Case {
        int entered;
        int stored;
    };
    for (const Case c : {Case {0, 2}, Case {1, 1}, Case {5, 5}}) {
        // A new dialog for each case keeps the previous entry from carrying over.
        CPresSettingsD dialog(SomeSettings(), BackupSettings {});
        Control<QSpinBox>(dialog, "charsPerDay")->setValue(c.entered);
        EXPECT_EQ(dialog.Settings().charsPerDay, c.stored) << c.entered;
    }
}

TEST_F(CPresSettingsDTest, OkStoresTheEnteredValuesAndWritesThem)
{
    // Assigned through the returned reference, so the dialog opened below starts from these
    // values.
    GetPresentationSettings() = SomeSettings();
    BackupSettings backup {false, "/old"};
    const WhenDialogShows driver([](QWidget& dialog) {
        Control<QSpinBox>(dialog, "nameColWidth")->setValue(33);
        Control<QLineEdit>(dialog, "cycleLabel")->setText("Rotation #");
        Control<QCheckBox>(dialog, "showGroupNames")->setChecked(true);
        Control<QComboBox>(dialog, "dateFormat")->setCurrentIndex(2);
        // The cycle start may be negative; the value has to survive both the spin box and the
        // file.
        Control<QSpinBox>(dialog, "cycleStart")->setValue(-2);
        Control<QSpinBox>(dialog, "charsPerDay")->setValue(0);
        Control<QCheckBox>(dialog, "autoBackup")->setChecked(true);
        Control<QLineEdit>(dialog, "backupDir")->setText("/srv/backup");
        Press(dialog, QDialogButtonBox::Ok);
    });
    // The backup settings are passed by reference and are changed by OK, unlike the shared
    // settings, which are reached through GetPresentationSettings.
    EXPECT_TRUE(EditPresentationSettings(nullptr, environment, backup));

    const CPresentationSettings& settings = GetPresentationSettings();
    EXPECT_EQ(settings.nameColWidth, 33);
    EXPECT_EQ(settings.cycleLabel, "Rotation #");
    EXPECT_EQ(settings.showGroupNames, 1);
    EXPECT_EQ(settings.dateFormat, 2);
    EXPECT_EQ(settings.cycleStart, -2);
    // The 0 entered above is already 2 here, and the file gets 2 as well.
    EXPECT_EQ(settings.charsPerDay, 2);
    EXPECT_EQ(settings.changeLogSortColumn, 2);
    // The third date format also becomes the date style in use, without a restart.
    EXPECT_EQ(UserDateStyle(), kDateStyleMonthDayYear);
    EXPECT_EQ(backup, (BackupSettings {true, "/srv/backup"}));
    // Compared byte for byte, so the order of the keys counts too. Neither the sort column nor the
    // backup settings appear among them.
    EXPECT_EQ(test::ReadBytes(folder.File("roster.rnv")),
              "[Presentation]\nNameColWidth=33\nShowGroupNames=1\nDateFormat=2\nCycleLabel=Rotation #\n"
              "CycleStart=-2\nCharsPerDay=2\n");
    // A successful write says nothing to the user.
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(CPresSettingsDTest, CancelChangesNothing)
{
    GetPresentationSettings() = SomeSettings();
    BackupSettings backup {true, "/kept"};
    const WhenDialogShows driver([](QWidget& dialog) {
        Control<QSpinBox>(dialog, "nameColWidth")->setValue(50);
        Control<QCheckBox>(dialog, "autoBackup")->setChecked(false);
        Press(dialog, QDialogButtonBox::Cancel);
    });
    // False tells the caller that nothing was accepted. Both a presentation value and a backup
    // value were edited first, so each is shown to be dropped.
    EXPECT_FALSE(EditPresentationSettings(nullptr, environment, backup));
    EXPECT_EQ(GetPresentationSettings().nameColWidth, 27);
    EXPECT_EQ(backup, (BackupSettings {true, "/kept"}));
    // Creating the CIniFile object for this path made no file, so one found here would have come
    // from the cancelled dialog.
    EXPECT_FALSE(std::filesystem::exists(folder.File("roster.rnv")));
}

TEST_F(CPresSettingsDTest, WithoutAnEnvironmentFileTheValuesAreOnlyKept)
{
    // Built without a path, so there is nowhere to write. OK still returns true, and the missing
    // file is not reported as an error.
    CIniFile noFile;
    BackupSettings backup;
    const WhenDialogShows driver([](QWidget& dialog) {
        Control<QSpinBox>(dialog, "charsPerDay")->setValue(4);
        Press(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(EditPresentationSettings(nullptr, noFile, backup));
    EXPECT_EQ(GetPresentationSettings().charsPerDay, 4);
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(CPresSettingsDTest, AFailedWriteIsReportedAndTheValuesStayInUse)
{
    // The folder in this path is never created, so the write fails.
    CIniFile unreachable(folder.File("missing-folder/roster.rnv").string());
    BackupSettings backup;
    const WhenDialogShows driver([](QWidget& dialog) {
        Control<QSpinBox>(dialog, "nameColWidth")->setValue(40);
        Press(dialog, QDialogButtonBox::Ok);
    });
    // The result tells whether the user pressed OK, not whether the file was written: the new
    // width stays in use and the failure is reported by a message.
    EXPECT_TRUE(EditPresentationSettings(nullptr, unreachable, backup));
    EXPECT_EQ(GetPresentationSettings().nameColWidth, 40);
    ASSERT_EQ(ui.Messages().size(), 1u);
    // The message must name the file; the rest of its wording is left open.
    EXPECT_NE(ui.Messages()[0].find("missing-folder/roster.rnv"), std::string::npos) << ui.Messages()[0];
}

}  // namespace
}  // namespace korvex
