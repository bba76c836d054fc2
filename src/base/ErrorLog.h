#pragma once

#include <fmt/printf.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace korvex {

// The one path through which user errors are reported, and the process-wide
// error log of operations that fail item by item.
//
// The texts keep their printf-style formats. Outside text (a name, a line of
// a file) is always an argument, never the format.

namespace errorlog_detail {
// Longest texts shown or logged; a longer text is cut at a character boundary.
inline constexpr std::size_t kMessageLimit = 10000;
inline constexpr std::size_t kLogLineLimit = 1024;

std::string CutToLimit(std::string text, std::size_t limit);
void ShowMessageText(std::string text);
void LogErrorText(std::string text);
void ShowWarningText(std::string text);
}  // namespace errorlog_detail

// Formats the text and shows it with an OK button.
template <typename... Args>
void ShowMessageF(std::string_view format, const Args&... args)
{
    errorlog_detail::ShowMessageText(fmt::sprintf(format, args...));
}

// Formats the text, appends it to the error log and counts one error.
template <typename... Args>
void LogError(std::string_view format, const Args&... args)
{
    errorlog_detail::LogErrorText(fmt::sprintf(format, args...));
}

// Formats the text and shows it in the warning that offers "View Errors";
// choosing it shows the error log.
template <typename... Args>
void ShowWarning(std::string_view format, const Args&... args)
{
    errorlog_detail::ShowWarningText(fmt::sprintf(format, args...));
}

// Empties the error log.
void ClearErrors();
// The number of errors logged since the last ClearErrors.
int GetErrorCount();
// The error log's text, one logged error after another.
const std::string& GetErrorText();
// Shows the error log's text in the "Last Errors" window.
void ShowErrorLog();

}  // namespace korvex
