/*
 * Tests a pop-up calendar in two ways: its placement as plain arithmetic on rectangles, and its
 * behaviour by running the dialog. Since exec blocks, a driver set up beforehand sends keys or
 * signals once the dialog shows, and the result code and date are checked after it returns. The
 * fixture fixes today's date for all tests.
 */
#include "shell/DateSelD.h"

#include "platform/Clock.h"
#include "support/ModalDriver.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <memory>

namespace korvex {
namespace {

using test::Control;
using test::WhenDialogShows;

// Today is 14 March 2024 throughout, which the fallback cases rely on. The clock is global, so it
// is taken out again after each test.
class DateSelDTest : public ::testing::Test {
protected:
    void SetUp() override { InstallClock(std::make_unique<FixedClock>(LocalDateTime {2024, 3, 14, 9, 0, 0})); }
    void TearDown() override { InstallClock(nullptr); }
};

TEST_F(DateSelDTest, PlacementStaysInsideTheWorkArea)
{
    struct Case {
        const char* what;
        QPoint pointer;
        QRect workArea;
        QPoint topLeft;
    };
    const QSize size(200, 150);
    // Rectangles are given as left, top, width, height. At the right edge 700 + 200 passes 800, so
    // the left side becomes 800 - 200 = 600. With the shifted area the limits are 800 + 800 - 200
    // = 1400 and 40 + 560 - 150 = 450. When the area is too small, its top left corner wins.
    const Case cases[] = {
        {"room on both sides", {100, 100}, {0, 0, 800, 600}, {100, 100}},
        {"exactly fits", {600, 450}, {0, 0, 800, 600}, {600, 450}},
        {"past the right edge", {700, 100}, {0, 0, 800, 600}, {600, 100}},
        {"past the bottom", {100, 500}, {0, 0, 800, 600}, {100, 450}},
        {"bottom right corner", {799, 599}, {0, 0, 800, 600}, {600, 450}},
        {"work area not at the origin", {1500, 1000}, {800, 40, 800, 560}, {1400, 450}},
        {"work area smaller than the pop-up", {50, 50}, {10, 20, 100, 100}, {10, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateSelD::PlaceAtPointer(c.pointer, size, c.workArea), c.topLeft) << c.what;
    }
}

TEST_F(DateSelDTest, OpensOnTodayByDefaultAndOnTodayForDatesItCannotShow)
{
    struct Case {
        const char* what;
        DateC given;
        DateC shown;
    };
    // The first of January 1900 is the earliest date kept; the day before it and an unset date
    // both fall back to the fixed today.
    const Case cases[] = {
        {"a date", DateC(2023, 12, 31), DateC(2023, 12, 31)},
        {"1 January 1900", DateC(1900, 1, 1), DateC(1900, 1, 1)},
        {"before 1900", DateC(1899, 12, 31), DateC(2024, 3, 14)},
        {"unset", DateC(), DateC(2024, 3, 14)},
    };
    for (const Case& c : cases) {
        DateSelD dialog(c.given);
        EXPECT_EQ(dialog.GetDate(), c.shown) << c.what;
        QCalendarWidget* calendar = Control<QCalendarWidget>(dialog, "calendar");
        ASSERT_NE(calendar, nullptr);
        int year = 0;
        int month = 0;
        int day = 0;
        c.shown.GetYmd(&year, &month, &day);
        // The calendar widget has its own selection, so it is compared separately from the
        // dialog's date.
        EXPECT_EQ(calendar->selectedDate(), QDate(year, month, day)) << c.what;
    }
    EXPECT_EQ(DateSelD().GetDate(), DateC(2024, 3, 14));
}

// The calendar's day table, which takes the keys.
QWidget* DayTable(QDialog& dialog)
{
    QCalendarWidget* calendar = dialog.findChild<QCalendarWidget*>();
    // The name is one Qt gives internally to the table inside its calendar. Callers must test for
    // null in case it is not found.
    return calendar != nullptr ? calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")) : nullptr;
}

TEST_F(DateSelDTest, MovingTheSelectionDoesNotEndItPickingADayDoes)
{
    DateSelD dialog(DateC(2024, 2, 28));
    bool openAfterMoving = false;
    const WhenDialogShows driver([&](QDialog& shown) {
        QWidget* table = DayTable(shown);
        ASSERT_NE(table, nullptr);
        // Two steps from 28 February 2024 pass the 29th and reach 1 March; moving alone must leave
        // the dialog open until Return.
        QTest::keyClick(table, Qt::Key_Right);
        QTest::keyClick(table, Qt::Key_Right);
        openAfterMoving = shown.isVisible();
        QTest::keyClick(table, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(openAfterMoving);
    EXPECT_EQ(dialog.GetDate(), DateC(2024, 3, 1));  // over the leap day
}

TEST_F(DateSelDTest, ClickingADayPicksIt)
{
    DateSelD dialog(DateC(2024, 2, 28));
    const WhenDialogShows driver([](QDialog& shown) {
        QCalendarWidget* calendar = shown.findChild<QCalendarWidget*>();
        ASSERT_NE(calendar, nullptr);
        // Sends the calendar's signal directly, so the test does not depend on where the day is
        // drawn.
        emit calendar->clicked(QDate(2024, 2, 5));
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetDate(), DateC(2024, 2, 5));
}

TEST_F(DateSelDTest, EscapeCancelsAndKeepsTheDate)
{
    DateSelD dialog(DateC(2024, 2, 28));
    const WhenDialogShows driver([](QDialog& shown) {
        QWidget* table = DayTable(shown);
        ASSERT_NE(table, nullptr);
        // The selection moves to the 29th first, so the test shows that Escape discards a change.
        QTest::keyClick(table, Qt::Key_Right);
        QTest::keyClick(table, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetDate(), DateC(2024, 2, 28));
}

TEST_F(DateSelDTest, OpenedAtTheBottomRightCornerStaysInsideTheWorkArea)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect workArea = screen->availableGeometry();
    // This corner is the last pixel inside the area, so an unadjusted pop-up would stick out both
    // ways.
    QCursor::setPos(screen, workArea.bottomRight());
    // Some platforms ignore the request, and then the test would prove nothing.
    if (QCursor::pos(screen) != workArea.bottomRight())
        GTEST_SKIP() << "this platform does not move the pointer";
    DateSelD dialog(DateC(2024, 2, 28));
    QRect placed;
    const WhenDialogShows driver([&](QDialog& shown) {
        placed = shown.geometry();
        // Ends exec, which would otherwise wait for input.
        shown.reject();
    });
    dialog.exec();
    // Still empty if the driver never ran.
    EXPECT_FALSE(placed.isEmpty());
    EXPECT_TRUE(workArea.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width()
                                           << "x" << placed.height();
}

}  // namespace
}  // namespace korvex
