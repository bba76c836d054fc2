#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvex {

class Archive;

// Date styles: how a date is written and read as text.
inline constexpr int kDateStyleDayMonthYear = 0;  // "05/06/2014", "5/6", "5/6/14"
inline constexpr int kDateStyleYearMonthDay = 1;  // "2014/06/05"; two parts read month/day
inline constexpr int kDateStyleMonthDayYear = 2;  // "06/05/2014", "6/5", "6/5/14"
inline constexpr int kDateStyleCompact = 3;       // "20140605"; read as day/month/year

// The user's date style (the presentation settings' date format), process-wide.
// It starts as kDateStyleDayMonthYear; SetUserDateStyle(0) restores that.
int UserDateStyle();
void SetUserDateStyle(int style);

// Raised by DateC::ToTime for a date that has no local time value.
class DateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A calendar date as a plain day number: day 1 is 1 March of year 0 of the
// proleptic Gregorian calendar, consecutive days have consecutive numbers, and
// -1 means no date. Every other value is a date; no range check is made.
class DateC {
public:
    static constexpr std::int32_t kUnset = -1;

    // Unset.
    DateC() = default;
    // That day number.
    explicit DateC(std::int32_t dayNumber) : day_(dayNumber) {}
    // The calendar date; month and day are taken as they are (31 February
    // lands in March, month 13 is January of the next year).
    DateC(int year, int month, int day);
    // The local calendar date of a time value; unset when the system cannot
    // convert it.
    explicit DateC(std::time_t time);
    // Parse with the user's date style; unset when the text is not a date.
    explicit DateC(std::string_view text);
    // Parse with the given style.
    DateC(std::string_view text, int style);

    // Sets the day number of the calendar date; returns true.
    bool SetYmd(int year, int month, int day);
    // The calendar date; any output may be null. Weekday 0 is Sunday.
    void GetYmd(int* year = nullptr, int* month = nullptr, int* day = nullptr,
                int* weekday = nullptr) const;
    int GetDay() const;
    int GetMonth() const;
    int GetYear() const;
    // 0 = Sunday, 1 = Monday, ... 6 = Saturday.
    int GetDayOfWeek() const
    {
        const std::int64_t weekday = (static_cast<std::int64_t>(day_) + 2) % 7;
        return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
    }
    std::int32_t GetDayNumber() const { return day_; }
    bool IsSet() const { return day_ != kUnset; }
    // Days from the first of this month to the first of the next.
    int DaysInMonth() const;
    // The days of a month (1..12) of a year of the Gregorian calendar.
    static int DaysInMonth(int year, int month);

    // Plain addition on the day number (an unset date is not treated specially).
    DateC AddDays(std::int32_t days) const;
    DateC SubtractDays(std::int32_t days) const;
    // This day number minus the other's; -1 when either date is unset.
    std::int32_t DaysSince(const DateC& other) const;

    // Today's local date from CurrentClock(); false (and unset) when the clock
    // cannot tell.
    bool SetToday();
    // Today's local date; unset when the clock cannot tell.
    static DateC Today();
    // The time value of local midnight of the date, daylight saving decided by
    // the system. Throws DateError for a year below 1900, a month outside
    // 1..12, a day outside 1..31 (so for an unset date) and for a date the
    // system cannot convert.
    std::time_t ToTime() const;

    // Style 1: "%4d/%02d/%02d" (year/month/day); style 2: "%02d/%02d/%d"
    // (month/day/year); style 3: "%4d%02d%02d"; any other style:
    // "%02d/%02d/%d" (day/month/year).
    std::string Format(int style) const;
    // Format with the user's date style.
    std::string GetText() const;
    // Reads "a/b" or "a/b/c" (runs of "/" are one separator; each part is its
    // leading decimal digits after leading blanks, none giving 0). Two parts
    // take the current year of CurrentClock(). Parts by style: 1 month/day and
    // year/month/day; 2 month/day and month/day/year; others day/month and
    // day/month/year. A year below 100 is 1950..2049. Fewer than two parts or
    // more than three: false and the date is unset.
    bool Parse(std::string_view text, int style);

    // Reads or writes the day number as one 4-byte signed integer.
    void Serialize(Archive& archive);

    friend bool operator==(const DateC&, const DateC&) = default;
    friend std::strong_ordering operator<=>(const DateC&, const DateC&) = default;

private:
    std::int32_t day_ = kUnset;
};

}  // namespace korvex

template <>
struct std::hash<korvex::DateC> {
    std::size_t operator()(const korvex::DateC& date) const noexcept
    {
        return std::hash<std::int32_t> {}(date.GetDayNumber());
    }
};
