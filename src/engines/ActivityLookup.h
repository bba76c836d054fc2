#pragma once

#include "model/ActivityType.h"
#include "model/DayCodeC.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace korvex {

// A snapshot of the process-wide activity-type table for the inner loops
// of generation and customisation: types by id in a flat array, and by code
// in id order. Valid while the table is not changed.
class ActivityLookup {
public:
    // Takes the snapshot of the current table.
    ActivityLookup();

    // The type of the code's id (bit 7 ignored), or null.
    const ActivityType* ById(DayCodeC code) const { return byId_[static_cast<std::size_t>(code.GetId())]; }
    // The first type in id order whose code equals the text exactly, or null
    // (as FindActivityTypeByCode).
    const ActivityType* ByCode(std::string_view code) const;
    // Whether ByCode of the type's own code gives the type itself (no type
    // of a lower id has the same code).
    bool OwnsItsCode(const ActivityType& type) const { return codeOwner_[static_cast<std::size_t>(type.id & DayCodeC::kIdMask)]; }
    // The type's id with bit 7 clear for the code, or the void code when no
    // type has it.
    DayCodeC CodeFor(std::string_view code) const { return DayCodeC::FromActivity(ByCode(code)); }

private:
    std::array<const ActivityType*, DayCodeC::kIdMask + 1> byId_ {};
    std::array<bool, DayCodeC::kIdMask + 1> codeOwner_ {};
    std::vector<std::pair<std::string_view, const ActivityType*>> byCode_;
};

}  // namespace korvex
