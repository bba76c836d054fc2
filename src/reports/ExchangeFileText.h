#pragma once

#include "model/DateC.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace korvex {

// Pieces shared by the activity totals and activities files.

// "# Generated on <today> <hh:mm>": today in the user's date style and the
// time as "%2d:%02d", from the program's clock.
std::string GeneratedOnLine();
// Writes the text (lines already ending in CR LF) through a temporary file
// and rename. False, with the message (its "%s" the path), when the file
// cannot be written.
bool WriteExchangeFile(const std::filesystem::path& path, std::string_view text, const char* cannotCreate);

}  // namespace korvex
