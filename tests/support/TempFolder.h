#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace korvex::test {

// A new, empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const { return path_; }
    // The path of a file in the folder.
    std::filesystem::path File(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Small file helpers for tests.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
// The names of the folder's entries, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

}  // namespace korvex::test
