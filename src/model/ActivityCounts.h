#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace korvex {

// The ten counters one activity type keeps in a person's totals: one per
// weekday (0 Sunday to 6 Saturday), all days, Monday to Friday, and public
// holidays of the person's holiday calendar. A count record counts days; an
// hours record holds hours in ten-thousandths of an hour in the same ten
// places. A new record is all zeros; copying copies all ten.
class ActivityCounts {
public:
    static constexpr std::size_t kCounterCount = 10;
    static constexpr std::size_t kAllDays = 7;
    static constexpr std::size_t kMondayToFriday = 8;
    static constexpr std::size_t kPublicHolidays = 9;

    ActivityCounts() = default;

    // The counter at the index; 0 for an index outside 0..9.
    std::int32_t Get(std::size_t index) const;
    // Sets the counter at the index; an index outside 0..9 changes nothing.
    void Set(std::size_t index, std::int32_t value);

    // Adds `amount` for one day of weekday `weekday` (0 Sunday): to that
    // weekday's counter, to all days, to Monday to Friday for weekdays 1 to
    // 5, and to public holidays when `publicHoliday` is set. A weekday outside
    // 0..6 adds to none of the weekday counters. Counters stop at the limits
    // of 32 bits instead of wrapping.
    void AddDay(int weekday, bool publicHoliday, std::int32_t amount);
    // Adds every counter of `other`, stopping at the limits of 32 bits.
    ActivityCounts& operator+=(const ActivityCounts& other);

    friend bool operator==(const ActivityCounts&, const ActivityCounts&) = default;

private:
    std::array<std::int32_t, kCounterCount> counters_ {};
};

// a + b, held at the limits of 32 bits instead of wrapping.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);

}  // namespace korvex
