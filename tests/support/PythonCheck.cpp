/*
 * Runs the system's Python through the shell and gives back what it printed and how it ended. Both
 * public functions build a command line from quoted parts and hand it to Run, which reads the pipe
 * to its end before it collects the exit status.
 */
#include "support/PythonCheck.h"

#include "support/TempFolder.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace korvex::test {

namespace {

constexpr const char* kPython = "/usr/bin/python3";

// The text in single quotes for the shell.
std::string ShellQuoted(std::string_view text)
{
    // A single quote can't stand inside single quotes, so each one closes the text, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

std::string Run(const std::string& command, int& status)
{
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return {};
    }
    std::string output;
    std::array<char, 4096> buffer {};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), read);
    const int result = pclose(pipe);
    // A shell that can't find the interpreter still exits normally, with 127; -1 is left for a
    // failed pclose or an end by signal.
    status = result != -1 && WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

}  // namespace

bool PythonModuleAvailable(std::string_view module)
{
    int status = 0;
    Run(std::string(kPython) + " -c " + ShellQuoted("import " + std::string(module)) + " 2>/dev/null", status);
    return status == 0;
}

std::string RunPythonScript(const std::string& script, const std::filesystem::path& file, int& status)
{
    // Must live until Run has returned, because Python reads the script from it.
    const TempFolder folder;
    const std::filesystem::path scriptFile = folder.File("check.py");
    WriteBytes(scriptFile, script);
    return Run(std::string(kPython) + " " + ShellQuoted(scriptFile.string()) + " " + ShellQuoted(file.string()),
               status);
}

}  // namespace korvex::test
