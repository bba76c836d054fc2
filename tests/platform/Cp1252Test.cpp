#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

std::string Byte(int value)
{
    return std::string(1, static_cast<char>(value));
}

TEST(Cp1252Test, BytesMapToTheirCharacters)
{
    struct Case {
        int byte;
        std::string utf8;
    };
    const Case cases[] = {
        {0x00, std::string(1, '\0')},
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xE2\x82\xAC"},  // euro sign
        {0x81, "\xC2\x81"},      // undefined: its C1 control
        {0x85, "\xE2\x80\xA6"},  // ellipsis
        {0x8A, "\xC5\xA0"},      // S caron
        {0x8D, "\xC2\x8D"},
        {0x8E, "\xC5\xBD"},      // Z caron
        {0x8F, "\xC2\x8F"},
        {0x90, "\xC2\x90"},
        {0x99, "\xE2\x84\xA2"},  // trade mark
        {0x9A, "\xC5\xA1"},      // s caron
        {0x9D, "\xC2\x9D"},
        {0x9E, "\xC5\xBE"},      // z caron
        {0x9F, "\xC5\xB8"},      // Y diaeresis
        {0xA0, "\xC2\xA0"},
        {0xE9, "\xC3\xA9"},      // e acute
        {0xFF, "\xC3\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(cp1252::ToUtf8(Byte(c.byte)), c.utf8);
        EXPECT_EQ(cp1252::FromUtf8(c.utf8), Byte(c.byte));
    }
}

TEST(Cp1252Test, FileOrderFollowsTheCodePageBytesThenCodePoints)
{
    // Each text sorts before the next one.
    const std::vector<std::string> ordered = {
        "",
        "A",
        "a",
        "\xE2\x82\xAC",  // U+20AC, byte 0x80
        "\xC5\xBE",       // U+017E, byte 0x9E
        "\xC2\xA0",       // U+00A0, byte 0xA0
        "\xC3\xA9",       // U+00E9, byte 0xE9
        "\xC3\xA9x",
        "\xC4\x80",       // U+0100: not in the code page
        "\xE6\x97\xA5",  // U+65E5
    };
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            SCOPED_TRACE(testing::Message() << i << " against " << j);
            EXPECT_EQ(cp1252::PrecedesInFileOrder(ordered[i], ordered[j]), i < j);
        }
    }
}

TEST(Cp1252Test, EveryByteStringRoundTrips)
{
    std::string all;
    for (int value = 0; value < 256; ++value)
        all += Byte(value);
    for (int value = 0; value < 256; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(cp1252::FromUtf8(cp1252::ToUtf8(Byte(value))), Byte(value));
    }
    EXPECT_EQ(cp1252::FromUtf8(cp1252::ToUtf8(all)), all);
}

TEST(Cp1252Test, TextWithoutAByteOrNotUtf8HasNoBytes)
{
    const char* const cases[] = {
        "\xC5\x81",              // L stroke
        "Zo\xC3\xAB \xC5\x81",   // a Windows-1252 character does not rescue the rest
        "\xE6\x97\xA5\xE6\x9C\xAC",  // Japanese
        "\xF0\x9F\x98\x80",      // emoji
        "\xC2\x80",              // C1 controls other than the five undefined bytes
        "\xC2\x9F",
        "\xC3",                  // truncated
        "\x80",                  // stray continuation
        "\xE2\x82",              // truncated three-byte sequence
        "\xC1\xBF",              // overlong
        "\xE0\x80\x80",          // overlong
        "\xED\xA0\x80",          // surrogate
        "\xF4\x90\x80\x80",      // above U+10FFFF
        "\xF5\x80\x80\x80",
        "abc\xC3(",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(cp1252::FromUtf8(text), std::nullopt);
    }
}

TEST(Cp1252Test, DecodeTextKeepsUtf8AndReadsOtherBytesAsWindows1252)
{
    struct Case {
        const char* bytes;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},  // highest code point
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80 5", "\xE2\x82\xAC 5"},
        {"\xC3", "\xC3\x83"},
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a surrogate is no UTF-8
        // Only the bytes that are not UTF-8 are read as Windows-1252, so UTF-8
        // text written into an old file keeps its characters.
        {"\xC3\xA9\xE9", "\xC3\xA9\xC3\xA9"},
        {"Zo\xC3\xAB caf\xE9 \x80", "Zo\xC3\xAB caf\xC3\xA9 \xE2\x82\xAC"},
        {"\xE2\x82\xAC\xE2\x82", "\xE2\x82\xAC\xC3\xA2\xE2\x80\x9A"},  // truncated at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(cp1252::DecodeText(c.bytes), c.expected);
    }
}

}  // namespace
}  // namespace korvex
