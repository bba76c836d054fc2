#include "model/CIniFile.h"

#include "platform/Profile.h"

#include <fmt/printf.h>

#include <limits>
#include <optional>

namespace korvex {

namespace {

// An optional sign and the leading decimal digits, clamped to 32 bits.
std::int32_t ParseLeadingInt(std::string_view text)
{
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Accumulate the magnitude in 64 bits, stopping once it is past the range.
    constexpr std::int64_t kLimit = std::int64_t {std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        if (magnitude <= kLimit)
            magnitude = magnitude * 10 + (text[pos] - '0');
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace

CIniFile::CIniFile(std::string path) : path_(std::move(path)) {}

std::int32_t CIniFile::GetInt(std::string_view section, std::string_view key,
                              std::int32_t defaultValue) const
{
    const std::optional<std::string> value = profile::GetValue(path_, section, key);
    return value ? ParseLeadingInt(*value) : defaultValue;
}

void CIniFile::WriteInt(std::string_view section, std::string_view key, std::int32_t value)
{
    WriteString(section, key, fmt::sprintf("%d", value));
}

std::string CIniFile::GetString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    std::optional<std::string> value = profile::GetValue(path_, section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

void CIniFile::WriteString(std::string_view section, std::string_view key, std::string_view text)
{
    profile::SetValue(path_, section, key, text);
}

}  // namespace korvex
