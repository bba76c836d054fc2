#pragma once

#include <string>

namespace korvex {

class CKXDoc;
class DateC;
class RstrPersonC;

// The status-bar text of the grid cell under the mouse: "Data Restricted"
// before the first visible date; on a person's counted day its activities
// with their times ("Void" for none), the kinds of notes covering it, the
// person's grade and skills and who relieved or was relieved that day; then,
// on any row, the names of the date's holidays and outages. `person` is
// null off a person row (header rows, group headings).
std::string CellStatusText(const CKXDoc& doc, const RstrPersonC* person, const DateC& date);

}  // namespace korvex
