#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// Raised when a settings (INI-syntax) file cannot be read or written, or when
// a section, key or value cannot be stored in the file's line syntax. The text
// says what was wrong and, for file errors, names the file.
class ProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text of one INI-syntax settings file, line by line.
//
// A line "[name]" begins a section; a line "key=value" belongs to the section
// above it (lines before the first section belong to none). Section and key
// names compare without letter case (ASCII and Latin-1 letters); blanks around
// names and values are not part of them; the first "=" splits a key line; the
// first matching section, and in it the first matching key, counts. Lines that
// are neither (comments starting with ";" or "#", anything else) are kept as
// they are, and every line keeps its own line end, so setting one key leaves
// all other lines byte for byte.
class ProfileText {
public:
    // An empty file.
    ProfileText() = default;
    // The text of a file's bytes: valid UTF-8 is taken as it is, other bytes as
    // Windows-1252. A leading UTF-8 byte-order mark is kept apart. Lines end at
    // "\r\n", "\n" or a lone "\r"; no line end is ever part of a value.
    explicit ProfileText(std::string_view fileBytes);

    // The value of the key, or nothing when the section or the key is missing.
    // A key present with nothing after "=" gives an empty value.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // Sets the key's value: replaces the key's line, or adds the line after the
    // last key line of the section (a section without keys gets it right after
    // its heading), or adds the section and the key at the end of the text.
    // Names are stored without surrounding blanks. Throws ProfileError, leaving
    // the text unchanged, when CheckEntry refuses the entry.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // Throws ProfileError unless the entry can be written so that it reads back
    // as the same entry: names must not be empty, no part may hold a line end
    // or be invalid UTF-8, a key may not hold "=" nor start with "[", ";" or
    // "#", and a section name may not hold "]".
    static void CheckEntry(std::string_view section, std::string_view key, std::string_view value);

    // The UTF-8 bytes of the whole text, as they are written to the file.
    std::string ToBytes() const;

private:
    enum class LineKind { Other, Section, Key };

    struct Line {
        std::string text;      // the line without its end
        std::string end;       // "\r\n", "\n", "\r", or "" for a last line without one
        LineKind kind = LineKind::Other;
        std::string name;      // section or key name, lower-cased for comparing
        std::size_t valueStart = 0;  // where the value starts in `text` (key lines)
    };

    static Line MakeLine(std::string text, std::string end);
    std::optional<std::size_t> FindSection(const std::string& foldedName) const;
    std::optional<std::size_t> FindKey(std::size_t sectionLine, const std::string& foldedKey) const;
    std::size_t EndOfSectionKeys(std::size_t sectionLine) const;
    std::string NewLineEnd() const;
    void InsertLine(std::size_t position, std::string text);

    std::string byteOrderMark_;
    std::vector<Line> lines_;
};

}  // namespace korvex
