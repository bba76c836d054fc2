#pragma once

#include "model/DateC.h"

#include <vector>

namespace korvex {

class RstrPersonC;

// One cell the grid marks during a relief run: a day the run has handled
// (filled green) or a relief candidate (filled red). The grid keeps the list
// as state, rebuilt from the document's lists, and the painter fills the
// cells on the screen.
struct GridMarker {
    enum class Kind { Candidate = 0, Handled = 1 };

    const RstrPersonC* person = nullptr;
    DateC date;
    int dayCount = 1;
    Kind kind = Kind::Candidate;

    friend bool operator==(const GridMarker&, const GridMarker&) = default;
};

using GridMarkers = std::vector<GridMarker>;

}  // namespace korvex
