#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// One CSV field: the text in double quotes, each quote inside doubled.
std::string QuoteCsvField(std::string_view text);
// The fields quoted and joined by commas.
std::string CsvLine(const std::vector<std::string>& fields);
// A free-text field of a CSV file meant for spreadsheets: text beginning
// with "=", "+", "-", "@", a tab or a carriage return gets a leading
// apostrophe, so a spreadsheet shows it as text and never runs it as a
// formula. Other text stays as it is.
std::string SpreadsheetText(std::string_view text);
// Text for a vCalendar property value, on one line, so that readers give
// back the text itself: backslash, ";" and "," get a backslash, every line
// break (CR, LF or the pair) becomes "\n", and every other control character
// a blank. The text can never end the property and start another one.
std::string VcalText(std::string_view text);
// One vCalendar text property: "NAME:value" with the value as VcalText
// gives it, the name followed by ";CHARSET=UTF-8" when the text holds
// anything outside ASCII.
std::string VcalTextProperty(std::string_view name, std::string_view text);

}  // namespace korvex
