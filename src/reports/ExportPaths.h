#pragma once

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
// The longest file name (in bytes) the folder's file system takes; 255 when
// it cannot tell.
std::size_t FileNameLimit(const std::filesystem::path& folder);
// The text cut to at most `bytes` bytes, never inside a UTF-8 character.
std::string CutToBytes(std::string_view text, std::size_t bytes);

// The files of one file-per-person export: each person gets a file of their
// own. A name made safe (SafeFileNamePart) is cut so that the file name fits
// the file system, and a file name already given out in this export gets a
// number ("cal_Ann_2.vcs"). The people whose file does not carry their name
// as it stands are remembered, so the export can say so.
class PersonFileNames {
public:
    PersonFileNames(std::filesystem::path path, std::string suffix, std::size_t nameLimit);

    // The file of the next person of the export.
    std::filesystem::path Next(std::string_view personName);
    // The people whose file name differs from "<stem>_<name><suffix>", with
    // the file each got, in export order.
    const std::vector<std::pair<std::string, std::filesystem::path>>& Changed() const { return changed_; }

private:
    std::filesystem::path folder_;
    std::string stem_;
    std::string suffix_;
    std::size_t nameLimit_;
    std::set<std::string> given_;
    std::vector<std::pair<std::string, std::filesystem::path>> changed_;
};

}  // namespace korvex
