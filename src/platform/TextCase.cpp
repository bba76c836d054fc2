#include "platform/TextCase.h"

#include "platform/Utf8.h"

namespace korvex {

char32_t LowerCaseCodePoint(char32_t codePoint)
{
    constexpr char32_t kCaseDistance = 0x20;
    const bool asciiUpper = codePoint >= U'A' && codePoint <= U'Z';
    const bool latin1Upper = codePoint >= 0xC0 && codePoint <= 0xDE && codePoint != 0xD7;
    return asciiUpper || latin1Upper ? codePoint + kCaseDistance : codePoint;
}

std::string LowerCaseText(std::string_view text)
{
    std::string lower;
    lower.reserve(text.size());
    std::size_t pos = 0;
    // ASCII, the usual case, folds byte by byte.
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) {
        const char c = text[pos++];
        lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    while (pos < text.size()) {
        char32_t codePoint = 0;
        if (utf8::DecodeNext(text, pos, codePoint)) {
            utf8::Append(lower, LowerCaseCodePoint(codePoint));
        } else {
            lower += text[pos];
            ++pos;
        }
    }
    return lower;
}

}  // namespace korvex
