/*
 * Lists every start date of a repeat, jumping arithmetically to the first one not before
 * `earliest`; `end` is excluded.
 */
#include "engines/RepeatDates.h"

namespace korvex {

void GetRepeatDates(std::set<DateC>& dates, const DateC& start, const DateC& end, std::int32_t weeks,
                    const DateC& earliest)
{
    if (!start.IsSet() || !end.IsSet() || !earliest.IsSet() || start >= end)
        return;
    if (weeks <= 0) {
        if (start >= earliest)
            dates.insert(start);
        return;
    }
    const std::int64_t step = 7 * std::int64_t {weeks};
    const std::int64_t span = end.DaysSince(start);
    // The repeats before `earliest` are passed over in one step.
    std::int64_t offset = 0;
    const std::int64_t gap = earliest.DaysSince(start);
    // Rounds the gap up to whole steps: with weeks 2 and a gap of 15 days, (15 + 13) / 14 * 14
    // gives 28.
    if (gap > 0)
        offset = (gap + step - 1) / step * step;
    for (; offset < span; offset += step)
        dates.insert(start.AddDays(static_cast<std::int32_t>(offset)));
}

}  // namespace korvex
