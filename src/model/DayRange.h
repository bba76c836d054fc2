#pragma once

#include <cstdint>

namespace korvex {

// A run of day indices [first, first + count).
struct DayRange {
    std::int32_t first = 0;
    std::int32_t count = 0;
};

// Days [first, first + count) cut to the days [0, limit) of a line; count 0
// when none remain (a negative count counts as none).
DayRange ClipDays(std::int32_t first, std::int32_t count, std::int32_t limit);

}  // namespace korvex
