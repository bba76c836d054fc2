#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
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
    ProfileText();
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
    // Names are stored without surrounding blanks. An added line takes the
    // line end of the line before it (the file's first line end when that
    // line has none), so it never joins the next line's end into one.
    // Throws ProfileError, leaving the text unchanged, when CheckEntry refuses
    // the entry.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // The names, as written in their headings, of the sections whose names
    // begin with the prefix (letter case aside); a repeated section once.
    std::vector<std::string> SectionsStartingWith(std::string_view prefix) const;
    // The number of distinct keys of the section (0 when it is missing).
    std::size_t KeyCount(std::string_view section) const;

    // Throws ProfileError unless the entry can be written so that it reads back
    // as the same entry: names must not be empty, no part may hold a line end
    // or be invalid UTF-8, a key may not hold "=" nor start with "[", ";" or
    // "#", and a section name may not hold "]".
    static void CheckEntry(std::string_view section, std::string_view key, std::string_view value);
    // Why the text cannot be stored as a section name, or empty when it can.
    static std::string SectionNameProblem(std::string_view section);
    // Why the text cannot be stored as a key name (in the named section, for
    // the text), or empty when it can.
    static std::string KeyNameProblem(std::string_view section, std::string_view key);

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

    // One section (its heading and the lines up to the next heading), or the
    // lines before the first section (no heading). The lines after the last
    // key line are kept apart, so that a new key goes in at the end of
    // `body` without moving the others.
    struct Block {
        bool hasHeading = false;
        Line heading;
        std::vector<Line> body;  // up to and including the last key line
        std::vector<Line> tail;  // after the last key line
        std::unordered_map<std::string, std::size_t> keys;  // folded name: first line in body
    };

    static Line MakeLine(std::string text, std::string end);
    static void FinishBlock(Block& block);
    const Block* FindSection(std::string_view section) const;
    Line* LastLine();
    std::string EndAfter(Line* previous, const Line* next);
    const Line* LineAfterBody(std::size_t blockIndex) const;
    void AppendKey(std::size_t blockIndex, std::string keyLine);

    std::string byteOrderMark_;
    std::string firstLineEnd_ = "\n";  // the first line end of the text read
    std::vector<Block> blocks_;       // blocks_[0]: the lines before the first section
    std::map<std::string, std::size_t> sections_;  // folded name: first block of that name
};

}  // namespace korvex
