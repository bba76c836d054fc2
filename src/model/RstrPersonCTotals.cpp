// The totals of one person: day counts and paid hours of each activity type
// over a range of days.
#include "model/RstrPersonC.h"

#include "model/ActivityType.h"
#include "model/RstrDaysC.h"
#include "model/TotalsLookup.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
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

// One walk over a person's days into the maps of the selected kinds (null
// when not selected): the days are tallied by stored byte and weekday first,
// and each activity type's tally becomes its counters at the end.
class TotalsWalk {
public:
    TotalsWalk(RstrPersonC::CountTotals* counts, RstrPersonC::RateTotals* rates, TotalsLookup& lookup)
        : counts_(counts), rates_(rates), lookup_(lookup)
    {
    }

    void Run(const RstrPersonC& person, const DayRange& range, const DateC& base)
    {
        const std::int32_t count = range.end - range.begin;
        // The stored bytes: a split day holds an id that names no type.
        const std::span<const std::uint8_t> codes =
            person.GetDays().GetStoredCodes().subspan(static_cast<std::size_t>(range.begin),
                                                      static_cast<std::size_t>(count));
        const DateC first = base.AddDays(range.begin);
        const std::vector<std::int32_t> holidays =
            lookup_.GetHolidays(person.GetHolidayCalendar()).HolidaysWithin(first, count);
        const int firstWeekday = first.GetDayOfWeek();

        // One pass counts every stored byte by weekday, without a branch;
        // the holidays, few, are counted apart.
        std::array<Tally, 256> tallies {};
        std::array<std::size_t, 7> weekdayAt {};  // the weekday of offset i is weekdayAt[i % 7]
        for (std::size_t k = 0; k < weekdayAt.size(); ++k)
            weekdayAt[k] = (static_cast<std::size_t>(firstWeekday) + k) % 7;
        std::size_t i = 0;
        for (; i + 7 <= codes.size(); i += 7) {
            for (std::size_t k = 0; k < 7; ++k)
                ++tallies[codes[i + k]].byWeekday[weekdayAt[k]];
        }
        for (std::size_t k = 0; i < codes.size(); ++i, ++k)
            ++tallies[codes[i]].byWeekday[weekdayAt[k]];
        for (const std::int32_t offset : holidays)
            ++tallies[codes[static_cast<std::size_t>(offset)]].holidays;

        // Bytes with bit 7 set are not counted; an id naming no type is a
        // split day, whose pieces are counted day by day.
        bool splitDays = false;
        for (std::size_t id = 0; id < 128; ++id) {
            const Tally& tally = tallies[id];
            if (tally.IsEmpty())
                continue;
            const auto key = static_cast<std::uint8_t>(id);
            if (lookup_.GetType(key) == nullptr) {
                splitDays = true;
                continue;
            }
            if (counts_ != nullptr)
                (*counts_)[key] += tally.Counters(1);
            if (rates_ != nullptr)
                (*rates_)[key][lookup_.GetLoading(key)] += tally.Counters(lookup_.GetHours(key));
        }
        if (splitDays)
            AddSplitDays(person.GetDays(), range.begin, codes, firstWeekday, holidays);
    }

private:
    // The days of one stored byte: per weekday (0 Sunday) and on public holidays.
    struct Tally {
        std::array<std::int32_t, 7> byWeekday {};
        std::int32_t holidays = 0;

        bool IsEmpty() const
        {
            return std::all_of(byWeekday.begin(), byWeekday.end(), [](std::int32_t days) { return days == 0; });
        }

        // The ten counters, each day counting `amount`.
        ActivityCounts Counters(std::int64_t amount) const
        {
            std::array<std::int64_t, ActivityCounts::kCounterCount> sums {};
            for (std::size_t day = 0; day < byWeekday.size(); ++day) {
                const std::int64_t value = byWeekday[day] * amount;
                sums[day] = value;
                sums[ActivityCounts::kAllDays] += value;
                if (day >= 1 && day <= 5)
                    sums[ActivityCounts::kMondayToFriday] += value;
            }
            sums[ActivityCounts::kPublicHolidays] = holidays * amount;
            ActivityCounts counters;
            for (std::size_t i = 0; i < sums.size(); ++i)
                counters.Set(i, ClampTo32(sums[i]));
            return counters;
        }
    };

    static std::int32_t ClampTo32(std::int64_t value)
    {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }

    void AddSplitDays(const RstrDaysC& line, std::int32_t begin, std::span<const std::uint8_t> codes,
                      int firstWeekday, const std::vector<std::int32_t>& holidays)
    {
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (DayCodeC(codes[i]).IsNotCounted() || lookup_.GetType(codes[i]) != nullptr)
                continue;
            const auto offset = static_cast<std::int32_t>(i);
            const bool holiday = std::binary_search(holidays.begin(), holidays.end(), offset);
            AddSplitDay(line, begin + offset, (firstWeekday + offset) % 7, holiday);
        }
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

    RstrPersonC::CountTotals* counts_;
    RstrPersonC::RateTotals* rates_;
    TotalsLookup& lookup_;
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
