#pragma once

#include "view/RosterGeometry.h"

namespace korvex {

// What the grid shows of the selection, in grid surface coordinates: the
// selected days (inverted), the frame round the selected person's row and
// the frame round the current date's column, and the frame a drag of days
// moves over the target person's row. Empty rectangles show nothing.
// The grid keeps them as state and paints them after every repaint.
struct GridMarks {
    GridRect selection;
    GridRect rowHighlight;
    GridRect dateColumn;
    GridRect dragFrame;

    friend bool operator==(const GridMarks&, const GridMarks&) = default;
};

}  // namespace korvex
