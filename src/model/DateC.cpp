/*
 * Turns a date held as one 32-bit day number into calendar parts, text, system time and archive
 * data, and back. DayNumberOf and CalendarDateOf do the calendar arithmetic for the rest, counting
 * 1 March of year 0 in the Gregorian calendar as day 1. Text passes through Parse and Format,
 * which take a style; where the caller gives none, the process-wide user style applies. Parse and
 * SetToday leave the date unset when they fail.
 */
#include "model/DateC.h"

#include "platform/Archive.h"
#include "platform/Clock.h"
#include "platform/TextUtil.h"

#include <array>
#include <fmt/printf.h>

#include <vector>

namespace korvex {

namespace {

int& UserDateStyleSetting()
{
    static int style = kDateStyleDayMonthYear;
    return style;
}

// Division and remainder rounding toward minus infinity, so that day numbers
// before day 1 convert as exactly as those after it.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    std::int64_t quotient = value / divisor;
    // -1 / 4 truncates to 0 with remainder -1, so the quotient is lowered to -1.
    if (value % divisor != 0 && (value < 0) != (divisor < 0))
        --quotient;
    return quotient;
}

// 400 * 365 days plus 97 leap days.
constexpr std::int64_t kDaysPer400Years = 146097;

// Day numbers are 32-bit; arithmetic beyond that range wraps rather than
// overflowing.
std::int32_t ToDayNumber(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::int32_t DayNumberOf(int year, int month, int day)
{
    // Years begin on 1 March, so that the leap day ends the year.
    std::int64_t a = year;
    std::int64_t m = month;
    // January and February count as months 13 and 14 of the year before.
    if (month == 1 || month == 2) {
        a -= 1;
        m += 12;
    }
    // Days before the month, counted from 1 March: 0 for March, 31 for April, 337 for February
    // (month 14). The parts are not range-checked, so 31 April gives the number of 1 May.
    const std::int64_t monthDays = (153 * m - 457) / 5;
    const std::int64_t yearDays =
        365 * a + FloorDiv(a, 4) - FloorDiv(a, 100) + FloorDiv(a, 400);
    // 29 February 2000 gives 29 + 337 + 730119 = 730485, and 1 March 2000 gives 730486.
    return ToDayNumber(day + monthDays + yearDays);
}

struct Ymd {
    int year;
    int month;
    int day;
};

Ymd CalendarDateOf(std::int32_t dayNumber)
{
    const std::int64_t z = static_cast<std::int64_t>(dayNumber) - 1;  // days since 1 March of year 0
    const std::int64_t era = FloorDiv(z, kDaysPer400Years);
    const std::int64_t dayOfEra = z - era * kDaysPer400Years;  // 0..146096
    // Taking out the leap days leaves 365 days a year. Day 146096, the leap day that ends the era,
    // gives (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would give 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of DayNumberOf: day 30 gives 152 / 153 = 0, March, and day 31
    // gives 157 / 153 = 1, April.
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;  // 0 = March
    Ymd result {};
    result.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    result.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    result.year = static_cast<int>(yearOfEra + era * 400 + (result.month <= 2 ? 1 : 0));
    return result;
}

int FullYear(int year)
{
    // 49 becomes 2049, 50 becomes 1950 and 100 stays. Only Parse applies this, so a date built
    // from numbers keeps year 49.
    if (year < 100)
        return year >= 50 ? 1900 + year : 2000 + year;
    return year;
}

}  // namespace

int UserDateStyle()
{
    return UserDateStyleSetting();
}

void SetUserDateStyle(int style)
{
    UserDateStyleSetting() = style;
}

DateC::DateC(int year, int month, int day) : day_(DayNumberOf(year, month, day)) {}

DateC::DateC(std::time_t time)
{
    std::tm local {};
    if (localtime_r(&time, &local) != nullptr)
        day_ = DayNumberOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

DateC::DateC(std::string_view text)
{
    Parse(text, UserDateStyle());
}

DateC::DateC(std::string_view text, int style)
{
    Parse(text, style);
}

bool DateC::SetYmd(int year, int month, int day)
{
    day_ = DayNumberOf(year, month, day);
    return true;
}

// A null pointer skips that part.
void DateC::GetYmd(int* year, int* month, int* day, int* weekday) const
{
    const Ymd ymd = CalendarDateOf(day_);
    if (year != nullptr)
        *year = ymd.year;
    if (month != nullptr)
        *month = ymd.month;
    if (day != nullptr)
        *day = ymd.day;
    if (weekday != nullptr)
        *weekday = GetDayOfWeek();
}

int DateC::GetDay() const
{
    return CalendarDateOf(day_).day;
}

int DateC::GetMonth() const
{
    return CalendarDateOf(day_).month;
}

int DateC::GetYear() const
{
    return CalendarDateOf(day_).year;
}

int DateC::DaysInMonth() const
{
    const Ymd ymd = CalendarDateOf(day_);
    return DaysInMonth(ymd.year, ymd.month);
}

// The month must be 1 to 12, as it indexes the table. 1900 has no leap day, 2000 has one.
int DateC::DaysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

DateC DateC::AddDays(std::int32_t days) const
{
    return DateC(ToDayNumber(static_cast<std::int64_t>(day_) + days));
}

DateC DateC::SubtractDays(std::int32_t days) const
{
    return DateC(ToDayNumber(static_cast<std::int64_t>(day_) - days));
}

// -1 means that either date is unset, but it is also the answer when this date is the day before
// `other`; IsSet tells the two apart.
std::int32_t DateC::DaysSince(const DateC& other) const
{
    if (!IsSet() || !other.IsSet())
        return -1;
    return ToDayNumber(static_cast<std::int64_t>(day_) - other.day_);
}

DateC DateC::Today()
{
    DateC today;
    today.SetToday();
    return today;
}

bool DateC::SetToday()
{
    LocalDateTime now;
    if (!CurrentClock().Now(now)) {
        day_ = kUnset;
        return false;
    }
    day_ = DayNumberOf(now.year, now.month, now.day);
    return true;
}

std::time_t DateC::ToTime() const
{
    const Ymd ymd = CalendarDateOf(day_);
    if (ymd.year < 1900)
        throw DateError(fmt::sprintf("Date %d has a year before 1900.", day_));
    if (ymd.month < 1 || ymd.month > 12)
        throw DateError(fmt::sprintf("Date %d has no month of 1 to 12.", day_));
    if (ymd.day < 1 || ymd.day > 31)
        throw DateError(fmt::sprintf("Date %d has no day of 1 to 31.", day_));
    std::tm local {};
    local.tm_year = ymd.year - 1900;
    local.tm_mon = ymd.month - 1;
    local.tm_mday = ymd.day;
    // A negative value lets mktime work out whether daylight saving time applies on that day.
    local.tm_isdst = -1;
    const std::time_t result = std::mktime(&local);
    if (result == static_cast<std::time_t>(-1))
        throw DateError(fmt::sprintf("Date %04d/%02d/%02d has no local time value.", ymd.year,
                                     ymd.month, ymd.day));
    return result;
}

std::string DateC::Format(int style) const
{
    const Ymd ymd = CalendarDateOf(day_);
    switch (style) {
    case kDateStyleYearMonthDay:
        // Width 4 without a zero pads years below 1000 with blanks.
        return fmt::sprintf("%4d/%02d/%02d", ymd.year, ymd.month, ymd.day);
    case kDateStyleMonthDayYear:
        return fmt::sprintf("%02d/%02d/%d", ymd.month, ymd.day, ymd.year);
    case kDateStyleCompact:
        return fmt::sprintf("%4d%02d%02d", ymd.year, ymd.month, ymd.day);
    default:
        return fmt::sprintf("%02d/%02d/%d", ymd.day, ymd.month, ymd.year);
    }
}

std::string DateC::GetText() const
{
    return Format(UserDateStyle());
}

bool DateC::Parse(std::string_view text, int style)
{
    // Cleared first, so that each failing return leaves the date unset.
    day_ = kUnset;
    const std::vector<std::string_view> parts = SplitWords(text, "/");
    if (parts.size() < 2 || parts.size() > 3)
        return false;

    const int first = ParseLeadingInt(parts[0]);
    const int second = ParseLeadingInt(parts[1]);
    int year = 0;
    int month = 0;
    int day = 0;
    if (parts.size() == 2) {
        LocalDateTime now;
        if (!CurrentClock().Now(now))
            return false;
        year = now.year;
        const bool monthFirst = style == kDateStyleYearMonthDay || style == kDateStyleMonthDayYear;
        month = monthFirst ? first : second;
        day = monthFirst ? second : first;
    } else {
        const int third = ParseLeadingInt(parts[2]);
        if (style == kDateStyleYearMonthDay) {
            year = first;
            month = second;
            day = third;
        } else if (style == kDateStyleMonthDayYear) {
            month = first;
            day = second;
            year = third;
        } else {
            day = first;
            month = second;
            year = third;
        }
    }
    // "3/4/49" is 4 March 2049 in the month-day-year style and 3 April 2049 in the default one; a
    // compact or unknown style also reads the day first.
    day_ = DayNumberOf(FullYear(year), month, day);
    return true;
}

void DateC::Serialize(Archive& archive)
{
    if (archive.IsStoring())
        archive.WriteInt32(day_);
    else
        day_ = archive.ReadInt32();
}

}  // namespace korvex
