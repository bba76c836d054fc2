#pragma once

#include "view/GridMarks.h"
#include "view/RosterGeometry.h"

class QPainter;

namespace korvex {

class CKXDoc;
class ColourSetC;
class FontSetC;

// What one paint of the roster grid needs. The painter's coordinates are the
// grid's surface coordinates (the widget translates by minus its scroll
// position first); `clip` is the part of the surface to paint, in the same
// coordinates. On the screen the display font and colour sets are given, on
// a printed page the print sets, the page's day range and whether the
// column totals are printed.
struct GridPaintRequest {
    GridPaintRequest(const CKXDoc& document, const RosterGeometry& geometry, FontSetC& fonts, ColourSetC& colours,
                     GridRect clip)
        : document(document), geometry(geometry), fonts(fonts), colours(colours), clip(clip)
    {
    }

    const CKXDoc& document;
    const RosterGeometry& geometry;
    FontSetC& fonts;
    ColourSetC& colours;
    GridRect clip;
    bool printing = false;
    // Printing only: the days of the page and whether column totals print.
    DayIndexRange pageDays;
    bool printColumnTotals = false;
    // Screen only: the selection and highlight frames to draw; null for none.
    const GridMarks* marks = nullptr;
};

// Paints the grid of the document's shown list inside the clip: the day
// backgrounds of every person row, the day codes, the note marks, the column
// totals under the people (active list only) and, on the screen, the marks.
// The painter's state is the same afterwards.
void PaintGrid(QPainter& painter, const GridPaintRequest& request);

// The pen of a column total against its target (already scaled): red below
// the target, blue above it, black when equal or when either is 0.
void SetTotalTextColour(QPainter& painter, int total, int target);

}  // namespace korvex
