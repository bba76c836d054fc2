#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace korvex {

// File names of the day exports. The path the user chose is used as given:
// letter case is never changed, only the suffix is compared without it.

// Whether the path's file name ends with the suffix (".csv"), in any case.
bool HasSuffix(const std::filesystem::path& path, std::string_view suffix);
// The path itself when its file name ends with the suffix, else the path
// with the suffix appended to its file name.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix);
// The person's name made fit to stand inside a file name: path separators,
// the characters Windows and most tools refuse (: * ? " < > |) and control
// characters become "_". The result never names another folder.
std::string SafeFileNamePart(std::string_view name);
// The file of one person in file-per-person mode: in the folder of the path,
// its file name without the suffix, "_", the person's name made safe and the
// suffix ("cal.vcs" and Ann give "cal_Ann.vcs").
std::filesystem::path PersonFilePath(const std::filesystem::path& path, std::string_view suffix,
                                     std::string_view personName);

}  // namespace korvex
