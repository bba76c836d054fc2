#pragma once

#include "model/DateC.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvex {

// The dates on which one person is unavailable, one bit a day over a span
// of consecutive days (the roster's days once rebuilt). A date outside the
// span is not unavailable; inserting one widens the span to take it.
class UnavailableDays {
public:
    // No dates, covering the `dayCount` days from `first` (none when `first`
    // is unset or the count is not positive).
    void Reset(const DateC& first, std::int32_t dayCount);
    // No dates and no span.
    void Clear() { Reset(DateC(), 0); }

    bool Contains(const DateC& date) const;
    // Marks the date unavailable; an unset date is ignored.
    void Insert(const DateC& date);
    bool Empty() const { return count_ == 0; }
    // The number of unavailable dates.
    std::size_t Count() const { return count_; }
    // The unavailable dates in [from, end), ascending.
    std::vector<DateC> DatesIn(const DateC& from, const DateC& end) const;
    // Every unavailable date, ascending.
    std::vector<DateC> Dates() const;

private:
    // The bit of the date, or -1 outside the span.
    std::int64_t IndexOf(const DateC& date) const;

    DateC first_;
    std::vector<bool> bits_;
    std::size_t count_ = 0;
};

}  // namespace korvex
