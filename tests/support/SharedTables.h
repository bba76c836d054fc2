#pragma once

#include <cstdint>
#include <string>

namespace korvex::test {

// Empties the process-wide tables that roster tests fill: activity types,
// grades, templates, public holidays and the %work cache.
void ResetRosterTables();

// Adds an activity type with the given id, name and code to the table; the
// test fails when the table refuses it.
void AddTestActivityType(std::int32_t id, const std::string& name, const std::string& code,
                         bool leave = false);

}  // namespace korvex::test
