#include "platform/TextCase.h"

#include "platform/Utf8.h"

#include <cstdint>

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

char LowerCaseByteAt(std::string_view text, std::size_t pos)
{
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80)
        return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : static_cast<char>(byte);
    // A Latin-1 capital is 0xC3 and a second byte 0x80..0x9E (0x97 is the
    // multiplication sign); 0xC3 never continues another sequence, so this
    // pair is always read as one character.
    const bool latin1Capital = pos > 0 && static_cast<unsigned char>(text[pos - 1]) == 0xC3 &&
                               byte >= 0x80 && byte <= 0x9E && byte != 0x97;
    return static_cast<char>(latin1Capital ? byte + 0x20 : byte);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // Equal bytes after equal ones lower-case alike.
    for (std::size_t pos = 0; pos < a.size(); ++pos) {
        if (a[pos] != b[pos] && LowerCaseByteAt(a, pos) != LowerCaseByteAt(b, pos))
            return false;
    }
    return true;
}

std::size_t HashIgnoringCase(std::string_view text)
{
    // FNV-1a over the lower-case bytes.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        hash ^= static_cast<unsigned char>(LowerCaseByteAt(text, pos));
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

}  // namespace korvex
