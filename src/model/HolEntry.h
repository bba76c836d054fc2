#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvex {

// One public holiday or outage of the event table (HolTab).
//
// The date key is year * 10000 + month * 100 + day; year 0 means the same day
// and month of every year.
class HolEntry {
public:
    static constexpr std::int32_t kHoliday = 1;
    static constexpr std::int32_t kOutage = 2;

    HolEntry() = default;
    HolEntry(std::int32_t kind, std::int32_t dateKey, std::int32_t duration, std::string name,
             std::string state);

    // The date key of a calendar date, or nothing when it does not fit in 32 bits.
    static std::optional<std::int32_t> MakeDateKey(std::int64_t year, std::int64_t month,
                                                   std::int64_t day);

    int Year() const { return dateKey / 10000; }
    int Month() const { return dateKey / 100 % 100; }
    int Day() const { return dateKey % 100; }
    bool IsEveryYear() const { return Year() == 0; }

    std::int32_t kind = 0;      // kHoliday or kOutage
    std::int32_t dateKey = 0;   // year * 10000 + month * 100 + day
    std::int32_t duration = 0;  // outage length in days; 0 for holidays
    std::string name;           // the event's name
    std::string state;          // its holiday calendar; empty = every calendar
};

}  // namespace korvex
