#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace korvex {

// Appends everything left to read from an open file to `bytes`; 0, or the
// error number of the read that failed.
int ReadRemaining(int fd, std::string& bytes);

// The whole file in memory; nothing, with `error` set, when it cannot be
// read (EISDIR for a folder).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, int& error);

}  // namespace korvex
