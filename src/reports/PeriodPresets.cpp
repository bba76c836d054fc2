/*
 * Turns the number of a preset into a first and last day, both included, and finds the number
 * again from such a pair. CalendarPreset passes the numbers both lists share to PeriodPreset and
 * works out the rest under its own numbering. The two Find functions keep no table: they compute
 * one preset after another and compare, so they recognise a period only when given the today and
 * roster dates it was made from. The order of the cases must match the name arrays.
 */
#include "reports/PeriodPresets.h"

namespace korvex {

namespace {

DateC FirstOfMonth(int year, int month) { return DateC(year, month, 1); }

// The last day of the month (a month number past 12 runs into the next year).
DateC LastOfMonth(int year, int month) { return DateC(year, month + 1, 1).SubtractDays(1); }

// The integer division drops the place within the quarter: month 8 gives 7 / 3 * 3 + 1 = 7, and
// month 12 gives 10.
int QuarterStartMonth(int month) { return (month - 1) / 3 * 3 + 1; }

}  // namespace

RosterPeriod PeriodPreset(int index, const DateC& today, const DateC& rosterFirst, const DateC& rosterLast)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int weekday = 0;
    today.GetYmd(&year, &month, &day, &weekday);
    // The days since Monday, with Sunday as weekday 0: Sunday goes back 6 days, Monday (1) none
    // and Wednesday (3) 2.
    const DateC monday = today.SubtractDays((weekday + 6) % 7);
    const int quarter = QuarterStartMonth(month);
    // January has its previous month in the year before, so month and year must be changed
    // together: 1/2024 leads to 12/2023.
    const int lastMonth = month == 1 ? 12 : month - 1;
    const int lastMonthYear = month == 1 ? year - 1 : year;
    // The same for quarters by their first month: 7 leads to 4, and 1 leads to 10 of the year
    // before.
    const int lastQuarter = quarter == 1 ? 10 : quarter - 3;
    const int lastQuarterYear = quarter == 1 ? year - 1 : year;
    switch (index) {
    case 0:
        return {monday, monday.AddDays(6)};
    case 1:
        return {FirstOfMonth(year, month), LastOfMonth(year, month)};
    case 2:
        return {FirstOfMonth(year, quarter), LastOfMonth(year, quarter + 2)};
    case 3:
        return {DateC(year, 1, 1), DateC(year, 12, 31)};
    case 4:
        return {monday, today};
    case 5:
        return {FirstOfMonth(year, month), today};
    case 6:
        return {DateC(year, 1, 1), today};
    case 7:
        // Monday less 1 day is the Sunday that closed last week.
        return {monday.SubtractDays(7), monday.SubtractDays(1)};
    case 8:
        return {FirstOfMonth(lastMonthYear, lastMonth), LastOfMonth(lastMonthYear, lastMonth)};
    case 9:
        return {FirstOfMonth(lastQuarterYear, lastQuarter), LastOfMonth(lastQuarterYear, lastQuarter + 2)};
    case 10:
        return {DateC(year - 1, 1, 1), DateC(year - 1, 12, 31)};
    case kPresetEntireRoster:
        return {rosterFirst, rosterLast};
    case kPresetCurrentCycle:
        // Both dates stay unset, so the search below finds an unset period under this number.
        return {};
    default:
        return {today, today};
    }
}

int FindPeriodPreset(const RosterPeriod& period, const DateC& today, const DateC& rosterFirst,
                     const DateC& rosterLast)
{
    // Several presets can give the same dates, and the lowest number wins. On a Sunday "Week to
    // date" is found as "This Week", and on a Monday today to today is found as "Week to date" and
    // not as the custom date.
    for (int index = 0; index <= kPresetCurrentCycle; ++index) {
        if (PeriodPreset(index, today, rosterFirst, rosterLast) == period)
            return index;
    }
    return kPresetCustomDate;
}

RosterPeriod CalendarPreset(int index, const DateC& today, const DateC& rosterFirst, const DateC& rosterLast)
{
    constexpr int kFirstNext = 11;
    // Must come before the switch, because from 11 on the same number means different presets in
    // the two lists. Negative numbers also go this way and end in the default there, today to
    // today.
    if (index < kFirstNext)
        return PeriodPreset(index, today, rosterFirst, rosterLast);
    int year = 0;
    int month = 0;
    int weekday = 0;
    today.GetYmd(&year, &month, nullptr, &weekday);
    const DateC monday = today.SubtractDays((weekday + 6) % 7);
    const int quarter = QuarterStartMonth(month);
    switch (index) {
    case 11:
        // Next Monday and the Sunday after it, 7 and 13 days from this week's Monday.
        return {monday.AddDays(7), monday.AddDays(13)};
    case 12: {
        const int nextYear = month == 12 ? year + 1 : year;
        const int next = month == 12 ? 1 : month + 1;
        return {FirstOfMonth(nextYear, next), LastOfMonth(nextYear, next)};
    }
    case 13: {
        // The last quarter starts in month 10 and is followed by month 1 of the next year;
        // otherwise 3 months are added, so 4 leads to 7.
        const int nextYear = quarter == 10 ? year + 1 : year;
        const int next = quarter == 10 ? 1 : quarter + 3;
        return {FirstOfMonth(nextYear, next), LastOfMonth(nextYear, next + 2)};
    }
    case 14:
        return {DateC(year + 1, 1, 1), DateC(year + 1, 12, 31)};
    case 15:
        return {rosterFirst, rosterLast};
    case kCalendarPresetCurrentCycle:
        return {};
    default:
        return {today, today};
    }
}

int FindCalendarPreset(const RosterPeriod& period, const DateC& today, const DateC& rosterFirst,
                       const DateC& rosterLast)
{
    // The first match wins here too: a roster that covers exactly the next month is reported as
    // 12, "Next Month", and not as 15.
    for (int index = 0; index <= kCalendarPresetCurrentCycle; ++index) {
        if (CalendarPreset(index, today, rosterFirst, rosterLast) == period)
            return index;
    }
    return kCalendarPresetCustomDate;
}

}  // namespace korvex
