#pragma once

#ifndef Q_MOC_RUN
#include "model/DateC.h"
#endif
#include "view/NamesPainter.h"
#include "view/RosterPane.h"

#include <memory>

class QMenu;

namespace korvex {

class CNameEdit;
class RstrGroupC;
class RstrPersonC;

// The names pane left of the grid: the groups with their members, one
// display line each, row L + 1 for line L as in the grid. It scrolls with
// the grid vertically; its own surface is NameColWidth cells wide.
class CKXNames : public RosterPane {
    Q_OBJECT

public:
    explicit CKXNames(CKXDoc& document, QWidget* parent = nullptr);

    // Brings the selected person's row (else the selected group's heading)
    // into view: nothing selected or line 0 to the top, a row above the
    // window to the top edge, the last person's row or one after it as far
    // down as the surface goes, a row below the window to the bottom edge.
    void ScrollToSelection();
    // The selected name shown inverted, in surface coordinates; empty for none.
    const GridRect& Highlight() const { return highlight_; }
    NamesRowKind SelectedRowKind() const { return rowKind_; }

    // --- Commands (CKXNamesInput.cpp) ----------------------------------
    // Each acts on the document's selected person or group through the
    // document's operations, which test the rights.
    // The context menu of the selected row by the user's rights: a person's
    // only with view personnel details, reports or notes (editing in the
    // active view, reinstating in the retired one, reading otherwise; none
    // in personal-totals mode for an editor), a group's only with the right
    // to change activities outside personal-totals mode. Null for none.
    std::unique_ptr<QMenu> ContextMenu();
    // The person's details: modeless (the shared window reloaded when it is
    // open) or modal; read-only without the right to change activities.
    // True when a modal one was accepted for storing.
    bool ShowPersonDetails(RstrPersonC* person, bool modal);
    // The in-place editor over the selected person's (or group's) name.
    void BeginRename(bool group);
    CNameEdit* RenameEditor() const { return nameEdit_; }
    void OnPersonalDetails();
    void OnRenamePerson();
    void OnRenameGroup();
    void OnDeletePerson();
    void OnRetirePerson();
    void OnReinstatePerson();
    // A new member of the selected group, added when its modal details are
    // accepted.
    void AddMember();
    // "Enter Details" of the selected group; OK renames it (RenameGroup).
    void ShowGroupDetails();
    void OnTotals();
    void OnApplyPreferences();
    // The special activities window of the selected person.
    void OnSpecialActivities();
    bool IsDragArmed() const { return dragArmed_; }

signals:
    // The text for the status bar of the row under the pointer.
    void StatusTextChanged(const QString& text);
    // Tab: the grid takes the focus.
    void GridRequested();
    // The grid is to show the date and make it current.
    void DateRequested(const DateC& date);
    // The shared vertical position the pane asks for (the roster window
    // scrolls the row of panes).
    void VerticalScrollRequested(int y);

protected:
    QSize CalcScrollSize() const override;
    void OnUpdate(UpdateHint hint, const CUpdates* changed) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The context menu of the selected row at the pointer.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // What lies on a row of the pane.
    struct Hit {
        NamesRowKind kind = NamesRowKind::None;
        RstrPersonC* person = nullptr;
        RstrGroupC* group = nullptr;
    };
    Hit HitTest(const QPoint& position) const;
    // Selects what the row holds (nothing for an empty row) and highlights it.
    void SelectHit(const Hit& hit);
    // After a person was deleted, retired, reinstated or moved: nothing selected.
    void ClearSelectionAfterChange();
    // Open windows showing the person show nobody.
    void ForgetWindowsOf(const RstrPersonC& person);
    // A drag of the person ended on the row: moved from the date asked.
    void DropPerson(RstrPersonC& person, const Hit& hit);

    GridRect SelectionHighlight();
    void ForgetHighlight();

    GridRect highlight_;
    NamesRowKind rowKind_ = NamesRowKind::None;
    bool dragArmed_ = false;
    // The display line under which the drag line is drawn; -1 for none.
    int dragLine_ = -1;
    CNameEdit* nameEdit_ = nullptr;
};

}  // namespace korvex
