#include "model/WorkActivity.h"

namespace korvex {

bool HasActivityRole(std::int32_t id, ActivityRole role)
{
    // A role slot without a type holds the blank record, id 0, which no
    // defined type has.
    const std::int32_t roleId = GetSpecialActivityType(role).id;
    return roleId != 0 && id == roleId;
}

bool IsWorkActivity(const ActivityType* type)
{
    if (type == nullptr || type->leave)
        return false;
    return !HasActivityRole(type->id, ActivityRole::Off) &&
           !HasActivityRole(type->id, ActivityRole::Unavailable) &&
           !HasActivityRole(type->id, ActivityRole::Standby);
}

}  // namespace korvex
