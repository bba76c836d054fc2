#pragma once

#include "model/DateC.h"

#include <cstdint>

namespace korvex {

class UnavailableDays;

// Adds to `dates` the dates start, start + 7 x weeks, start + 14 x weeks, ...
// that lie before `end` and not before `earliest`. With weeks 0 or below
// only `start` is tried; nothing when start is not before end or a date is
// unset. The repeats before `earliest` are stepped over at once, so the
// work is that of the dates added.
void GetRepeatDates(UnavailableDays& dates, const DateC& start, const DateC& end, std::int32_t weeks,
                    const DateC& earliest);

}  // namespace korvex
