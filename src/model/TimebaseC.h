#pragma once

#include "model/DateC.h"

#include <cstdint>
#include <string>

namespace korvex {

class Archive;

// One bound of a roster's allowed data-entry period: the roster's start, the
// roster's end, today moved by a number of days or weeks, or a fixed date.
// The document holds two of them (first and last bound); the roster file
// keeps them.
class TimebaseC {
public:
    // Kinds.
    static constexpr std::uint32_t kStartOfRoster = 0;
    static constexpr std::uint32_t kEndOfRoster = 1;
    static constexpr std::uint32_t kToday = 2;
    static constexpr std::uint32_t kFixedDate = 3;
    // Units of the count of kind kToday.
    static constexpr std::uint32_t kDays = 0;
    static constexpr std::uint32_t kWeeks = 1;

    // The first roster file version that files the bound's date.
    static constexpr std::uint16_t kDateFiledFromVersion = 0x308;

    // Today: kind kToday, count 0, unit days; the date stays unset.
    TimebaseC() = default;
    // The date stays unset.
    TimebaseC(std::uint32_t kindValue, std::int32_t countValue, std::uint32_t unitValue)
        : kind(kindValue), count(countValue), unit(unitValue)
    {
    }

    // The bound's date for a roster of `dayCount` days from `rosterStart`:
    // kind kStartOfRoster the start; kind kEndOfRoster the roster's end, the
    // day after its last day (start + day count); kind kToday today plus count
    // days or count weeks; kind kFixedDate the fixed date; any other kind (or
    // no today from the clock, or an unset start for the roster kinds) an
    // unset date.
    DateC Resolve(const DateC& rosterStart, std::int32_t dayCount) const;

    // "start of roster", "end of roster", "today", "2 week(s) from today",
    // "2 week(s) ago from today", the fixed date in the user's date style, or
    // "Unrecognised timebase".
    std::string Describe() const;

    // The bound record of the roster file: kind as one byte, count as a
    // 32-bit integer, unit as one byte, then (from file version 0x308) the
    // date as its day number. Reading an older file sets the date to today;
    // writing always writes the date. A kind or unit above 255 is written as
    // 255, which no reader takes for a known kind or unit.
    void Serialize(Archive& archive, std::uint16_t fileVersion);

    friend bool operator==(const TimebaseC&, const TimebaseC&) = default;

    std::uint32_t kind = kToday;
    std::int32_t count = 0;      // units from today (kind kToday); negative: before today
    std::uint32_t unit = kDays;  // kDays or kWeeks
    DateC date;                  // the fixed date (kind kFixedDate)
};

// "week(s)" for unit kWeeks, "day(s)" for unit kDays, empty for any other unit.
std::string TimebaseUnitName(std::uint32_t unit);

}  // namespace korvex
