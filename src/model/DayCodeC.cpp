/*
 * Converts between activity types and the one-byte code that a day stores.
 */
#include "model/DayCodeC.h"

#include "model/ActivityType.h"
#include "model/ActivityTypeTable.h"

namespace korvex {

DayCodeC DayCodeC::FromActivity(const ActivityType* type, bool notCounted)
{
    if (type == nullptr)
        return Void();
    // Masking keeps the id out of bit 7: id 5 not counted gives 0x85.
    const auto id = static_cast<std::uint8_t>(type->id & kIdMask);
    return DayCodeC(static_cast<std::uint8_t>(id | (notCounted ? kNotCountedBit : 0)));
}

const ActivityType* DayCodeC::GetActivityType() const
{
    return korvex::GetActivityType(GetId());
}

}  // namespace korvex
