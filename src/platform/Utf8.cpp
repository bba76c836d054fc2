/*
 * Decodes, encodes, checks and counts UTF-8. DecodeNext holds the validity rules, and both
 * FindInvalid and CountCharacters step through a text with it, one stopping at the first bad
 * sequence and the other counting past it. SkipAscii lets the check run quickly over plain ASCII
 * before it has to decode.
 */
#include "platform/Utf8.h"

#include <cstdint>
#include <cstring>

namespace korvex::utf8 {

namespace {

// The length of the sequence a lead byte starts, 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;  // continuation byte, overlong lead 0xC0/0xC1, or beyond U+10FFFF
}

// The smallest code point each sequence length may carry (shorter is overlong).
char32_t SmallestOfLength(std::size_t length)
{
    switch (length) {
    case 2:
        return 0x80;
    case 3:
        return 0x800;
    default:
        return 0x10000;
    }
}

}  // namespace

std::size_t SkipAscii(std::string_view text, std::size_t pos)
{
    // Eight bytes at a time while none has its high bit set.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    // The position must not be beyond the text's size, or this unsigned subtraction wraps. A word
    // with a high bit set is left to the byte loop below, which finds the exact place.
    while (text.size() - pos >= sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + pos, sizeof word);
        if ((word & kHighBits) != 0)
            break;
        pos += sizeof word;
    }
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80)
        ++pos;
    return pos;
}

// The position must be inside the text, as the lead byte is read unchecked. Both outputs are
// assigned only after every check has passed.
bool DecodeNext(std::string_view text, std::size_t& pos, char32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t length = SequenceLength(lead);
    if (length == 1) {
        codePoint = lead;
        ++pos;
        return true;
    }
    if (length == 0 || text.size() - pos < length)
        return false;
    // The shift leaves the lead byte's payload: five bits for length 2, four for 3, three for 4.
    // For C3 A9, 0xC3 gives 3, and adding the six bits 0x29 gives 0xE9.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuationByte(text[pos + i]))
            return false;
        value = (value << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0 (overlong), ED A0 80 to the
    // surrogate 0xD800, and F4 90 80 80 to 0x110000.
    if (value < SmallestOfLength(length) || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    codePoint = value;
    pos += length;
    return true;
}

void Append(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::size_t FindInvalid(std::string_view text)
{
    std::size_t pos = 0;
    char32_t codePoint = 0;
    while (pos < text.size()) {
        pos = SkipAscii(text, pos);
        if (pos == text.size())
            break;
        if (!DecodeNext(text, pos, codePoint))
            return pos;
    }
    return pos;
}

std::size_t CountCharacters(std::string_view text)
{
    std::size_t count = 0;
    std::size_t pos = 0;
    char32_t codePoint = 0;
    while (pos < text.size()) {
        // A failed decode leaves the position where it was, so without this step the loop would
        // never end. A truncated E2 82 counts as two.
        if (!DecodeNext(text, pos, codePoint))
            ++pos;
        ++count;
    }
    return count;
}

}  // namespace korvex::utf8
