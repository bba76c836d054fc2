#pragma once

#include "model/ActivityTypeTable.h"

#include <cstdint>

namespace korvex {

// Whether the id is that of the type bound to the role; a role that no type
// bears matches no id.
bool HasActivityRole(std::int32_t id, ActivityRole role);

// A work activity: a type that exists, is not leave and is none of Off,
// Unavailable and Standby. A null type is no work activity.
bool IsWorkActivity(const ActivityType* type);

}  // namespace korvex
