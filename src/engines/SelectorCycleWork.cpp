/*
 * Counts people's work days in the long cycle around today and keeps the results, so that
 * comparing many candidates does not recount the roster. The first query after Forget fixes the
 * window and the table of work ids; CountOf fills the per-person counts from them, and GetExtremes
 * reduces those counts to a least and a most. Roster or activity type changes show only after
 * Forget.
 */
#include "engines/SelectorCycleWork.h"

#include "engines/SelectorContext.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/WorkActivity.h"

#include <algorithm>

namespace korvex {

void SelectorCycleWork::Forget()
{
    prepared_ = false;
    counts_.clear();
    extremesKnown_ = false;
}

void SelectorCycleWork::Prepare(const SelectorContext& context)
{
    if (prepared_)
        return;
    prepared_ = true;
    first_ = 0;
    end_ = 0;
    const CKXDoc* document = context.document;
    if (document != nullptr) {
        const std::int32_t days = document->GetDayCount();
        const std::int32_t length = document->GetMajorCycleLength();
        DateC today;
        // Without a cycle length or a current date, the window is the whole roster.
        if (length <= 0 || !today.SetToday()) {
            end_ = days;
        } else {
            // The long cycle that contains today (the division truncates
            // toward zero), clipped to the roster at both ends.
            const std::int64_t start =
                std::int64_t {length} * (today.DaysSince(document->GetStartDate()) / length);
            // With length 28, today on day 40 and 50 roster days, start is 28 and the window is 28
            // up to 50. A start of 56 clamps both ends to 50, which is empty.
            first_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(start, 0, days));
            end_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(start + length, first_, days));
        }
    }
    for (std::size_t id = 0; id < workIds_.size(); ++id)
        workIds_[id] = IsWorkActivity(GetActivityType(static_cast<std::int32_t>(id)));
}

void SelectorCycleWork::GetWindow(const SelectorContext& context, std::int32_t& first, std::int32_t& end)
{
    Prepare(context);
    first = first_;
    end = end_;
}

std::int32_t SelectorCycleWork::CountOf(const SelectorContext& context, const RstrPersonC& person)
{
    Prepare(context);
    const auto known = counts_.find(&person);
    if (known != counts_.end())
        return known->second;
    std::int32_t count = 0;
    for (std::int32_t day = first_; day < end_; ++day) {
        const DayCodeC code = person.GetDayCode(day);
        if (!code.IsNotCounted() && workIds_[static_cast<std::size_t>(code.GetId())])
            ++count;
    }
    counts_.emplace(&person, count);
    return count;
}

bool SelectorCycleWork::GetExtremes(const SelectorContext& context, std::int32_t& least, std::int32_t& most)
{
    if (!extremesKnown_) {
        // Set before the scan so that finding nobody is remembered too; the outputs mean nothing
        // when the result is false.
        extremesKnown_ = true;
        haveExtremes_ = false;
        const auto take = [&](const RstrPersonC* person) {
            if (person == nullptr || person == context.absent)
                return;
            const std::int32_t count = CountOf(context, *person);
            least_ = haveExtremes_ ? std::min(least_, count) : count;
            most_ = haveExtremes_ ? std::max(most_, count) : count;
            haveExtremes_ = true;
        };
        // An empty candidate list falls back to the groups, as in the first pass.
        if (!context.GetCandidates().empty()) {
            for (const RstrPersonC* person : context.GetCandidates())
                take(person);
        } else if (context.groups != nullptr) {
            for (const RstrGroupC* group : *context.groups) {
                for (const RstrPersonC* person : group->GetPeople())
                    take(person);
            }
        }
    }
    least = least_;
    most = most_;
    return haveExtremes_;
}

}  // namespace korvex
