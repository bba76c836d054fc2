/*
 * Checks the arithmetic that places days, lines and panes, and its inverse used for hit tests. All
 * of it derives from the cell size, the characters per day and the width of the names column in
 * characters. With cells of 10 by 16 and two characters a day, day d starts at x = 20 + 20d, and
 * its box lies half a cell further left. Boxes and ranges exclude their right or end value, so
 * neighbours meet without overlap.
 */
#include "view/RosterGeometry.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

TEST(RosterGeometryTest, EveryPointOfADayBoxHitsThatDay)
{
    for (const int charsPerDay : {1, 2, 3}) {
        // Widths 7 and 1 have no whole half, so they show whether the box edges and the hit test
        // round the same way.
        for (const CellSize cell : {CellSize{10, 16}, CellSize{7, 13}, CellSize{1, 1}}) {
            const RosterGeometry geometry(cell, charsPerDay, 20);
            for (int day = 0; day < 40; ++day) {
                for (int x = geometry.DayBoxLeft(day); x < geometry.DayBoxRight(day); ++x)
                    ASSERT_EQ(geometry.DayAtX(x), day)
                        << "chars per day " << charsPerDay << ", cell width " << cell.width << ", x " << x;
            }
            // One pixel left of day 0 must give -1; a plain integer division would truncate
            // towards zero and report day 0.
            EXPECT_EQ(geometry.DayAtX(geometry.DayBoxLeft(0) - 1), -1);
        }
    }
}

TEST(RosterGeometryTest, DayPositionsAndBoxes)
{
    struct Case {
        int charsPerDay;
        int day;
        int x;
        int boxLeft;
        int boxRight;
    };
    // Day 3 at two characters: 20 + 3 * 20 = 80, the box starts at 75 and is 20 wide, so it ends
    // at 95.
    const Case cases[] = {
        {2, 0, 20, 15, 35},
        {2, 3, 80, 75, 95},
        {1, 0, 20, 15, 25},
        {1, 5, 70, 65, 75},
        {3, 1, 50, 45, 75},
    };
    for (const Case& c : cases) {
        const RosterGeometry geometry({10, 16}, c.charsPerDay, 20);
        EXPECT_EQ(geometry.DayToX(c.day), c.x) << c.charsPerDay << " " << c.day;
        EXPECT_EQ(geometry.DayBoxLeft(c.day), c.boxLeft) << c.charsPerDay << " " << c.day;
        EXPECT_EQ(geometry.DayBoxRight(c.day), c.boxRight) << c.charsPerDay << " " << c.day;
    }
}

TEST(RosterGeometryTest, CharsPerDayBelowOneReadsAsTwo)
{
    // A day of zero or fewer characters would have no width to draw in or to hit.
    for (const int value : {0, -3})
        EXPECT_EQ(RosterGeometry({10, 16}, value, 20).CharsPerDay(), 2);
}

TEST(RosterGeometryTest, RowsAndLinesAboveTheSurfaceAreNegative)
{
    const RosterGeometry geometry({10, 16}, 2, 20);
    EXPECT_EQ(geometry.LineAtY(0), -1);     // row 0 stays empty
    EXPECT_EQ(geometry.LineAtY(16), 0);
    EXPECT_EQ(geometry.LineAtY(31), 0);
    EXPECT_EQ(geometry.LineAtY(32), 1);
    // Needs rounding downwards, as -1 / 16 would truncate to row 0.
    EXPECT_EQ(geometry.RowAtY(-1), -1);
    EXPECT_EQ(RosterGeometry::LineToRow(4), 5);
}

TEST(RosterGeometryTest, APageRunIsCutToTheRostersDays)
{
    struct Case {
        const char* what;
        DayIndexRange run;
        DayIndexRange expected;
    };
    // The start is raised to 0 and the end lowered to 30, each on its own. A run beyond the roster
    // therefore keeps its start of 35 with an end of 30, which counts as empty.
    const Case cases[] = {
        {"inside", {3, 10}, {3, 10}},
        {"from before day 0", {-4, 5}, {0, 5}},
        {"past the last day", {25, 40}, {25, 30}},
        {"beyond the roster", {35, 40}, {35, 30}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.run.Within(30), c.expected) << c.what;
    }
    EXPECT_TRUE((DayIndexRange {35, 40}).Within(30).IsEmpty());
}

TEST(RosterGeometryTest, PaintedDaysCoverTheClipWithTwoDaysEachSide)
{
    const RosterGeometry geometry({10, 16}, 2, 20);
    struct Case {
        int left;
        int right;
        int dayCount;
        DayIndexRange expected;
    };
    // For the clip 200 to 400, x 200 lies in day 9 and x 400 in day 19. Two days less gives 7, two
    // more gives the exclusive end 21. A short roster then cuts the end to 10, and a start below 0
    // is raised to 0.
    const Case cases[] = {
        {0, 100, 365, {0, 6}},
        {200, 400, 365, {7, 21}},
        {200, 400, 10, {7, 10}},
        {-50, 20, 365, {0, 2}},
    };
    for (const Case& c : cases) {
        const DayIndexRange range = geometry.DaysToPaint(c.left, c.right, c.dayCount);
        EXPECT_EQ(range, c.expected) << c.left << ".." << c.right;
        // Every day whose box meets the clip is painted.
        for (int day = 0; day < c.dayCount; ++day) {
            if (geometry.DayBoxRight(day) > c.left && geometry.DayBoxLeft(day) < c.right) {
                EXPECT_TRUE(day >= range.first && day < range.end) << "day " << day;
            }
        }
    }
}

TEST(RosterGeometryTest, MarkRectangles)
{
    const RosterGeometry geometry({10, 16}, 2, 20);
    // Covers the boxes of days 1 to 3, x 35 to 95, and rows 2 and 3, y 32 to 64.
    EXPECT_EQ(geometry.SelectionRect(1, 3, 2, 2), (GridRect{35, 32, 95, 64}));
    EXPECT_EQ(geometry.CellRect(0, 1), (GridRect{15, 16, 35, 32}));
    EXPECT_EQ(geometry.RowHighlightRect(3).left, 15);
    EXPECT_EQ(geometry.RowHighlightRect(3).top, 48);
    EXPECT_EQ(geometry.RowHighlightRect(3).bottom, 64);
    // One day wide from day 2's box, and tall enough vertically not to depend on the number of
    // rows; zero days give an empty rectangle.
    EXPECT_EQ(geometry.DateColumnRect(2, 1), (GridRect{55, -1, 75, 1000000}));
    EXPECT_TRUE(geometry.DateColumnRect(2, 0).IsEmpty());
}

TEST(RosterGeometryTest, ScrollSizes)
{
    const RosterGeometry geometry({10, 16}, 2, 20);
    EXPECT_EQ(geometry.GridWidth(365), (365 * 2 + 4) * 10);
    // Two rows are added to the 30 lines, and each totals item below adds one more.
    EXPECT_EQ(geometry.GridHeight(30, 0), 32 * 16);
    EXPECT_EQ(geometry.GridHeight(30, 3), 35 * 16);
    EXPECT_EQ(geometry.NamesWidth(), 200);
    EXPECT_EQ(geometry.NamesHeight(30, 3), 35 * 16);
    // Each total takes three cells, with one cell over: 3 * 3 + 1 = 10 cells, then 4 * 3 + 1 = 13.
    EXPECT_EQ(geometry.LineTotalsWidth(3), 100);
    EXPECT_EQ(geometry.LineTotalsWidth(4), 130);
    EXPECT_EQ(geometry.HeaderHeight(), 96);
    EXPECT_EQ(geometry.PersonalTotalsWidth(), 560);
    EXPECT_EQ(geometry.PersonalTotalsHeight(20, 10, false), 29 * 16);
    EXPECT_EQ(geometry.PersonalTotalsHeight(2, 30, true), 36 * 16);
}

}  // namespace
}  // namespace korvex
