#pragma once

#include <string>
#include <string_view>

namespace korvex {

// What the command line asks for: the information dialog ("-v") and the
// roster to open (empty for none).
struct CommandLine {
    bool showInfo = false;
    std::string rosterName;

    friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

// The program's arguments joined by one blank, as one command-line text.
std::string JoinArguments(int argc, const char* const argv[]);

// Scans the text from the start: blanks are skipped, "-v" sets the flag and
// the scan goes on after those two characters, any other character starts
// the roster name, which is the whole rest of the text, blanks included. So
// "-v" counts only before the name.
CommandLine ParseCommandLine(std::string_view text);

// A roster name as the opening takes it: a leading double quote dropped and
// the text cut at its last double quote.
std::string UnquoteRosterName(std::string_view name);

}  // namespace korvex
