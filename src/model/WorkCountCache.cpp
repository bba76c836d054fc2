/*
 * Counts a line's work days before a date from running totals that are built once per line and
 * afterwards only looked up. CountWorkToDate turns the date into an index and asks TotalsFor,
 * which tries the line of the last call, then the map, and only then has BuildTotals generate the
 * line. The person matters only at that build, so totals already held stay as they are until
 * Clear.
 */
#include "model/WorkCountCache.h"

#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrPersonC.h"

#include <algorithm>

namespace korvex {

namespace {

std::int64_t KeyOf(WorkCountCache::LineKey line)
{
    return std::int64_t {line.groupNumber} * 65536 + line.lineNumber;
}

// Whether days of this id count as work: an activity type that is not leave
// and not one of the roles that take someone off work.
class WorkDayTest {
public:
    WorkDayTest()
        : off_(GetSpecialActivityType(ActivityRole::Off).id),
          unavailable_(GetSpecialActivityType(ActivityRole::Unavailable).id),
          standby_(GetSpecialActivityType(ActivityRole::Standby).id)
    {
    }

    bool IsWork(DayCodeC code) const
    {
        const ActivityType* type = code.GetActivityType();
        if (type == nullptr || type->leave) {
            return false;
        }
        return type->id != off_ && type->id != unavailable_ && type->id != standby_;
    }

private:
    // A blank role slot has id 0, which no type in the table has.
    std::int32_t off_;
    std::int32_t unavailable_;
    std::int32_t standby_;
};

}  // namespace

std::int32_t WorkCountCache::CountWorkToDate(const CKXDoc& document, const RstrPersonC& person,
                                             LineKey line, const DateC& date)
{
    const Totals& totals = TotalsFor(document, person, line);
    const std::int32_t last = static_cast<std::int32_t>(totals.size()) - 1;
    const std::int32_t day = date.DaysSince(document.GetStartDate());
    // Dates before the start give entry 0 and dates past the end the whole line's total: with 28
    // days, day 40 becomes 28.
    return totals[static_cast<std::size_t>(std::clamp(day, 0, last))];
}

void WorkCountCache::Clear()
{
    lines_.clear();
    // The pointer leads into the map just emptied; left set, the next look-up of the same key
    // would read destroyed totals.
    lastTotals_ = nullptr;
}

const WorkCountCache::Totals& WorkCountCache::TotalsFor(const CKXDoc& document, const RstrPersonC& person,
                                                        LineKey line)
{
    const std::int64_t key = KeyOf(line);
    if (lastTotals_ != nullptr && lastKey_ == key) {
        return *lastTotals_;
    }
    auto found = lines_.find(key);
    if (found == lines_.end()) {
        found = lines_.emplace(key, BuildTotals(document, person, line)).first;
    }
    // Elements of an unordered_map keep their address when it grows.
    lastKey_ = key;
    lastTotals_ = &found->second;
    return found->second;
}

WorkCountCache::Totals WorkCountCache::BuildTotals(const CKXDoc& document, const RstrPersonC& person,
                                                   LineKey line)
{
    const std::int32_t dayCount = document.GetDayCount();
    // The line is generated into a copy, so the caller's person stays untouched.
    RstrPersonC scratch(person);
    document.GenerateLine(&scratch, line.groupNumber - 1, 0, dayCount, line.lineNumber - 1, false);

    const WorkDayTest test;
    // The extra entry keeps the vector non-empty even for 0 days. Days of work, off, work give 0,
    // 1, 1, 2.
    Totals totals(static_cast<std::size_t>(dayCount) + 1, 0);
    for (std::int32_t day = 0; day < dayCount; ++day) {
        const std::size_t i = static_cast<std::size_t>(day);
        totals[i + 1] = totals[i] + (test.IsWork(scratch.GetDayCode(day)) ? 1 : 0);
    }
    return totals;
}

}  // namespace korvex
