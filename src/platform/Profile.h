#pragma once

#include "platform/ProfileText.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvex {

// Single keys of INI-syntax settings files on disk, by path (see ProfileText
// for the line syntax).
//
// Reads are served from a process-wide cache of parsed files, checked against
// the file's identity, size and times on every read, so a file changed by any
// writer is read afresh. Every write goes to a temporary file in the file's
// own folder, is flushed to the disk and then renamed over the file, so a
// failed write leaves the old file as it was. A symbolic link is followed: the
// file it names is replaced, not the link.
namespace profile {

// The value of the key, or nothing when the path is empty or the file, the
// section or the key is missing. Throws ProfileError when the file exists but
// cannot be read.
std::optional<std::string> GetValue(const std::filesystem::path& file, std::string_view section,
                                    std::string_view key);

// Writes the key's value into the file, creating the file when it does not
// exist. Throws ProfileError, with the file unchanged, when the path is empty,
// the entry is refused (ProfileText::CheckEntry), the file cannot be read or
// the new file cannot be written.
void SetValue(const std::filesystem::path& file, std::string_view section, std::string_view key,
              std::string_view value);

// Forgets every cached file (for tests).
void ClearCache();

}  // namespace profile
}  // namespace korvex
