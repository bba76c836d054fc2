/*
 * Tests three dialogs around totals: one picks the items to display, one a roster period and one
 * the target for each activity type. The fixture fills the shared activity types, fixes the clock
 * and loads items_, which the first dialog changes directly. Tests call the dialogs' slots,
 * accept() and reject() without a modal run and then compare what the dialog or items_ holds. A
 * dialog is shown first where a table cell is edited with simulated keys.
 */
#include "dialogs/CSumDispDefD.h"
#include "dialogs/CTable.h"
#include "dialogs/CEnterText.h"
#include "dialogs/CTotTgtD.h"
#include "dialogs/TotsPerD.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/CShowItem.h"
#include "model/CShowItems.h"
#include "platform/Clock.h"
#include "support/SharedTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Names = std::vector<std::string>;

// The index runs over the shown items in display order, so the result also tells in which order
// they were added.
Names ShownNames(const CShowItems& items)
{
    Names names;
    for (int index = 0; index < items.GetShownCount(); ++index)
        names.push_back(items.GetShownItem(index)->GetName());
    return names;
}

Names ListNames(const QListWidget& list)
{
    Names names;
    for (int row = 0; row < list.count(); ++row)
        names.push_back(list.item(row)->text().toStdString());
    return names;
}

// Clears first, so that afterwards just the given rows are selected. Rows are positions in the
// list as it stands and must exist, since item() gives null past the end.
void Select(QListWidget& list, const std::vector<int>& rows)
{
    list.clearSelection();
    for (const int row : rows)
        list.item(row)->setSelected(true);
}

// Starts with four activity types, of which "Night" is shown. The fixed date lies within a week
// and a month, so the period presets have known dates.
class TotalsDialogsTest : public ::testing::Test {
protected:
    TotalsDialogsTest()
    {
        test::ResetSharedState();
        // Wednesday 16 July 2014.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 7, 16, 9, 0, 0}));
        test::AddTestActivityType(1, "Off", "O");
        test::AddTestActivityType(2, "Day", "D");
        test::AddTestActivityType(3, "Night", "N");
        test::AddTestActivityType(4, "Leave", "L", true);
        items_.Load(CIniFile(), false);
        items_.SetShown("Night", true);
    }
    ~TotalsDialogsTest() override
    {
        InstallClock(nullptr);
        test::ResetSharedState();
    }

    CShowItems items_ {"PrsnTotals"};
};

TEST_F(TotalsDialogsTest, TotalsToDisplayOkKeepsTheOrderItemsWereAddedIn)
{
    CSumDispDefD dialog(items_, TotalsDisplay::Line);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Line Totals"));
    EXPECT_EQ(ListNames(dialog.DisplayedList()), (Names {"Night"}));
    EXPECT_EQ(ListNames(dialog.AvailableList()), (Names {"Off", "Day", "Leave"}));
    Select(dialog.AvailableList(), {2});  // Leave
    dialog.OnAdd();
    // "Leave" has moved to the other list, so Off and Day remain and row 1 is Day.
    Select(dialog.AvailableList(), {1});  // Day
    dialog.OnAdd();
    EXPECT_EQ(ListNames(dialog.DisplayedList()), (Names {"Night", "Leave", "Day"}));
    dialog.accept();
    EXPECT_EQ(ShownNames(items_), (Names {"Night", "Leave", "Day"}));
}

TEST_F(TotalsDialogsTest, TotalsToDisplayCancelPutsTheItemsBack)
{
    // Night and Leave are the state that reject() has to bring back, although adding all, removing
    // all and adding one have each changed items_ by then.
    items_.SetShown("Leave", true);
    CSumDispDefD dialog(items_, TotalsDisplay::Roster);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Roster Totals"));
    dialog.OnAddAll();
    EXPECT_EQ(ListNames(dialog.AvailableList()), Names {});
    dialog.OnRemoveAll();
    EXPECT_EQ(ShownNames(items_), Names {}) << "the buttons change the items at once";
    Select(dialog.AvailableList(), {0});
    dialog.OnAdd();
    dialog.reject();
    EXPECT_EQ(ShownNames(items_), (Names {"Night", "Leave"}));
}

TEST_F(TotalsDialogsTest, RosterPeriodOpensOnThePresetOfItsDates)
{
    const DateC first(2014, 3, 3);
    const DateC last(2015, 3, 1);
    // Unset dates open on the current cycle, where both pickers are disabled.
    TotsPerD unset({}, first, last);
    EXPECT_EQ(unset.PresetBox().currentText(), QStringLiteral("Current Cycle"));
    EXPECT_FALSE(unset.FromPicker().isEnabled());
    EXPECT_FALSE(unset.ToPicker().isEnabled());
    unset.PresetBox().setCurrentIndex(13);  // Custom Date
    EXPECT_TRUE(unset.FromPicker().isEnabled());
    // A custom period starts with today at both ends, so OK without further input gives a single
    // day.
    EXPECT_EQ(unset.FromPicker().date(), QDate(2014, 7, 16));
    unset.accept();
    EXPECT_EQ(unset.GetPeriod(), (RosterPeriod {DateC(2014, 7, 16), DateC(2014, 7, 16)}));

    TotsPerD month({DateC(2014, 7, 1), DateC(2014, 7, 31)}, first, last);
    EXPECT_EQ(month.PresetBox().currentText(), QStringLiteral("This Month"));
    // 1 July to 1 August matches no preset, so the box changes to the custom entry. 14 to 20 July
    // is the Monday-to-Sunday week around the 16th, so the box finds a preset again.
    month.ToPicker().setDate(QDate(2014, 8, 1));
    EXPECT_EQ(month.PresetBox().currentText(), QStringLiteral("Custom Date"));
    month.FromPicker().setDate(QDate(2014, 7, 14));
    month.ToPicker().setDate(QDate(2014, 7, 20));
    EXPECT_EQ(month.PresetBox().currentText(), QStringLiteral("This Week")) << "the picker's period is a preset's";
    month.reject();
    // After Cancel the preset reads 0, whatever the box showed.
    EXPECT_EQ(month.GetPreset(), 0);
}

TEST_F(TotalsDialogsTest, RosterPeriodOkWithCurrentCycleGivesUnsetDates)
{
    TotsPerD dialog({DateC(2014, 7, 1), DateC(2014, 7, 31)}, DateC(2014, 3, 3), DateC(2015, 3, 1));
    // Entry 12, the current cycle, is given back as unset dates, whereas entry 11 gives the
    // roster's own first and last day.
    dialog.PresetBox().setCurrentIndex(12);
    dialog.accept();
    EXPECT_EQ(dialog.GetPeriod(), RosterPeriod {});
    TotsPerD roster({}, DateC(2014, 3, 3), DateC(2015, 3, 1));
    roster.PresetBox().setCurrentIndex(11);
    roster.accept();
    EXPECT_EQ(roster.GetPeriod(), (RosterPeriod {DateC(2014, 3, 3), DateC(2015, 3, 1)}));
}

TEST_F(TotalsDialogsTest, ColumnTargetsOkWritesATargetForEveryType)
{
    CTargets targets;
    // GetTarget() returns a reference, so a target is set by assigning to it.
    targets.GetTarget(2) = 3;
    // The second argument is the starting state of the scale box, the third whether the user may
    // edit.
    CTotTgtD dialog(targets, false, true);
    CTable& table = dialog.Table();
    ASSERT_EQ(table.RowCount(), 4);
    EXPECT_EQ(table.GetCellText(0, 1), QStringLiteral("Day"));
    EXPECT_EQ(table.GetCellText(1, 1), QStringLiteral("3"));
    EXPECT_EQ(table.GetCellText(1, 0), QStringLiteral("0"));
    dialog.ScaleBox().setChecked(true);
    dialog.show();
    table.EditCells(1, 2);
    QTest::keyClicks(&table.Editor(), QStringLiteral("5"));
    dialog.accept();  // the running edit is taken first
    ASSERT_TRUE(dialog.Stored());
    // Row 2 belongs to type 3, so the typed 5 lands there. Types left at 0 get an entry as well:
    // one given target becomes four.
    EXPECT_EQ(dialog.GetTargets().GetAll(), (std::map<std::int32_t, std::int32_t> {{1, 0}, {2, 3}, {3, 5}, {4, 0}}));
    EXPECT_TRUE(dialog.GetScale());
}

// accept() first commits the running edit. As x is no number the table refuses it, and the dialog
// neither stores nor closes.
TEST_F(TotalsDialogsTest, ColumnTargetsOkStaysOpenOnARefusedEdit)
{
    CTotTgtD dialog(CTargets(), false, true);
    dialog.show();
    dialog.Table().EditCells(1, 0);
    QTest::keyClicks(&dialog.Table().Editor(), QStringLiteral("x"));
    dialog.accept();
    EXPECT_FALSE(dialog.Stored());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Table().IsEditing());
    // Replaces the refused text in the editor that is still open, so the second accept() can
    // commit it.
    dialog.Table().Editor().setText(QStringLiteral("7"));
    dialog.accept();
    EXPECT_TRUE(dialog.Stored());
    EXPECT_EQ(dialog.GetTargets().GetTarget(1), 7);
}

// Without the right accept() stores nothing: the map keeps its one entry and is not filled up with
// zeros, and the scale stays true although its box was cleared by code.
TEST_F(TotalsDialogsTest, ColumnTargetsWithoutTheRightIsReadOnlyAndChangesNothing)
{
    CTargets targets;
    targets.GetTarget(3) = 2;
    CTotTgtD dialog(targets, true, false);
    EXPECT_TRUE(dialog.Table().IsTableReadOnly());
    EXPECT_FALSE(dialog.ScaleBox().isEnabled());
    dialog.ScaleBox().setChecked(false);
    dialog.accept();
    EXPECT_FALSE(dialog.Stored());
    EXPECT_TRUE(dialog.GetScale());
    EXPECT_EQ(dialog.GetTargets().GetAll(), (std::map<std::int32_t, std::int32_t> {{3, 2}}));
}

}  // namespace
}  // namespace korvex
