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

// Today fixed (5 June 2014, 9:30) and the process-wide environment and INI
// cache emptied, while the object lives.
class CleanEnvironment {
public:
    CleanEnvironment();
    ~CleanEnvironment();
    CleanEnvironment(const CleanEnvironment&) = delete;
    CleanEnvironment& operator=(const CleanEnvironment&) = delete;

private:
    static void Reset();
};

}  // namespace korvex::test
