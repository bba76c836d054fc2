#include "platform/TextCase.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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
    if (a == b)
        return true;  // the usual case: the same spelling
    // Equal bytes after equal ones lower-case alike.
    for (std::size_t pos = 0; pos < a.size(); ++pos) {
        if (a[pos] != b[pos] && LowerCaseByteAt(a, pos) != LowerCaseByteAt(b, pos))
            return false;
    }
    return true;
}

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Eight ASCII bytes lower-cased at once: a byte from 'A' (65) up gets its
// high bit by adding 63, a byte above 'Z' (90) by adding 37; neither sum
// carries into the next byte. The capitals then get 0x20 added.
std::uint64_t LowerCaseAsciiWord(std::uint64_t word)
{
    const std::uint64_t fromA = word + 0x3F3F3F3F3F3F3F3Full;
    const std::uint64_t aboveZ = word + 0x2525252525252525ull;
    const std::uint64_t capitals = fromA & ~aboveZ & kHighBits;
    return word | (capitals >> 2);
}

}  // namespace

std::size_t HashIgnoringCase(std::string_view text)
{
    // The lower-case bytes eight at a time (the last word padded with
    // zeros), each word mixed into the hash.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    std::uint64_t hash = text.size();
    for (std::size_t pos = 0; pos < text.size(); pos += kWord) {
        char bytes[kWord] = {};
        const std::size_t count = std::min(kWord, text.size() - pos);
        if (count == kWord)
            std::memcpy(bytes, text.data() + pos, kWord);
        else
            std::copy_n(text.data() + pos, count, bytes);
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, kWord);
        if ((word & kHighBits) == 0) {
            word = LowerCaseAsciiWord(word);
        } else {
            for (std::size_t i = 0; i < count; ++i)
                bytes[i] = LowerCaseByteAt(text, pos + i);
            std::memcpy(&word, bytes, kWord);
        }
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    return static_cast<std::size_t>(hash);
}

}  // namespace korvex
