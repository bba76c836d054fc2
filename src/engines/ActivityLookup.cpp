#include "engines/ActivityLookup.h"

#include "model/ActivityTypeTable.h"

namespace korvex {

ActivityLookup::ActivityLookup()
{
    // The table iterates in id order, so the first match by code is the
    // table's own first match.
    for (const auto& [id, type] : ActivityTypes().GetAll()) {
        if (id >= 0 && id <= DayCodeC::kIdMask) {
            byId_[static_cast<std::size_t>(id)] = &type;
            codeOwner_[static_cast<std::size_t>(id)] = ByCode(type.code) == nullptr;
            byCode_.emplace_back(type.code, &type);
        }
    }
}

const ActivityType* ActivityLookup::ByCode(std::string_view code) const
{
    for (const auto& [text, type] : byCode_) {
        if (text == code) {
            return type;
        }
    }
    return nullptr;
}

}  // namespace korvex
