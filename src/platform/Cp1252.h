#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// Windows-1252 (the ANSI code page of the old files) to and from UTF-8.
namespace cp1252 {

// Every byte becomes its character; the five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of that value.
std::string ToUtf8(std::string_view bytes);
// Whether every byte is below 0x80: such text is the same in UTF-8 and in
// Windows-1252.
bool IsAscii(std::string_view text);

// The Windows-1252 bytes of UTF-8 text, or nothing when a character has no
// byte in the code page (or the text is not valid UTF-8).
std::optional<std::string> FromUtf8(std::string_view utf8);

// UTF-8 text read from a text file: valid UTF-8 sequences are taken as they
// are, and every byte that is not part of one is read as Windows-1252, so a
// file holding both keeps the characters of each.
std::string DecodeText(std::string_view bytes);

// The order in which a file written in Windows-1252 sorts texts: texts the
// code page holds by their Windows-1252 bytes (unsigned), before every text
// it cannot hold; those among themselves by code point.
bool PrecedesInFileOrder(std::string_view a, std::string_view b);

// The entries of a map keyed by text, in the file order of their keys.
template <typename Map>
std::vector<const typename Map::value_type*> EntriesInFileOrder(const Map& map)
{
    std::vector<const typename Map::value_type*> entries;
    entries.reserve(map.size());
    for (const auto& entry : map)
        entries.push_back(&entry);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto* a, const auto* b) { return PrecedesInFileOrder(a->first, b->first); });
    return entries;
}

}  // namespace cp1252
}  // namespace korvex
