#pragma once

#include "model/DayCodeC.h"
#include "model/RstrDaysC.h"
#include "model/RstrPersonC.h"

#include <cstdint>

namespace korvex {

// Writes a person's days directly, to build a fixture: in the program only
// the document's operations may.
class PersonDaysTestAccess {
public:
    static void SetDayCode(RstrPersonC& person, DayCodeC code, std::int32_t day)
    {
        person.SetDayCode(code, day, DayWriteKey {});
    }
    static RstrDaysC& Days(RstrPersonC& person) { return person.EditDays(DayWriteKey {}); }
};

}  // namespace korvex
