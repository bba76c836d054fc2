#pragma once

#include "platform/NameSlots.h"

#include <cstddef>
#include <cstdint>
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
    ProfileText();
    // The text of a file's bytes: valid UTF-8 is taken as it is, other bytes as
    // Windows-1252. A leading UTF-8 byte-order mark is kept apart. Lines end at
    // "\r\n", "\n" or a lone "\r"; no line end is ever part of a value.
    explicit ProfileText(std::string_view fileBytes);
    // A copy holds only the bytes of the lines as they are now.
    ProfileText(const ProfileText& other);
    ProfileText& operator=(const ProfileText& other);
    ProfileText(ProfileText&&) noexcept = default;
    ProfileText& operator=(ProfileText&&) noexcept = default;
    ~ProfileText() = default;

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
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    enum class LineKind : std::uint8_t { Other, Section, Key };
    enum class LineEnd : std::uint8_t { None, Lf, Cr, CrLf };

    // One line, as places in text_. Lines are never removed; a replaced key
    // line gets new bytes at the end of text_. `next` links the lines in the
    // order of the text, so a line added in the middle moves no others.
    struct Line {
        std::size_t start = 0;       // the line without its end
        std::size_t length = 0;
        std::size_t nameStart = 0;   // section or key name, trimmed, as written
        std::size_t nameLength = 0;
        std::size_t valueStart = 0;  // key lines: just after the "="
        std::size_t next = kNone;
        std::size_t block = kNone;   // the section it is in (kNone: before the first)
        LineKind kind = LineKind::Other;
        LineEnd end = LineEnd::None;
        bool indexed = false;        // the first line of its key in an indexed section
    };

    // One section: its heading and where a new key goes in after (its last
    // key line, or the heading while it has none). Only the first section of
    // a name is indexed, and only its keys are: each key by its first line.
    // (An index of its own keeps a section's keys near each other in memory,
    // as they are in the file.)
    struct Block {
        std::size_t heading = 0;
        std::size_t anchor = 0;
        bool indexed = false;
        NameSlots keys;
    };

    Line LineAt(std::size_t& pos) const;
    std::string_view TextOf(const Line& line) const;
    std::string_view NameOf(const Line& line) const;
    void ParseLine(Line& line) const;
    void WriteKeyLine(Line& line, std::string_view key, std::string_view value);
    std::size_t AddLine(Line line, std::size_t after);
    void TakeLine(std::size_t lineIndex, std::size_t& currentBlock);
    void AddBlock(std::size_t heading);
    void IndexKey(std::size_t blockIndex, std::size_t lineIndex);
    std::size_t FindBlock(std::string_view section) const;
    std::size_t FindKey(std::size_t blockIndex, std::string_view key) const;
    std::size_t BlockAtCursor(std::string_view section) const;
    std::size_t KeyAtCursor(std::size_t blockIndex, std::string_view key) const;
    LineEnd EndAfter(std::size_t previous, std::size_t next);
    void AppendKey(std::size_t blockIndex, std::string_view key, std::string_view value);
    std::string_view EndText(LineEnd end) const;

    std::string text_;                 // the bytes of every line (after the mark)
    bool byteOrderMark_ = false;
    LineEnd firstLineEnd_ = LineEnd::Lf;  // the first line end of the text read
    std::vector<Line> lines_;
    std::size_t first_ = kNone;        // the first and last line of the text
    std::size_t last_ = kNone;
    std::vector<Block> blocks_;
    NameSlots sections_;               // the first block of each section name
    // The key line last found. Settings are mostly read and written in the
    // order of the file, so the next key is looked for after it first,
    // before the indexes are searched. (Reads move it too: a text is not
    // for reading from two threads at once.)
    mutable std::size_t cursor_ = kNone;
};

}  // namespace korvex
