#pragma once

#include "model/DateC.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace korvex {

class ActivityType;

// What the totals walk reads for every day, gathered once per calculation so
// that the walk over the days only indexes arrays: the activity types by id
// with their paid hours and loading, and, per holiday
// calendar, which days of a window of dates are public holidays.
//
// It reads the process-wide activity types when it is built and the holiday
// table when a calendar is first asked for: build one per calculation and
// drop it before either table changes.
class TotalsLookup {
public:
    // The window is the part of [first, first + count) that lies within
    // [base, base + lineCount), the days a walk over lines of at most
    // `lineCount` days indexed from `base` can reach.
    TotalsLookup(const DateC& first, std::int64_t count, const DateC& base, std::int32_t lineCount);

    // The activity type of the id (0..127), or null when none bears it.
    const ActivityType* GetType(std::uint8_t id) const { return types_[id & 0x7F].type; }
    // Paid hours of one day of the type, in ten-thousandths of an hour.
    std::int32_t GetHours(std::uint8_t id) const { return types_[id & 0x7F].hours; }
    // The type's loading in hundredths of a percent, the key of the rate totals.
    std::int32_t GetLoading(std::uint8_t id) const { return types_[id & 0x7F].loading; }

    // The public holidays of one holiday calendar over the window.
    class Holidays {
    public:
        // Whether the date is a public holiday of the calendar; dates outside
        // the window are asked of the holiday table.
        bool IsHoliday(const DateC& date) const;
        // The offsets from `first`, ascending, of the public holidays among
        // the `count` days from `first`.
        std::vector<std::int32_t> HolidaysWithin(const DateC& first, std::int32_t count) const;

    private:
        friend class TotalsLookup;
        Holidays(std::string calendar, const DateC& first, std::vector<std::uint8_t> flags);

        std::string calendar_;
        DateC first_;
        std::vector<std::uint8_t> flags_;    // one per day of the window, 1 on a holiday
        std::vector<std::int32_t> offsets_;  // the window offsets of the holidays, ascending
    };
    // The holidays of the calendar, read from the holiday table on first use.
    const Holidays& GetHolidays(const std::string& calendar);

private:
    struct TypeInfo {
        const ActivityType* type = nullptr;
        std::int32_t hours = 0;
        std::int32_t loading = 0;
    };

    std::array<TypeInfo, 128> types_ {};
    DateC first_;
    std::int32_t count_ = 0;
    std::map<std::string, Holidays> holidays_;
};

// Paid hours of an activity (its duration, less its break when breaks are
// not included in totals) in ten-thousandths of an hour:
// hours * 10000 + minutes * 10000 / 60, truncated.
std::int32_t PaidHoursOf(const ActivityType& activity);

}  // namespace korvex
