#pragma once

#include <functional>

namespace korvex {

class CKXDoc;
class RstrGroupC;
class RstrPersonC;

// One row of the names, grid and line-totals panes: a group's heading row
// (no person) or one member's row.
struct RosterRow {
    int row = 0;
    const RstrGroupC* group = nullptr;
    const RstrPersonC* person = nullptr;  // null on the heading row
};

// Visits the rows of the shown list in order: the active groups in the
// active view (only the filtered one when a group filter is set), else the
// retired groups; a group without members is left out while group names are
// not shown. Each group gives its heading row, then one row per member. Rows
// come from the document's line numbering (display line + 1), so every pane
// puts a person on the row the grid's hit test finds it on.
void ForEachRosterRow(const CKXDoc& document, const std::function<void(const RosterRow&)>& visit);

// The row of the person, and of the group's heading, on the shown list; -1
// when it is on none (the other list, a group the filter hides, or a line
// number the document does not find it on).
int ShownPersonRow(const CKXDoc& document, const RstrPersonC& person);
int ShownGroupRow(const CKXDoc& document, const RstrGroupC& group);

}  // namespace korvex
