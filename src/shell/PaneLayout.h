#pragma once

#include <algorithm>

namespace korvex {

// The content sizes the roster window's panes ask for.
struct PaneSizes {
    int headerHeight = 0;  // the date header's height
    int gridHeight = 0;    // the grid's height
    int namesWidth = 0;    // the names pane's width
    int totalsWidth = 0;   // the line-totals pane's width; 0 without the column
};

// What the main frame gives each pane: names and totals columns at their own
// widths, the grid between them (never more than a quarter of the client
// width goes to the line totals; 0 when the rest is below 40), and the grid
// row at least 100 high.
struct PaneLayout {
    int namesWidth = 0;
    int gridWidth = 0;
    int totalsWidth = 0;
    int headerHeight = 0;
    int rowHeight = 0;
};

inline PaneLayout ComputePaneLayout(int clientWidth, const PaneSizes& sizes)
{
    PaneLayout layout;
    layout.namesWidth = sizes.namesWidth;
    layout.totalsWidth = sizes.totalsWidth;
    const int grid = clientWidth - sizes.namesWidth - std::min(clientWidth / 4, sizes.totalsWidth) - 40;
    layout.gridWidth = grid < 40 ? 0 : grid;
    layout.headerHeight = sizes.headerHeight;
    layout.rowHeight = std::max(sizes.gridHeight, 100);
    return layout;
}

}  // namespace korvex
