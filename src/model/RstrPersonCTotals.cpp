// The totals of one person: day counts and paid hours of each activity type
// over a range of days.
#include "model/RstrPersonC.h"

#include "model/ActivityType.h"
#include "model/RstrDaysC.h"
#include "model/TotalsLookup.h"

#include <algorithm>
#include <array>
#include <optional>

namespace korvex {

namespace {

// Day indices [begin, end) of a line, begin < end.
struct DayRange {
    std::int32_t begin = 0;
    std::int32_t end = 0;
};

// The days of the line that [first, first + count) covers (an unset first:
// the person's start date; a count of -1: the line's day count), or none.
std::optional<DayRange> ResolveRange(const RstrPersonC& person, const DateC& first, std::int32_t count,
                                     const DateC& base)
{
    const std::int32_t lineDays = person.GetDayCount();
    DateC from = first.IsSet() ? first : person.GetStartDate();
    if (!from.IsSet())
        from = base;
    const std::int64_t length = count == -1 ? lineDays : count;
    if (length <= 0)
        return std::nullopt;

    const std::int64_t start = from.GetDayNumber();
    const std::int64_t stop = start + length;
    const std::int64_t baseDay = base.GetDayNumber();
    const std::int64_t lineEnd = baseDay + lineDays;
    if (person.GetStartDate().IsSet() && stop < person.GetStartDate().GetDayNumber())
        return std::nullopt;
    if (start >= lineEnd)
        return std::nullopt;

    const std::int64_t begin = std::max(start, baseDay) - baseDay;
    const std::int64_t end = std::min(stop, lineEnd) - baseDay;
    if (begin >= end)
        return std::nullopt;
    return DayRange {static_cast<std::int32_t>(begin), static_cast<std::int32_t>(end)};
}

// Where one walk adds: the maps of the selected kinds (null when not
// selected), and per activity-type id the days and hours of the days that
// name a type, gathered in arrays and added to the maps at the end.
class TotalsWalk {
public:
    TotalsWalk(RstrPersonC::CountTotals* counts, RstrPersonC::RateTotals* rates, TotalsLookup& lookup)
        : counts_(counts), rates_(rates), lookup_(lookup)
    {
    }

    void Run(const RstrPersonC& person, const DayRange& range, const DateC& base)
    {
        // A copy of a line carries its codes without the split-day pieces,
        // so its GetCode answers every day's stored byte; the pieces are read
        // from the person's own line.
        const RstrDaysC stored(person.GetDays());
        const TotalsLookup::Holidays& holidays = lookup_.GetHolidays(person.GetHolidayCalendar());
        DateC date = base.AddDays(range.begin);
        int weekday = date.GetDayOfWeek();
        for (std::int32_t day = range.begin; day < range.end; ++day) {
            const DayCodeC code = stored.GetCode(day);
            if (!code.IsNotCounted()) {
                const bool holiday = holidays.IsHoliday(date);
                const auto id = static_cast<std::uint8_t>(code.GetId());
                if (lookup_.GetType(id) != nullptr)
                    AddType(id, weekday, holiday);
                else
                    AddSplitDay(person.GetDays(), day, weekday, holiday);
            }
            date = date.AddDays(1);
            weekday = (weekday + 1) % 7;
        }
        Finish();
    }

private:
    void AddType(std::uint8_t id, int weekday, bool holiday)
    {
        used_[id] = true;
        if (counts_ != nullptr)
            days_[id].AddDay(weekday, holiday, 1);
        if (rates_ != nullptr)
            hours_[id].AddDay(weekday, holiday, lookup_.GetHours(id));
    }

    // Split days are rare: their pieces, each with its own times and
    // loading, go to the maps directly.
    void AddSplitDay(const RstrDaysC& line, std::int32_t day, int weekday, bool holiday)
    {
        for (const ActivityType& piece : line.GetDayActivities(day)) {
            if (counts_ != nullptr)
                (*counts_)[piece.id].AddDay(weekday, holiday, 1);
            if (rates_ != nullptr)
                (*rates_)[piece.id][piece.loading].AddDay(weekday, holiday, PaidHoursOf(piece));
        }
    }

    void Finish()
    {
        for (std::size_t id = 0; id < used_.size(); ++id) {
            if (!used_[id])
                continue;
            const auto key = static_cast<std::uint8_t>(id);
            if (counts_ != nullptr)
                (*counts_)[key] += days_[id];
            if (rates_ != nullptr)
                (*rates_)[key][lookup_.GetLoading(key)] += hours_[id];
        }
    }

    RstrPersonC::CountTotals* counts_;
    RstrPersonC::RateTotals* rates_;
    TotalsLookup& lookup_;
    std::array<bool, 128> used_ {};
    std::array<ActivityCounts, 128> days_ {};
    std::array<ActivityCounts, 128> hours_ {};
};

// Empties the selected maps and walks the range into them.
void CountInto(const RstrPersonC& person, const DateC& first, std::int32_t count, std::uint32_t flags,
               const DateC& base, RstrPersonC::CountTotals* counts, RstrPersonC::RateTotals* rates,
               TotalsLookup* lookup)
{
    if ((flags & RstrPersonC::kTotalDays) == 0)
        counts = nullptr;
    if ((flags & RstrPersonC::kTotalHours) == 0)
        rates = nullptr;
    if (counts != nullptr)
        counts->clear();
    if (rates != nullptr)
        rates->clear();
    if (counts == nullptr && rates == nullptr)
        return;

    const std::optional<DayRange> range = ResolveRange(person, first, count, base);
    if (!range)
        return;
    if (lookup != nullptr) {
        TotalsWalk(counts, rates, *lookup).Run(person, *range, base);
        return;
    }
    TotalsLookup own(base.AddDays(range->begin), range->end - range->begin, base, person.GetDayCount());
    TotalsWalk(counts, rates, own).Run(person, *range, base);
}

}  // namespace

void RstrPersonC::CalcTotals(const DateC& first, std::int32_t count, std::uint32_t flags, const DateC& base,
                             CountTotals* counts, RateTotals* rates)
{
    CountInto(*this, first, count, flags, base, counts != nullptr ? counts : &countTotals_,
              rates != nullptr ? rates : &rateTotals_, nullptr);
}

void RstrPersonC::CalcTotals(const DateC& first, std::int32_t count, std::uint32_t flags, const DateC& base,
                             CountTotals* counts, RateTotals* rates, TotalsLookup& lookup)
{
    CountInto(*this, first, count, flags, base, counts != nullptr ? counts : &countTotals_,
              rates != nullptr ? rates : &rateTotals_, &lookup);
}

std::map<std::int32_t, std::int32_t> RstrPersonC::CalcTotalsWithCarryOver(
    const DateC& first, std::int32_t count, bool includeCarryOver, const DateC& base) const
{
    CountTotals counts;
    CountInto(*this, first, count, kTotalDays, base, &counts, nullptr, nullptr);

    std::map<std::int32_t, std::int32_t> totals;
    if (includeCarryOver)
        totals = carryOver_;
    for (const auto& [id, record] : counts)
        totals[id] = SaturatingAdd(totals[id], record.Get(ActivityCounts::kAllDays));
    return totals;
}

std::int32_t RstrPersonC::GetTotal(std::int32_t id, std::size_t index, const CountTotals* counts) const
{
    const CountTotals& map = counts != nullptr ? *counts : countTotals_;
    const auto found = map.find(id);
    return found != map.end() ? found->second.Get(index) : 0;
}

const std::map<std::int32_t, ActivityCounts>* RstrPersonC::FindRateTotals(std::int32_t id) const
{
    const auto found = rateTotals_.find(id);
    return found != rateTotals_.end() ? &found->second : nullptr;
}

}  // namespace korvex
