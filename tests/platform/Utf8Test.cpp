#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

TEST(Utf8Test, CountCharactersCountsCodePointsAndEachInvalidByte)
{
    struct Case {
        const char* text;
        std::size_t count;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"caf\xC3\xA9", 4},
        {"\xE6\x97\xA5\xF0\x9F\x98\x80", 2},  // three- and four-byte characters
        {"\xC3", 1},                          // truncated
        {"a\x80\x80z", 4},                    // stray continuation bytes
        {"\xED\xA0\x80", 3},                  // a surrogate is three invalid bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(utf8::CountCharacters(c.text), c.count);
    }
}

}  // namespace
}  // namespace korvex
