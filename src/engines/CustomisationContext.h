#pragma once

#include "model/DateC.h"

#include <cstdint>
#include <string>

namespace korvex {

class CKXDoc;
class RstrPersonC;
class RstrGroupC;

// What one evaluation of a pattern customisation reads: the code under
// consideration (rules replace it) and the facts of the person's day.
struct CustomisationContext {
    std::string symbol;            // the activity code; rules replace it
    DateC date;                    // the day
    std::int32_t groupNumber = 0;  // 1-based index of the group among the active groups
    std::int32_t lineNumber = 0;   // 1-based line of the person within the group
    std::int32_t cycle = -1;       // pattern cycle of the day, -1 before the pattern starts
    const CKXDoc* document = nullptr;
    RstrPersonC* person = nullptr;
    RstrGroupC* group = nullptr;
    std::string grade;  // the person's grade name, empty when ungraded
};

}  // namespace korvex
