/*
 * Turns unavailable dates into absences in two steps: CollectTakenDays only reads the document and
 * lists people with their dates, TakeDays writes that list to the roster. ApplyAll rebuilds the
 * dates and runs both. A caller that must look at the days before anything changes, as
 * CKXDoc::ApplyWorkPreferences does, runs the steps itself.
 */
#include "engines/CWorkPrefsApplier.h"

#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/PreferenceSettings.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/WorkActivity.h"

#include <set>

namespace korvex {

namespace {

// Whether a preference may take the day: a day that is no work (leave, Off,
// Unavailable, Standby, or no activity type at all) only when the settings
// say so.
bool MayTakeDay(DayCodeC code)
{
    return IsWorkActivity(code.GetActivityType()) || GetAlwaysApplyPrefs();
}

}  // namespace

CWorkPrefsApplier::TakenDays CWorkPrefsApplier::CollectTakenDays(const CKXDoc& document, const DateC& first,
                                                                 std::int32_t count,
                                                                 const RstrPersonC* person) const
{
    TakenDays taken;
    if (!first.IsSet() || count <= 0)
        return taken;
    // The end is exclusive: 7 days from 10 March give 17 March, and the 16th is the last day
    // taken.
    const DateC end = first.AddDays(count);
    const DateC rosterStart = document.GetStartDate();
    for (RstrGroupC* group : document.GetGroups()) {
        for (RstrPersonC* member : group->GetPeople()) {
            if (person != nullptr && member != person)
                continue;
            const DateC memberStart = member->GetStartDate();
            std::set<DateC> dates;
            for (const DateC& date : member->GetUnavailableDays().DatesIn(first, end)) {
                if (memberStart.IsSet() && date < memberStart)
                    continue;
                // Day 0 is the roster's first day, so dates before it come out negative. The range
                // tests stand first so that GetDayCode is asked only for a day the line holds.
                const std::int32_t day = date.DaysSince(rosterStart);
                if (day >= 0 && day < member->GetDayCount() && MayTakeDay(member->GetDayCode(day)))
                    dates.insert(date);
            }
            // No empty set may enter the list: CKXDoc::ApplyWorkPreferences dereferences begin()
            // and rbegin() of each one.
            if (!dates.empty())
                taken.emplace_back(member, std::move(dates));
        }
    }
    return taken;
}

void CWorkPrefsApplier::TakeDays(CKXDoc& document, const TakenDays& days) const
{
    const DayCodeC code = GetPrefsUnavAct();
    const bool throughReliefs = GetApplyReliefForPrefs();
    for (const auto& [person, dates] : days) {
        if (throughReliefs) {
            document.QueueAbsenceDays(*person, dates, code);
            continue;
        }
        for (const DateC& date : dates)
            document.SetActivityRange(*person, date, 1, code);
    }
    // The run starts once, after everybody's days are queued.
    if (throughReliefs && !days.empty())
        document.StartReliefRun();
}

bool CWorkPrefsApplier::ApplyAll(CKXDoc& document, const DateC& first, std::int32_t count,
                                 RstrPersonC* person)
{
    document.RebuildUnavailability();
    TakeDays(document, CollectTakenDays(document, first, count, person));
    return true;
}

}  // namespace korvex
