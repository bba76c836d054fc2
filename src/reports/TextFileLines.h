#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The lines of a text file that Korvex reads back (personnel details,
// activity totals, activities), of any length, without their line ends
// (CR LF or LF), read as UTF-8 with Windows-1252 for bytes that are not.
std::vector<std::string> SplitTextLines(const std::string& bytes);
// The file's lines; nothing, with `error` set to the error number, when it
// cannot be read.
std::optional<std::vector<std::string>> ReadTextFileLines(const std::filesystem::path& file, int& error);
// Whether the line's first character after white space is "#".
bool IsCommentLine(std::string_view line);

}  // namespace korvex
