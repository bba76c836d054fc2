/*
 * Reads and writes one settings file by passing the stored path to the profile functions on each
 * call. The object keeps no values of its own, so nothing has to be loaded or saved separately.
 */
#include "model/CIniFile.h"

#include "platform/Profile.h"
#include "platform/TextUtil.h"

#include <fmt/format.h>

#include <optional>

namespace korvex {

// file_ is built from path_, not from the argument that was moved away, which relies on path_
// being declared first.
CIniFile::CIniFile(std::string path) : path_(std::move(path)), file_(path_) {}

std::int32_t CIniFile::GetInt(std::string_view section, std::string_view key,
                              std::int32_t defaultValue) const
{
    const std::optional<std::string> value = profile::GetValue(file_, section, key);
    return value ? ParseLeadingInt(*value) : defaultValue;
}

void CIniFile::WriteInt(std::string_view section, std::string_view key, std::int32_t value)
{
    // The digits lie in this object's own buffer, so it has to outlive the WriteString call that
    // views them.
    const fmt::format_int digits(value);
    WriteString(section, key, std::string_view(digits.data(), digits.size()));
}

std::string CIniFile::GetString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    std::optional<std::string> value = profile::GetValue(file_, section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

void CIniFile::WriteString(std::string_view section, std::string_view key, std::string_view text)
{
    profile::SetValue(file_, section, key, text);
}

std::vector<std::string> CIniFile::GetSectionsStartingWith(std::string_view prefix) const
{
    return profile::GetSectionsStartingWith(file_, prefix);
}

std::size_t CIniFile::CountKeys(std::string_view section) const
{
    return profile::CountKeys(file_, section);
}

}  // namespace korvex
