#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

// A change in hours (ten-thousandths of an hour) as the formal change
// dialogs show it: hours with two decimals, right-aligned in seven
// characters ("   1.00").
std::string FormatHoursChange(std::int32_t hoursChange);

// The hours text read as a decimal number times 10000, truncated toward
// zero ("1.5" gives 15000, "-2.25" gives -22500); leading blanks are
// skipped, what follows the number is ignored, and a text that does not
// begin with a number gives 0. Values beyond what the note can hold stop at
// its limits.
std::int32_t ParseHoursChange(std::string_view text);

}  // namespace korvex
