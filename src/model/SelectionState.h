#pragma once

#include "model/DateC.h"

#include <cstdint>
#include <string>

namespace korvex {

class RstrGroupC;
class RstrPersonC;

// What the user has selected and found: the person or group, the selected
// days, the grid's current date, and the find text with the last person
// found. The people and groups belong to the document.
struct SelectionState {
    RstrPersonC* selectedPerson = nullptr;
    RstrGroupC* selectedGroup = nullptr;
    // The first date, the day count (0: no day range) and the people count
    // (consecutive members of the selected person's group).
    DateC selectionDate;
    std::int32_t selectionDays = 0;
    std::int32_t selectionPeople = 1;
    // One day framed across the grid, and whether it is shown.
    DateC currentDate;
    bool currentDateShown = false;
    // Lower-cased.
    std::string findText;
    RstrPersonC* lastFound = nullptr;

    // Drops every pointer to a person or group; the dates and counts stay.
    void ForgetPeople();
    // Drops the pointers to one person that leaves the roster: the
    // selection (with its day range) and the last person found.
    void ForgetPerson(const RstrPersonC* person);
};

}  // namespace korvex
