#include "platform/ProfileText.h"

#include "platform/Cp1252.h"
#include "platform/TextCase.h"
#include "platform/TextUtil.h"
#include "platform/Utf8.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace korvex {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first CR or LF from `pos` on, or npos. (find_first_of looks each
// character up in the set, which costs a call per character.)
std::size_t FindLineEnd(std::string_view text, std::size_t pos = 0)
{
    for (; pos < text.size(); ++pos) {
        if (text[pos] == '\r' || text[pos] == '\n')
            return pos;
    }
    return std::string_view::npos;
}

// Where a part of a line begins in it (an empty part: anywhere, say 0).
std::size_t OffsetIn(std::string_view line, std::string_view part)
{
    return part.empty() ? 0 : static_cast<std::size_t>(part.data() - line.data());
}

}  // namespace

ProfileText::ProfileText() = default;

ProfileText::ProfileText(std::string_view fileBytes) : text_(cp1252::DecodeText(fileBytes))
{
    std::size_t pos = 0;
    if (std::string_view(text_).starts_with(kByteOrderMark)) {
        byteOrderMark_ = true;
        pos = kByteOrderMark.size();
    }
    // About one line per LF.
    lines_.reserve(static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1);
    bool endSeen = false;
    std::size_t block = kNone;
    while (pos < text_.size()) {
        Line line = LineAt(pos);
        if (!endSeen && line.end != LineEnd::None) {
            firstLineEnd_ = line.end;
            endSeen = true;
        }
        ParseLine(line);
        line.block = block;
        lines_.push_back(line);
        const std::size_t lineIndex = lines_.size() - 1;
        if (last_ == kNone)
            first_ = lineIndex;
        else
            lines_[last_].next = lineIndex;
        last_ = lineIndex;
        TakeLine(lineIndex, block);
    }
}

// The line that starts at `pos`, with `pos` moved past its end.
ProfileText::Line ProfileText::LineAt(std::size_t& pos) const
{
    Line line;
    line.start = pos;
    const std::size_t stop = FindLineEnd(text_, pos);
    if (stop == std::string_view::npos) {
        line.length = text_.size() - pos;
        pos = text_.size();
        return line;
    }
    const bool crlf = text_[stop] == '\r' && stop + 1 < text_.size() && text_[stop + 1] == '\n';
    line.length = stop - pos;
    line.end = crlf ? LineEnd::CrLf : (text_[stop] == '\r' ? LineEnd::Cr : LineEnd::Lf);
    pos = stop + (crlf ? 2 : 1);
    return line;
}

ProfileText::ProfileText(const ProfileText& other)
    : byteOrderMark_(other.byteOrderMark_), firstLineEnd_(other.firstLineEnd_), lines_(other.lines_),
      first_(other.first_), last_(other.last_), blocks_(other.blocks_), sections_(other.sections_),
      cursor_(other.cursor_)
{
    std::size_t size = 0;
    for (const Line& line : lines_)
        size += line.length;
    text_.reserve(size);
    for (Line& line : lines_) {
        const std::string_view bytes = other.TextOf(line);
        line.start = text_.size();
        text_ += bytes;
    }
}

ProfileText& ProfileText::operator=(const ProfileText& other)
{
    if (this != &other)
        *this = ProfileText(other);
    return *this;
}

std::string_view ProfileText::TextOf(const Line& line) const
{
    return std::string_view(text_).substr(line.start, line.length);
}

std::string_view ProfileText::NameOf(const Line& line) const
{
    return TextOf(line).substr(line.nameStart, line.nameLength);
}

std::string_view ProfileText::EndText(LineEnd end) const
{
    switch (end) {
    case LineEnd::Lf:
        return "\n";
    case LineEnd::Cr:
        return "\r";
    case LineEnd::CrLf:
        return "\r\n";
    case LineEnd::None:
        break;
    }
    return {};
}

// Tells a heading, a key line or another line, and where its name is.
void ProfileText::ParseLine(Line& line) const
{
    const std::string_view text = TextOf(line);
    const std::string_view trimmed = TrimBlanks(text);
    line.kind = LineKind::Other;
    if (trimmed.starts_with('[')) {
        const std::size_t close = trimmed.find(']');
        if (close != std::string_view::npos) {
            const std::string_view name = TrimBlanks(trimmed.substr(1, close - 1));
            line.kind = LineKind::Section;
            line.nameStart = OffsetIn(text, name);
            line.nameLength = name.size();
        }
        return;
    }
    if (trimmed.starts_with(';') || trimmed.starts_with('#'))
        return;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return;
    const std::string_view key = TrimBlanks(text.substr(0, equals));
    if (key.empty())
        return;
    line.kind = LineKind::Key;
    line.nameStart = OffsetIn(text, key);
    line.nameLength = key.size();
    line.valueStart = equals + 1;
}

// Files a line just read under its section: a heading begins a new one, a
// key line is indexed (keys before the first section belong to none).
void ProfileText::TakeLine(std::size_t lineIndex, std::size_t& currentBlock)
{
    const Line& line = lines_[lineIndex];
    if (line.kind == LineKind::Section) {
        AddBlock(lineIndex);
        currentBlock = blocks_.size() - 1;
        return;
    }
    if (line.kind != LineKind::Key || currentBlock == kNone)
        return;
    blocks_[currentBlock].anchor = lineIndex;
    IndexKey(currentBlock, lineIndex);
}

void ProfileText::AddBlock(std::size_t heading)
{
    Block block;
    block.heading = heading;
    block.anchor = heading;
    const std::string_view name = NameOf(lines_[heading]);
    const std::size_t blockIndex = blocks_.size();
    // The first of a name counts.
    block.indexed = sections_.Add(HashIgnoringCase(name), blockIndex, [&](std::size_t other) {
        return EqualIgnoringCase(NameOf(lines_[blocks_[other].heading]), name);
    }) == blockIndex;
    lines_[heading].block = blockIndex;
    blocks_.push_back(block);
}

void ProfileText::IndexKey(std::size_t blockIndex, std::size_t lineIndex)
{
    Block& block = blocks_[blockIndex];
    if (!block.indexed)
        return;
    const std::string_view name = NameOf(lines_[lineIndex]);
    const std::size_t stored = block.keys.Add(HashIgnoringCase(name), lineIndex, [&](std::size_t other) {
        return EqualIgnoringCase(NameOf(lines_[other]), name);
    });
    // The first of a name counts.
    lines_[lineIndex].indexed = stored == lineIndex;
}

// The first section of the name, or kNone.
std::size_t ProfileText::FindBlock(std::string_view section) const
{
    const std::string_view name = TrimBlanks(section);
    if (const std::size_t atCursor = BlockAtCursor(name); atCursor != kNone)
        return atCursor;
    return sections_.Find(HashIgnoringCase(name), [&](std::size_t blockIndex) {
        return EqualIgnoringCase(NameOf(lines_[blocks_[blockIndex].heading]), name);
    });
}

// The section of the cursor's line, or the one whose heading follows it,
// when it has that name and is the first of it.
std::size_t ProfileText::BlockAtCursor(std::string_view section) const
{
    if (cursor_ == kNone)
        return kNone;
    auto isTheSection = [&](std::size_t blockIndex) {
        const Block& block = blocks_[blockIndex];
        return block.indexed && EqualIgnoringCase(NameOf(lines_[block.heading]), section);
    };
    if (isTheSection(lines_[cursor_].block))
        return lines_[cursor_].block;
    const std::size_t next = lines_[cursor_].next;
    if (next != kNone && lines_[next].kind == LineKind::Section && isTheSection(lines_[next].block))
        return lines_[next].block;
    return kNone;
}

// The first line of the key in the section, or kNone.
std::size_t ProfileText::FindKey(std::size_t blockIndex, std::string_view key) const
{
    std::size_t found = KeyAtCursor(blockIndex, key);
    if (found == kNone) {
        found = blocks_[blockIndex].keys.Find(HashIgnoringCase(key), [&](std::size_t lineIndex) {
            return EqualIgnoringCase(NameOf(lines_[lineIndex]), key);
        });
    }
    if (found != kNone)
        cursor_ = found;
    return found;
}

// The cursor's line or the one after it (after a heading, the one after
// that), when it is the key's first line in the section.
std::size_t ProfileText::KeyAtCursor(std::size_t blockIndex, std::string_view key) const
{
    if (cursor_ == kNone)
        return kNone;
    auto isTheKey = [&](std::size_t lineIndex) {
        const Line& line = lines_[lineIndex];
        return line.indexed && line.block == blockIndex && EqualIgnoringCase(NameOf(line), key);
    };
    if (isTheKey(cursor_))
        return cursor_;
    std::size_t next = lines_[cursor_].next;
    if (next != kNone && lines_[next].kind == LineKind::Section)
        next = lines_[next].next;
    return next != kNone && isTheKey(next) ? next : kNone;
}

std::optional<std::string> ProfileText::Get(std::string_view section, std::string_view key) const
{
    const std::string_view keyName = TrimBlanks(key);
    if (keyName.empty())
        return std::nullopt;
    const std::size_t block = FindBlock(section);
    if (block == kNone)
        return std::nullopt;
    const std::size_t lineIndex = FindKey(block, keyName);
    if (lineIndex == kNone)
        return std::nullopt;
    const Line& line = lines_[lineIndex];
    return std::string(TrimBlanks(TextOf(line).substr(line.valueStart)));
}

std::vector<std::string> ProfileText::SectionsStartingWith(std::string_view prefix) const
{
    // In the order of their lower-case names, as a sorted index would give them.
    std::vector<std::pair<std::string, std::string_view>> found;
    for (const Block& block : blocks_) {
        const std::string_view name = NameOf(lines_[block.heading]);
        if (block.indexed && name.size() >= prefix.size() &&
            EqualIgnoringCase(name.substr(0, prefix.size()), prefix))
            found.emplace_back(LowerCaseText(name), name);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    names.reserve(found.size());
    for (const auto& entry : found)
        names.emplace_back(entry.second);
    return names;
}

std::size_t ProfileText::KeyCount(std::string_view section) const
{
    const std::size_t block = FindBlock(section);
    return block == kNone ? 0 : blocks_[block].keys.Count();
}

namespace {

// What one pass over a section, key or value tells of it.
struct TextScan {
    bool valid = true;       // valid UTF-8
    bool lineEnd = false;    // holds a CR or LF
    bool forbidden = false;  // holds "]" (in a section name) or "=" (in a key)
};

// The bytes the checks look for, one bit each, so that one pass ORs the bits
// of every byte of a text together.
enum ByteMark : std::uint8_t { kNonAscii = 1, kLineEnd = 2, kBracket = 4, kEquals = 8 };

constexpr std::array<std::uint8_t, 256> MakeByteMarks()
{
    std::array<std::uint8_t, 256> marks {};
    for (std::size_t byte = 0x80; byte < marks.size(); ++byte)
        marks[byte] = kNonAscii;
    marks['\r'] = marks['\n'] = kLineEnd;
    marks[']'] = kBracket;
    marks['='] = kEquals;
    return marks;
}

constexpr std::array<std::uint8_t, 256> kByteMarks = MakeByteMarks();

TextScan Scan(std::string_view text, ByteMark forbidden)
{
    std::uint8_t seen = 0;
    for (const char c : text)
        seen |= kByteMarks[static_cast<unsigned char>(c)];
    TextScan scan;
    scan.valid = (seen & kNonAscii) == 0 || utf8::IsValid(text);
    scan.lineEnd = (seen & kLineEnd) != 0;
    scan.forbidden = (seen & forbidden) != 0;
    return scan;
}

// What keeps a section name (valid UTF-8 already) from being stored, or empty.
std::string SectionShapeProblem(std::string_view section, const TextScan& scan)
{
    const std::string_view sectionName = TrimBlanks(section);
    if (sectionName.empty())
        return "Cannot store a setting without a section name.";
    if (scan.lineEnd || scan.forbidden)
        return fmt::sprintf(
            "Cannot store section name \"%s\": it must not contain a line break or \"]\".",
            sectionName);
    return {};
}

// What keeps a key name (valid UTF-8 already) from being stored, or empty.
std::string KeyShapeProblem(std::string_view section, std::string_view key, const TextScan& scan)
{
    const std::string_view keyName = TrimBlanks(key);
    if (keyName.empty())
        return fmt::sprintf("Cannot store a setting without a key name in section [%s].", TrimBlanks(section));
    const bool badStart = keyName.starts_with('[') || keyName.starts_with(';') || keyName.starts_with('#');
    if (scan.lineEnd || scan.forbidden || badStart)
        return fmt::sprintf(
            "Cannot store key \"%s\" in section [%s]: a key must not contain a line break or \"=\", "
            "nor start with \"[\", \";\" or \"#\".",
            keyName, TrimBlanks(section));
    return {};
}

}  // namespace

std::string ProfileText::SectionNameProblem(std::string_view section)
{
    const TextScan scan = Scan(section, kBracket);
    if (!scan.valid)
        return "Cannot store a section name that is not valid UTF-8 text.";
    return SectionShapeProblem(section, scan);
}

std::string ProfileText::KeyNameProblem(std::string_view section, std::string_view key)
{
    const TextScan scan = Scan(key, kEquals);
    if (!scan.valid)
        return fmt::sprintf("Cannot store a key name in section [%s] that is not valid UTF-8 text.",
                            TrimBlanks(section));
    return KeyShapeProblem(section, key, scan);
}

void ProfileText::CheckEntry(std::string_view section, std::string_view key, std::string_view value)
{
    const TextScan sectionScan = Scan(section, kBracket);
    const TextScan keyScan = Scan(key, kEquals);
    const TextScan valueScan = Scan(value, kLineEnd);
    if (!sectionScan.valid || !keyScan.valid || !valueScan.valid)
        throw ProfileError("Cannot store a setting whose section, key or value is not valid UTF-8 text.");
    if (std::string problem = SectionShapeProblem(section, sectionScan); !problem.empty())
        throw ProfileError(problem);
    if (std::string problem = KeyShapeProblem(section, key, keyScan); !problem.empty())
        throw ProfileError(problem);
    if (valueScan.lineEnd)
        throw ProfileError(fmt::sprintf(
            "Cannot store the value of key \"%s\" in section [%s]: it contains a line break.",
            TrimBlanks(key), TrimBlanks(section)));
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value)
{
    CheckEntry(section, key, value);
    const std::string_view sectionName = TrimBlanks(section);
    const std::string_view keyName = TrimBlanks(key);

    const std::size_t block = FindBlock(sectionName);
    if (block == kNone) {
        Line heading;
        heading.end = EndAfter(last_, kNone);
        heading.start = text_.size();
        text_ += '[';
        text_ += sectionName;
        text_ += ']';
        heading.length = text_.size() - heading.start;
        ParseLine(heading);
        AddBlock(AddLine(heading, last_));
        AppendKey(blocks_.size() - 1, keyName, value);
        return;
    }
    if (const std::size_t lineIndex = FindKey(block, keyName); lineIndex != kNone) {
        // The old bytes stay unused in text_ until the text is copied.
        WriteKeyLine(lines_[lineIndex], keyName, value);
        return;
    }
    AppendKey(block, keyName, value);
}

// Gives the line the bytes "key=value" at the end of text_. The entry is
// checked, so the line reads back as this key.
void ProfileText::WriteKeyLine(Line& line, std::string_view key, std::string_view value)
{
    line.start = text_.size();
    text_ += key;
    text_ += '=';
    text_ += value;
    line.length = text_.size() - line.start;
    line.kind = LineKind::Key;
    line.nameStart = 0;
    line.nameLength = key.size();
    line.valueStart = key.size() + 1;
}

// Puts the line in after the line `after` (kNone: as the first line) and
// gives its index.
std::size_t ProfileText::AddLine(Line line, std::size_t after)
{
    const std::size_t lineIndex = lines_.size();
    if (after == kNone) {
        line.next = first_;
        first_ = lineIndex;
    } else {
        line.next = lines_[after].next;
        lines_[after].next = lineIndex;
        line.block = lines_[after].block;
    }
    if (after == last_)
        last_ = lineIndex;
    lines_.push_back(line);
    return lineIndex;
}

// The end of a line added after `previous` (kNone: at the start) and before
// `next` (kNone: at the end). It is the end of the line before it; a last
// line without one first gets the file's first line end. A lone CR in front
// of a line that is only a LF would read back as one CRLF, so the next
// line's end is taken then.
ProfileText::LineEnd ProfileText::EndAfter(std::size_t previous, std::size_t next)
{
    LineEnd end = firstLineEnd_;
    if (previous != kNone) {
        Line& line = lines_[previous];
        if (line.end == LineEnd::None)
            line.end = firstLineEnd_;
        end = line.end;
    }
    if (end == LineEnd::Cr && next != kNone && lines_[next].length == 0 && lines_[next].end == LineEnd::Lf)
        end = LineEnd::Lf;
    return end;
}

// Adds the key line after the section's last key line (or its heading).
void ProfileText::AppendKey(std::size_t blockIndex, std::string_view key, std::string_view value)
{
    const std::size_t anchor = blocks_[blockIndex].anchor;
    Line line;
    line.end = EndAfter(anchor, lines_[anchor].next);
    WriteKeyLine(line, key, value);
    const std::size_t lineIndex = AddLine(line, anchor);
    lines_[lineIndex].block = blockIndex;
    blocks_[blockIndex].anchor = lineIndex;
    IndexKey(blockIndex, lineIndex);
    cursor_ = lineIndex;
}

std::string ProfileText::ToBytes() const
{
    std::size_t size = byteOrderMark_ ? kByteOrderMark.size() : 0;
    for (std::size_t at = first_; at != kNone; at = lines_[at].next)
        size += lines_[at].length + EndText(lines_[at].end).size();
    std::string bytes;
    bytes.reserve(size);
    if (byteOrderMark_)
        bytes += kByteOrderMark;
    for (std::size_t at = first_; at != kNone; at = lines_[at].next) {
        bytes += TextOf(lines_[at]);
        bytes += EndText(lines_[at].end);
    }
    return bytes;
}

}  // namespace korvex
