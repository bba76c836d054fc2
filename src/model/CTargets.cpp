#include "model/CTargets.h"

#include "model/ActivityTypeTable.h"

#include <fmt/printf.h>

#include <algorithm>
#include <limits>

namespace korvex {

namespace {

// Leading blanks, an optional sign and the leading decimal digits; no digits
// give 0 and a number beyond 32 bits the nearest 32-bit value.
std::int32_t ReadDecimal(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    constexpr std::int64_t kPastRange = std::int64_t {std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        magnitude = std::min(magnitude * 10 + (text[pos] - '0'), kPastRange);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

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
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find(';', pos), text.size());
        const std::string_view part = text.substr(pos, end - pos);
        if (part.empty()) {
            return;
        }
        const std::size_t colon = part.find(':');
        if (colon == std::string_view::npos) {
            return;
        }
        if (const ActivityType* type = FindActivityTypeByName(part.substr(0, colon))) {
            targets_[type->id] = ReadDecimal(part.substr(colon + 1));
        }
        pos = end + 1;
    }
}

}  // namespace korvex
