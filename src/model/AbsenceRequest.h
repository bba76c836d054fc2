#pragma once

#include "model/DateC.h"
#include "model/DayCodeC.h"

#include <cstdint>
#include <vector>

namespace korvex {

class RstrPersonC;

// One absence waiting in the relief run's queue: the absent person (owned by
// the document), the dates to relieve (distinct, ascending), the code to set
// on them and the position of the date being handled (-1 before the first).
struct AbsenceRequest {
    RstrPersonC* person = nullptr;
    std::vector<DateC> dates;
    DayCodeC code;
    std::int32_t cursor = -1;
};

}  // namespace korvex
