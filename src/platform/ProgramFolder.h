#pragma once

#include <filesystem>

namespace korvex {

// The program file's folder: the folder the environment variable
// KORVEX_HOME names when it is set and not empty, else the folder of the
// running program file (/proc/self/exe); empty when neither is known.
std::filesystem::path GetProgramFolder();
// The running program file's full path (/proc/self/exe); empty when it
// cannot be read.
std::filesystem::path GetProgramFile();

}  // namespace korvex
