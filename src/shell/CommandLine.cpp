/*
 * Joins the program's arguments into one text, splits that text into a flag and a roster name, and
 * strips quotes from a name. Parsing leaves quotes in the name, so unquoting is a separate step.
 */
#include "shell/CommandLine.h"

namespace korvex {

std::string JoinArguments(int argc, const char* const argv[])
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

CommandLine ParseCommandLine(std::string_view text)
{
    CommandLine line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ' || text[pos] == '\t') {
            ++pos;
        } else if (text.substr(pos, 2) == "-v") {
            // No blank is needed after the flag: "-vab" sets it and leaves "ab" as the name.
            line.showInfo = true;
            pos += 2;
        } else {
            line.rosterName = std::string(text.substr(pos));
            break;
        }
    }
    return line;
}

std::string UnquoteRosterName(std::string_view name)
{
    if (name.starts_with('"'))
        name.remove_prefix(1);
    // The search runs after the leading quote is gone, so a name holding just that one quote comes
    // out empty instead of being cut twice.
    const std::size_t lastQuote = name.rfind('"');
    if (lastQuote != std::string_view::npos)
        name = name.substr(0, lastQuote);
    return std::string(name);
}

}  // namespace korvex
