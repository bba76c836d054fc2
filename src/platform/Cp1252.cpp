#include "platform/Cp1252.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <array>

namespace korvex::cp1252 {

namespace {

// The characters of the bytes 0x80 to 0x9F; every other byte is the Latin-1
// character of its own value. The five bytes the code page leaves undefined
// keep their C1 control, so that any byte string survives a round trip.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

char32_t CharacterOf(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighTable[byte - 0x80];
    return byte;
}

// The byte of a character, or -1 when the code page has none.
int ByteOf(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == codePoint)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

// The length of the leading run of ASCII bytes, which every one of the
// encodings here keeps as it is.
std::size_t AsciiPrefix(std::string_view text)
{
    const auto found = std::find_if(text.begin(), text.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return static_cast<std::size_t>(found - text.begin());
}

}  // namespace

bool IsAscii(std::string_view text)
{
    return AsciiPrefix(text) == text.size();
}

std::string ToUtf8(std::string_view bytes)
{
    const std::size_t ascii = AsciiPrefix(bytes);
    if (ascii == bytes.size())
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + (bytes.size() - ascii));
    out.append(bytes.substr(0, ascii));
    for (const char c : bytes.substr(ascii)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out += c;
        else
            utf8::Append(out, CharacterOf(byte));
    }
    return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8)
{
    const std::size_t ascii = AsciiPrefix(utf8);
    if (ascii == utf8.size())
        return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    out.append(utf8.substr(0, ascii));
    std::size_t pos = ascii;
    while (pos < utf8.size()) {
        const char c = utf8[pos];
        if (static_cast<unsigned char>(c) < 0x80) {
            out += c;
            ++pos;
            continue;
        }
        char32_t codePoint = 0;
        if (!utf8::DecodeNext(utf8, pos, codePoint))
            return std::nullopt;
        const int byte = ByteOf(codePoint);
        if (byte < 0)
            return std::nullopt;
        out += static_cast<char>(byte);
    }
    return out;
}

std::string DecodeText(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Valid UTF-8 is copied a run at a time; the byte that ends a run
        // stands for its Windows-1252 character.
        const std::size_t invalid = pos + utf8::FindInvalid(bytes.substr(pos));
        out.append(bytes.substr(pos, invalid - pos));
        if (invalid == bytes.size())
            break;
        utf8::Append(out, CharacterOf(static_cast<unsigned char>(bytes[invalid])));
        pos = invalid + 1;
    }
    return out;
}

namespace {

// The code points of UTF-8 text; a byte of an invalid sequence stands for
// itself.
std::u32string CodePoints(std::string_view text)
{
    std::u32string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t codePoint = 0;
        if (!utf8::DecodeNext(text, pos, codePoint)) {
            codePoint = static_cast<unsigned char>(text[pos]);
            ++pos;
        }
        out.push_back(codePoint);
    }
    return out;
}

bool BytesPrecede(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

}  // namespace

bool PrecedesInFileOrder(std::string_view a, std::string_view b)
{
    if (IsAscii(a) && IsAscii(b))
        return BytesPrecede(a, b);
    const std::optional<std::string> bytesA = FromUtf8(a);
    const std::optional<std::string> bytesB = FromUtf8(b);
    if (bytesA && bytesB)
        return BytesPrecede(*bytesA, *bytesB);
    if (bytesA || bytesB)
        return bytesA.has_value();
    return CodePoints(a) < CodePoints(b);
}

}  // namespace korvex::cp1252
