/*
 * Turns the targets into "name:count;" text and back, going through the activity type table for
 * names, since the map holds only ids.
 */
#include "model/CTargets.h"

#include "model/ActivityTypeTable.h"
#include "platform/TextUtil.h"

#include <fmt/printf.h>

namespace korvex {

std::int32_t& CTargets::GetTarget(std::int32_t id)
{
    return targets_[id];
}

std::int32_t CTargets::GetTarget(std::int32_t id) const
{
    const auto found = targets_.find(id);
    return found == targets_.end() ? 0 : found->second;
}

std::string CTargets::ToString() const
{
    std::string text;
    // Walking the types rather than the map leaves out an entry whose id no activity type bears.
    for (const auto& [id, type] : ActivityTypes().GetAll()) {
        const auto found = targets_.find(id);
        if (found != targets_.end()) {
            text += fmt::sprintf("%s:%d;", type.name, found->second);
        }
    }
    return text;
}

void CTargets::Parse(std::string_view text)
{
    targets_.clear();
    // "Early:3;Late:2;" sets two targets when both names are known; a name given twice keeps its
    // last count.
    for (const std::string_view part : SplitAt(text, ';')) {
        const std::size_t colon = part.find(':');
        if (part.empty() || colon == std::string_view::npos) {
            return;
        }
        if (const ActivityType* type = FindActivityTypeByName(part.substr(0, colon))) {
            targets_[type->id] = ParseLeadingInt(part.substr(colon + 1));
        }
    }
}

}  // namespace korvex
