#pragma once

#include <string>

namespace korvex {

// The name of the account the process runs as (the effective user's entry
// in the user database), never taken from the environment; empty when the
// account has no entry.
std::string GetAccountName();

}  // namespace korvex
