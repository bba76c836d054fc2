#include "platform/ProfileText.h"

#include "platform/Cp1252.h"
#include "platform/TextCase.h"
#include "platform/TextUtil.h"
#include "platform/Utf8.h"

#include <fmt/printf.h>

#include <algorithm>
#include <iterator>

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

bool HasLineEnd(std::string_view text)
{
    return FindLineEnd(text) != std::string_view::npos;
}

}  // namespace

ProfileText::ProfileText() : blocks_(1) {}

ProfileText::ProfileText(std::string_view fileBytes) : blocks_(1)
{
    const std::string text = cp1252::DecodeText(fileBytes);
    std::string_view rest = text;
    if (rest.starts_with(kByteOrderMark)) {
        byteOrderMark_ = kByteOrderMark;
        rest.remove_prefix(kByteOrderMark.size());
    }
    bool endSeen = false;
    auto take = [&](Line line) {
        if (!endSeen && !line.end.empty()) {
            firstLineEnd_ = line.end;
            endSeen = true;
        }
        if (line.kind != LineKind::Section) {
            blocks_.back().body.push_back(std::move(line));
            return;
        }
        FinishBlock(blocks_.back());
        Block block;
        block.hasHeading = true;
        block.heading = std::move(line);
        sections_.emplace(block.heading.name, blocks_.size());  // the first of a name counts
        blocks_.push_back(std::move(block));
    };
    std::size_t pos = 0;
    while (pos < rest.size()) {
        const std::size_t stop = FindLineEnd(rest, pos);
        if (stop == std::string_view::npos) {
            take(MakeLine(std::string(rest.substr(pos)), ""));
            break;
        }
        const bool crlf = rest[stop] == '\r' && stop + 1 < rest.size() && rest[stop + 1] == '\n';
        const std::size_t endLength = crlf ? 2 : 1;
        take(MakeLine(std::string(rest.substr(pos, stop - pos)), std::string(rest.substr(stop, endLength))));
        pos = stop + endLength;
    }
    FinishBlock(blocks_.back());
}

// Moves the lines after the last key line into the tail and indexes the keys.
void ProfileText::FinishBlock(Block& block)
{
    std::size_t keyEnd = block.body.size();
    while (keyEnd > 0 && block.body[keyEnd - 1].kind != LineKind::Key)
        --keyEnd;
    block.tail.assign(std::make_move_iterator(block.body.begin() + static_cast<std::ptrdiff_t>(keyEnd)),
                      std::make_move_iterator(block.body.end()));
    block.body.resize(keyEnd);
    if (!block.hasHeading)
        return;  // keys before the first section belong to none
    block.keys.reserve(block.body.size());
    for (std::size_t i = 0; i < block.body.size(); ++i) {
        if (block.body[i].kind == LineKind::Key)
            block.keys.emplace(block.body[i].name, i);  // the first of a name counts
    }
}

ProfileText::Line ProfileText::MakeLine(std::string text, std::string end)
{
    Line line;
    line.text = std::move(text);
    line.end = std::move(end);
    const std::string_view trimmed = TrimBlanks(line.text);
    if (trimmed.starts_with('[')) {
        const std::size_t close = trimmed.find(']');
        if (close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = LowerCaseText(TrimBlanks(trimmed.substr(1, close - 1)));
        }
        return line;
    }
    if (trimmed.starts_with(';') || trimmed.starts_with('#'))
        return line;
    const std::size_t equals = line.text.find('=');
    if (equals == std::string::npos)
        return line;
    const std::string_view key = TrimBlanks(std::string_view(line.text).substr(0, equals));
    if (key.empty())
        return line;
    line.kind = LineKind::Key;
    line.name = LowerCaseText(key);
    line.valueStart = equals + 1;
    return line;
}

const ProfileText::Block* ProfileText::FindSection(std::string_view section) const
{
    const auto found = sections_.find(LowerCaseText(TrimBlanks(section)));
    return found == sections_.end() ? nullptr : &blocks_[found->second];
}

std::optional<std::string> ProfileText::Get(std::string_view section, std::string_view key) const
{
    const std::string_view keyName = TrimBlanks(key);
    if (keyName.empty())
        return std::nullopt;
    const Block* block = FindSection(section);
    if (block == nullptr)
        return std::nullopt;
    const auto found = block->keys.find(LowerCaseText(keyName));
    if (found == block->keys.end())
        return std::nullopt;
    const Line& line = block->body[found->second];
    return std::string(TrimBlanks(std::string_view(line.text).substr(line.valueStart)));
}

std::vector<std::string> ProfileText::SectionsStartingWith(std::string_view prefix) const
{
    const std::string folded = LowerCaseText(prefix);
    std::vector<std::string> names;
    for (auto it = sections_.lower_bound(folded); it != sections_.end() && it->first.starts_with(folded);
         ++it) {
        const Line& heading = blocks_[it->second].heading;
        const std::string_view trimmed = TrimBlanks(heading.text);
        names.emplace_back(TrimBlanks(trimmed.substr(1, trimmed.find(']') - 1)));
    }
    return names;
}

std::size_t ProfileText::KeyCount(std::string_view section) const
{
    const Block* block = FindSection(section);
    return block == nullptr ? 0 : block->keys.size();
}

std::string ProfileText::SectionNameProblem(std::string_view section)
{
    if (!utf8::IsValid(section))
        return "Cannot store a section name that is not valid UTF-8 text.";
    const std::string_view sectionName = TrimBlanks(section);
    if (sectionName.empty())
        return "Cannot store a setting without a section name.";
    if (HasLineEnd(sectionName) || sectionName.find(']') != std::string_view::npos)
        return fmt::sprintf(
            "Cannot store section name \"%s\": it must not contain a line break or \"]\".",
            sectionName);
    return {};
}

std::string ProfileText::KeyNameProblem(std::string_view section, std::string_view key)
{
    const std::string_view sectionName = TrimBlanks(section);
    if (!utf8::IsValid(key))
        return fmt::sprintf("Cannot store a key name in section [%s] that is not valid UTF-8 text.",
                            sectionName);
    const std::string_view keyName = TrimBlanks(key);
    if (keyName.empty())
        return fmt::sprintf("Cannot store a setting without a key name in section [%s].", sectionName);
    const bool badStart = keyName.starts_with('[') || keyName.starts_with(';') || keyName.starts_with('#');
    if (HasLineEnd(keyName) || keyName.find('=') != std::string_view::npos || badStart)
        return fmt::sprintf(
            "Cannot store key \"%s\" in section [%s]: a key must not contain a line break or \"=\", "
            "nor start with \"[\", \";\" or \"#\".",
            keyName, sectionName);
    return {};
}

void ProfileText::CheckEntry(std::string_view section, std::string_view key, std::string_view value)
{
    if (!utf8::IsValid(section) || !utf8::IsValid(key) || !utf8::IsValid(value))
        throw ProfileError("Cannot store a setting whose section, key or value is not valid UTF-8 text.");
    if (std::string problem = SectionNameProblem(section); !problem.empty())
        throw ProfileError(problem);
    if (std::string problem = KeyNameProblem(section, key); !problem.empty())
        throw ProfileError(problem);
    if (HasLineEnd(value))
        throw ProfileError(fmt::sprintf(
            "Cannot store the value of key \"%s\" in section [%s]: it contains a line break.",
            TrimBlanks(key), TrimBlanks(section)));
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value)
{
    CheckEntry(section, key, value);
    const std::string sectionName(TrimBlanks(section));
    const std::string keyName(TrimBlanks(key));
    std::string keyLine = keyName + "=" + std::string(value);

    const auto found = sections_.find(LowerCaseText(sectionName));
    if (found == sections_.end()) {
        Block block;
        block.hasHeading = true;
        Line* previous = LastLine();
        const std::string end = EndAfter(previous, nullptr);
        block.heading = MakeLine("[" + sectionName + "]", end);
        sections_.emplace(block.heading.name, blocks_.size());
        blocks_.push_back(std::move(block));
        AppendKey(blocks_.size() - 1, std::move(keyLine));
        return;
    }
    Block& block = blocks_[found->second];
    if (const auto line = block.keys.find(LowerCaseText(keyName)); line != block.keys.end()) {
        Line& old = block.body[line->second];
        old = MakeLine(std::move(keyLine), std::move(old.end));
        return;
    }
    AppendKey(found->second, std::move(keyLine));
}

ProfileText::Line* ProfileText::LastLine()
{
    for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
        if (!block->tail.empty())
            return &block->tail.back();
        if (!block->body.empty())
            return &block->body.back();
        if (block->hasHeading)
            return &block->heading;
    }
    return nullptr;
}

// The line that follows the body of the block in the text, or null at the end.
const ProfileText::Line* ProfileText::LineAfterBody(std::size_t blockIndex) const
{
    if (!blocks_[blockIndex].tail.empty())
        return &blocks_[blockIndex].tail.front();
    for (std::size_t next = blockIndex + 1; next < blocks_.size(); ++next) {
        const Block& block = blocks_[next];
        if (block.hasHeading)
            return &block.heading;
        if (!block.body.empty())
            return &block.body.front();
        if (!block.tail.empty())
            return &block.tail.front();
    }
    return nullptr;
}

// The end of a line added after `previous` (null: at the start) and before
// `next` (null: at the end). It is the end of the line before it; a last line
// without one first gets the file's first line end. A lone CR in front of a
// line that is only a LF would read back as one CRLF, so the next line's end
// is taken then.
std::string ProfileText::EndAfter(Line* previous, const Line* next)
{
    std::string end = firstLineEnd_;
    if (previous != nullptr) {
        if (previous->end.empty())
            previous->end = firstLineEnd_;
        end = previous->end;
    }
    if (end == "\r" && next != nullptr && next->text.empty() && next->end.starts_with('\n'))
        end = next->end;
    return end;
}

void ProfileText::AppendKey(std::size_t blockIndex, std::string keyLine)
{
    Block& block = blocks_[blockIndex];
    Line* previous = block.body.empty() ? &block.heading : &block.body.back();
    const std::string end = EndAfter(previous, LineAfterBody(blockIndex));
    Line line = MakeLine(std::move(keyLine), end);
    block.keys.emplace(line.name, block.body.size());
    block.body.push_back(std::move(line));
}

std::string ProfileText::ToBytes() const
{
    std::size_t size = byteOrderMark_.size();
    auto count = [&size](const Line& line) { size += line.text.size() + line.end.size(); };
    for (const Block& block : blocks_) {
        if (block.hasHeading)
            count(block.heading);
        std::for_each(block.body.begin(), block.body.end(), count);
        std::for_each(block.tail.begin(), block.tail.end(), count);
    }
    std::string bytes;
    bytes.reserve(size);
    bytes += byteOrderMark_;
    auto append = [&bytes](const Line& line) {
        bytes += line.text;
        bytes += line.end;
    };
    for (const Block& block : blocks_) {
        if (block.hasHeading)
            append(block.heading);
        std::for_each(block.body.begin(), block.body.end(), append);
        std::for_each(block.tail.begin(), block.tail.end(), append);
    }
    return bytes;
}

}  // namespace korvex
