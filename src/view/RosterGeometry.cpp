/*
 * Converts between days, rows and pixels for the roster panes from one cell size, the characters
 * per day and the name column width. Points become days and rows through FloorDiv, and rectangles
 * are built from the same box edges, so hit tests and painting agree. No method changes these
 * measures, so a new font or setting needs a new object.
 */
#include "view/RosterGeometry.h"

#include "model/CPresentationSettings.h"
#include "model/FontSetC.h"

namespace korvex {

int FloorDiv(int value, int divisor)
{
    const int quotient = value / divisor;
    // C++ division truncates towards zero, so a remainder with unlike signs needs one less: -1 /
    // 16 gives 0 and becomes -1, while -16 / 16 stays -1.
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// The lower limits keep cell height and day width at 1 or more, so DayAtX, DaysToPaint and RowAtY
// never divide by zero.
RosterGeometry::RosterGeometry(CellSize cell, int charsPerDay, int nameColWidth)
    : cell_{std::max(cell.width, 1), std::max(cell.height, 1)},
      charsPerDay_(charsPerDay < 1 ? kDefaultCharsPerDay : charsPerDay),
      nameColWidth_(std::max(nameColWidth, 0))
{
}

RosterGeometry RosterGeometry::From(const FontSetC& fonts, const CPresentationSettings& settings)
{
    return RosterGeometry(fonts.GetCellSize(), settings.charsPerDay, settings.nameColWidth);
}

int RosterGeometry::DayAtX(int x) const
{
    // Measured from the left edge of day 0's box, each day is one day width.
    return FloorDiv(x - DayBoxLeft(0), DayWidth());
}

DayIndexRange RosterGeometry::DaysToPaint(int left, int right, int dayCount) const
{
    const int margin = kLeftMarginCells * cell_.width;
    DayIndexRange range;
    // With 8-pixel cells and two characters per day, a clip of 160 to 320 gives 9 - 2 and 19 + 2,
    // so days 7 to 20 of a longer roster.
    range.first = std::max(FloorDiv(left - margin, DayWidth()) - 2, 0);
    range.end = std::min(FloorDiv(right - margin, DayWidth()) + 2, dayCount);
    return range;
}

int RosterGeometry::RowAtY(int y) const
{
    return FloorDiv(y, cell_.height);
}

GridRect RosterGeometry::CellRect(int day, int row) const
{
    return SelectionRect(day, 1, row, 1);
}

GridRect RosterGeometry::SelectionRect(int first, int days, int row, int people) const
{
    return {DayBoxLeft(first), RowTop(row), DayBoxLeft(first + days), RowTop(row + people)};
}

GridRect RosterGeometry::RowHighlightRect(int row) const
{
    // As wide as any roster can be: the frame's right side never shows.
    constexpr int kAnyRosterDays = 99999;
    return {DayBoxLeft(0), RowTop(row), DayBoxLeft(kAnyRosterDays), RowTop(row + 1)};
}

GridRect RosterGeometry::DateColumnRect(int first, int days) const
{
    // From above the top to far below the bottom, so no row ends it.
    constexpr int kFarBelow = 1000000;
    return {DayBoxLeft(first), -1, DayBoxLeft(first + days), kFarBelow};
}

int RosterGeometry::GridWidth(int dayCount) const
{
    return (dayCount * charsPerDay_ + 2 * kLeftMarginCells) * cell_.width;
}

int RosterGeometry::GridHeight(int displayLines, int columnTotalRows) const
{
    return (displayLines + 2 + columnTotalRows) * cell_.height;
}

int RosterGeometry::PersonalTotalsHeight(int personalTotalItems, int displayLines, bool columnTotals) const
{
    // With 4 items, 20 lines and column totals this is max(13, 26), so 26 rows.
    const int rows = std::max(personalTotalItems + 9, displayLines + 1 + (columnTotals ? 5 : 0));
    return rows * cell_.height;
}

int RosterGeometry::NamesHeight(int displayLines, int columnTotalRows) const
{
    return (displayLines + columnTotalRows + 2) * cell_.height;
}

int RosterGeometry::LineTotalsWidth(int shownItems) const
{
    return (kLineTotalsItemCells * shownItems + 1) * cell_.width;
}

}  // namespace korvex
