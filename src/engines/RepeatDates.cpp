#include "engines/RepeatDates.h"

#include "model/UnavailableDays.h"

namespace korvex {

void GetRepeatDates(UnavailableDays& dates, const DateC& start, const DateC& end, std::int32_t weeks,
                    const DateC& earliest)
{
    if (!start.IsSet() || !end.IsSet() || !earliest.IsSet() || start >= end)
        return;
    if (weeks <= 0) {
        if (start >= earliest)
            dates.Insert(start);
        return;
    }
    // Day numbers are worked in 64 bits: a date read from outside may lie
    // anywhere in the 32-bit range.
    const std::int64_t first = start.GetDayNumber();
    const std::int64_t stop = end.GetDayNumber();
    const std::int64_t step = 7 * std::int64_t {weeks};
    std::int64_t day = first;
    if (const std::int64_t gap = std::int64_t {earliest.GetDayNumber()} - first; gap > 0)
        day += (gap + step - 1) / step * step;
    for (; day < stop; day += step)
        dates.Insert(DateC(static_cast<std::int32_t>(day)));
}

}  // namespace korvex
