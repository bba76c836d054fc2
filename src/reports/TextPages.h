#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The lines of a text, cut at "\r\n" or "\n" (a lone "\r" stays in its line).
// A line end at the very end of the text ends the last line and starts no
// new one; an empty text has no lines.
std::vector<std::string> SplitTextLines(std::string_view text);

// The text cut into pages of at most `linesPerPage` lines each (at least one
// line per page whatever the count says), in order. Every line stays whole
// and on one page, so no page starts with the rest of the line end that
// closed the page before. An empty text gives no page.
std::vector<std::vector<std::string>> SplitTextIntoPages(std::string_view text, int linesPerPage);

// The footer printed under plain text:
// "\r\nRoster: <title>, printed: <today> <time>\r\n", with today's date in
// the user's date style and the time as "%2d:%02d".
std::string PrintFooter(std::string_view rosterTitle);

}  // namespace korvex
