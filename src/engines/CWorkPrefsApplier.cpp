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

bool CWorkPrefsApplier::ApplyAll(CKXDoc& document, const DateC& first, std::int32_t count,
                                 RstrPersonC* person)
{
    document.RebuildUnavailability();
    if (!first.IsSet() || count <= 0)
        return true;
    const DateC end = first.AddDays(count);
    bool queued = false;
    for (RstrGroupC* group : document.GetGroups()) {
        for (RstrPersonC* member : group->GetPeople()) {
            if (person == nullptr || member == person)
                ApplyPerson(document, *member, first, end, queued);
        }
    }
    if (queued)
        document.StartReliefRun();
    return true;
}

void CWorkPrefsApplier::ApplyPerson(CKXDoc& document, RstrPersonC& person, const DateC& first,
                                    const DateC& end, bool& queued)
{
    const DayCodeC code = GetPrefsUnavAct();
    const bool throughReliefs = GetApplyReliefForPrefs();
    const DateC rosterStart = document.GetStartDate();
    const DateC personStart = person.GetStartDate();
    std::set<DateC> taken;
    for (const DateC& date : person.GetUnavailableDays().DatesIn(first, end)) {
        if (personStart.IsSet() && date < personStart)
            continue;
        const std::int32_t day = date.DaysSince(rosterStart);
        if (day < 0 || day >= person.GetDayCount() || !MayTakeDay(person.GetDayCode(day)))
            continue;
        if (throughReliefs)
            taken.insert(date);
        else
            document.ApplyActivityRange(person, date, 1, code);
    }
    if (!taken.empty()) {
        document.QueueAbsenceDays(person, taken, code);
        queued = true;
    }
}

}  // namespace korvex
