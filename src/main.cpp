// The korvex program: the Qt application around the core's CKXApp.

#include "model/CKXDoc.h"
#include "platform/AccountName.h"
#include "platform/ProgramFolder.h"
#include "reports/CReportDialogBase.h"
#include "shell/CKXApp.h"
#include "shell/CMainFrame.h"
#include "shell/CSplashD.h"
#include "shell/CSysInfoD.h"
#include "shell/CommandLine.h"
#include "shell/ProgramExit.h"
#include "shell/ProgramUi.h"
#include "view/QtFontDevice.h"

#include <QApplication>

#include <clocale>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The program's file as the core sees it: its base name in the program
// folder (KORVEX_HOME or the executable's own folder), where the profile,
// the stand-alone environment and the password file are looked for.
fs::path ProgramFile()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return korvex::GetProgramFolder() / (error ? fs::path("korvex") : executable.filename());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    korvex::InstallQtScreenFontDevice();

    korvex::CKXDoc document;
    korvex::CKXApp app;
    // Every area of the UI port gets the program's dialogs.
    korvex::ProgramUi ui(app, document);
    app.SetDocument(&document);
    document.SetApplication(&app);
    // Reports are printed through the application, which names the job
    // after the user and the footer after the roster.
    korvex::CReportDialogBase::SetReportPrinter([&app](QWidget* parent, const QTextDocument& report) {
        app.PrintText({}, &report, parent);
    });
    try {
        const fs::path programFile = ProgramFile();
        app.SetProgramFile(programFile);
        app.LoadProfileSettings();
        app.LoadEnvironment(std::nullopt, true);
        app.SetPrinterOrientation(false);

        const korvex::CommandLine line =
            korvex::ParseCommandLine(korvex::JoinArguments(argc, const_cast<const char* const*>(argv)));
        const std::string account = korvex::GetAccountName();
        if (line.showInfo)
            korvex::CSysInfoD(account, korvex::GetProgramFile().string()).exec();
        if (!app.Login(account, app.GetStartupAccount()))
            return 0;

        korvex::CMainFrame frame(app, document);
        ui.Environment().SetParent(&frame);
        if (!line.rosterName.empty()) {
            frame.OpenRoster(QString::fromStdString(line.rosterName));
            if (document.GetPathName().empty())
                return 1;  // the named roster was not opened
        } else {
            korvex::CSplashD().exec();
        }
        // From now on File > New runs the new-roster dialog.
        app.SetRunsNewRosterDialog(true);
        frame.show();
        const int code = application.exec();
        app.ExitInstance();
        korvex::CReportDialogBase::SetReportPrinter(nullptr);
        return code;
    } catch (const korvex::ProgramExit& exit) {
        korvex::CReportDialogBase::SetReportPrinter(nullptr);
        return exit.ExitCode();
    }
}
