#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

// Reads a time of day or a duration as typed by the user and answers
// hour * 100 + minute, or -1 when the text is rejected.
// Accepted: leading blanks, then at most five characters that are digits or
// ":"; "h", "hh", "h:m", "hh:mm", "hh:" (minute 0), ":" (0:00),
// "hmm" and "hhmm" (930 and 0930 are 9:30). Rejected: anything else, a second
// ":", a part longer than two digits, five digits without ":", a minute above
// 60 and, when `clockLimit` is true, an hour above 24 (24:00 and 12:60 pass).
int ParseTimeText(std::string_view text, bool clockLimit);

// A time of day or a duration: hour, minute and a flag saying whether a time
// was entered at all. Clock operations wrap at 24 hours; duration operations
// let the hour exceed 23 (up to 255, where they stop).
class TimeC {
public:
    // 0:00, not valid.
    TimeC() = default;
    TimeC(std::uint8_t hour, std::uint8_t minute, bool valid = true)
        : hour_(hour), minute_(minute), valid_(valid ? 1 : 0)
    {
    }

    std::uint8_t GetHour() const { return hour_; }
    std::uint8_t GetMinute() const { return minute_; }
    bool IsValid() const { return valid_ != 0; }
    void SetValid(bool valid) { valid_ = valid ? 1 : 0; }

    // hour | minute << 8 | valid << 16, the form in which a time is copied as
    // one value.
    std::uint32_t ToPacked() const;
    static TimeC FromPacked(std::uint32_t packed);

    // ParseTimeText with the 24-hour limit. Accepted: hour, minute set and
    // valid; rejected: only the valid flag is cleared. Returns whether accepted.
    bool FromClockText(std::string_view text);
    // The same without the hour limit (durations and breaks).
    bool FromDurationText(std::string_view text);

    // Clock sum: minutes with carry, hours modulo 24; valid.
    TimeC Add(const TimeC& other) const;
    // Clock difference: a minute below 0 borrows from the hour, an hour below
    // 0 wraps upward by 24 (1:15 - 1:45 is 23:30; 24:00 - 0:00 stays 24:00);
    // valid.
    TimeC Subtract(const TimeC& other) const;
    // Sum without wrapping at 24 hours; the hour stops at 255:59. Valid.
    TimeC AddDuration(const TimeC& other) const;
    TimeC& operator+=(const TimeC& other);
    // This minus other as hours and minutes. A negative difference gives 0:00
    // (never a wrapped hour); one above 255 hours gives 255:59. Valid.
    TimeC Difference(const TimeC& other) const;

    // Hour and minute of the current local time from CurrentClock(); valid.
    // When the clock cannot tell, hour and minute are 255 and false is
    // returned.
    bool SetNow();

    // "%2d:%02d" (" 9:30").
    std::string Format() const;
    std::string GetText() const;
    // "%02d%02d" ("0930").
    std::string GetCompactText() const;

    friend bool operator==(const TimeC&, const TimeC&) = default;

private:
    bool ReadText(std::string_view text, bool clockLimit);

    std::uint8_t hour_ = 0;
    std::uint8_t minute_ = 0;
    std::uint8_t valid_ = 0;
};

}  // namespace korvex
