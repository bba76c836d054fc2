#pragma once

#include "model/DateC.h"

#include <filesystem>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

namespace korvex {

// Pieces shared by the activity totals and activities files.

// "# Generated on <today> <hh:mm>": today in the user's date style and the
// time as "%2d:%02d", from the program's clock.
std::string GeneratedOnLine();
// Writes the text (lines already ending in CR LF) through a temporary file
// and rename. False, with "No file specified." for an empty path or the
// message (its "%s" the path) when the file cannot be written.
bool WriteExchangeFile(const std::filesystem::path& path, std::string_view text, const char* cannotCreate);

// The lines of a file to import; none, with "No file specified." for an
// empty path or the message (its "%s" the path) when it cannot be read.
std::optional<std::vector<std::string>> ReadExchangeFile(const std::filesystem::path& path, const char* cannotOpen);

}  // namespace korvex
