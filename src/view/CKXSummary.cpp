#include "view/CKXSummary.h"

#include "model/CKXDoc.h"
#include "model/CShowItems.h"
#include "model/CUpdates.h"
#include "model/RstrPersonC.h"
#include "model/FontsAndColours.h"
#include "model/TotalsItemSets.h"
#include "view/LineTotalsPainter.h"
#include "view/RosterRows.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace korvex {

CKXSummary::CKXSummary(CKXDoc& document, QWidget* parent) : RosterPane(document, "lineTotals", parent)
{
    Refresh(UpdateHint::ViewChanged);
}

QSize CKXSummary::CalcScrollSize() const
{
    // Wide enough for its items, and for the heading's period with a cell
    // to spare, so the heading is read whole at the pane's own width.
    const int itemsWidth = Geometry().LineTotalsWidth(LineTotalsItems().GetShownCount());
    const int headingWidth = LineTotalsHeadingWidth(GetDocument(), DisplayFonts()) + Geometry().CellWidth();
    return QSize(std::max(itemsWidth, headingWidth), Geometry().LineTotalsHeight(ShownLines(), ColumnTotalRows()));
}

void CKXSummary::OnUpdate(UpdateHint hint, const CUpdates* changed)
{
    const bool cellsOnly = (hint == UpdateHint::DaysChanged || hint == UpdateHint::ReliefApplied) && changed != nullptr;
    if (!cellsOnly) {
        update();
        return;
    }
    // Only the rows of the people whose days changed.
    const CKXDoc& document = GetDocument();
    // The person handled last: five changed days in a row for one person invalidate that row once,
    // not five times.
    const RstrPersonC* done = nullptr;
    for (const CUpdates::Cell& cell : *changed) {
        if (cell.person == nullptr || cell.person == done)
            continue;
        done = cell.person;
        const int row = ShownPersonRow(document, *cell.person);
        // A negative row means the person has no row on display, so there is nothing to repaint.
        if (row < 0)
            continue;
        InvalidateSurfaceRect({0, Geometry().RowTop(row), ScrollSize().width(), Geometry().RowTop(row + 1)});
    }
}

void CKXSummary::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.translate(-Origin());
    DrawLineTotals(painter, {GetDocument(), Geometry(), DisplayFonts(), DisplayColours(), ToSurface(event->rect())});
}

}  // namespace korvex
