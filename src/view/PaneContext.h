#pragma once

#include "view/RosterGeometry.h"

namespace korvex {

class CKXDoc;
class ColourSetC;
class FontSetC;

// What every pane painter is given besides its painter: the document, the
// measures, the font and colour sets to draw with (the display sets on the
// screen, the print sets on a page), the area to paint in the pane's surface
// coordinates, and whether a printer page is being drawn. Painters keep no
// state between calls.
struct PaneContext {
    const CKXDoc& document;
    const RosterGeometry& geometry;
    FontSetC& fonts;
    ColourSetC& colours;
    GridRect clip;
    bool printing = false;
};

}  // namespace korvex
