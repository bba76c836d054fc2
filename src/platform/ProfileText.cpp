#include "platform/ProfileText.h"

#include "platform/Cp1252.h"
#include "platform/TextCase.h"
#include "platform/TextUtil.h"
#include "platform/Utf8.h"

#include <fmt/printf.h>

namespace korvex {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool HasLineEnd(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

ProfileText::ProfileText(std::string_view fileBytes)
{
    const std::string text = cp1252::DecodeText(fileBytes);
    std::string_view rest = text;
    if (rest.starts_with(kByteOrderMark)) {
        byteOrderMark_ = kByteOrderMark;
        rest.remove_prefix(kByteOrderMark.size());
    }
    std::size_t pos = 0;
    while (pos < rest.size()) {
        const std::size_t stop = rest.find_first_of("\r\n", pos);
        if (stop == std::string_view::npos) {
            lines_.push_back(MakeLine(std::string(rest.substr(pos)), ""));
            break;
        }
        const bool crlf = rest[stop] == '\r' && stop + 1 < rest.size() && rest[stop + 1] == '\n';
        const std::size_t endLength = crlf ? 2 : 1;
        lines_.push_back(MakeLine(std::string(rest.substr(pos, stop - pos)),
                                  std::string(rest.substr(stop, endLength))));
        pos = stop + endLength;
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

std::optional<std::size_t> ProfileText::FindSection(const std::string& foldedName) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == LineKind::Section && lines_[i].name == foldedName)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileText::FindKey(std::size_t sectionLine,
                                                const std::string& foldedKey) const
{
    for (std::size_t i = sectionLine + 1; i < lines_.size(); ++i) {
        if (lines_[i].kind == LineKind::Section)
            break;
        if (lines_[i].kind == LineKind::Key && lines_[i].name == foldedKey)
            return i;
    }
    return std::nullopt;
}

std::size_t ProfileText::EndOfSectionKeys(std::size_t sectionLine) const
{
    std::size_t lastKey = sectionLine;
    for (std::size_t i = sectionLine + 1; i < lines_.size(); ++i) {
        if (lines_[i].kind == LineKind::Section)
            break;
        if (lines_[i].kind == LineKind::Key)
            lastKey = i;
    }
    return lastKey + 1;
}

std::optional<std::string> ProfileText::Get(std::string_view section, std::string_view key) const
{
    const std::string_view keyName = TrimBlanks(key);
    if (keyName.empty())
        return std::nullopt;
    const std::optional<std::size_t> sectionLine = FindSection(LowerCaseText(TrimBlanks(section)));
    if (!sectionLine)
        return std::nullopt;
    const std::optional<std::size_t> keyLine = FindKey(*sectionLine, LowerCaseText(keyName));
    if (!keyLine)
        return std::nullopt;
    const Line& line = lines_[*keyLine];
    return std::string(TrimBlanks(std::string_view(line.text).substr(line.valueStart)));
}

void ProfileText::CheckEntry(std::string_view section, std::string_view key, std::string_view value)
{
    if (!utf8::IsValid(section) || !utf8::IsValid(key) || !utf8::IsValid(value))
        throw ProfileError("Cannot store a setting whose section, key or value is not valid UTF-8 text.");
    const std::string_view sectionName = TrimBlanks(section);
    if (sectionName.empty())
        throw ProfileError("Cannot store a setting without a section name.");
    if (HasLineEnd(sectionName) || sectionName.find(']') != std::string_view::npos)
        throw ProfileError(fmt::sprintf(
            "Cannot store section name \"%s\": it must not contain a line break or \"]\".",
            sectionName));
    const std::string_view keyName = TrimBlanks(key);
    if (keyName.empty())
        throw ProfileError(fmt::sprintf(
            "Cannot store a setting without a key name in section [%s].", sectionName));
    const bool badStart = keyName.starts_with('[') || keyName.starts_with(';') || keyName.starts_with('#');
    if (HasLineEnd(keyName) || keyName.find('=') != std::string_view::npos || badStart)
        throw ProfileError(fmt::sprintf(
            "Cannot store key \"%s\" in section [%s]: a key must not contain a line break or \"=\", "
            "nor start with \"[\", \";\" or \"#\".",
            keyName, sectionName));
    if (HasLineEnd(value))
        throw ProfileError(fmt::sprintf(
            "Cannot store the value of key \"%s\" in section [%s]: it contains a line break.",
            keyName, sectionName));
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value)
{
    CheckEntry(section, key, value);
    const std::string sectionName(TrimBlanks(section));
    const std::string keyName(TrimBlanks(key));
    std::string keyLine = keyName + "=" + std::string(value);

    const std::optional<std::size_t> sectionLine = FindSection(LowerCaseText(sectionName));
    if (!sectionLine) {
        InsertLine(lines_.size(), "[" + sectionName + "]");
        InsertLine(lines_.size(), std::move(keyLine));
        return;
    }
    if (const std::optional<std::size_t> found = FindKey(*sectionLine, LowerCaseText(keyName))) {
        Line& line = lines_[*found];
        line = MakeLine(std::move(keyLine), std::move(line.end));
        return;
    }
    InsertLine(EndOfSectionKeys(*sectionLine), std::move(keyLine));
}

std::string ProfileText::NewLineEnd() const
{
    for (const Line& line : lines_) {
        if (!line.end.empty())
            return line.end;
    }
    return "\n";
}

void ProfileText::InsertLine(std::size_t position, std::string text)
{
    const std::string end = NewLineEnd();
    if (position > 0 && lines_[position - 1].end.empty())
        lines_[position - 1].end = end;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), MakeLine(std::move(text), end));
}

std::string ProfileText::ToBytes() const
{
    std::string bytes = byteOrderMark_;
    for (const Line& line : lines_) {
        bytes += line.text;
        bytes += line.end;
    }
    return bytes;
}

}  // namespace korvex
