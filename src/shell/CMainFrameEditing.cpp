// The main frame's editing commands: Edit > Cut, Copy and Paste and the
// toolbar's Revert, which the grid carries out.

#include "shell/CMainFrame.h"

#include "model/CKXDoc.h"
#include "model/UserRight.h"
#include "shell/CKXApp.h"
#include "shell/CLoginUser.h"
#include "view/CKXNames.h"
#include "view/CKXSummary.h"
#include "view/CKXView.h"
#include "view/RosterWindow.h"
#include "view/TLView.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace korvex {

void CMainFrame::BuildEditCommands(QMenu* edit)
{
    const auto command = [&](const QString& text, QKeySequence::StandardKey keys, void (CKXView::*run)()) {
        QAction* action = edit->addAction(text);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, [this, run] {
            if (CKXView* grid = ActiveGrid())
                (grid->*run)();
        });
        return action;
    };
    cutAction_ = command(QStringLiteral("Cu&t\tCtrl+X"), QKeySequence::Cut, &CKXView::CutSelection);
    copyAction_ = command(QStringLiteral("&Copy\tCtrl+C"), QKeySequence::Copy, &CKXView::CopySelection);
    pasteAction_ = command(QStringLiteral("&Paste\tCtrl+V"), QKeySequence::Paste, &CKXView::PasteSelection);
    // Revert has a toolbar button and no menu entry.
    revertAction_ = new QAction(QStringLiteral("Revert"), this);
    connect(revertAction_, &QAction::triggered, this, [this] {
        if (CKXView* grid = ActiveGrid())
            grid->OnCommand(CKXView::kCommandRevert, 0);
    });
    connect(edit, &QMenu::aboutToShow, this, &CMainFrame::UpdateEditCommands);
    // The selection and the lines change with the document's hints.
    editObserver_ = document_.AddObserver([this](UpdateHint, const CUpdates*) { UpdateEditCommands(); });
    UpdateEditCommands();
}

void CMainFrame::ForgetEditCommands()
{
    document_.RemoveObserver(editObserver_);
}

CKXView* CMainFrame::ActiveGrid() const
{
    if (rosterWindow_ == nullptr)
        return nullptr;
    // Another pane of the roster window with the focus is the active one.
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* others[] = {&rosterWindow_->Names(), &rosterWindow_->Header(), rosterWindow_->LineTotals()};
    for (const QWidget* pane : others) {
        if (pane != nullptr && focus != nullptr && (focus == pane || pane->isAncestorOf(focus)))
            return nullptr;
    }
    return &rosterWindow_->Grid();
}

void CMainFrame::UpdateEditCommands()
{
    if (cutAction_ == nullptr)
        return;
    const CLoginUser* user = app_.GetCurrentUser();
    const bool selected = document_.HasLines() && document_.GetSelectedPerson() != nullptr;
    cutAction_->setEnabled(selected && user != nullptr && user->HasRight(UserRight::ChangeActivities));
    copyAction_->setEnabled(selected);
    pasteAction_->setEnabled(selected);
    revertAction_->setEnabled(selected);
}

}  // namespace korvex
