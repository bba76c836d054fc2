/*
 * Drives the date header with simulated mouse and key events in a real roster window. The outcome
 * is read in two places, the document's current date and the grid's date column mark, because a
 * drag changes them separately.
 */
#include "view/TLView.h"

#include "support/ModalDriver.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "view/CKXView.h"
#include "view/GridTestRoster.h"
#include "view/PaneTestSupport.h"
#include "view/RosterWindow.h"

#include <QCalendarWidget>
#include <QDate>
#include <QTest>

#include <memory>

namespace korvex {
namespace {

// The date header in the roster window, over the small test roster.
class TLViewInputTest : public test::GridTestRoster {
protected:
    void SetUp() override
    {
        // The roster comes first because the window is built on its document, and the fonts come
        // before the window.
        GridTestRoster::SetUp();
        test::UseScreenTestFonts(folder_);
        window_ = std::make_unique<RosterWindow>(Doc());
        window_->resize(900, 400);
        window_->show();
        window_->OnInitialUpdate();
    }

    void TearDown() override
    {
        // The window refers to the document, so it goes before the roster is torn down.
        window_.reset();
        GridTestRoster::TearDown();
    }

    TLView& Header() const { return window_->Header(); }
    CKXView& Grid() const { return window_->Grid(); }

    // The middle of day d's box in the header's day-number row.
    QPoint DayPoint(std::int32_t day) const
    {
        const RosterGeometry& geometry = Header().Geometry();
        // Takes the middle of the box on the surface and moves it into the header: with a box from
        // 40 to 60, the grid at 200 and an offset of 30, x is 200 + 50 - 30 = 220.
        const int surfaceX = (geometry.DayBoxLeft(day) + geometry.DayBoxRight(day)) / 2;
        return QPoint(Header().GridLeft() + surfaceX - Header().GridOffset(), 2 * geometry.CellHeight());
    }

    test::TempFolder folder_;
    test::ScriptedUi ui_;
    std::unique_ptr<RosterWindow> window_;
};

TEST_F(TLViewInputTest, AClickSetsTheCurrentDateADragMovesOnlyTheColumnFrame)
{
    QTest::mouseClick(&Header(), Qt::LeftButton, Qt::NoModifier, DayPoint(3));
    EXPECT_EQ(Doc().GetCurrentDate(), Day(3));
    EXPECT_TRUE(Doc().IsCurrentDateShown());
    EXPECT_EQ(Grid().Marks().dateColumn, Grid().Geometry().DateColumnRect(3, 1));

    QTest::mousePress(&Header(), Qt::LeftButton, Qt::NoModifier, DayPoint(5));
    EXPECT_TRUE(Header().IsDragging());
    QTest::mouseMove(&Header(), DayPoint(9));
    EXPECT_EQ(Grid().Marks().dateColumn, Grid().Geometry().DateColumnRect(9, 1));
    // The press set day 5; the move to day 9 shifted only the frame, so document and mark differ
    // until the drag ends.
    EXPECT_EQ(Doc().GetCurrentDate(), Day(5));
    QTest::mouseRelease(&Header(), Qt::LeftButton, Qt::NoModifier, DayPoint(9));
    EXPECT_FALSE(Header().IsDragging());
}

TEST_F(TLViewInputTest, APressOverTheNamesSetsNothing)
{
    Grid().SetCurrentDate(Day(2));
    // Half the grid's left edge lies over the names, where no day is.
    QTest::mouseClick(&Header(), Qt::LeftButton, Qt::NoModifier, QPoint(Header().GridLeft() / 2, 20));
    EXPECT_EQ(Doc().GetCurrentDate(), Day(2));
    EXPECT_FALSE(Header().IsDragging());
}

TEST_F(TLViewInputTest, TabAndShiftTabStepTheCurrentDateWithoutScrolling)
{
    // Starts on the last day: the first Tab goes to the day after it, which is allowed, and the
    // second stays there.
    Grid().SetCurrentDate(Day(kDays - 1));
    const QPoint scroll = Grid().ScrollPosition();
    QTest::keyClick(&Header(), Qt::Key_Tab);
    EXPECT_EQ(Doc().GetCurrentDate(), Day(kDays));
    QTest::keyClick(&Header(), Qt::Key_Tab);
    EXPECT_EQ(Doc().GetCurrentDate(), Day(kDays)) << "no further than the day after the last";
    QTest::keyClick(&Header(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Doc().GetCurrentDate(), Day(kDays - 1));
    EXPECT_EQ(Grid().Marks().dateColumn, Grid().Geometry().DateColumnRect(kDays - 1, 1));
    EXPECT_EQ(Grid().ScrollPosition(), scroll);

    Grid().SetCurrentDate(Day(0));
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift; both step back, and day 0 is
    // the limit.
    QTest::keyClick(&Header(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Doc().GetCurrentDate(), Day(0));
}

TEST_F(TLViewInputTest, TheRightButtonPicksADateToGoTo)
{
    Grid().SetCurrentDate(Day(2));
    {
        // The driver must exist before the click, since it acts on the dialog which that click
        // opens.
        const test::WhenDialogShows driver([](QDialog& shown) {
            QCalendarWidget* calendar = shown.findChild<QCalendarWidget*>();
            ASSERT_NE(calendar, nullptr);
            EXPECT_EQ(calendar->selectedDate(), QDate(2014, 6, 4)) << "it opens on the current date";
            // Sends the calendar's signal directly, so the test needs no pixel position for a day.
            // From 2 June, the 12th is day 10.
            emit calendar->clicked(QDate(2014, 6, 12));
        });
        QTest::mouseClick(&Header(), Qt::RightButton, Qt::NoModifier, DayPoint(6));
    }
    EXPECT_EQ(Doc().GetCurrentDate(), Day(10));
    EXPECT_EQ(Grid().Marks().dateColumn, Grid().Geometry().DateColumnRect(10, 1));
    {
        const test::WhenDialogShows driver([](QDialog& shown) { shown.reject(); });
        QTest::mouseClick(&Header(), Qt::RightButton, Qt::NoModifier, DayPoint(6));
    }
    // Cancelling keeps day 10; the click over day 6 sets nothing by itself.
    EXPECT_EQ(Doc().GetCurrentDate(), Day(10));
}

}  // namespace
}  // namespace korvex
