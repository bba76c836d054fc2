/*
 * Keeps a pane's geometry and surface size in step with the document and shifts the surface by a
 * scroll origin. Each document update runs Refresh first and then the pane's own OnUpdate, which
 * therefore sees current measures. Surface coordinates are widget coordinates plus the origin, and
 * the helpers convert both ways.
 */
#include "view/RosterPane.h"

#include "model/CKXDoc.h"
#include "model/CPresentationSettings.h"
#include "model/CShowItems.h"
#include "model/FontSetC.h"
#include "model/FontsAndColours.h"
#include "model/TotalsItemSets.h"
#include "view/PaneText.h"
#include "view/QtColour.h"

#include <QPainter>

namespace korvex {

RosterPane::RosterPane(CKXDoc& document, const char* name, QWidget* parent) : QWidget(parent), document_(document)
{
    setObjectName(QString::fromLatin1(name));
    // Qt does not clear the widget before painting with this attribute, so a pane must cover its
    // background itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    charsPerDay_ = GetPresentationSettings().charsPerDay;
    geometry_ = RosterGeometry(DisplayFonts().GetCellSize(), charsPerDay_, GetPresentationSettings().nameColWidth);
    observer_ = document_.AddObserver([this](UpdateHint hint, const CUpdates* changed) {
        Refresh(hint);
        OnUpdate(hint, changed);
    });
}

RosterPane::~RosterPane()
{
    // The callback captures this pane, so it must not outlive it.
    document_.RemoveObserver(observer_);
}

void RosterPane::Refresh(UpdateHint hint)
{
    if (hint == UpdateHint::ViewChanged || hint == UpdateHint::RosterRebuilt)
        charsPerDay_ = GetPresentationSettings().charsPerDay;
    geometry_ = RosterGeometry(DisplayFonts().GetCellSize(), charsPerDay_, GetPresentationSettings().nameColWidth);
    const QSize size = CalcScrollSize();
    if (size != scrollSize_) {
        // Stored before the signal, so a slot that reads ScrollSize gets the new size.
        scrollSize_ = size;
        emit ScrollSizeChanged(size);
        OnScrollSizeChanged();
    }
}

void RosterPane::SetOrigin(const QPoint& origin)
{
    if (origin == origin_)
        return;
    origin_ = origin;
    update();
}

void RosterPane::InvalidateSurfaceRect(const GridRect& rect)
{
    // With origin 480, surface x 500 is widget x 20; parts outside the pane are cut off.
    const QRect client = ToQRect(rect).translated(-origin_).intersected(this->rect());
    if (!client.isEmpty())
        update(client);
}

int RosterPane::ShownLines() const
{
    return document_.GetShownLineCount();
}

int RosterPane::ColumnTotalRows() const
{
    return document_.ShowsColumnTotals() ? ColumnTotalsItems().GetShownCount() : 0;
}

GridRect RosterPane::ToSurface(const QRect& rect) const
{
    return ToGridRect(rect.translated(origin_));
}

void RosterPane::FillBackground(QPainter& painter, const QRect& rect) const
{
    painter.fillRect(rect, GetBrush(DisplayColours(), "WindowBG"));
}

}  // namespace korvex
