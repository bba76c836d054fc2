#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The double-quoted fields of a line of the activity totals file, each as it
// stands between its quotes (still escaped: a backslash and the character
// after it belong to the field). Separators and blanks between the fields are
// skipped. None when text other than a separator or a blank stands outside
// the quotes, or a field has no closing quote.
std::optional<std::vector<std::string>> SplitQuotedFields(std::string_view line);

}  // namespace korvex
