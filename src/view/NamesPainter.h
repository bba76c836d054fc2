#pragma once

#include "view/PaneContext.h"

class QPaintDevice;
class QPainter;

namespace korvex {

// What the names pane has selected: nothing, a person's row or a group's
// heading row.
enum class NamesRowKind { None = 0, Person = 1, Group = 2 };

// The names pane: the shown groups' headings (2 cells from the left, only
// while group names are shown) and their members' names (3 cells, in the
// colour of their grade), on the grid's rows; below them, in the active view
// with column totals shown, the names of the column-totals items; on the
// screen, the highlight of the selected name inverted.
void PaintNames(QPainter& painter, const PaneContext& context, const GridRect& highlight);

// The rectangle round the selected person's name (kind Person) or the
// selected group's heading (kind Group), as wide as the name in the header
// font on the device (the screen when none), one row high. Empty when
// nothing of that kind is selected or the selection is not on a row of the
// shown list.
GridRect NameHighlightRect(const CKXDoc& document, const RosterGeometry& geometry, FontSetC& fonts,
                           NamesRowKind kind, QPaintDevice* device = nullptr);

}  // namespace korvex
