#include "dialogs/FormalChangeHours.h"

#include <fmt/printf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace korvex {

std::string FormatHoursChange(std::int32_t hoursChange)
{
    return fmt::sprintf("%7.2f", hoursChange / 10000.0);
}

std::int32_t ParseHoursChange(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return 0;
    text.remove_prefix(start);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double hours = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hours);
    if (error != std::errc() || !std::isfinite(hours))
        return 0;
    const double scaled = std::trunc(hours * 10000.0);
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(scaled, kLowest, kHighest));
}

}  // namespace korvex
