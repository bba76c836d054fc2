#pragma once

#include <filesystem>

namespace korvex {

// Copies the file to a new file of the target's name: the bytes go to a
// temporary file in the target's folder, which takes the target's name only
// once the whole copy is on the disk, so a copy that fails part-way (a full
// disk) leaves no cut-short file under the target's name and no temporary
// file either. An existing target is never replaced. 0, or the error number
// (EEXIST for an existing target).
int CopyToNewFile(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace korvex
