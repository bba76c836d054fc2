#pragma once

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

}  // namespace korvex
