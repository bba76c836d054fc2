#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace korvex {

// The small text readers that settings values, typed text and import lines
// share. Blanks are the space and the tab.

// Blanks (space, tab) and white space (blanks, line ends, vertical tab and
// form feed), as the C locale's isspace has it.
bool IsBlank(char c);
bool IsWhiteSpace(char c);

// The text without the blanks at either end.
std::string_view TrimBlanks(std::string_view text);
// The text without the white space at either end.
std::string_view TrimWhiteSpace(std::string_view text);

// The decimal integer at the front of the text: leading blanks, an optional
// sign and the leading digits. No digits give 0; a number beyond the 32-bit
// range gives the nearest 32-bit value.
std::int32_t ParseLeadingInt(std::string_view text);

// The pieces between the separators, empty pieces included: "a::b" gives
// "a", "" and "b"; an empty text gives one empty piece.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

// The non-empty pieces between any of the separator characters, so that a
// run of separators counts as one: "/5//6/" split at "/" gives "5" and "6".
std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators);

}  // namespace korvex
