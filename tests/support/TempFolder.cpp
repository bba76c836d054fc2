/*
 * Provides scratch folders and whole-file byte access for tests. The folder's name is drawn at
 * random and claimed by creating it, and the destructor removes the tree without throwing. The
 * file helpers are independent of the folder class and work on any path.
 */
#include "support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <random>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace korvex::test {

TempFolder::TempFolder()
{
    std::random_device random;
    // Canonical, so that paths the program resolves compare equal to ours.
    const std::filesystem::path base = std::filesystem::weakly_canonical(std::filesystem::temp_directory_path());
    // create_directory gives false when the name exists, so another random number is tried; other
    // errors throw at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = base / ("korvex-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        if (std::filesystem::create_directory(path_))
            return;
    }
    throw std::runtime_error("cannot create a temporary test folder");
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // A test may have taken away rights on the folder; without them its entries could not be
    // removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Directory order is unspecified, so sorting makes lists comparable; subfolders are named but not
// entered.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace korvex::test
