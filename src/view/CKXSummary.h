#pragma once

#include "view/RosterPane.h"

namespace korvex {

// The line-totals pane right of the grid: each person's counts of the shown
// line-totals items over the totals period, on the person's grid row. It
// scrolls with the grid vertically and on its own horizontally; its heading
// is drawn by the date header above it.
class CKXSummary : public RosterPane {
    Q_OBJECT

public:
    explicit CKXSummary(CKXDoc& document, QWidget* parent = nullptr);

protected:
    QSize CalcScrollSize() const override;
    void OnUpdate(UpdateHint hint, const CUpdates* changed) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace korvex
