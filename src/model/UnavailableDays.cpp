/*
 * Stores dates as bits counted from first_, so bit i stands for first_ plus i days. Reset lays out
 * a blank span, Insert sets bits and stretches the span at either end, and the queries turn dates
 * into offsets. The three fields must change together, since DatesIn and Dates return early when
 * count_ is 0.
 */
#include "model/UnavailableDays.h"

#include <algorithm>

namespace korvex {

void UnavailableDays::Reset(const DateC& first, std::int32_t dayCount)
{
    const bool spans = first.IsSet() && dayCount > 0;
    first_ = spans ? first : DateC();
    // assign keeps the storage when the span's length stays, as a rebuild's does.
    bits_.assign(spans ? static_cast<std::size_t>(dayCount) : 0, false);
    count_ = 0;
}

std::int64_t UnavailableDays::IndexOf(const DateC& date) const
{
    if (!date.IsSet() || !first_.IsSet())
        return -1;
    // Subtracted in 64 bits, as two 32-bit day numbers can lie further apart than 32 bits hold.
    const std::int64_t index = std::int64_t {date.GetDayNumber()} - first_.GetDayNumber();
    return index >= 0 && index < static_cast<std::int64_t>(bits_.size()) ? index : -1;
}

bool UnavailableDays::Contains(const DateC& date) const
{
    const std::int64_t index = IndexOf(date);
    return index >= 0 && bits_[static_cast<std::size_t>(index)];
}

void UnavailableDays::Insert(const DateC& date)
{
    if (!date.IsSet())
        return;
    if (!first_.IsSet() || bits_.empty()) {
        first_ = date;
        bits_.assign(1, false);
    }
    const std::int64_t offset = std::int64_t {date.GetDayNumber()} - first_.GetDayNumber();
    if (offset < 0) {
        // Existing marks must shift with first_ to keep their dates: with first_ at day 100,
        // inserting day 97 prepends three bits and day 100 becomes bit 3.
        bits_.insert(bits_.begin(), static_cast<std::size_t>(-offset), false);
        first_ = date;
    } else if (offset >= static_cast<std::int64_t>(bits_.size())) {
        bits_.resize(static_cast<std::size_t>(offset) + 1, false);
    }
    // A negative offset means the date has just become bit 0.
    const auto index = static_cast<std::size_t>(std::max<std::int64_t>(offset, 0));
    // Inserting a date twice must not raise count_ twice.
    if (!bits_[index]) {
        bits_[index] = true;
        ++count_;
    }
}

std::vector<DateC> UnavailableDays::DatesIn(const DateC& from, const DateC& end) const
{
    std::vector<DateC> dates;
    if (count_ == 0 || !from.IsSet() || !end.IsSet())
        return dates;
    const std::int64_t size = static_cast<std::int64_t>(bits_.size());
    // Clamping trims the range to the span; a reversed range leaves the loop nothing to visit.
    const std::int64_t begin = std::clamp<std::int64_t>(std::int64_t {from.GetDayNumber()} - first_.GetDayNumber(), 0, size);
    const std::int64_t stop = std::clamp<std::int64_t>(std::int64_t {end.GetDayNumber()} - first_.GetDayNumber(), 0, size);
    for (std::int64_t i = begin; i < stop; ++i) {
        if (bits_[static_cast<std::size_t>(i)])
            dates.push_back(first_.AddDays(static_cast<std::int32_t>(i)));
    }
    return dates;
}

std::vector<DateC> UnavailableDays::Dates() const
{
    if (count_ == 0)
        return {};
    return DatesIn(first_, first_.AddDays(static_cast<std::int32_t>(bits_.size())));
}

}  // namespace korvex
