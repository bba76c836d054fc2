#pragma once

#include <string>

namespace korvex {

class CKXDoc;
class DateC;

// The texts of the main frame's totals pane, both dates in the user's date
// style.

// "Totals:<first> to <last>".
std::string TotalsPaneText(const DateC& first, const DateC& last);
// The roster's totals period: empty for a roster without lines, "Totals:
// <current cycle>" while the period is the cycle that contains today, else
// the stored period as above (its first day alone when its length is 0).
std::string TotalsPaneText(const CKXDoc& document);

}  // namespace korvex
