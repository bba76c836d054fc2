/*
 * Turns typed text into hour and minute bytes, does clock and duration arithmetic on them and
 * formats the result. Text passes through ParseTimeText, which packs both parts into one number
 * that ReadText splits again. Clock sums and differences bring the hour back by 24, while duration
 * results stop at 255:59. The arithmetic does not look at the operands' valid flags, and its
 * results are marked valid.
 */
#include "model/TimeC.h"

#include "platform/Clock.h"
#include "platform/TextUtil.h"

#include <fmt/printf.h>

#include <algorithm>

namespace korvex {

namespace {

// The largest hour that fits in the hour byte.
constexpr int kMaxHour = 255;
constexpr int kMaxTextLength = 5;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of a run of at most two digits; an empty run is 0.
int DigitsValue(std::string_view digits)
{
    // Does not check for digits itself: ParseTimeText must have rejected other characters first.
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// Splits hour and minute of a text made of digits and at most one ":".
bool SplitHourMinute(std::string_view text, int& hour, int& minute)
{
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        // Either part may be empty and then counts as 0, so "9:" is 9:00 and ":30" is 0:30.
        const std::string_view hourPart = text.substr(0, colon);
        const std::string_view minutePart = text.substr(colon + 1);
        if (minutePart.find(':') != std::string_view::npos)
            return false;
        if (hourPart.size() > 2 || minutePart.size() > 2)
            return false;
        hour = DigitsValue(hourPart);
        minute = DigitsValue(minutePart);
        return true;
    }
    if (text.size() <= 2) {
        hour = DigitsValue(text);
        minute = 0;
        return true;
    }
    if (text.size() <= 4) {
        // The last two digits are the minute: "930" splits into "9" and "30".
        hour = DigitsValue(text.substr(0, text.size() - 2));
        minute = DigitsValue(text.substr(text.size() - 2));
        return true;
    }
    return false;  // five digits: neither an hour nor hours and minutes
}

// A time from a count of minutes, stopping at 255:59 so that the hour byte
// never wraps.
TimeC FromMinutes(int totalMinutes)
{
    // Expects a count that is not negative; Difference handles negative ones before calling.
    const int hour = totalMinutes / 60;
    if (hour > kMaxHour)
        return TimeC(kMaxHour, 59);
    return TimeC(static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(totalMinutes % 60));
}

// Minute and carry of a sum of two minute bytes: below 60 the sum itself and
// no carry, else (sum - 60) mod 60 and (sum - 60) / 60 + 1.
int MinuteOf(int minutes)
{
    // Minute bytes may exceed 59, so the carry can be above 1: 60 + 60 = 120 gives minute 0 and
    // carry 2.
    return minutes < 60 ? minutes : (minutes - 60) % 60;
}

int CarryOf(int minutes)
{
    return minutes < 60 ? 0 : (minutes - 60) / 60 + 1;
}

int TotalMinutes(const TimeC& time)
{
    return time.GetHour() * 60 + time.GetMinute();
}

}  // namespace

int ParseTimeText(std::string_view text, bool clockLimit)
{
    std::size_t start = 0;
    while (start < text.size() && IsWhiteSpace(text[start]))
        ++start;
    // Only leading blanks are dropped; a trailing one stays in the text and gets it rejected.
    const std::string_view rest = text.substr(start);
    if (rest.empty() || rest.size() > kMaxTextLength)
        return -1;
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return IsDigit(c) || c == ':'; }))
        return -1;

    int hour = 0;
    int minute = 0;
    if (!SplitHourMinute(rest, hour, minute))
        return -1;
    if (minute > 60 || (clockLimit && hour > 24))
        return -1;
    // Unambiguous because the minute is at most 60: 12:60 becomes 1260, which ReadText splits back
    // into 12 and 60.
    return hour * 100 + minute;
}

std::uint32_t TimeC::ToPacked() const
{
    return static_cast<std::uint32_t>(hour_) | static_cast<std::uint32_t>(minute_) << 8 |
           static_cast<std::uint32_t>(valid_) << 16;
}

TimeC TimeC::FromPacked(std::uint32_t packed)
{
    TimeC time;
    time.hour_ = static_cast<std::uint8_t>(packed & 0xFF);
    time.minute_ = static_cast<std::uint8_t>((packed >> 8) & 0xFF);
    // The flag byte is taken as it stands, not reduced to 0 or 1, so ToPacked gives the same low
    // 24 bits back.
    time.valid_ = static_cast<std::uint8_t>((packed >> 16) & 0xFF);
    return time;
}

bool TimeC::FromClockText(std::string_view text)
{
    return ReadText(text, true);
}

bool TimeC::FromDurationText(std::string_view text)
{
    return ReadText(text, false);
}

bool TimeC::ReadText(std::string_view text, bool clockLimit)
{
    const int value = ParseTimeText(text, clockLimit);
    if (value < 0) {
        valid_ = 0;
        return false;
    }
    *this = TimeC(static_cast<std::uint8_t>(value / 100), static_cast<std::uint8_t>(value % 100));
    return true;
}

TimeC TimeC::Add(const TimeC& other) const
{
    const int minutes = minute_ + other.minute_;
    // For 23:50 plus 0:20 the minutes are 70, the carry is 1 and hour 24 becomes 0, giving 0:10.
    const int hour = (hour_ + other.hour_ + CarryOf(minutes)) % 24;
    return TimeC(static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(MinuteOf(minutes)));
}

TimeC TimeC::Subtract(const TimeC& other) const
{
    int minute = minute_ - other.minute_;
    int borrow = 0;
    // A loop, since a minute byte of up to 255 may need more than one borrow.
    while (minute < 0) {
        minute += 60;
        ++borrow;
    }
    int hour = hour_ - other.hour_ - borrow;
    // The remainder of a negative hour is negative or 0, hence the added 24 and second modulo: -1
    // gives 23, -24 gives 0.
    if (hour < 0)
        hour = (hour % 24 + 24) % 24;
    return TimeC(static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute));
}

TimeC TimeC::AddDuration(const TimeC& other) const
{
    const int minutes = minute_ + other.minute_;
    const int hour = hour_ + other.hour_ + CarryOf(minutes);
    // Tested before the cast, which would turn hour 256 into 0.
    if (hour > kMaxHour)
        return TimeC(kMaxHour, 59);
    return TimeC(static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(MinuteOf(minutes)));
}

TimeC& TimeC::operator+=(const TimeC& other)
{
    *this = AddDuration(other);
    return *this;
}

TimeC TimeC::Difference(const TimeC& other) const
{
    // Counting in total minutes also evens out a minute of 60: 12:60 less 12:00 is 1:00, where
    // Subtract gives 0:60.
    const int minutes = TotalMinutes(*this) - TotalMinutes(other);
    if (minutes < 0)
        return TimeC(0, 0);
    return FromMinutes(minutes);
}

bool TimeC::SetNow()
{
    LocalDateTime now;
    if (!CurrentClock().Now(now)) {
        *this = TimeC(255, 255);
        return false;
    }
    *this = TimeC(static_cast<std::uint8_t>(now.hour), static_cast<std::uint8_t>(now.minute));
    return true;
}

std::string TimeC::Format() const
{
    return GetText();
}

std::string TimeC::GetText() const
{
    return fmt::sprintf("%2d:%02d", static_cast<int>(hour_), static_cast<int>(minute_));
}

std::string TimeC::GetCompactText() const
{
    return fmt::sprintf("%02d%02d", static_cast<int>(hour_), static_cast<int>(minute_));
}

}  // namespace korvex
