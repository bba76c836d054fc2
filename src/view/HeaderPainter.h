#pragma once

#include "model/DateC.h"
#include "view/PaneContext.h"

class QPainter;

namespace korvex {

// Where the date header's parts lie, in the header's own coordinates (it has
// no scroll bars, so they are its window's).
struct HeaderLayout {
    // Screen: the grid's horizontal extent under the header; the date area
    // starts at its left edge, and the days move with the grid's horizontal
    // scroll position.
    int dateAreaLeft = 0;
    int dateAreaRight = 0;
    int gridOffset = 0;
    // Screen, while the line-totals pane is shown: its extent under the
    // header and its horizontal scroll position.
    bool lineTotalsShown = false;
    int lineTotalsLeft = 0;
    int lineTotalsRight = 0;
    int lineTotalsOffset = 0;
    // Printing: the page's days; the header is drawn at the painter's origin
    // with the days where the grid puts them.
    DayIndexRange pageDays;
};

// The header's x of day d: the grid's x(d), on the screen measured from the
// date area's left edge and less the grid offset.
int HeaderDayToX(const RosterGeometry& geometry, const HeaderLayout& layout, int day, bool printing);

// The date under x (header coordinates, screen): the day whose box holds the
// point, where the grid shows it; not clamped to the roster's days.
DateC HeaderDateAt(const CKXDoc& document, const RosterGeometry& geometry, const HeaderLayout& layout, int x);

// The date header of the days under the clip (screen) or of the page's days
// (printing): month labels, day numbers, long-cycle marks and labels, the
// rules and weekday letters, and on the screen the line-totals heading.
void PaintHeader(QPainter& painter, const PaneContext& context, const HeaderLayout& layout);

}  // namespace korvex
