/*
 * Checks the small helpers for trimming, number parsing and splitting, each with a table of inputs
 * and expected results. The two splitting functions differ in how they treat empty pieces: SplitAt
 * keeps them, SplitWords drops them.
 */
#include "platform/TextUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Pieces = std::vector<std::string_view>;

TEST(TextUtilTest, TrimBlanksRemovesSpacesAndTabsAtBothEndsOnly)
{
    struct Case {
        const char* text;
        const char* trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {" \t ", ""},
        {"a", "a"},
        {"\t a b \t", "a b"},
        {"\na\r", "\na\r"},  // line ends are not blanks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(TrimBlanks(c.text), c.trimmed);
    }
}

TEST(TextUtilTest, ParseLeadingIntReadsSignAndLeadingDigits)
{
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // The sign must be single and directly before the digits, so "+-3" and "- 3" give 0. Values
    // outside 32 bits stop at the nearest limit. The lowest value is written as -2147483647 - 1
    // because 2147483648, before the minus is applied, does not fit in a 32-bit int.
    const Case cases[] = {
        {"12", 12},
        {"-1", -1},
        {"+7", 7},
        {"12abc", 12},
        {" \t42 ", 42},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+-3", 0},
        {"- 3", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", -2147483647 - 1},
        {"99999999999999999999999999", 2147483647},
        {"-99999999999999999999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseLeadingInt(c.text), c.value);
    }
}

TEST(TextUtilTest, SplitAtKeepsEmptyPieces)
{
    struct Case {
        const char* text;
        Pieces pieces;
    };
    // The number of pieces is the number of separators plus one: "a;;b;" has three and gives four
    // pieces, and an empty text gives one empty piece.
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a;b", {"a", "b"}},
        {"a;;b;", {"a", "", "b", ""}},
        {";", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitAt(c.text, ';'), c.pieces);
    }
}

TEST(TextUtilTest, SplitWordsTakesRunsOfSeparatorsAsOne)
{
    struct Case {
        const char* text;
        const char* separators;
        Pieces words;
    };
    // The separators are a set of characters, not a string to match: with " \t", any mix of spaces
    // and tabs splits. Separators at the ends give no empty words, so a text of blanks alone gives
    // an empty list.
    const Case cases[] = {
        {"", " ", {}},
        {"   ", " ", {}},
        {"D N  O", " ", {"D", "N", "O"}},
        {" \tD\t N \t", " \t", {"D", "N"}},
        {"//5///6//2014/", "/", {"5", "6", "2014"}},
        {"a,b", ":", {"a,b"}},
    };
    for (const Case& c : cases) {
        // PrintToString shows tabs as escapes, so the failing case can be recognised.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(SplitWords(c.text, c.separators), c.words);
    }
}

}  // namespace
}  // namespace korvex
