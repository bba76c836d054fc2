#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvex {

// The texts of a template's line pattern as the template dialogs edit them,
// and the figures they show of a pattern text.

// A customisation text for editing: a line break after every ";".
std::string CustomisationTextForEdit(std::string_view stored);
// An edited text back: every carriage return and line feed removed, nothing
// else, so an unchanged text comes back as it was stored.
std::string StripLineBreaks(std::string_view edited);
// A matrix text for editing: one line per ";"-separated entry.
std::string MatrixTextForEdit(std::string_view stored);
// An edited matrix back: every line feed becomes ";", carriage returns and
// other white space are removed (an empty line is an empty entry).
std::string MatrixTextFromEdit(std::string_view edited);

// The number of runs of letters and digits in a pattern text ("DDNN" is 1,
// "D D N N" 4).
std::int32_t PatternLengthOfText(std::string_view pattern);
// The days after which a pattern of that length meets the same weekdays
// again: the least common multiple of 7 and the length (0 for 0).
std::int32_t CycleLengthOfPattern(std::int32_t length);
// The stored form of a pattern text: its codes separated by one blank, with
// every "-" shown as "O"; none when the text has no code or a code that
// names no activity type.
std::optional<std::string> NormalisedPatternText(std::string_view text);
// A stored pattern text as the dialog shows it: every "-" as "O".
std::string PatternTextForEdit(std::string_view stored);

// The weekday a pattern starts on: "Any Day" for -1, "Monday" (1) to
// "Sunday" (7); and back (-1 for any other text).
std::string DayNameOfIndex(std::int32_t day);
std::int32_t DayIndexOfName(std::string_view name);

// The overflow customiser's parameters, kept as one text "base:alternate:threshold".
struct OverflowParams {
    std::string base;
    std::string alternate;
    std::int32_t threshold = 0;
};
// The longest base or alternate code the generator reads, and the longest
// joined text.
inline constexpr std::size_t kMaxOverflowCode = 11;
inline constexpr std::size_t kMaxOverflowText = 23;
// The three parts of the text: the base up to the first ":", the alternate
// up to the next, then a decimal integer; none when a part is missing.
std::optional<OverflowParams> SplitOverflowParams(std::string_view text);
std::string JoinOverflowParams(const OverflowParams& params);
// Why the parameters cannot be kept, naming the field, or empty.
std::string CheckOverflowParams(const OverflowParams& params);

}  // namespace korvex
