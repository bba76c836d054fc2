// The main frame's File menu entries of printing: Print, Print Preview,
// Print Setup and Page Setup. Whichever pane has the focus, they print the
// roster through the grid.
#include "shell/CMainFrame.h"

#include "model/CKXDoc.h"
#include "shell/CKXApp.h"
#include "view/CKXView.h"
#include "view/RosterWindow.h"

#include <QAction>
#include <QMenu>
#include <QPageSetupDialog>

namespace korvex {

void CMainFrame::AddPrintEntries(QMenu* file)
{
    printAction_ = AddAction(file, QStringLiteral("&Print...\tCtrl+P"), &CMainFrame::OnFilePrint);
    printAction_->setShortcut(QKeySequence::Print);
    printPreviewAction_ = AddAction(file, QStringLiteral("Print Pre&view"), &CMainFrame::OnFilePrintPreview);
    AddAction(file, QStringLiteral("P&rint Setup..."), &CMainFrame::OnPrintSetup);
    AddAction(file, QStringLiteral("Page Set&up..."), &CMainFrame::OnPageSetup);
}

void CMainFrame::UpdatePrintCommands()
{
    // The grid prints only a roster with lines.
    printAction_->setEnabled(document_.HasLines());
    printPreviewAction_->setEnabled(document_.HasLines());
}

void CMainFrame::OnFilePrint()
{
    rosterWindow_->Grid().OnFilePrint(app_, false);
}

void CMainFrame::OnFilePrintPreview()
{
    rosterWindow_->Grid().OnFilePrint(app_, true);
}

void CMainFrame::OnPrintSetup()
{
    QPageSetupDialog(&app_.GetPrinter(), this).exec();
}

void CMainFrame::OnPageSetup()
{
    rosterWindow_->Grid().OnPageSetup(app_.GetProfile());
}

}  // namespace korvex
