/*
 * Pins down the calendar type DateC, which holds one 32-bit day number where day 1 is 1 March of
 * year 0 and -1 means unset. Conversions to and from year, month and day are compared with
 * std::chrono; parsing, formatting, arithmetic, time values, the archive form and use as a key
 * follow. Parsing, text output and SetToday lean on two process-wide settings, the installed clock
 * and the user's date style. Tests change these freely because the fixture puts both back.
 */
#include "model/DateC.h"

#include "platform/Archive.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace korvex {
namespace {

namespace chr = std::chrono;

// Day number of 1 January 1970, the origin of std::chrono::sys_days.
constexpr std::int32_t kDayNumberOf1970 = 719469;

// sys_days counts 1 January 1970 as 0, so the two scales differ by a constant. For 29 February
// 2000 chrono gives 11016, and 11016 + 719469 is 730485, the number the table of known values also
// expects.
std::int32_t DayNumberFromChrono(chr::sys_days day)
{
    return static_cast<std::int32_t>(day.time_since_epoch().count()) + kDayNumberOf1970;
}

class UnreadableClock final : public Clock {
public:
    // Fails without touching the output, which drives the failure paths of SetToday and of Parse
    // with two parts.
    bool Now(LocalDateTime&) const override { return false; }
};

// Installs a fixed clock (2023-11-20) and restores the clock and the user's
// date style afterwards.
class DateCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The year matters: ParseTable expects 2023 for dates typed without one. The time of day,
        // 08:15, has to drop out of SetToday.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2023, 11, 20, 8, 15, 0}));
    }
    void TearDown() override
    {
        InstallClock(nullptr);
        // The style belongs to the process, so one left at month/day/year would turn "5/6/2014"
        // into 6 May for the next test that uses the text constructor.
        SetUserDateStyle(kDateStyleDayMonthYear);
    }
};

void ExpectYmd(const DateC& date, int year, int month, int day)
{
    // Month and day start at 0, which no calendar date has, so an output that GetYmd leaves
    // unfilled shows up as a mismatch.
    int y = 0;
    int m = 0;
    int d = 0;
    date.GetYmd(&y, &m, &d);
    EXPECT_EQ(y, year);
    EXPECT_EQ(m, month);
    EXPECT_EQ(d, day);
}

// Compares both conversions, the weekday and the month length with the
// standard library for each day of the range.
void CheckAgainstChrono(chr::year_month_day first, chr::year_month_day last)
{
    for (chr::sys_days day = chr::sys_days(first); day <= chr::sys_days(last); day += chr::days(1)) {
        const chr::year_month_day ymd(day);
        const int year = static_cast<int>(ymd.year());
        const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int dom = static_cast<int>(static_cast<unsigned>(ymd.day()));
        const std::int32_t expected = DayNumberFromChrono(day);
        const std::string what = std::to_string(year) + "-" + std::to_string(month) + "-" +
                                 std::to_string(dom) + " day " + std::to_string(expected);

        // ASSERT leaves this helper at the first wrong day; a shifted conversion would otherwise
        // be reported for all 73414 days from 1900 to 2100.
        ASSERT_EQ(DateC(year, month, dom).GetDayNumber(), expected) << what;

        const DateC date(expected);
        int y = 0;
        int m = 0;
        int d = 0;
        int weekday = -1;
        date.GetYmd(&y, &m, &d, &weekday);
        ASSERT_EQ(y, year) << what;
        ASSERT_EQ(m, month) << what;
        ASSERT_EQ(d, dom) << what;
        // c_encoding numbers the days from Sunday as 0 to Saturday as 6, and DateC has to use the
        // same numbering.
        ASSERT_EQ(weekday, static_cast<int>(chr::weekday(day).c_encoding())) << what;
        ASSERT_EQ(date.GetDayOfWeek(), weekday) << what;

        const chr::year_month_day_last monthEnd(ymd.year(), chr::month_day_last(ymd.month()));
        ASSERT_EQ(date.DaysInMonth(), static_cast<int>(static_cast<unsigned>(monthEnd.day())))
            << what;
    }
}

TEST_F(DateCTest, EveryDayFrom1900To2100MatchesTheStandardCalendar)
{
    // The range takes in both century rules: 1900 and 2100 have a February of 28 days, while 2000,
    // divisible by 400, has 29.
    CheckAgainstChrono(chr::year(1900) / 1 / 1, chr::year(2100) / 12 / 31);
}

// Starting at year -401 runs through a full 400-year calendar cycle below day 1, so the leap rules
// are met with negative day numbers, where C++ division rounds towards zero and an unadjusted
// formula goes wrong.
TEST_F(DateCTest, DaysBeforeDayOneConvertExactlyToo)
{
    // Covers day 1, day 0, the unset value -1 and negative day numbers.
    CheckAgainstChrono(chr::year(-401) / 1 / 1, chr::year(1) / 12 / 31);
}

TEST_F(DateCTest, KnownDayNumbersAndWeekdays)
{
    struct Case {
        int year, month, day;
        std::int32_t dayNumber;
        int weekday;
    };
    // Fixed values that do not depend on std::chrono. Day 0 is a Tuesday (2), so day -3 gives 2 -
    // 3 = -1, which has to wrap to 6, a Saturday; C++ % keeps the minus sign. Day 0 is a 29
    // February because year 0 is divisible by 400.
    const Case cases[] = {
        {0, 3, 1, 1, 3},            // Wednesday
        {1900, 1, 1, 693902, 1},    // Monday
        {2000, 2, 29, 730485, 2},   // Tuesday
        {0, 2, 29, 0, 2},           // the day before day 1
        {0, 2, 28, -1, 1},          // the unset value read as a date
        {0, 2, 26, -3, 6},          // a negative day number still has a weekday 0..6
        {0, 2, 19, -10, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayNumber);
        EXPECT_EQ(DateC(c.year, c.month, c.day).GetDayNumber(), c.dayNumber);
        const DateC date(c.dayNumber);
        ExpectYmd(date, c.year, c.month, c.day);
        EXPECT_EQ(date.GetDayOfWeek(), c.weekday);
        EXPECT_EQ(date.GetYear(), c.year);
        EXPECT_EQ(date.GetMonth(), c.month);
        EXPECT_EQ(date.GetDay(), c.day);
    }
}

TEST_F(DateCTest, GetYmdFillsOnlyTheOutputsAsked)
{
    int weekday = -1;
    // Null outputs are skipped, so a caller may ask for the weekday alone. The shorter call below
    // leaves day and weekday to their default arguments.
    DateC(2000, 2, 29).GetYmd(nullptr, nullptr, nullptr, &weekday);
    EXPECT_EQ(weekday, 2);
    int month = 0;
    DateC(2000, 2, 29).GetYmd(nullptr, &month);
    EXPECT_EQ(month, 2);
}

TEST_F(DateCTest, MonthAndDayAreTakenAsTheyAre)
{
    struct Case {
        int year, month, day;
        int expectYear, expectMonth, expectDay;
    };
    // Surplus days and months carry over instead of failing: February 2014 has 28 days, so day 31
    // lands on 3 March, while the leap year 2012 gives 2 March. Day 0 is the last day of the month
    // before. SetYmd returns true for these, so a caller that must refuse them has to check the
    // parts itself.
    const Case cases[] = {
        {2014, 2, 31, 2014, 3, 3},
        {2012, 2, 31, 2012, 3, 2},
        {2014, 13, 1, 2015, 1, 1},
        {2014, 6, 0, 2014, 5, 31},
        {2014, 12, 32, 2015, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "/" << c.month << "/" << c.day);
        DateC date;
        EXPECT_TRUE(date.SetYmd(c.year, c.month, c.day));
        ExpectYmd(date, c.expectYear, c.expectMonth, c.expectDay);
    }
}

TEST_F(DateCTest, DefaultIsUnset)
{
    const DateC date;
    EXPECT_FALSE(date.IsSet());
    // -1 is also the number of 28 February of year 0, so that one day shares its value with the
    // unset state.
    EXPECT_EQ(date.GetDayNumber(), -1);
}

TEST_F(DateCTest, ParseTable)
{
    struct Case {
        const char* text;
        int style;
        bool ok;
        int year, month, day;
    };
    // The style gives the order of the parts: 0 is day/month/year, 1 year/month/day, 2
    // month/day/year, while 3 and the unknown 9 read like 0. With two parts the year's place is
    // dropped, so "5/6" is 5 June in style 0 and 6 May in style 1. Two-digit years split at 50: 49
    // is 2049, 50 is 1950. "x/6/2014" is day 0 of June, hence 31 May.
    const Case cases[] = {
        // Two parts take the clock's year.
        {"5/6", 0, true, 2023, 6, 5},
        {"5/6", 1, true, 2023, 5, 6},
        {"5/6", 2, true, 2023, 5, 6},
        {"5/6", 3, true, 2023, 6, 5},
        // Three parts.
        {"5/6/14", 0, true, 2014, 6, 5},
        {"5/6/2014", 0, true, 2014, 6, 5},
        {"2014/6/5", 1, true, 2014, 6, 5},
        {"14/06/05", 1, true, 2014, 6, 5},
        {"6/5/2014", 2, true, 2014, 6, 5},
        {"6/5/14", 2, true, 2014, 6, 5},
        {"5/6/2014", 3, true, 2014, 6, 5},
        {"5/6/2014", 9, true, 2014, 6, 5},
        // Two-digit years.
        {"5/6/49", 0, true, 2049, 6, 5},
        {"5/6/50", 0, true, 1950, 6, 5},
        {"5/6/99", 0, true, 1999, 6, 5},
        {"5/6/0", 0, true, 2000, 6, 5},
        {"5/6/100", 0, true, 100, 6, 5},
        {"49/6/5", 1, true, 2049, 6, 5},
        {"6/5/50", 2, true, 1950, 6, 5},
        // Runs of "/" are one separator.
        {"5//6", 0, true, 2023, 6, 5},
        {"//5///6//2014/", 0, true, 2014, 6, 5},
        // Parts are their leading digits; none gives 0; blanks before them are skipped.
        {" 5/ 6/ 2014", 0, true, 2014, 6, 5},
        {"5th/6/2014", 0, true, 2014, 6, 5},
        {"x/6/2014", 0, true, 2014, 5, 31},
        // Out-of-range parts are taken as they are.
        {"31/2/2014", 0, true, 2014, 3, 3},
        {"2/31/2012", 2, true, 2012, 3, 2},
        // Not a date.
        {"2014", 0, false, 0, 0, 0},
        {"2014-06-05", 0, false, 0, 0, 0},
        {"", 0, false, 0, 0, 0},
        {"///", 0, false, 0, 0, 0},
        {"/2014/", 0, false, 0, 0, 0},
        {"5/6/2014/1", 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\" style " << c.style);
        // Starts as a set date, so the failing rows show that Parse clears the old value instead
        // of leaving it in place.
        DateC date(1000);
        EXPECT_EQ(date.Parse(c.text, c.style), c.ok);
        if (c.ok)
            ExpectYmd(date, c.year, c.month, c.day);
        else
            EXPECT_FALSE(date.IsSet());
        // The constructor cannot return a failure, so it has to end unset wherever Parse returns
        // false; the comparison covers good and bad rows alike.
        EXPECT_EQ(DateC(c.text, c.style), date);
    }
}

TEST_F(DateCTest, ParseOfTwoPartsFailsWithoutAClock)
{
    // A two-part date takes its year from the clock, so it fails here and clears the date. Three
    // parts succeed with the same clock.
    InstallClock(std::make_unique<UnreadableClock>());
    DateC date(1000);
    EXPECT_FALSE(date.Parse("5/6", 0));
    EXPECT_FALSE(date.IsSet());
    EXPECT_TRUE(date.Parse("5/6/2014", 0));
}

TEST_F(DateCTest, TextConstructorUsesTheUserDateStyle)
{
    EXPECT_EQ(DateC("5/6/2014"), DateC(2014, 6, 5));
    SetUserDateStyle(kDateStyleMonthDayYear);
    EXPECT_EQ(UserDateStyle(), kDateStyleMonthDayYear);
    EXPECT_EQ(DateC("5/6/2014"), DateC(2014, 5, 6));
    SetUserDateStyle(kDateStyleYearMonthDay);
    EXPECT_EQ(DateC("2014/5/6"), DateC(2014, 5, 6));
}

TEST_F(DateCTest, FormatPerStyle)
{
    struct Case {
        int year, month, day;
        int style;
        const char* text;
    };
    // Day and month are padded with zeros, but the year with blanks, and only where it comes
    // first: 950 gives " 950/01/02" in style 1 and "02/01/950" in style 0. The styles 4 and -1
    // fall back to day/month/year.
    const Case cases[] = {
        {2014, 6, 5, 0, "05/06/2014"},
        {2014, 6, 5, 1, "2014/06/05"},
        {2014, 6, 5, 2, "06/05/2014"},
        {2014, 6, 5, 3, "20140605"},
        {2014, 6, 5, 4, "05/06/2014"},
        {2014, 6, 5, -1, "05/06/2014"},
        {2014, 12, 25, 2, "12/25/2014"},
        {950, 1, 2, 0, "02/01/950"},
        {950, 1, 2, 1, " 950/01/02"},
        {950, 1, 2, 3, " 9500102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateC(c.year, c.month, c.day).Format(c.style), c.text);
    }
}

TEST_F(DateCTest, GetTextUsesTheUserDateStyle)
{
    const DateC date(2014, 6, 5);
    EXPECT_EQ(date.GetText(), "05/06/2014");
    SetUserDateStyle(kDateStyleMonthDayYear);
    EXPECT_EQ(date.GetText(), "06/05/2014");
    SetUserDateStyle(kDateStyleCompact);
    EXPECT_EQ(date.GetText(), "20140605");
}

TEST_F(DateCTest, FormattedTextParsesBackInItsStyle)
{
    const DateC dates[] = {DateC(2014, 6, 5), DateC(1999, 12, 31), DateC(2024, 2, 29),
                           DateC(2001, 1, 12)};
    // The compact style is left out because its text has no "/": "20140605" is a single part,
    // which Parse refuses.
    for (int style : {kDateStyleDayMonthYear, kDateStyleYearMonthDay, kDateStyleMonthDayYear}) {
        for (const DateC& date : dates) {
            const std::string text = date.Format(style);
            SCOPED_TRACE(text);
            EXPECT_EQ(DateC(text, style), date);
        }
    }
}

TEST_F(DateCTest, AddSubtractAndDaysSince)
{
    const DateC feb28(2024, 2, 28);
    EXPECT_EQ(feb28.AddDays(1), DateC(2024, 2, 29));
    EXPECT_EQ(feb28.AddDays(2), DateC(2024, 3, 1));
    // 28 February is the 59th day of the year, so going back 59 days gives the last day of the
    // year before.
    EXPECT_EQ(feb28.AddDays(-59), DateC(2023, 12, 31));
    EXPECT_EQ(DateC(2024, 3, 1).SubtractDays(1), DateC(2024, 2, 29));
    EXPECT_EQ(DateC(2024, 1, 1).SubtractDays(366), DateC(2022, 12, 31));
    EXPECT_EQ(DateC().AddDays(1).GetDayNumber(), 0);  // plain arithmetic on an unset date

    struct Case {
        DateC date, other;
        std::int32_t expected;
    };
    // -1 has two meanings: it is the answer when either date is unset, and also the true distance
    // from day 1 back to day 0. A caller who has to tell them apart must test IsSet first.
    const Case cases[] = {
        {DateC(2024, 3, 1), DateC(2024, 2, 1), 29},
        {DateC(2024, 2, 1), DateC(2024, 3, 1), -29},
        {DateC(2025, 1, 1), DateC(2024, 1, 1), 366},
        {DateC(2014, 6, 5), DateC(2014, 6, 5), 0},
        {DateC(2014, 6, 5), DateC(), -1},
        {DateC(), DateC(2014, 6, 5), -1},
        {DateC(), DateC(), -1},
        {DateC(0), DateC(1), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.date.GetDayNumber() << " - " << c.other.GetDayNumber());
        EXPECT_EQ(c.date.DaysSince(c.other), c.expected);
    }
}

TEST_F(DateCTest, DayArithmeticWrapsAtThe32BitLimits)
{
    // Signed overflow is undefined in C++, so these results need arithmetic in an unsigned or
    // wider type. The last check takes -2 because -1 would count as unset: the maximum plus 2
    // wraps to the minimum plus 1.
    const DateC last(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(last.AddDays(1).GetDayNumber(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(DateC(std::numeric_limits<std::int32_t>::min()).SubtractDays(1), last);
    EXPECT_EQ(last.DaysSince(DateC(-2)), std::numeric_limits<std::int32_t>::min() + 1);
}

// Days near the ends of the day numbers, where the first of the next month
// (or of the month itself) lies beyond them: the month length of the
// calendar, and walking the month from its first day stays in it.
TEST_F(DateCTest, MonthLengthsHoldAtThe32BitLimits)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    for (const std::int32_t dayNumber : {kMax, kMax - 1, kMax - 40, kMin, kMin + 1, kMin + 40}) {
        SCOPED_TRACE(dayNumber);
        const DateC date(dayNumber);
        int year = 0;
        int month = 0;
        int day = 0;
        date.GetYmd(&year, &month, &day);
        // Holds for the negative years near kMin too, since an exact multiple leaves remainder 0
        // whatever its sign.
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        EXPECT_EQ(date.DaysInMonth(), lengths[month - 1]);
        // The same length from any day of the month.
        const std::int64_t first = std::int64_t {dayNumber} - (day - 1);
        // The first of the month holding kMin can lie below the 32-bit range. It is therefore
        // worked out in 64 bits and tried only when it fits; a narrowing cast would name an
        // unrelated day.
        if (first >= kMin) {
            EXPECT_EQ(DateC(static_cast<std::int32_t>(first)).DaysInMonth(), lengths[month - 1]);
        }
    }
}

TEST_F(DateCTest, SetTodayReadsTheClock)
{
    DateC date;
    EXPECT_TRUE(date.SetToday());
    EXPECT_EQ(date, DateC(2023, 11, 20));

    // The date still holds 20 November here, so the failed read has to clear it, as a failed Parse
    // does.
    InstallClock(std::make_unique<UnreadableClock>());
    EXPECT_FALSE(date.SetToday());
    EXPECT_FALSE(date.IsSet());
}

TEST_F(DateCTest, ToTimeGivesLocalMidnight)
{
    // The list has a day before 1970, whose time value is negative, and two days on which clocks
    // change in much of Europe, where the UTC offset at midnight differs from the one at noon.
    for (const DateC& date : {DateC(1900, 1, 1), DateC(1970, 1, 1), DateC(2014, 6, 5),
                              DateC(2024, 3, 31), DateC(2024, 10, 27), DateC(2100, 12, 31)}) {
        SCOPED_TRACE(date.Format(kDateStyleYearMonthDay));
        const std::time_t time = date.ToTime();
        std::tm local {};
        ASSERT_NE(localtime_r(&time, &local), nullptr);
        EXPECT_EQ(local.tm_year + 1900, date.GetYear());
        EXPECT_EQ(local.tm_mon + 1, date.GetMonth());
        EXPECT_EQ(local.tm_mday, date.GetDay());
        EXPECT_EQ(local.tm_hour, 0);
        EXPECT_EQ(local.tm_min, 0);
        // The argument's type chooses the meaning: a std::time_t is a time in seconds, an int such
        // as 1000 a day number. The noon value below checks that the time of day is dropped.
        EXPECT_EQ(DateC(time), date);
        EXPECT_EQ(DateC(time + 12 * 3600), date);
    }
}

TEST_F(DateCTest, ToTimeRejectsDatesWithoutATimeValue)
{
    // 31 December 1899 is the day before the earliest date converted in the test above.
    for (const DateC& date : {DateC(), DateC(1899, 12, 31), DateC(1), DateC(0), DateC(-500000)}) {
        SCOPED_TRACE(date.GetDayNumber());
        EXPECT_THROW(date.ToTime(), DateError);
    }
}

TEST_F(DateCTest, TimeValueTheSystemCannotConvertGivesUnset)
{
    // With a 64-bit time_t the year does not fit the int in std::tm, so the conversion to local
    // time fails; the constructor then gives an unset date and does not throw.
    EXPECT_FALSE(DateC(std::numeric_limits<std::time_t>::max()).IsSet());
}

TEST_F(DateCTest, SerializeWritesFourLittleEndianBytes)
{
    struct Case {
        DateC date;
        std::vector<std::uint8_t> bytes;
    };
    // 693902 is 0x000A968E, and the lowest byte first gives 8E 96 0A 00. Negative numbers are
    // stored in two's complement, so the unset -1 is four FF bytes.
    const Case cases[] = {
        {DateC(693902), {0x8E, 0x96, 0x0A, 0x00}},
        {DateC(), {0xFF, 0xFF, 0xFF, 0xFF}},
        {DateC(-2), {0xFE, 0xFF, 0xFF, 0xFF}},
        {DateC(std::numeric_limits<std::int32_t>::max()), {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.GetDayNumber());
        Archive out;
        // Serialize writes or reads depending on how the Archive was made, so it may change the
        // date and needs a copy of the const case.
        DateC stored = c.date;
        stored.Serialize(out);
        EXPECT_EQ(out.Bytes(), c.bytes);

        Archive in(out.Bytes());
        DateC loaded(5);
        loaded.Serialize(in);
        EXPECT_EQ(loaded, c.date);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST_F(DateCTest, SerializeOfATruncatedDateFails)
{
    const std::vector<std::uint8_t> bytes = {0x8E, 0x96, 0x0A};
    Archive in(bytes);
    DateC date;
    EXPECT_THROW(date.Serialize(in), ArchiveError);
}

TEST_F(DateCTest, DatesOrderByDayNumberAndServeAsKeys)
{
    EXPECT_LT(DateC(2014, 6, 5), DateC(2014, 6, 6));
    EXPECT_GT(DateC(2015, 1, 1), DateC(2014, 12, 31));
    EXPECT_LT(DateC(), DateC(2014, 6, 5));
    EXPECT_EQ(DateC("5/6/2014", 0), DateC(2014, 6, 5));
    EXPECT_NE(DateC(2014, 6, 5), DateC(2014, 6, 6));

    std::unordered_set<DateC> seen = {DateC(2014, 6, 5), DateC(2014, 6, 6)};
    EXPECT_EQ(seen.count(DateC(2014, 6, 5)), 1u);
    EXPECT_EQ(seen.count(DateC(2014, 6, 7)), 0u);
    // Filled with the later date first, so begin() gives 1 only if the map orders its keys by
    // date.
    std::map<DateC, int> byDate = {{DateC(2014, 6, 6), 2}, {DateC(2014, 6, 5), 1}};
    EXPECT_EQ(byDate.begin()->second, 1);
}

}  // namespace
}  // namespace korvex
