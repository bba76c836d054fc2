/*
 * Cuts plain report text into lines, groups those into pages, and builds the footer that carries
 * the current date and time. Paging counts whole lines only, so a very long line still counts as
 * one.
 */
#include "reports/TextPages.h"

#include "model/DateC.h"
#include "model/TimeC.h"

#include <fmt/printf.h>

#include <algorithm>

namespace korvex {

std::vector<std::string> SplitTextLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            lines.emplace_back(text);
            break;
        }
        std::string_view line = text.substr(0, end);
        // The line end may be either kind within one text: "a\r\nb\n\nc" gives "a", "b", an empty
        // line and "c".
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::vector<std::string>> SplitTextIntoPages(std::string_view text, int linesPerPage)
{
    // The minimum is applied before the cast: a step of 0 would never end the loop below, and a
    // negative count would become a huge unsigned one.
    const std::size_t perPage = static_cast<std::size_t>(std::max(1, linesPerPage));
    std::vector<std::string> lines = SplitTextLines(text);
    std::vector<std::vector<std::string>> pages;
    for (std::size_t first = 0; first < lines.size(); first += perPage) {
        // Five lines at two per page give the ranges 0-2, 2-4 and 4-5, end excluded, so the last
        // page may be short.
        const std::size_t last = std::min(lines.size(), first + perPage);
        pages.emplace_back(std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(first)),
                           std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(last)));
    }
    return pages;
}

std::string PrintFooter(std::string_view rosterTitle)
{
    DateC today;
    today.SetToday();
    TimeC now;
    now.SetNow();
    return fmt::sprintf("\r\nRoster: %s, printed: %s %s\r\n", rosterTitle, today.GetText(), now.Format());
}

}  // namespace korvex
