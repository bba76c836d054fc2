/*
 * Checks case folding of ASCII and Latin-1 letters in UTF-8 text. LowerCaseText is tested against
 * fixed results first and then serves as the reference for EqualIgnoringCase, HashIgnoringCase and
 * LowerCaseByteAt, which must agree with it without building a copy. The last test pins the edges
 * of the letter ranges on single code points.
 */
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

// The comparison and the hash without copies must agree with comparing the
// lower-case copies, also where bytes are not valid UTF-8.
TEST(TextCaseTest, ComparingIgnoringCaseAgreesWithLowerCaseCopies)
{
    // The short texts are near misses. "@" and "`", or "[" and "{", differ by 0x20 just as a
    // capital and its small letter do, but are no letters. The bytes 89 and A9 fold together only
    // after a C3 lead byte, not alone.
    const std::string texts[] = {
        "", "a", "A", "Key", "KEY", "kez", "\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", "\xC3\x97", "\xC3\xB7",
        "\xC3", "\xC3" "A", "\xC3" "a", "\x89", "\xA9", "x\xC3\x89", "x\xC3\xA9", "\xC3\xC3\x89", "\xC3\xC3\xA9",
        "\xE2\x82\xAC", "\xE2\x82", "\xC3\x9E", "\xC3\xBE", "\xC3\x9F", "\xC3\xBF", "@", "[", "`", "{",
        // Longer than one word of eight bytes, with a letter across two words.
        "SpecialCustomisationParams", "specialcustomisationPARAMS", "specialcustomisationparamz",
        "1234567\xC3\x89", "1234567\xC3\xA9", "Schl\xC3\x9Cssel-Nummer-\xC3\x89", "schl\xC3\xBCssel-nummer-\xC3\xA9",
    };
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            SCOPED_TRACE(::testing::PrintToString(a) + " and " + ::testing::PrintToString(b));
            const bool same = LowerCaseText(a) == LowerCaseText(b);
            EXPECT_EQ(EqualIgnoringCase(a, b), same);
            // Only equal texts must share a hash; different texts may collide, so nothing is
            // checked for them.
            if (same) {
                EXPECT_EQ(HashIgnoringCase(a), HashIgnoringCase(b));
            }
        }
        const std::string lower = LowerCaseText(a);
        // Folding keeps the length, as C3 89 becomes C3 A9. The loop below indexes lower by
        // positions of a, so a mismatch has to stop the test.
        ASSERT_EQ(lower.size(), a.size());
        for (std::size_t pos = 0; pos < a.size(); ++pos)
            EXPECT_EQ(LowerCaseByteAt(a, pos), lower[pos]) << ::testing::PrintToString(a) << " at " << pos;
    }
}

TEST(TextCaseTest, CodePointBounds)
{
    // The code points just outside A to Z, followed by the Latin-1 edges: C0 to DE move up by
    // 0x20, except D7, the multiplication sign.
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
