// The relief search of one absence day: the people each relief strategy
// offers to take over the absent person's shift, the skills and grade test
// they must pass, and the choice of the one to use.

#include "engines/PositiveModulo.h"
#include "base/ErrorLog.h"
#include "engines/ReliefSelectorTable.h"
#include "engines/SelectorContext.h"
#include "model/ActivityCounts.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPatternRec.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/WorkActivity.h"

#include <algorithm>
#include <limits>

namespace korvex {

namespace {

// Tells the user that a strategy found nobody.
void ReportNoRelief(const char* strategy)
{
    ShowMessageF("Cannot find relief using \"%s\" strategy.", strategy);
}

// The place (from 1) of the first shift offset with the code that stands
// for the pattern position, an offset at place k standing for position
// (offset + 2k) mod length; 0 when none does or there is no pattern.
std::int32_t ShiftOffsetPlace(const PtrArrayC<ShiftOffsetC>& offsets, DayCodeC code,
                              std::int32_t position, std::int32_t length)
{
    if (length <= 0)
        return 0;
    std::int32_t place = 0;
    for (const ShiftOffsetC* offset : offsets) {
        ++place;
        if (offset->GetCode() == code &&
            PositiveModulo(std::int64_t {offset->GetOffset()} + 2 * std::int64_t {place}, length) == position)
            return place;
    }
    return 0;
}

// How much a candidate already works in the totals period: the days of
// every work activity, with the relief days (Rday, Rnight) counted twice.
std::int64_t ReliefLoad(const RstrPersonC& person)
{
    std::int64_t load = 0;
    for (const auto& [id, type] : ActivityTypes().GetAll()) {
        if (IsWorkActivity(&type))
            load += person.GetTotal(id, ActivityCounts::kAllDays);
    }
    for (const ActivityRole role : {ActivityRole::Rday, ActivityRole::Rnight}) {
        const std::int32_t id = GetSpecialActivityType(role).id;
        if (id != 0)
            load += person.GetTotal(id, ActivityCounts::kAllDays);
    }
    return load;
}

// The candidate to use: `previous` when it is among them, else the first
// with the lowest load; null when there is none.
RstrPersonC* ChooseOne(const std::vector<RstrPersonC*>& candidates, const RstrPersonC* previous)
{
    if (previous != nullptr) {
        const auto found = std::find(candidates.begin(), candidates.end(), previous);
        if (found != candidates.end())
            return *found;
    }
    RstrPersonC* chosen = nullptr;
    std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
    for (RstrPersonC* candidate : candidates) {
        if (candidate == nullptr)
            continue;
        const std::int64_t load = ReliefLoad(*candidate);
        if (chosen == nullptr || load < lowest) {
            chosen = candidate;
            lowest = load;
        }
    }
    return chosen;
}

}  // namespace

void CKXDoc::ReliefForAbsence(const RstrPersonC& absent, const DateC& date)
{
    const std::int32_t day = date.DaysSince(settings_.startDate);
    if (!IsWorkActivity(absent.GetDayCode(day).GetActivityType()))
        return;
    std::vector<RstrPersonC*> candidates;
    bool listAll = false;
    const std::int32_t found = FindReliefCandidates(absent, day, candidates, listAll);
    if (listAll) {
        if (found > 0)
            PickRelief(candidates, reliefSession_.previousRelief, day, false);
        else
            UpdateAllViews(UpdateHint::ReliefListsChanged);
        return;
    }
    if (found > 0)
        PickRelief(candidates, reliefSession_.previousRelief, day, true);
}

std::int32_t CKXDoc::FindReliefCandidates(const RstrPersonC& absent, std::int32_t day,
                                          std::vector<RstrPersonC*>& candidates, bool& listAll)
{
    candidates.clear();
    listAll = false;
    switch (settings_.reliefStrategy) {
    case RstrTemplateC::kWithinGroup:
        if (AddFreeMembers(absent.GetGroup(), absent, day, candidates) == 0)
            ReportNoRelief("within group");
        break;
    case RstrTemplateC::kWithinRoster:
        if (FindWithinRosterCandidates(absent, day, candidates) == 0)
            ReportNoRelief("within roster");
        break;
    case RstrTemplateC::kExternalGroup:
        if (AddFreeMembers(groups_.GetAt(groups_.GetCount() - 1), absent, day, candidates) == 0)
            ReportNoRelief("external");
        break;
    case RstrTemplateC::kByActivity: {
        const ActivityType* type = absent.GetDayCode(day).GetActivityType();
        if (type == nullptr || type->reliefSelector.empty())
            break;
        ApplyActivitySelector(type->reliefSelector, absent, day, candidates);
        listAll = true;
        break;
    }
    default:
        // Handled outside the roster: nobody is searched.
        break;
    }
    return static_cast<std::int32_t>(candidates.size());
}

bool CKXDoc::HandlesReliefsOutside() const
{
    const std::int32_t strategy = settings_.reliefStrategy;
    return strategy == RstrTemplateC::kHandledExternally || strategy < RstrTemplateC::kWithinGroup ||
           strategy > RstrTemplateC::kByActivity;
}

bool CKXDoc::IsOffOrStandby(const RstrPersonC& person, std::int32_t day) const
{
    const std::int32_t id = person.GetDayCode(day).GetId();
    return HasActivityRole(id, ActivityRole::Off) || HasActivityRole(id, ActivityRole::Standby);
}

bool CKXDoc::IsSuitableRelief(const RstrPersonC& absent, const RstrPersonC& candidate)
{
    return absent.CanBeCoveredBy(candidate);
}

void CKXDoc::PickRelief(const std::vector<RstrPersonC*>& candidates, const RstrPersonC* previous,
                        std::int32_t day, bool pickOne)
{
    const DateC date = settings_.startDate.AddDays(day);
    // Nobody whose line does not reach the day can take it over.
    std::vector<RstrPersonC*> able;
    for (RstrPersonC* candidate : candidates) {
        if (candidate != nullptr && day >= 0 && day < candidate->GetDayCount())
            able.push_back(candidate);
    }
    if (!pickOne) {
        for (RstrPersonC* candidate : able)
            reliefSession_.candidates.push_back({candidate, date});
        return;
    }
    if (RstrPersonC* chosen = ChooseOne(able, previous))
        reliefSession_.candidates.push_back({chosen, date});
}

std::int32_t CKXDoc::AddFreeMembers(const RstrGroupC* group, const RstrPersonC& absent, std::int32_t day,
                                    std::vector<RstrPersonC*>& candidates) const
{
    if (group == nullptr)
        return 0;
    std::int32_t added = 0;
    for (RstrPersonC* member : group->GetPeople()) {
        if (IsOffOrStandby(*member, day) && IsSuitableRelief(absent, *member)) {
            candidates.push_back(member);
            ++added;
        }
    }
    return added;
}

std::int32_t CKXDoc::FindWithinRosterCandidates(const RstrPersonC& absent, std::int32_t day,
                                                std::vector<RstrPersonC*>& candidates) const
{
    const std::int32_t group = groups_.IndexOf(absent.GetGroup());
    if (group < 0)
        return 0;
    const RstrPatternRec* firstPattern = GetPatternRecord(0);
    const std::int32_t length = firstPattern == nullptr ? 0 : firstPattern->length;
    std::int32_t cycle = 0;
    std::int32_t position = 0;
    GetPatternPosition(&absent, settings_.startDate.AddDays(day), cycle, position);
    const std::int32_t place = ShiftOffsetPlace(settings_.shiftOffsets, absent.GetDayCode(day), position, length);
    if (place == 0)
        return 0;
    // Each group having its own pattern, the groups are counted in fives,
    // whatever their number; an index that names no active group has nobody.
    const std::int32_t modulus = settings_.multiPattern != 0 ? 5 : groups_.GetCount();
    const std::int32_t index = PositiveModulo(std::int64_t {group} + place, modulus);
    return AddFreeMembers(groups_.GetAt(index), absent, day, candidates);
}

std::int32_t CKXDoc::ApplyActivitySelector(const std::string& selector, const RstrPersonC& absent,
                                           std::int32_t day, std::vector<RstrPersonC*>& candidates) const
{
    SelectorContext context;
    context.document = this;
    context.groups = &groups_;
    context.date = settings_.startDate.AddDays(day);
    context.code = absent.GetDayCode(day);
    context.codeText = absent.GetDayCodeText(day, false);
    context.absent = &absent;
    return ApplyReliefSelector(context, selector, candidates);
}

}  // namespace korvex
