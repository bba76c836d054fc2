/*
 * Gathers activity type data and holiday flags up front so that later queries mostly index arrays.
 * The constructor fills the type table and cuts the date window; GetHolidays then builds one
 * Holidays object per calendar on first request and keeps it. Dates outside the window still go to
 * the holiday table.
 */
#include "model/TotalsLookup.h"

#include "model/ActivityType.h"
#include "model/ActivityTypeTable.h"
#include "model/HolTab.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace korvex {

std::int32_t PaidHoursOf(const ActivityType& activity)
{
    const TimeC worked = ActivityTypes().GetWorkedTime(activity);
    // 7:20 gives 70000 + 200000 / 60 = 73333.
    return worked.GetHour() * 10000 + worked.GetMinute() * 10000 / 60;
}

TotalsLookup::TotalsLookup(const DateC& first, std::int64_t count, const DateC& base,
                           std::int32_t lineCount)
{
    for (const auto& [id, type] : ActivityTypes().GetAll()) {
        // Ids without a slot in the array are skipped.
        if (id < 0 || id >= static_cast<std::int32_t>(types_.size()))
            continue;
        types_[static_cast<std::size_t>(id)] = {&type, PaidHoursOf(type), type.loading};
    }

    // The overlap of both ranges, in 64 bits so the sums cannot overflow: days 100 to 127 against
    // lines covering 90 to 120 leave 100 to 120, a count of 21.
    const std::int64_t begin = std::max<std::int64_t>(first.GetDayNumber(), base.GetDayNumber());
    const std::int64_t end = std::min<std::int64_t>(std::int64_t {first.GetDayNumber()} + count,
                                                    std::int64_t {base.GetDayNumber()} + lineCount);
    if (begin < end && begin >= std::numeric_limits<std::int32_t>::min()) {
        first_ = DateC(static_cast<std::int32_t>(begin));
        count_ = static_cast<std::int32_t>(end - begin);
    }
}

const TotalsLookup::Holidays& TotalsLookup::GetHolidays(const std::string& calendar)
{
    const auto found = holidays_.find(calendar);
    if (found != holidays_.end())
        return found->second;

    std::vector<std::uint8_t> flags(static_cast<std::size_t>(count_), 0);
    const HolTab& table = HolidayTable();
    for (std::int32_t i = 0; i < count_; ++i)
        flags[static_cast<std::size_t>(i)] = table.IsHoliday(first_.AddDays(i), calendar) ? 1 : 0;
    // Map entries stay in place when others are added, so references handed out earlier remain
    // usable.
    return holidays_.emplace(calendar, Holidays(calendar, first_, std::move(flags))).first->second;
}

TotalsLookup::Holidays::Holidays(std::string calendar, const DateC& first, std::vector<std::uint8_t> flags)
    : calendar_(std::move(calendar)), first_(first), flags_(std::move(flags))
{
    for (std::size_t i = 0; i < flags_.size(); ++i) {
        if (flags_[i] != 0)
            offsets_.push_back(static_cast<std::int32_t>(i));
    }
}

bool TotalsLookup::Holidays::IsHoliday(const DateC& date) const
{
    const std::int64_t index = std::int64_t {date.GetDayNumber()} - first_.GetDayNumber();
    if (index >= 0 && index < static_cast<std::int64_t>(flags_.size()))
        return flags_[static_cast<std::size_t>(index)] != 0;
    return HolidayTable().IsHoliday(date, calendar_);
}

std::vector<std::int32_t> TotalsLookup::Holidays::HolidaysWithin(const DateC& first, std::int32_t count) const
{
    std::vector<std::int32_t> within;
    const std::int64_t from = std::int64_t {first.GetDayNumber()} - first_.GetDayNumber();
    // The short way needs the whole range inside the window. With holidays at offsets 3, 10 and
    // 17, from 8 and count 7, only 10 lies below 15, and 2 is returned.
    if (from >= 0 && count >= 0 && from + count <= static_cast<std::int64_t>(flags_.size())) {
        auto offset = std::lower_bound(offsets_.begin(), offsets_.end(), from);
        for (; offset != offsets_.end() && *offset < from + count; ++offset)
            within.push_back(static_cast<std::int32_t>(*offset - from));
        return within;
    }
    // A range partly outside is asked day by day; a negative count yields nothing.
    for (std::int32_t i = 0; i < count; ++i) {
        if (IsHoliday(first.AddDays(i)))
            within.push_back(i);
    }
    return within;
}

}  // namespace korvex
