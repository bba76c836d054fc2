/*
 * Locates the program, letting a non-empty KORVEX_HOME override the folder while the program file
 * itself comes from /proc/self/exe; an unreadable link becomes an empty path instead of an
 * exception.
 */
#include "platform/ProgramFolder.h"

#include <cstdlib>
#include <system_error>

namespace korvex {

std::filesystem::path GetProgramFolder()
{
    const char* home = std::getenv("KORVEX_HOME");
    if (home != nullptr && *home != '\0')
        return std::filesystem::path(home);
    return GetProgramFile().parent_path();
}

std::filesystem::path GetProgramFile()
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return program;
}

}  // namespace korvex
