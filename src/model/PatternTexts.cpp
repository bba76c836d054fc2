/*
 * Converts pattern, customisation, matrix and overflow texts between their stored form and the
 * form a dialog edits, and derives the figures shown beside them. The functions keep no state;
 * they pair up as one conversion for display and one for storing. Overflow parameters are split
 * into three fields for editing, and the check joins them again to measure the text that would be
 * stored.
 */
#include "model/PatternTexts.h"

#include "model/RstrDaysC.h"
#include "platform/TextUtil.h"

#include <fmt/printf.h>

#include <array>
#include <cctype>
#include <numeric>

namespace korvex {

namespace {

// Monday comes first because the numbering below is the array position plus one.
constexpr std::array<std::string_view, 7> kDayNames = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                                       "Friday", "Saturday", "Sunday"};

bool IsLetterOrDigit(char c)
{
    // The cast matters: isalnum has undefined behaviour for a negative char, which a byte above
    // 127 can be.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

std::string DashesAsO(std::string text)
{
    for (char& c : text) {
        if (c == '-')
            c = 'O';
    }
    return text;
}

}  // namespace

std::string CustomisationTextForEdit(std::string_view stored)
{
    std::string edited;
    for (const char c : stored) {
        edited += c;
        if (c == ';')
            edited += '\n';
    }
    return edited;
}

// Undoes the breaks added for editing, but also joins lines the user broke: "A;\r\nB" and "A;B"
// both give "A;B".
std::string StripLineBreaks(std::string_view edited)
{
    std::string stored;
    for (const char c : edited) {
        if (c != '\r' && c != '\n')
            stored += c;
    }
    return stored;
}

std::string MatrixTextForEdit(std::string_view stored)
{
    std::string edited(stored);
    for (char& c : edited) {
        if (c == ';')
            c = '\n';
    }
    return edited;
}

std::string MatrixTextFromEdit(std::string_view edited)
{
    std::string stored;
    for (const char c : edited) {
        // The line feed must be tested before white space, or entries would run together: "A B\nC"
        // becomes "AB;C".
        if (c == '\n')
            stored += ';';
        else if (!IsWhiteSpace(c))
            stored += c;
    }
    return stored;
}

std::int32_t PatternLengthOfText(std::string_view pattern)
{
    std::int32_t runs = 0;
    bool inRun = false;
    for (const char c : pattern) {
        const bool part = IsLetterOrDigit(c);
        // Only the step from outside a run to inside counts, so "D-NN" gives 2: D starts one run,
        // the dash ends it, and NN is the second.
        if (part && !inRun)
            ++runs;
        inRun = part;
    }
    return runs;
}

std::int32_t CycleLengthOfPattern(std::int32_t length)
{
    if (length <= 0)
        return 0;
    // A pattern of 5 gives 35 days, one of 14 gives 14 since it already spans whole weeks.
    return std::lcm(7, length);
}

std::optional<std::string> NormalisedPatternText(std::string_view text)
{
    const RstrDaysC line(text);
    // A text can parse without error and still hold no day, so both conditions are tested.
    if (!line.IsValid() || line.GetDayCount() == 0)
        return std::nullopt;
    return DashesAsO(line.ToString());
}

std::string PatternTextForEdit(std::string_view stored)
{
    return DashesAsO(std::string(stored));
}

std::string DayNameOfIndex(std::int32_t day)
{
    if (day >= 1 && day <= 7)
        return std::string(kDayNames[static_cast<std::size_t>(day - 1)]);
    return "Any Day";
}

std::int32_t DayIndexOfName(std::string_view name)
{
    // The match is exact and case-sensitive. "Any Day" is not in the table and so gives -1.
    for (std::size_t i = 0; i < kDayNames.size(); ++i) {
        if (kDayNames[i] == name)
            return static_cast<std::int32_t>(i) + 1;
    }
    return -1;
}

std::optional<OverflowParams> SplitOverflowParams(std::string_view text)
{
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos || first == 0)
        return std::nullopt;
    // Searching from first + 1 finds the second colon; finding it right there means an empty
    // alternate, as in "A::3".
    const std::size_t second = text.find(':', first + 1);
    if (second == std::string_view::npos || second == first + 1)
        return std::nullopt;
    const std::string_view number = TrimWhiteSpace(text.substr(second + 1));
    // Skips one optional sign so that the next test sees a digit. For "A:B:-" the size equals the
    // sign count, and the size test stops before number[1] is read.
    const std::size_t sign = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
    if (number.size() <= sign || std::isdigit(static_cast<unsigned char>(number[sign])) == 0)
        return std::nullopt;
    OverflowParams params;
    params.base = std::string(text.substr(0, first));
    params.alternate = std::string(text.substr(first + 1, second - first - 1));
    params.threshold = ParseLeadingInt(number);
    return params;
}

std::string JoinOverflowParams(const OverflowParams& params)
{
    return fmt::sprintf("%s:%s:%d", params.base, params.alternate, params.threshold);
}

std::string CheckOverflowParams(const OverflowParams& params)
{
    const struct {
        const char* label;
        // A reference into params, valid because the array lives only during this call.
        const std::string& code;
    } codes[] = {{"Base activity", params.base}, {"Alternate activity", params.alternate}};
    for (const auto& entry : codes) {
        if (entry.code.find(':') != std::string::npos || entry.code.find(',') != std::string::npos)
            return fmt::sprintf("%s may not hold \":\" or \",\".", entry.label);
        if (entry.code.size() > kMaxOverflowCode)
            return fmt::sprintf("%s may have at most %d characters.", entry.label, static_cast<int>(kMaxOverflowCode));
    }
    if (params.threshold < 0)
        return "Threshold for scatter may not be negative.";
    // Needed besides the limits on each code: two codes of 11, two colons and one digit make 25
    // characters, over the limit of 23.
    if (JoinOverflowParams(params).size() > kMaxOverflowText)
        return fmt::sprintf("The overflow parameters may have at most %d characters together.",
                            static_cast<int>(kMaxOverflowText));
    return {};
}

}  // namespace korvex
