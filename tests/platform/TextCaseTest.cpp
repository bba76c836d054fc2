#include "platform/TextCase.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

TEST(TextCaseTest, LowerCasesAsciiAndLatin1LettersOnCodePoints)
{
    struct Case {
        const char* name;
        std::string text;
        std::string lower;
    };
    const Case cases[] = {
        {"ascii", "McKay O'Brien", "mckay o'brien"},
        {"latin-1 capitals", "\xC3\x89LODIE \xC3\x85SA \xC3\x98YVIND \xC3\x9E", "\xC3\xA9lodie \xC3\xA5sa \xC3\xB8yvind \xC3\xBE"},
        {"multiplication sign kept", "A\xC3\x97" "B", "a\xC3\x97" "b"},
        {"sharp s and lower letters kept", "\xC3\x9F\xC3\xA9", "\xC3\x9F\xC3\xA9"},
        {"outside latin-1 kept", "\xC5\xA0\xCE\x91", "\xC5\xA0\xCE\x91"},  // S caron, Greek Alpha
        {"invalid bytes copied", "A\xC9Z\xFF", "a\xC9z\xFF"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LowerCaseText(c.text), c.lower);
    }
}

TEST(TextCaseTest, CodePointBounds)
{
    EXPECT_EQ(LowerCaseCodePoint(U'@'), U'@');
    EXPECT_EQ(LowerCaseCodePoint(U'['), U'[');
    EXPECT_EQ(LowerCaseCodePoint(0xBF), 0xBFu);
    EXPECT_EQ(LowerCaseCodePoint(0xC0), 0xE0u);
    EXPECT_EQ(LowerCaseCodePoint(0xDE), 0xFEu);
    EXPECT_EQ(LowerCaseCodePoint(0xD7), 0xD7u);
    EXPECT_EQ(LowerCaseCodePoint(0xDF), 0xDFu);
}

}  // namespace
}  // namespace korvex
