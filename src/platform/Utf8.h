#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvex {

// The UTF-8 primitives the code page and archive conversions share.
namespace utf8 {

// Decodes the character that starts at `pos` and moves `pos` past it. False
// (with `pos` unchanged) for an invalid sequence: a stray continuation byte, a
// truncated or overlong sequence, a surrogate or a value above U+10FFFF.
bool DecodeNext(std::string_view text, std::size_t& pos, char32_t& codePoint);

// The offset of the first byte from `pos` on that is not ASCII, or
// text.size() when there is none.
std::size_t SkipAscii(std::string_view text, std::size_t pos);

// Appends the UTF-8 bytes of a code point (at most U+10FFFF, no surrogate).
void Append(std::string& out, char32_t codePoint);

// The offset of the first invalid sequence, or text.size() when all is valid.
std::size_t FindInvalid(std::string_view text);

inline bool IsValid(std::string_view text)
{
    return FindInvalid(text) == text.size();
}

// True for a byte that continues a multi-byte sequence (10xxxxxx).
inline bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The number of characters (code points) of the text; every byte of an
// invalid sequence counts as one character.
std::size_t CountCharacters(std::string_view text);

}  // namespace utf8
}  // namespace korvex
