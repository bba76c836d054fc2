#pragma once

#include "view/NamesPainter.h"
#include "view/RosterPane.h"

namespace korvex {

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

signals:
    // The shared vertical position the pane asks for (the roster window
    // scrolls the row of panes).
    void VerticalScrollRequested(int y);

protected:
    QSize CalcScrollSize() const override;
    void OnUpdate(UpdateHint hint, const CUpdates* changed) override;
    void paintEvent(QPaintEvent* event) override;

private:
    GridRect SelectionHighlight();
    void ForgetHighlight();

    GridRect highlight_;
    NamesRowKind rowKind_ = NamesRowKind::None;
};

}  // namespace korvex
