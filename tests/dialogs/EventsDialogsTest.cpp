// The "Events" dialog and its two details dialogs offscreen: the lists of
// both tabs, adding, changing and removing entries, and the checks.

#include "dialogs/CAddHolD.h"
#include "dialogs/CAddOutageD.h"
#include "dialogs/CHolidaysD.h"

#include "platform/Clock.h"
#include "support/ModalDriver.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using Rows = std::vector<std::string>;
using test::Control;
using test::WhenDialogShows;

// Each row of the list as its column texts joined by "|".
Rows ListRows(const QTreeWidget& list)
{
    // The header isn't a top-level item, so column titles never appear here. An empty column still
    // adds its bar: a holiday without a state ends in "|", as in "Christmas|25/12|".
    Rows rows;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < list.columnCount(); ++column)
            texts.push_back(list.topLevelItem(row)->text(column));
        rows.push_back(texts.join(QLatin1Char('|')).toStdString());
    }
    return rows;
}

// Holds the clock and the scripted user interface that the dialogs run against. The tests read
// from ui the messages a dialog raised, so an empty list there means that nothing was refused.
class EventsDialogsTest : public ::testing::Test {
protected:
    EventsDialogsTest()
    {
        // Wednesday 16 July 2014.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 7, 16, 9, 0, 0}));
    }
    // The clock is installed through a free function and outlasts the fixture unless it is given
    // up here, which would leave later tests in the same process on the July date.
    ~EventsDialogsTest() override { InstallClock(nullptr); }

    // The second argument is the date key. A full date is year * 10000 + month * 100 + day, so
    // 20150126 is 26 January 2015; an every-year date has no year part, so 1225 is 25 December.
    // The third is the duration in the outage list, 0 for holidays.
    static std::vector<HolEntry> Sample()
    {
        return {HolEntry(HolEntry::kHoliday, 1225, 0, "Christmas", ""),
                HolEntry(HolEntry::kHoliday, 20150126, 0, "Australia Day", "NSW"),
                HolEntry(HolEntry::kOutage, 20140630, 3, "Shutdown", "VIC")};
    }

    // click() runs the button's slot before it returns. For a button that opens a modal dialog
    // this call therefore lasts until that dialog closes, and its driver has to exist beforehand.
    static void Click(QDialog& dialog, const char* button) { Control<QPushButton>(dialog, button)->click(); }

    test::ScriptedUi ui;
};

TEST_F(EventsDialogsTest, BothTabsListTheirEntriesWithTheirDates)
{
    CHolidaysD dialog(Sample());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Events"));
    EXPECT_EQ(dialog.Tabs().tabText(0), QStringLiteral("Public Holidays"));
    EXPECT_EQ(ListRows(dialog.List()), (Rows {"Christmas|25/12|", "Australia Day|26/01/2015|NSW"}));
    EXPECT_EQ(dialog.List().headerItem()->text(1), QStringLiteral("Date"));
    // Both tabs share one list widget. Changing the tab swaps its columns as well as its rows, so
    // column 2 becomes the duration and the state moves to column 3.
    dialog.Tabs().setCurrentIndex(CHolidaysD::kOutagesTab);
    EXPECT_EQ(dialog.List().headerItem()->text(2), QStringLiteral("Duration"));
    EXPECT_EQ(ListRows(dialog.List()), (Rows {"Shutdown|30/06/2014|3|VIC"}));
}

TEST_F(EventsDialogsTest, AddChangeAndRemove)
{
    CHolidaysD dialog(Sample());
    // A new every-year holiday on a date picked in the dialog.
    {
        // Declared before the click because the click blocks while the details dialog is open. The
        // braces end this driver before the next step sets up its own.
        WhenDialogShows drive([](QDialog& details) {
            EXPECT_EQ(details.windowTitle(), QStringLiteral("Public Holiday Details"));
            // A new entry starts on the installed clock's day.
            EXPECT_EQ(Control<QDateEdit>(details, "date")->date(), QDate(2014, 7, 16));
            EXPECT_FALSE(Control<QCheckBox>(details, "annual")->isChecked());
            Control<QDateEdit>(details, "date")->setDate(QDate(2014, 1, 1));
            Control<QLineEdit>(details, "event")->setText(QStringLiteral("New Year"));
            // With the box checked the year is dropped: 1 January 2014 is stored as 101 and listed
            // as "01/01".
            Control<QCheckBox>(details, "annual")->setChecked(true);
            Control<QComboBox>(details, "state")->setCurrentText(QStringLiteral("WA"));
            details.accept();
        });
        Click(dialog, "add");
    }
    // The new row comes first although it was added last, in line with the rising date keys 101,
    // 1225 and 20150126.
    EXPECT_EQ(ListRows(dialog.List()),
              (Rows {"New Year|01/01|WA", "Christmas|25/12|", "Australia Day|26/01/2015|NSW"}));
    // Changing the every-year Christmas into this year's: the picker shows
    // this year's date with the annual box checked.
    dialog.List().setCurrentItem(dialog.List().topLevelItem(1));
    {
        WhenDialogShows drive([](QDialog& details) {
            // Key 1225 has no year, so the picker takes 2014 from the clock. Unchecking the box
            // below then keeps that year, and the key becomes 20141225.
            EXPECT_EQ(Control<QDateEdit>(details, "date")->date(), QDate(2014, 12, 25));
            EXPECT_TRUE(Control<QCheckBox>(details, "annual")->isChecked());
            EXPECT_EQ(Control<QLineEdit>(details, "event")->text(), QStringLiteral("Christmas"));
            Control<QCheckBox>(details, "annual")->setChecked(false);
            details.accept();
        });
        Click(dialog, "change");
    }
    EXPECT_EQ(ListRows(dialog.List()),
              (Rows {"New Year|01/01|WA", "Christmas|25/12/2014|", "Australia Day|26/01/2015|NSW"}));
    // A cancelled change leaves the entry.
    dialog.List().setCurrentItem(dialog.List().topLevelItem(0));
    {
        WhenDialogShows drive([](QDialog& details) {
            Control<QLineEdit>(details, "event")->setText(QStringLiteral("Other"));
            details.reject();
        });
        Click(dialog, "change");
    }
    EXPECT_EQ(ListRows(dialog.List())[0], "New Year|01/01|WA");

    // An outage added on the outages tab, then the last one removed.
    dialog.Tabs().setCurrentIndex(CHolidaysD::kOutagesTab);
    {
        WhenDialogShows drive([](QDialog& details) {
            EXPECT_EQ(details.windowTitle(), QStringLiteral("Outage"));
            EXPECT_EQ(Control<QSpinBox>(details, "duration")->value(), 1);
            Control<QSpinBox>(details, "duration")->setValue(5);
            Control<QLineEdit>(details, "event")->setText(QStringLiteral("Audit"));
            details.accept();
        });
        Click(dialog, "add");
    }
    EXPECT_EQ(ListRows(dialog.List()), (Rows {"Shutdown|30/06/2014|3|VIC", "Audit|16/07/2014|5|"}));
    // The remaining row moves up to index 0 after the first removal, so the same index is selected
    // again before each click.
    for (int i = 0; i < 2; ++i) {
        dialog.List().setCurrentItem(dialog.List().topLevelItem(0));
        Click(dialog, "remove");
    }
    EXPECT_TRUE(ListRows(dialog.List()).empty());
    // Entries() covers both tabs whichever one is showing. The outages tab is still open here, yet
    // the three holidays come back, with the keys their edits produced.
    std::vector<std::string> kept;
    for (const HolEntry& entry : dialog.Entries())
        kept.push_back(entry.name + "@" + std::to_string(entry.dateKey));
    EXPECT_EQ(kept, (Rows {"New Year@101", "Christmas@20141225", "Australia Day@20150126"}));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(EventsDialogsTest, AnInvalidDateKeepsItsTab)
{
    // Key 231 reads as month 2, day 31, a day that no year has.
    CHolidaysD dialog({HolEntry(HolEntry::kHoliday, 231, 0, "Nonsense", ""),
                       HolEntry(HolEntry::kOutage, 20140630, 3, "Shutdown", "")});
    dialog.Tabs().setCurrentIndex(CHolidaysD::kOutagesTab);
    // The comparison is with the whole message list, so going back to the holidays tab must not
    // raise a second message.
    EXPECT_EQ(ui.Messages(), Rows {"31/02 is not a valid date"});
    EXPECT_EQ(dialog.Tabs().currentIndex(), CHolidaysD::kHolidaysTab);
    EXPECT_EQ(ListRows(dialog.List()), Rows {"Nonsense|31/02|"});
    // Removing it lets the tab change.
    dialog.List().setCurrentItem(dialog.List().topLevelItem(0));
    Click(dialog, "remove");
    dialog.Tabs().setCurrentIndex(CHolidaysD::kOutagesTab);
    EXPECT_EQ(ListRows(dialog.List()), Rows {"Shutdown|30/06/2014|3|"});
}

TEST_F(EventsDialogsTest, DetailsRefuseNamesAndStatesTheProfileCannotKeep)
{
    // One outcome per case is enough because the holiday and the outage dialog have to agree on
    // it.
    struct Case {
        const char* name;
        const char* state;
        bool accepted;
    };
    // A name must not be empty or hold a semicolon, and a state must not hold a colon. An empty
    // state alone is fine, as the sample entries show.
    const Case cases[] = {
        {"Christmas", "NSW", true},
        {"", "", false},
        {"Boxing;Day", "", false},
        {"Boxing Day", "N:W", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One ui serves all the cases, so messages of the previous case would otherwise spoil the
        // count below.
        ui.Clear();
        for (const bool outage : {false, true}) {
            std::unique_ptr<QDialog> details;
            if (outage)
                details = std::make_unique<CAddOutageD>(HolEntry(HolEntry::kOutage, 20140701, 2, "", ""));
            else
                details = std::make_unique<CAddHolD>(HolEntry(HolEntry::kHoliday, 20140701, 0, "", ""));
            Control<QLineEdit>(*details, "event")->setText(QString::fromUtf8(c.name));
            // On a combo box that isn't editable, setCurrentText ignores text missing from its
            // list. The "N:W" case needs the typed text to arrive, so it relies on an editable
            // box.
            Control<QComboBox>(*details, "state")->setCurrentText(QString::fromUtf8(c.state));
            details->accept();
            // The dialog is never shown. Its result starts as Rejected and stays so when accept()
            // refuses the input.
            EXPECT_EQ(details->result() == QDialog::Accepted, c.accepted);
        }
        // Each refusal gives one message, and both dialogs refuse a bad case, which makes two.
        EXPECT_EQ(ui.Messages().size(), c.accepted ? 0U : 2U);
    }
}

TEST_F(EventsDialogsTest, AnEveryYearOutageStaysOneWhileItsDayIsKept)
{
    // 701 is 1 July of every year. With the picker untouched the key comes back without a year;
    // moving it to 2 July 2014 gives the full key 20140702, a single dated outage.
    CAddOutageD kept(HolEntry(HolEntry::kOutage, 701, 2, "Stocktake", ""));
    EXPECT_EQ(kept.Outage().dateKey, 701);
    CAddOutageD moved(HolEntry(HolEntry::kOutage, 701, 2, "Stocktake", ""));
    Control<QDateEdit>(moved, "start")->setDate(QDate(2014, 7, 2));
    EXPECT_EQ(moved.Outage().dateKey, 20140702);
}

}  // namespace
}  // namespace korvex
