#pragma once

#include "model/ActivityType.h"

#include <cstdint>
#include <string>

namespace korvex::test {

// Puts every piece of process-wide state back as the program starts: the
// activity types (with their role slots), grades, skills, templates, totals
// items, holidays and outages, relief map, preference and presentation
// settings, custom labels, the reserved name, the error log, the INI cache,
// the password database, the name of the logged-in user, the relief
// selectors with the relief trace, the selector language's once-only
// messages and the report text sizes. Every suite resets through this one
// function.
void ResetSharedState();

// Adds an activity type with the given id, name and code to the table; the
// test fails when the table refuses it.
void AddTestActivityType(std::int32_t id, const std::string& name, const std::string& code,
                         bool leave = false);

// An activity type with the id, name and code that starts on the hour and
// lasts whole hours (0 and 0 for an untimed one), leave or not; not added
// to the table.
ActivityType MakeTimedActivityType(std::int32_t id, const std::string& name, const std::string& code,
                                   int startHour, int hours, bool leave = false);

// Today fixed (5 June 2014, 9:30) and the process-wide environment (the
// relief selectors included) and INI cache emptied, while the object lives.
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
