// File > Import and File > Export: the data exchange commands of the main
// frame. Each runs its dialog, then the document's or the application's
// operation, which tests the rights and reports what went wrong.

#include "shell/CMainFrame.h"

#include "dialogs/CEventImportD.h"
#include "dialogs/CExpCODef.h"
#include "dialogs/CExpSelActsD.h"
#include "dialogs/CImpSelActsD.h"
#include "dialogs/CPersRosExportDef.h"
#include "dialogs/FileChooser.h"
#include "model/ActivityType.h"
#include "model/CKXDoc.h"
#include "model/DayCodeC.h"
#include "model/UserRight.h"
#include "reports/PersonalRosterExport.h"
#include "shell/CKXApp.h"
#include "shell/CLoginUser.h"

#include <QAction>
#include <QMenu>

#include <vector>

namespace korvex {

namespace {

namespace fs = std::filesystem;

const QString kTextFilter = QStringLiteral("Text Files (*.txt *.TXT);;All Files (*)");

// Hands the text over as UTF-8 bytes, which the path keeps unchanged on a POSIX system, so a file
// name with accents comes through whole.
fs::path ToPath(const QString& text)
{
    return fs::path(text.toStdString());
}

}  // namespace

// Entries without a command are added disabled, so they stay visible but cannot be chosen. The two
// export actions kept in members are the ones UpdateExchangeCommands switches; it uses them
// without a null test, so the menus must be built before it first runs.
void CMainFrame::BuildExchangeMenus(QMenu* importMenu, QMenu* exportMenu)
{
    importMenu->addAction(QStringLiteral("Personnel &details..."))->setEnabled(false);  // no command
    AddAction(importMenu, QStringLiteral("Activity &Totals..."), &CMainFrame::OnImportActivityTotals);
    importMenu->addAction(QStringLiteral("Activity De&finitions..."))->setEnabled(false);
    AddAction(importMenu, QStringLiteral("&Activities..."), &CMainFrame::OnImportActivities);
    importMenu->addAction(QStringLiteral("Relief &Selectors..."))->setEnabled(false);
    AddAction(importMenu, QStringLiteral("&Events..."), &CMainFrame::OnImportEvents);

    exportDetailsAction_ = AddAction(exportMenu, QStringLiteral("Personnel &details"), &CMainFrame::OnExportPersonnelDetails);
    exportMenu->addAction(QStringLiteral("Activity D&ata..."))->setEnabled(false);
    AddAction(exportMenu, QStringLiteral("Activity &Totals..."), &CMainFrame::OnExportActivityTotals);
    exportMenu->addAction(QStringLiteral("Activity De&finitions..."))->setEnabled(false);
    exportMenu->addAction(QStringLiteral("Relief &Selectors..."))->setEnabled(false);
    AddAction(exportMenu, QStringLiteral("Selected A&ctivities..."), &CMainFrame::OnExportSelectedActivities);
    exportPersonalRosterAction_ =
        AddAction(exportMenu, QStringLiteral("Personal &Roster..."), &CMainFrame::OnExportPersonalRoster);
}

// Personnel details depend on the user's right to export, the personal roster on a roster with
// lines being open. The other entries keep the state they were built with, and their commands
// leave the tests to the operation they call.
void CMainFrame::UpdateExchangeCommands()
{
    const CLoginUser* user = app_.GetCurrentUser();
    // With nobody logged in there is no right to ask for, so the entry is disabled.
    exportDetailsAction_->setEnabled(user != nullptr && user->HasRight(UserRight::ExportData));
    exportPersonalRosterAction_->setEnabled(document_.HasLines());
}

void CMainFrame::OnImportActivityTotals()
{
    const QString path = ChooseFileWithDialog(this, {false, QStringLiteral("Import Activity Totals"), QString(),
                                                     kTextFilter, QStringLiteral("txt"), false});
    // An empty path means that no file was chosen, and the document is left alone.
    if (!path.isEmpty())
        document_.ImportActivityTotals(ToPath(path));
}

void CMainFrame::OnImportActivities()
{
    CImpSelActsD dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        document_.ImportActivitiesFile(dialog.GetFileName());
}

void CMainFrame::OnImportEvents()
{
    CEventImportD dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        app_.ImportEvents(dialog.GetFileName(), dialog.IsReplace(), dialog.IsOutages());
}

void CMainFrame::OnExportPersonnelDetails()
{
    const QString path =
        ChooseFileWithDialog(this, {true, QStringLiteral("Export Personnel details"),
                                    QString::fromStdString(app_.GetPersonDetailsPath()), kTextFilter,
                                    QStringLiteral("txt"), true});
    // The path is remembered only after the export succeeded, so a cancelled or failed one leaves
    // the earlier proposal for the next time.
    if (!path.isEmpty() && document_.ExportPersonnelDetails(ToPath(path)))
        app_.SetPersonDetailsPath(path.toStdString());
}

void CMainFrame::OnExportActivityTotals()
{
    const DateC first = document_.GetStartDate();
    // The dialog takes the last day itself, not the day after it: a roster of 28 days from 1 March
    // gives 1 March plus 27, which is 28 March.
    CExpCODef dialog(first, first.AddDays(document_.GetDayCount() - 1), this);
    if (dialog.exec() == QDialog::Accepted)
        document_.ExportActivityTotals(dialog.GetFileName(), dialog.GetIncludeCarryOver(), dialog.GetFirst(),
                                       dialog.GetDayCount());
}

void CMainFrame::OnExportSelectedActivities()
{
    CExpSelActsD dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::vector<DayCodeC> codes;
    // A day code is built from eight bits, so an id has to lie between 0 and 255 to keep its
    // value; id 17 becomes code 17.
    for (const std::int32_t id : dialog.GetChosenIds())
        codes.emplace_back(static_cast<std::uint8_t>(id));
    // The dialog chooses the activities and the file; the period is the whole roster, from its
    // start date over its day count.
    document_.ExportActivities(dialog.GetFileName(), document_.GetStartDate(), document_.GetDayCount(), codes);
}

void CMainFrame::OnExportPersonalRoster()
{
    // A read-only instance never writes the environment file.
    const CLoginUser* user = app_.GetCurrentUser();
    const bool maySave = user != nullptr && user->HasRight(kSaveRights);
    // The dialog gets a null environment file when the user lacks the rights to save, and the
    // address of the application's own file otherwise.
    CPersRosExportDef dialog(document_, maySave ? &app_.GetEnvironmentFile() : nullptr, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RosterPeriod period = dialog.GetPeriod();
    // Both ends unset is how the dialog reports the current cycle. A period with one end set is
    // passed on as it stands.
    if (!period.from.IsSet() && !period.to.IsSet()) {
        // "Current Cycle": the roster cycle that contains today.
        DateC end;
        document_.GetCurrentCycle(period.from, end);
        // The cycle's end is the day after its last day, while the export takes an inclusive last
        // day: a cycle from 1 March with end 29 March is exported up to 28 March.
        period.to = end.SubtractDays(1);
    }
    ExportPersonalRoster(document_, ToPath(QString::fromStdString(dialog.GetFileName())), period.from, period.to,
                         dialog.GetFilePerPerson(), dialog.GetPeople());
}

}  // namespace korvex
