#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvex {

// Letter case of text in memory (UTF-8). Only ASCII and Latin-1 letters have
// a case here: A-Z and U+00C0..U+00DE (without U+00D7, the multiplication
// sign) pair with a-z and U+00E0..U+00FE. Folding works on code points, so a
// multi-byte letter such as "É" becomes "é".

// The lower-case form of one code point; other code points are unchanged.
char32_t LowerCaseCodePoint(char32_t codePoint);

// The text with every ASCII and Latin-1 letter lower-cased. Bytes that are not
// valid UTF-8 are copied unchanged.
std::string LowerCaseText(std::string_view text);

// Lower-casing keeps every byte in its place (a Latin-1 capital and its small
// letter are both two bytes), so names can be compared and hashed as
// LowerCaseText would give them without building the lower-case copies.
// The byte at `pos` of LowerCaseText(text).
char LowerCaseByteAt(std::string_view text, std::size_t pos);
// LowerCaseText(a) == LowerCaseText(b).
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// A hash of LowerCaseText(text).
std::size_t HashIgnoringCase(std::string_view text);

}  // namespace korvex
