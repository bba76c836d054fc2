/*
 * Fills in event entries and packs a date into the single number they store, refusing a date whose
 * number does not fit in 32 bits.
 */
#include "model/HolEntry.h"

#include <limits>
#include <utility>

namespace korvex {

HolEntry::HolEntry(std::int32_t kind_, std::int32_t dateKey_, std::int32_t duration_,
                   std::string name_, std::string state_)
    : kind(kind_), dateKey(dateKey_), duration(duration_), name(std::move(name_)),
      state(std::move(state_))
{
}

std::optional<std::int32_t> HolEntry::MakeDateKey(std::int64_t year, std::int64_t month,
                                                  std::int64_t day)
{
    // Bounds that keep the 64-bit sum itself from overflowing.
    constexpr std::int64_t kPartLimit = 1'000'000'000;
    if (year > kPartLimit || year < -kPartLimit || month > kPartLimit || month < -kPartLimit ||
        day > kPartLimit || day < -kPartLimit)
        return std::nullopt;
    // 25 December 2024 gives 20240000 + 1200 + 25 = 20241225, and with year 0 it gives 1225. The
    // parts are not checked against the calendar: month 13 passes.
    const std::int64_t key = year * 10000 + month * 100 + day;
    if (key > std::numeric_limits<std::int32_t>::max() ||
        key < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(key);
}

}  // namespace korvex
