#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// One CSV field: the text in double quotes, each quote inside doubled.
std::string QuoteCsvField(std::string_view text);
// The fields quoted and joined by commas.
std::string CsvLine(const std::vector<std::string>& fields);
// Text for a vCalendar property value, on one line: every line break (CR,
// LF or the pair) and every other control character becomes a blank, so the
// text can never end the property and start another one or an event.
std::string VcalText(std::string_view text);

}  // namespace korvex
