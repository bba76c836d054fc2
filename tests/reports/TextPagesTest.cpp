/*
 * Checks how a text is cut into pages of a given number of lines and how a print footer falls
 * across them. A table of cases compares whole page lists, so a lost, extra or misplaced line
 * fails. A second test runs a generated footer through the same splitter under a fixed clock.
 */
#include "reports/TextPages.h"

#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using Pages = std::vector<std::vector<std::string>>;

struct PageCase {
    const char* name;
    std::string text;
    int linesPerPage;
    Pages pages;
};

TEST(TextPagesTest, PagesHoldExactlyTheLinesThatFit)
{
    const std::vector<PageCase> cases = {
        {"empty text prints no page", "", 3, {}},
        {"no line end: one page", "one block of text", 3, {{"one block of text"}}},
        {"exactly one page of CRLF lines", "a\r\nb\r\nc\r\n", 3, {{"a", "b", "c"}}},
        {"exactly one page of LF lines", "a\nb\nc\n", 3, {{"a", "b", "c"}}},
        {"one line more starts a page with it", "a\r\nb\r\nc\r\nd\r\n", 3, {{"a", "b", "c"}, {"d"}}},
        {"no stray blank line at a page top", "a\r\nb\r\nc\r\nd", 2, {{"a", "b"}, {"c", "d"}}},
        {"blank lines of the text are kept", "a\n\nb\n", 2, {{"a", ""}, {"b"}}},
        {"mixed line ends", "a\r\nb\nc", 2, {{"a", "b"}, {"c"}}},
        {"a lone CR stays in its line", "a\rb\n", 5, {{"a\rb"}}},
        {"a page takes at least one line", "a\nb\n", 0, {{"a"}, {"b"}}},
    };
    for (const PageCase& c : cases)
        EXPECT_EQ(SplitTextIntoPages(c.text, c.linesPerPage), c.pages) << c.name;
}

TEST(TextPagesTest, FooterOnASecondPageWhenItDoesNotFit)
{
    test::CleanEnvironment environment;  // 5 June 2014, 9:30
    const std::string footer = PrintFooter("Roster A");
    EXPECT_EQ(footer, "\r\nRoster: Roster A, printed: 05/06/2014  9:30\r\n");
    // The footer begins with its own line end, so a blank line precedes its text. Three body lines
    // fill page one, and the blank line and the footer line make up page two.
    const Pages pages = SplitTextIntoPages("1\r\n2\r\n3\r\n" + footer, 3);
    EXPECT_EQ(pages, (Pages {{"1", "2", "3"}, {"", "Roster: Roster A, printed: 05/06/2014  9:30"}}));
}

}  // namespace
}  // namespace korvex
