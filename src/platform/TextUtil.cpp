/*
 * Trims, splits and parses short texts without copying their characters. The trimmers and
 * splitters return views into the caller's text, so those characters must outlive the results.
 * Malformed numbers raise no error: missing digits read as zero and values out of range are
 * clamped.
 */
#include "platform/TextUtil.h"

#include <limits>

namespace korvex {

namespace {

constexpr std::string_view kBlanks = " \t";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsWhiteSpace(char c)
{
    return IsBlank(c) || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimWhiteSpace(std::string_view text)
{
    constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

std::string_view TrimBlanks(std::string_view text)
{
    // A plain loop: this runs on every line of every settings file read.
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    if (first == text.size())
        return {};
    std::size_t last = text.size();
    // Needs no lower bound: the check above proved that a byte other than a blank exists, and the
    // loop stops there at the latest.
    while (IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::int32_t ParseLeadingInt(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(kBlanks);
    if (pos == std::string_view::npos)
        return 0;
    const bool negative = text[pos] == '-';
    if (text[pos] == '-' || text[pos] == '+')
        ++pos;
    // The magnitude stops growing once it is past both ends of the range.
    constexpr std::int64_t kPastRange = std::int64_t {std::numeric_limits<std::int32_t>::max()} + 2;
    std::int64_t magnitude = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        // The limit is 2147483649, so the magnitude 2147483648 of the lowest negative value is
        // still held exactly. One more digit on a value below the limit fits easily in 64 bits;
        // later digits are passed over.
        if (magnitude < kPastRange)
            magnitude = magnitude * 10 + (text[pos] - '0');
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        // This may equal the text's size after a trailing separator; the next search then fails
        // and adds the last, empty piece, so "a:" gives "a" and "".
        start = end + 1;
    }
}

std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> words;
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        const std::size_t end = text.find_first_of(separators, start);
        words.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        // After a word that ran to the end of the text, `end` is npos, and a search from there
        // finds nothing and ends the loop.
        start = text.find_first_not_of(separators, end);
    }
    return words;
}

}  // namespace korvex
