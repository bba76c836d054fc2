#pragma once

#include "engines/SelFunctionDef.h"

#include <string_view>
#include <vector>

namespace korvex {

// The nineteen built-in functions of the relief selector language, in the
// order the condition dialog lists them. The table is made on first use and
// never changes afterwards.
const std::vector<SelFunctionDef>& SelectorFunctionTable();
// Makes the table when it does not exist yet.
void BuildSelectorFunctionTable();
// The built-in function of that name (exact, with case), or null.
const SelFunctionDef* FindSelectorFunction(std::string_view name);

}  // namespace korvex
