#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// One INI-syntax settings file (the program profile, an environment file, an
// activity definitions or relief selector file), read and written key by key.
// Section and key names compare without letter case; integers are stored as
// decimal text. Every write reaches the file at once and is seen by the next
// read through any CIniFile on the same file; inside a ProfileBatch on the
// file (platform/ProfileBatch.h) writes are seen by reads at once and reach
// the file together when the batch is committed.
//
// Reads of a missing file, section or key give the caller's default, and so
// does every read of an object without a path. Failures throw ProfileError
// (platform/ProfileText.h): a write that cannot be made (no path, a line break
// in a name or value, a file that cannot be replaced), which leaves the file
// as it was, and a read of a file that exists but cannot be read.
class CIniFile {
public:
    CIniFile() = default;
    explicit CIniFile(std::string path);

    std::string GetPath() const { return path_; }

    // The value as a decimal integer: blanks, an optional sign and the leading
    // digits; a value without digits gives 0, a number beyond the 32-bit range
    // the nearest 32-bit value; the default when the key is missing.
    std::int32_t GetInt(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    // Writes the value as "%d".
    void WriteInt(std::string_view section, std::string_view key, std::int32_t value);

    // The value, whole, or the default when the key is missing.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue = {}) const;
    // Writes the text as the key's value.
    void WriteString(std::string_view section, std::string_view key, std::string_view text);

    // The names of the sections that begin with the prefix (letter case
    // aside), as the file writes them.
    std::vector<std::string> GetSectionsStartingWith(std::string_view prefix) const;
    // The number of distinct keys in the section (0 when it is missing).
    std::size_t CountKeys(std::string_view section) const;

private:
    std::string path_;
    std::filesystem::path file_;  // the path, formed once for the many reads and writes
};

}  // namespace korvex
