/*
 * Cuts a run of days to a line's bounds.
 */
#include "model/DayRange.h"

#include <algorithm>

namespace korvex {

DayRange ClipDays(std::int32_t first, std::int32_t count, std::int32_t limit)
{
    const std::int64_t begin = std::max<std::int64_t>(first, 0);
    // Widened before adding so the sum cannot overflow; first -2, count 5, limit 31 gives days 0
    // to 2.
    const std::int64_t end = std::min<std::int64_t>(std::int64_t {first} + count, limit);
    if (end <= begin)
        return {static_cast<std::int32_t>(begin), 0};
    return {static_cast<std::int32_t>(begin), static_cast<std::int32_t>(end - begin)};
}

}  // namespace korvex
