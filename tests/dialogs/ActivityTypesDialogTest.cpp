/*
 * Drives the dialog of activity types through its widgets and its handlers, without the rest of
 * the program. The fixture gives each test three rows and a context of callbacks that stand for
 * the roster, the source of new types and the printer. OnAdd and OnChange open a details dialog
 * that holds up the caller, so a test first sets up a WhenDialogShows with the steps to take
 * inside it and then calls the handler. Results are read from dialog.Rows() for the data, from the
 * list for the display and from ui.Messages() for what the user was told.
 */
#include "dialogs/CActTypeDefD.h"
#include "dialogs/CActivityD.h"

#include "support/ModalDriver.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using test::Control;
using test::WhenDialogShows;

// The display code is set equal to the code. Start and length are whole hours: 22 and 9 make a
// type that runs from 22:00 to 07:00 the next day.
ActivityType Row(std::int32_t id, const std::string& name, const std::string& code, int start, int hours)
{
    ActivityType row = test::MakeTimedActivityType(id, name, code, start, hours);
    row.displayCode = code;
    return row;
}

QDialogButtonBox* Buttons(QDialog& dialog)
{
    return dialog.findChild<QDialogButtonBox*>();
}

class ActivityTypesDialogTest : public ::testing::Test {
protected:
    // The tables are shared by the whole process, so they are reset on both sides of a test:
    // nothing comes in from an earlier one and nothing is left for the next.
    ActivityTypesDialogTest() { test::ResetSharedState(); }
    ~ActivityTypesDialogTest() override { test::ResetSharedState(); }

    ActivityTypeRows Rows() const
    {
        return {Row(1, "Day", "D", 7, 8), Row(2, "Late", "L", 14, 8), Row(3, "Night", "N", 22, 9)};
    }

    // The callbacks hold the fixture's address and read usedCode when they are called, so a test
    // may set it before or after it builds the dialog. The context must not outlive the fixture.
    ActivityTypesContext Context(bool readOnly = false)
    {
        ActivityTypesContext context;
        context.readOnly = readOnly;
        context.selectorNames = {"Seniors", "Juniors"};
        context.selectorExists = [](std::string_view name) { return name == "Seniors" || name == "Juniors"; };
        // Only the type whose code equals usedCode counts as used; the reason text is what the
        // dialog should put into its message.
        context.isInUse = [this](const ActivityType& type, std::string& reason) {
            if (type.code != usedCode)
                return false;
            reason = "Used in Roster by Ann (A), day 02/06/2014";
            return true;
        };
        context.newType = [] {
            ActivityType fresh;
            // An id that no row of Rows() has, so a test can tell that the added row started from
            // this type.
            fresh.id = 42;
            return std::optional<ActivityType>(fresh);
        };
        context.print = [this](const std::string& text) { printed = text; };
        return context;
    }

    // Reads the cells from top to bottom as displayed, so the result shows the sort order as well
    // as the texts.
    static std::vector<std::string> ListColumn(QTreeWidget& list, int column)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            texts.push_back(list.topLevelItem(row)->text(column).toStdString());
        return texts;
    }

    // The rows are display positions in the list, which match the order of Rows() only while both
    // are sorted alike. The old selection is dropped first.
    static void Select(QTreeWidget& list, const std::vector<int>& rows)
    {
        list.clearSelection();
        for (const int row : rows)
            list.topLevelItem(row)->setSelected(true);
    }

    test::ScriptedUi ui;
    std::string usedCode;
    std::string printed;
};

TEST_F(ActivityTypesDialogTest, OpensSortedByNameWithEveryColumn)
{
    // The rows go in with Night first, so finding Day on top proves that the dialog sorted them.
    CActTypeDefD dialog({Row(3, "Night", "N", 22, 9), Row(1, "Day", "D", 7, 8)}, true, Context());
    QTreeWidget& list = dialog.List();
    EXPECT_EQ(list.columnCount(), 16);
    EXPECT_EQ(list.headerItem()->text(10).toStdString(), "Load");
    EXPECT_EQ(ListColumn(list, 0), (std::vector<std::string> {"Day", "Night"}));
    EXPECT_EQ(ListColumn(list, 6), (std::vector<std::string> {"07:00", "22:00"}));
    EXPECT_EQ(ListColumn(list, 10), (std::vector<std::string> {"100.00", "100.00"}));
    EXPECT_TRUE(Control<QCheckBox>(dialog, "includeBreak")->isChecked());
}

TEST_F(ActivityTypesDialogTest, AHeaderClickSortsByThatColumn)
{
    CActTypeDefD dialog(Rows(), true, Context());
    // The dialog is shown so that the header has its sections laid out before the click is aimed
    // at one of them.
    dialog.show();
    QTreeWidget& list = dialog.List();
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {},
                      QPoint(list.header()->sectionViewportPosition(7) + 5, 5));
    // The ends are 07:00 for Night, 15:00 for Day and 22:00 for Late. Night comes first although
    // it starts last, because only the clock time of the end counts.
    EXPECT_EQ(ListColumn(list, 0), (std::vector<std::string> {"Night", "Day", "Late"})) << "by End";
    dialog.SortByColumn(1);
    EXPECT_EQ(ListColumn(list, 1), (std::vector<std::string> {"D", "L", "N"}));
}

TEST_F(ActivityTypesDialogTest, ChangingTwoTypesWritesOnlyTheTouchedField)
{
    ActivityTypeRows rows = Rows();
    // The two types must differ in this field, to see how the details show a mixed value and that
    // one click then sets both.
    rows[0].paid = true;
    rows[1].paid = false;
    const ActivityTypeRows before = rows;
    CActTypeDefD dialog(rows, true, Context());
    Select(dialog.List(), {0, 1});
    WhenDialogShows details([](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle().toStdString(), "Activity Details");
        EXPECT_TRUE(Control<QLineEdit>(shown, "name")->isReadOnly());
        EXPECT_TRUE(Control<QLineEdit>(shown, "code")->isReadOnly());
        // The codes D and L differ, so the field stays empty instead of showing one of them.
        EXPECT_EQ(Control<QLineEdit>(shown, "code")->text().toStdString(), "");
        QCheckBox* paid = Control<QCheckBox>(shown, "paid");
        EXPECT_FALSE(paid->isChecked()) << "the types differ in it";
        EXPECT_FALSE(Control<QComboBox>(shown, "reliefActivity")->isEnabled());
        paid->click();
        Buttons(shown)->button(QDialogButtonBox::Ok)->click();
    });
    dialog.OnChange();
    ASSERT_EQ(dialog.Rows().size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Built from the row before the change with only paid set, so the comparison fails if any
        // other field was written too.
        ActivityType expected = before[i];
        expected.paid = true;
        EXPECT_EQ(dialog.Rows()[i], expected) << i;
    }
    EXPECT_EQ(dialog.Rows()[2], before[2]);
    EXPECT_EQ(dialog.List().topLevelItem(1)->text(12).toStdString(), "yes");
}

TEST_F(ActivityTypesDialogTest, AStartTypedForSeveralTypesKeepsEachEnd)
{
    CActTypeDefD dialog({Row(1, "Day", "D", 7, 8), Row(2, "Long day", "LD", 7, 12)}, true, Context());
    Select(dialog.List(), {0, 1});
    WhenDialogShows details([](QDialog& shown) {
        QLineEdit* start = Control<QLineEdit>(shown, "start");
        EXPECT_EQ(start->text().toStdString(), " 7:00");
        // Day ends at 15:00 and Long day at 19:00, so there is no common end to show. Leaving the
        // field empty must not clear either of them.
        EXPECT_EQ(Control<QLineEdit>(shown, "end")->text().toStdString(), "") << "the ends differ";
        start->selectAll();
        QTest::keyClicks(start, "8:30");
        Buttons(shown)->button(QDialogButtonBox::Ok)->click();
    });
    dialog.OnChange();
    const ActivityTypeRows& rows = dialog.Rows();
    EXPECT_EQ(ActivityColumnText(rows[0], 6), "08:30");
    EXPECT_EQ(ActivityColumnText(rows[0], 7), "15:00");
    // The duration is worked out again for each type from its own end: 15:00 less 8:30 is 6:30,
    // and 19:00 less 8:30 is 10:30.
    EXPECT_EQ(ActivityColumnText(rows[0], 8), "06:30");
    EXPECT_EQ(ActivityColumnText(rows[1], 7), "19:00");
    EXPECT_EQ(ActivityColumnText(rows[1], 8), "10:30");
}

TEST_F(ActivityTypesDialogTest, ANewTypeTakesItsCodeFromTheNameUntilTheNameIsLeft)
{
    CActTypeDefD dialog(Rows(), true, Context());
    WhenDialogShows details([](QDialog& shown) {
        QLineEdit* name = Control<QLineEdit>(shown, "name");
        QTest::keyClicks(name, "night shift");
        EXPECT_EQ(Control<QLineEdit>(shown, "code")->text().toStdString(), "ns");
        EXPECT_EQ(Control<QLineEdit>(shown, "displayCode")->text().toStdString(), "ns");
        // Sent by hand, since typing alone does not end the editing. From here on the code no
        // longer follows the name, so the third word adds no letter to "ns".
        emit name->editingFinished();
        QTest::keyClicks(name, " two");
        EXPECT_EQ(Control<QLineEdit>(shown, "code")->text().toStdString(), "ns");
        QLineEdit* loading = Control<QLineEdit>(shown, "loading");
        loading->setText(QStringLiteral("150"));
        Control<QComboBox>(shown, "reliefSelector")->setCurrentIndex(2);  // "<None>", Juniors, Seniors
        Buttons(shown)->button(QDialogButtonBox::Ok)->click();
    });
    dialog.OnAdd();
    ASSERT_EQ(dialog.Rows().size(), 4u);
    const ActivityType& added = dialog.Rows().back();
    EXPECT_EQ(added.id, 42);
    EXPECT_EQ(added.name, "night shift two");
    EXPECT_EQ(added.code, "ns");
    // The loading is kept in hundredths of a percent, so 150 becomes 15000.
    EXPECT_EQ(added.loading, 15000);
    EXPECT_EQ(added.reliefSelector, "Seniors");
    EXPECT_EQ(dialog.List().topLevelItem(3)->text(0).toStdString(), "night shift two") << "appended, not sorted";
}

TEST_F(ActivityTypesDialogTest, TheDetailsStayOpenOnAFaultNamingIt)
{
    CActTypeDefD dialog(Rows(), true, Context());
    Select(dialog.List(), {0});
    // Each OK but the last meets one fault, which is put right before the next is made. The last
    // OK finds none and adds no message, hence four in all.
    WhenDialogShows details([this](QDialog& shown) {
        QLineEdit* code = Control<QLineEdit>(shown, "code");
        code->clear();
        Buttons(shown)->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(shown.isVisible());
        code->setText(QStringLiteral("D:1"));
        Buttons(shown)->button(QDialogButtonBox::Ok)->click();
        Control<QLineEdit>(shown, "code")->setText(QStringLiteral("D"));
        Control<QLineEdit>(shown, "loading")->setText(QStringLiteral("0.57"));
        Buttons(shown)->button(QDialogButtonBox::Ok)->click();
        Control<QLineEdit>(shown, "loading")->setText(QStringLiteral("64.35"));
        Control<QLineEdit>(shown, "break")->setText(QStringLiteral("half"));
        Buttons(shown)->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(shown.isVisible());
        Control<QLineEdit>(shown, "break")->setText(QStringLiteral("0:30"));
        Buttons(shown)->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(ui.Messages().size(), 4u);
    });
    dialog.OnChange();
    EXPECT_EQ(ui.Messages()[0], "Name, or Code must not be left blank.");
    EXPECT_EQ(ui.Messages()[1], "Code may not hold \":\".");
    // rfind with position 0 finds the text only at the very start, so this checks how the message
    // begins and leaves its range open.
    EXPECT_EQ(ui.Messages()[2].rfind("Loading (%) must be", 0), 0u);
    EXPECT_EQ(ui.Messages()[3], "Break must be a time such as 7:30.");
    EXPECT_EQ(dialog.Rows()[0].loading, 6435);
    EXPECT_EQ(dialog.Rows()[0].breakTime, TimeC(0, 30));
}

TEST_F(ActivityTypesDialogTest, RemoveDeletesTheUnusedRowsAndNamesTheUsedOne)
{
    usedCode = "L";
    CActTypeDefD dialog(Rows(), true, Context());
    Select(dialog.List(), {0, 1, 2});
    dialog.OnRemove();
    // One message for three selected rows: D and N go without a word, and N is still removed
    // although L before it was refused.
    EXPECT_EQ(ui.Messages(),
              std::vector<std::string> {"Cannot delete code L: Used in Roster by Ann (A), day 02/06/2014"});
    EXPECT_EQ(ListColumn(dialog.List(), 0), std::vector<std::string> {"Late"});
    ASSERT_EQ(dialog.Rows().size(), 1u);
}

TEST_F(ActivityTypesDialogTest, ATypeThatIsItsOwnReliefCannotBeRemoved)
{
    ActivityTypeRows rows = Rows();
    // The roster does not report D as used, so the refusal has to come from the relief codes of
    // the rows themselves, the type's own included.
    rows[0].reliefActivityCode = "D";
    CActTypeDefD dialog(rows, true, Context());
    Select(dialog.List(), {0});
    dialog.OnRemove();
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Cannot delete code D: Code is used as relief."});
    EXPECT_EQ(dialog.Rows().size(), 3u);
}

TEST_F(ActivityTypesDialogTest, OkChecksTheRowsAndKeepsTheDialogOpenOnAFault)
{
    ActivityTypeRows rows = Rows();
    rows[1].code = "D";
    CActTypeDefD dialog(rows, true, Context());
    dialog.show();
    Control<QPushButton>(dialog, "ok")->click();
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Duplicate activity code D"});
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is also the result of a dialog that was never ended, so this says that OK did not
    // accept it.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(ActivityTypesDialogTest, ReadOnlyShowsEverythingAndChangesNothing)
{
    CActTypeDefD dialog(Rows(), true, Context(true));
    EXPECT_FALSE(Control<QPushButton>(dialog, "add")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog, "remove")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "includeBreak")->isEnabled());
    // Change still opens the details of a read-only table, with the fields locked; pressing OK
    // there must leave the rows equal to a fresh Rows().
    Select(dialog.List(), {0});
    WhenDialogShows details([](QDialog& shown) {
        EXPECT_TRUE(Control<QLineEdit>(shown, "name")->isReadOnly());
        EXPECT_FALSE(Control<QCheckBox>(shown, "paid")->isEnabled());
        Buttons(shown)->button(QDialogButtonBox::Ok)->click();
    });
    dialog.OnChange();
    EXPECT_EQ(dialog.Rows(), Rows());
}

TEST_F(ActivityTypesDialogTest, PrintHandsOverTheTableText)
{
    CActTypeDefD dialog(Rows(), true, Context());
    Control<QPushButton>(dialog, "print")->click();
    // The text is made from the dialog's rows, so it has to match their present order as well as
    // their content.
    EXPECT_EQ(printed, ActivityTypesPrintText(dialog.Rows()));
}

}  // namespace
}  // namespace korvex
