#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace korvex::test {

// Checks of written files by the readers people use, run through the
// system's Python (/usr/bin/python3) and its Debian modules.

// Whether the system's Python can import the module.
bool PythonModuleAvailable(std::string_view module);

// Runs the script with the file as its one argument; gives what it printed
// on standard output, and its exit status in `status` (-1 when it could not
// be run).
std::string RunPythonScript(const std::string& script, const std::filesystem::path& file, int& status);

}  // namespace korvex::test
