#pragma once

#include "view/PaneContext.h"

class QPaintDevice;
class QPainter;

namespace korvex {

class CKXDoc;
class FontSetC;

// The width of the heading's period text in the header font of the set, on
// the device (the screen when null): the pane is made at least this wide.
int LineTotalsHeadingWidth(const CKXDoc& document, FontSetC& fonts, QPaintDevice* device = nullptr);

// The line-totals pane: for every person row (the rows of the grid), the
// person's count over the totals period of each shown line-totals item, one
// item every three cells. Used by the pane and by the printed totals page.
void DrawLineTotals(QPainter& painter, const PaneContext& context);

// The line-totals heading, drawn by the date header above the pane and at
// the top of the printed totals page, in the coordinates of that area (its
// left edge at x = 0): "Totals for: <first> to <last>", the rules, and the
// shown items' names moved left by the pane's horizontal scroll position.
void DrawLineTotalsHeader(QPainter& painter, const PaneContext& context, int lineTotalsOffset);

}  // namespace korvex
