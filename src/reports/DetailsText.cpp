/*
 * Escapes and unescapes field text and cuts lines of double-quoted fields into pieces. The
 * tokenizer walks a line from left to right with position_ as its only moving state, and hands out
 * fields still escaped, so plain text needs UnescapeText afterwards. SplitDetailsLine is the
 * looser reader: it knows no escapes and reports no errors.
 */
#include "reports/DetailsText.h"

#include "base/ErrorLog.h"
#include "platform/TextUtil.h"

namespace korvex {

std::string EscapeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string UnescapeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash at the very end has no partner and is copied as it stands.
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        switch (text[i + 1]) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += '\\';
            break;
        case '"':
            out += '"';
            break;
        default:
            // Not an escape: the backslash stays and the next character is
            // read normally.
            out += c;
            continue;
        }
        // Steps over the second character of the pair. Otherwise the second of two backslashes
        // could join the letter after it and turn an escaped backslash followed by n into a line
        // feed.
        ++i;
    }
    return out;
}

void SplitDetailsLine(std::string_view line, std::vector<std::string>& pieces)
{
    std::size_t position = 0;
    for (;;) {
        const std::size_t open = line.find('"', position);
        if (open == std::string_view::npos)
            return;
        const std::size_t close = line.find('"', open + 1);
        if (close == std::string_view::npos) {
            pieces.emplace_back(line.substr(open + 1));
            return;
        }
        pieces.emplace_back(line.substr(open + 1, close - open - 1));
        position = close + 1;
    }
}

// Only a view of the line is kept, so the caller's text must outlive the tokenizer.
DetailsTokenizer::DetailsTokenizer(std::string_view line, bool escaped) : line_(line), escaped_(escaped)
{
}

std::optional<std::string> DetailsTokenizer::NextDetailsField()
{
    if (position_ >= line_.size())
        return std::nullopt;
    while (position_ < line_.size() && IsWhiteSpace(line_[position_]))
        ++position_;
    if (position_ >= line_.size())
        return std::nullopt;
    auto bad = [this]() -> std::optional<std::string> {
        ShowMessageF("Bad data found in details file: %s", std::string(line_));
        // Moving to the line's end makes later calls return none, so a bad line is reported once.
        position_ = line_.size();
        return std::nullopt;
    };
    if (line_[position_] != '"')
        return bad();
    std::size_t close = position_ + 1;
    while (close < line_.size() && line_[close] != '"') {
        // The character after a backslash is skipped unseen. An escaped quote therefore stays in
        // the field, while a quote after an escaped backslash closes it.
        if (escaped_ && line_[close] == '\\' && close + 1 < line_.size())
            ++close;
        ++close;
    }
    if (close >= line_.size())
        return bad();
    std::string field(line_.substr(position_ + 1, close - position_ - 1));
    // The search starts behind the closing quote, so commas inside the field do not count. A comma
    // that ends the line leaves no further field, not an empty one.
    const std::size_t comma = line_.find(',', close + 1);
    position_ = comma == std::string_view::npos ? line_.size() : comma + 1;
    return field;
}

}  // namespace korvex
