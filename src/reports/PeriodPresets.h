#pragma once

#include "model/DateC.h"
#include "model/ReportPort.h"

#include <array>
#include <string_view>

namespace korvex {

// The fourteen presets of the "Roster Period" dialog. Weeks run Monday to
// Sunday; quarters are months 1-3, 4-6, 7-9 and 10-12.
inline constexpr int kPresetEntireRoster = 11;
inline constexpr int kPresetCurrentCycle = 12;  // both dates unset
inline constexpr int kPresetCustomDate = 13;    // today to today
inline constexpr std::array<std::string_view, 14> kPeriodPresetNames = {
    "This Week",  "This Month", "This Qtr",  "This Year",     "Week to date",  "Month to date", "Year to date",
    "Last Week",  "Last Month", "Last Qtr",  "Last Year",     "Entire Roster", "Current Cycle", "Custom Date",
};

// The period of a preset, computed from today; an index outside 0..13 gives
// the custom date.
RosterPeriod PeriodPreset(int index, const DateC& today, const DateC& rosterFirst, const DateC& rosterLast);
// The first preset of 0..12 whose period is the given one; 13 when none is.
int FindPeriodPreset(const RosterPeriod& period, const DateC& today, const DateC& rosterFirst,
                     const DateC& rosterLast);

// The eighteen presets of "Personal Roster Export": those of "Roster
// Period" before "Entire Roster", then the next week, month, quarter and
// year, then "Entire Roster", "Current Cycle" (both dates unset) and
// "Custom Date".
inline constexpr int kCalendarPresetCurrentCycle = 16;
inline constexpr int kCalendarPresetCustomDate = 17;
inline constexpr std::array<std::string_view, 18> kCalendarPresetNames = {
    "This Week",  "This Month", "This Qtr",  "This Year",     "Week to date",  "Month to date",
    "Year to date", "Last Week", "Last Month", "Last Qtr",    "Last Year",     "Next Week",
    "Next Month", "Next Qtr",   "Next Year", "Entire Roster", "Current Cycle", "Custom Date",
};
RosterPeriod CalendarPreset(int index, const DateC& today, const DateC& rosterFirst, const DateC& rosterLast);
// The first preset of 0..16 whose period is the given one; 17 when none is.
int FindCalendarPreset(const RosterPeriod& period, const DateC& today, const DateC& rosterFirst,
                       const DateC& rosterLast);

}  // namespace korvex
