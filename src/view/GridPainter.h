#pragma once

#include "view/GridMarker.h"
#include "view/GridMarks.h"
#include "view/PaneContext.h"

class QPainter;

namespace korvex {

// What a paint of the roster grid needs besides the pane context. The
// painter's coordinates and the context's clip are the grid's surface
// coordinates (the widget translates by minus its scroll position first).
struct GridPaintOptions {
    // Printing only: the days of the page and whether column totals print.
    DayIndexRange pageDays;
    bool printColumnTotals = false;
    // Screen only: the selection and highlight frames to draw; null for none.
    const GridMarks* marks = nullptr;
    // Screen only: the relief markers, whose cells are filled green (handled)
    // or red (candidates) under their codes; null for none.
    const GridMarkers* markers = nullptr;
};

// Paints the grid of the document's shown list inside the clip: the day
// backgrounds of every person row, the day codes, the note marks, the column
// totals under the people (active list only) and, on the screen, the relief
// markers and the marks.
// The painter's state is the same afterwards.
void PaintGrid(QPainter& painter, const PaneContext& context, const GridPaintOptions& options = {});

// The pen of a column total against its target (already scaled): red below
// the target, blue above it, black when equal or when either is 0.
void SetTotalTextColour(QPainter& painter, int total, int target);

}  // namespace korvex
