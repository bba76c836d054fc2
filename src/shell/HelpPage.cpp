/*
 * Builds the page's path from the program folder and hands it to the desktop as a local file URL.
 */
#include "shell/HelpPage.h"

#include "base/ErrorLog.h"
#include "platform/ProgramFolder.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace korvex {

void OpenHelpPage(std::string_view page)
{
    const std::filesystem::path file = GetProgramFolder() / "hlp" / "html" / std::filesystem::path(page);
    // With an error code given, a path that cannot be examined counts as missing instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        ShowMessageF("The help page %s cannot be found.", file.string());
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

}  // namespace korvex
