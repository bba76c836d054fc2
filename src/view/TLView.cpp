/*
 * Keeps the position, width and scroll offset of the grid and the line totals as the header sees
 * them, and hands them to PaintHeader at each paint. The setters store a new value and ask for a
 * repaint, while OnUpdate decides which document changes need one. Nothing is drawn outside
 * paintEvent, so several changes in a row can end in a single paint.
 */
#include "view/TLView.h"

#include "model/CKXDoc.h"
#include "model/FontsAndColours.h"
#include "view/HeaderPainter.h"
#include "view/PaneText.h"

#include <QPaintEvent>
#include <QPainter>

namespace korvex {

TLView::TLView(CKXDoc& document, QWidget* parent) : RosterPane(document, "header", parent)
{
    Refresh(UpdateHint::ViewChanged);
}

QSize TLView::CalcScrollSize() const
{
    // The width stays 0 because sideways movement comes from the offsets set here, not from a
    // surface of the header's own.
    return QSize(0, Geometry().HeaderHeight());
}

void TLView::SetGridExtent(int left, int width)
{
    // An unchanged extent returns early, so repeated layouts cost no repaint.
    if (left == gridLeft_ && width == gridWidth_)
        return;
    gridLeft_ = left;
    gridWidth_ = width;
    update();
}

void TLView::SetGridOffset(int offset)
{
    if (offset == gridOffset_)
        return;
    gridOffset_ = offset;
    // The offset moves what is drawn over the grid, so that strip is enough to repaint.
    update(QRect(gridLeft_, 0, gridWidth_, height()));
}

void TLView::SetLineTotalsExtent(int left, int width)
{
    if (left == lineTotalsLeft_ && width == lineTotalsWidth_)
        return;
    lineTotalsLeft_ = left;
    lineTotalsWidth_ = width;
    // The pane's old place must be cleared as well as the new one drawn, so the whole header is
    // repainted.
    update();
}

void TLView::SetLineTotalsOffset(int offset)
{
    if (offset == lineTotalsOffset_)
        return;
    lineTotalsOffset_ = offset;
    update(QRect(lineTotalsLeft_, 0, lineTotalsWidth_, height()));
}

void TLView::OnUpdate(UpdateHint hint, const CUpdates* changed)
{
    switch (hint) {
    case UpdateHint::ViewChanged:
        // The offset goes back to the start before the repaint, so the dates are drawn from the
        // roster's first day.
        gridOffset_ = 0;
        update();
        break;
    // Besides the grid's whole repaints: the cycle marks follow the selected
    // person's group, the line-totals heading shows the totals period and
    // the items.
    case UpdateHint::RosterRebuilt:
    case UpdateHint::LayoutChanged:
    case UpdateHint::CalendarOrLook:
    case UpdateHint::TotalsPeriod:
    case UpdateHint::TotalsItems:
    case UpdateHint::Selection:
    case UpdateHint::DisplayChanged:
    case UpdateHint::PeopleChanged:
    case UpdateHint::NameFound:
        update();
        break;
    case UpdateHint::DaysChanged:
    case UpdateHint::ReliefApplied:
        // Days changed cell by cell leave the dates alone.
        if (changed == nullptr)
            update();
        break;
    // These hints touch nothing the header draws.
    case UpdateHint::DetailsChanged:
    case UpdateHint::ReliefListsChanged:
        break;
    }
}

void TLView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    HeaderLayout layout;
    layout.dateAreaLeft = gridLeft_;
    // Edges are sums of left and width: a grid at 150 that is 600 wide ends at 750.
    layout.dateAreaRight = gridLeft_ + gridWidth_;
    layout.gridOffset = gridOffset_;
    // A width of 0 is the sign that the pane is hidden; there is no separate flag to keep in step.
    layout.lineTotalsShown = lineTotalsWidth_ > 0;
    layout.lineTotalsLeft = lineTotalsLeft_;
    layout.lineTotalsRight = lineTotalsLeft_ + lineTotalsWidth_;
    layout.lineTotalsOffset = lineTotalsOffset_;
    // The header has no surface of its own: its window is its surface.
    PaintHeader(painter, {GetDocument(), Geometry(), DisplayFonts(), DisplayColours(), ToGridRect(event->rect())},
                layout);
}

}  // namespace korvex
