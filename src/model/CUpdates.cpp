/*
 * Adds cells at the vector's back, which readers see first.
 */
#include "model/CUpdates.h"

namespace korvex {

void CUpdates::Add(RstrPersonC* person, std::int32_t day, std::int32_t value)
{
    cells_.push_back({person, day, value});
}

}  // namespace korvex
