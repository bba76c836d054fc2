#pragma once

#include <string>

namespace korvex {

// The reserved name, process-wide (default "sysmaster"). The user of that
// name alone may switch the protected rights of login groups, and members of
// the login group of that name may still change a roster during its
// lock-down period.
const std::string& GetReservedName();
void SetReservedName(std::string name);
// Back to "sysmaster" (for tests).
void ResetReservedName();

}  // namespace korvex
