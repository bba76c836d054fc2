#include "model/RosterSettings.h"

#include "model/ActivityTypeTable.h"

#include <memory>
#include <utility>

namespace korvex {

namespace {

// The code of the type bound to the role, the void code when none bears it.
DayCodeC RoleCode(ActivityRole role)
{
    const ActivityType& type = GetSpecialActivityType(role);
    return type.id == 0 ? DayCodeC::Void() : DayCodeC::FromActivity(&type);
}

}  // namespace

void RosterSettings::SetDefaults()
{
    RosterSettings fresh;
    fresh.startDate.SetToday();
    fresh.totalsStart = fresh.startDate;
    fresh.totalsLength = fresh.dayCount;
    const DayCodeC day = RoleCode(ActivityRole::Day);
    const DayCodeC night = RoleCode(ActivityRole::Night);
    fresh.shiftOffsets.Add(std::make_unique<ShiftOffsetC>(9, day));
    fresh.shiftOffsets.Add(std::make_unique<ShiftOffsetC>(6, day));
    fresh.shiftOffsets.Add(std::make_unique<ShiftOffsetC>(7, night));
    fresh.shiftOffsets.Add(std::make_unique<ShiftOffsetC>(4, night));
    *this = std::move(fresh);
}

}  // namespace korvex
