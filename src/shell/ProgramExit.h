#pragma once

#include <stdexcept>
#include <string>

namespace korvex {

// Thrown where the program cannot go on (the password file is missing or
// damaged) after the reason has been shown to the user. The program's main
// catches it and ends with the exit code; tests catch it like any error.
class ProgramExit : public std::runtime_error {
public:
    ProgramExit(const std::string& reason, int exitCode)
        : std::runtime_error(reason), exitCode_(exitCode)
    {
    }

    int ExitCode() const { return exitCode_; }

private:
    int exitCode_;
};

}  // namespace korvex
