/*
 * Reads and writes whole text files and makes the line that tells when a file was generated. Both
 * file functions show their own message on failure, then return false or nullopt, so a caller need
 * not report it again.
 */
#include "reports/ExchangeFileText.h"

#include "base/ErrorLog.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "reports/TextFileLines.h"

#include <fmt/printf.h>

namespace korvex {

std::string GeneratedOnLine()
{
    LocalDateTime now;
    if (!CurrentClock().Now(now))
        now = LocalDateTime {};
    // The hour is padded with a space and the minute with a zero: 9 and 5 give " 9:05".
    return fmt::sprintf("# Generated on %s %s", DateC::Today().GetText(),
                        fmt::sprintf("%2d:%02d", now.hour, now.minute));
}

bool WriteExchangeFile(const std::filesystem::path& path, std::string_view text, const char* cannotCreate)
{
    if (path.empty()) {
        ShowMessageF("No file specified.");
        return false;
    }
    try {
        // Creating, writing and committing share one handler, so true is returned only once Commit
        // has succeeded.
        AtomicFile file(path);
        file.Write(text);
        file.Commit();
        return true;
    } catch (const AtomicFileError&) {
        ShowMessageF(cannotCreate, path.string());
        return false;
    }
}

std::optional<std::vector<std::string>> ReadExchangeFile(const std::filesystem::path& path, const char* cannotOpen)
{
    if (path.empty()) {
        ShowMessageF("No file specified.");
        return std::nullopt;
    }
    int error = 0;
    std::optional<std::vector<std::string>> lines = ReadTextFileLines(path, error);
    if (!lines)
        ShowMessageF(cannotOpen, path.string());
    return lines;
}

}  // namespace korvex
