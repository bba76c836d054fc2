// The main frame's File menu entries of printing: Print, Print Preview,
// Print Setup and Page Setup. Whichever pane has the focus, they print the
// roster through the grid. Beside them Edit > Fonts/Colors, which edits the
// display and print fonts and colours.
#include "shell/CMainFrame.h"

#include "base/ErrorLog.h"
#include "model/CKXDoc.h"
#include "model/UserRight.h"
#include "shell/CKXApp.h"
#include "shell/CLoginUser.h"
#include "view/CKXView.h"
#include "view/FontColSheet.h"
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
    AddAction(file, QStringLiteral("Pa&ge Setup..."), &CMainFrame::OnPageSetup);
}

void CMainFrame::UpdatePrintCommands()
{
    // The grid prints only a roster with lines.
    printAction_->setEnabled(document_.HasLines());
    printPreviewAction_->setEnabled(document_.HasLines());
    fontsColoursAction_->setEnabled(MayChangePresentation());
}

bool CMainFrame::MayChangePresentation() const
{
    const CLoginUser* user = app_.GetCurrentUser();
    return user != nullptr && user->HasRight(UserRight::ChangePresentation);
}

void CMainFrame::OnFontsColours()
{
    if (!MayChangePresentation()) {
        ShowMessageF("Current user is not permitted to change presentation settings.");
        return;
    }
    if (!EditFontsAndColours(this))
        return;
    LayoutPanes();
    rosterWindow_->update();
    document_.UpdateAllViews(UpdateHint::CalendarOrLook);
    document_.SetModifiedFlag(true);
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
