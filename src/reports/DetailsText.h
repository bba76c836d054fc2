#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The text escaping and field reading shared by the personnel details file
// and the activity totals file: fields are double-quoted and separated by
// commas, and a field's own tabs, line breaks, backslashes and double quotes
// are written as a backslash and a letter or the character.

// Tab "\t", line feed "\n", carriage return "\r", backslash "\\", double
// quote "\""; every other character as it is.
std::string EscapeText(std::string_view text);
// Undoes EscapeText: a backslash followed by n, r, t, a backslash or a double
// quote gives that character; a backslash followed by anything else stays a
// backslash (the next character is then read normally).
std::string UnescapeText(std::string_view text);

// Appends every double-quoted piece of the line to the list: repeatedly the
// text from the next double quote to the following one (or the line's end).
void SplitDetailsLine(std::string_view line, std::vector<std::string>& pieces);

// Takes the fields of one line in order, each as it stands between its
// double quotes (still escaped).
class DetailsTokenizer {
public:
    // With `escaped` a backslash and the character after it belong to the
    // field, so an escaped double quote does not end it; without it (the
    // labels line) the field ends at the next double quote.
    explicit DetailsTokenizer(std::string_view line, bool escaped = true);

    // The next field's text without its quotes; none at the line's end. A
    // field that does not start with a double quote (after white space) or
    // has no closing one shows "Bad data found in details file: %s" with the
    // line and ends the line's fields. After the closing quote everything up
    // to and including the next comma is skipped.
    std::optional<std::string> NextDetailsField();

private:
    std::string_view line_;
    std::size_t position_ = 0;
    bool escaped_;
};

}  // namespace korvex
