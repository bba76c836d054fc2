/*
 * Does the arithmetic on the ten counters. Get and Set ignore indexes outside the array, and both
 * ways of adding go through SaturatingAdd for each counter separately, so once a counter has
 * reached a limit, all days need no longer equal the sum of the weekdays.
 */
#include "model/ActivityCounts.h"

#include <algorithm>
#include <limits>

namespace korvex {

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b)
{
    // Two 32-bit values always add up within 64 bits, so the sum is exact before it is clamped.
    const std::int64_t sum = std::int64_t {a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ActivityCounts::Get(std::size_t index) const
{
    return index < kCounterCount ? counters_[index] : 0;
}

void ActivityCounts::Set(std::size_t index, std::int32_t value)
{
    if (index < kCounterCount)
        counters_[index] = value;
}

void ActivityCounts::AddDay(int weekday, bool publicHoliday, std::int32_t amount)
{
    // A Wednesday (3) that is a public holiday raises counters 3, 8, 7 and 9; an ordinary Sunday
    // raises only 0 and 7.
    if (weekday >= 0 && weekday <= 6) {
        const auto day = static_cast<std::size_t>(weekday);
        counters_[day] = SaturatingAdd(counters_[day], amount);
        if (weekday >= 1 && weekday <= 5)
            counters_[kMondayToFriday] = SaturatingAdd(counters_[kMondayToFriday], amount);
    }
    counters_[kAllDays] = SaturatingAdd(counters_[kAllDays], amount);
    if (publicHoliday)
        counters_[kPublicHolidays] = SaturatingAdd(counters_[kPublicHolidays], amount);
}

ActivityCounts& ActivityCounts::operator+=(const ActivityCounts& other)
{
    for (std::size_t i = 0; i < kCounterCount; ++i)
        counters_[i] = SaturatingAdd(counters_[i], other.counters_[i]);
    return *this;
}

}  // namespace korvex
