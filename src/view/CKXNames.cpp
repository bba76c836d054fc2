/*
 * Keeps the highlight of the names pane in step with the document and paints the names with it.
 * OnUpdate turns each hint into a full repaint, a repaint of two rectangles, a scroll request or
 * nothing. The highlight rectangle is a cached value in surface coordinates: emptying it makes the
 * next paintEvent measure it again if a person is selected. rowKind_ has to be set before
 * SelectionHighlight is called, since it decides whether there is anything to measure.
 */
#include "view/CKXNames.h"

#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/FontsAndColours.h"
#include "model/RstrPersonC.h"
#include "view/SelectionRules.h"

#include <QPaintEvent>
#include <QPainter>

#include <limits>

namespace korvex {

CKXNames::CKXNames(CKXDoc& document, QWidget* parent) : RosterPane(document, "names", parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events would come only while a button is held, and the status text
    // follows the bare pointer.
    setMouseTracking(true);
    Refresh(UpdateHint::ViewChanged);
}

QSize CKXNames::CalcScrollSize() const
{
    return QSize(Geometry().NamesWidth(), Geometry().NamesHeight(ShownLines(), ColumnTotalRows()));
}

void CKXNames::ScrollToSelection()
{
    const CKXDoc& document = GetDocument();
    int line = 0;
    if (const RstrPersonC* person = document.GetSelectedPerson())
        line = document.GetPersonLine(*person);
    else if (const RstrGroupC* group = document.GetSelectedGroup())
        line = group->GetDisplayLine();
    const int top = Geometry().RowTop(RosterGeometry::LineToRow(line));
    const int bottom = top + Geometry().CellHeight();
    const int y = Origin().y();
    // The shown list's own last person: the retired list numbers its lines
    // from 0 too.
    const RstrPersonC* last = LastShownPerson(document);
    // The order of the tests decides: a last row above the window goes to the top edge, and only
    // otherwise is the end of the surface asked for, with the largest int. A row below the window
    // moves just far enough: with a height of 200 and a bottom at 240 the request is 40. Other
    // rows already in view cause no request.
    if (line <= 0)
        emit VerticalScrollRequested(0);
    else if (top < y)
        emit VerticalScrollRequested(top);
    else if (last != nullptr && line >= document.GetPersonLine(*last))
        emit VerticalScrollRequested(std::numeric_limits<int>::max());
    else if (bottom > y + height())
        emit VerticalScrollRequested(bottom - height());
}

GridRect CKXNames::SelectionHighlight()
{
    if (rowKind_ == NamesRowKind::None)
        return GridRect();
    return NameHighlightRect(GetDocument(), Geometry(), DisplayFonts(), rowKind_, this);
}

void CKXNames::ForgetHighlight()
{
    highlight_ = GridRect();
    update();
}

void CKXNames::OnUpdate(UpdateHint hint, const CUpdates* changed)
{
    switch (hint) {
    case UpdateHint::DisplayChanged:
    case UpdateHint::PeopleChanged:
    case UpdateHint::ViewChanged:
    case UpdateHint::DetailsChanged:
    case UpdateHint::CalendarOrLook:
        ForgetHighlight();
        break;
    case UpdateHint::RosterRebuilt:
        // The people are gone: so is the highlight of one of them.
        rowKind_ = NamesRowKind::None;
        ForgetHighlight();
        break;
    case UpdateHint::TotalsPeriod:
        break;
    case UpdateHint::Selection: {
        // The old highlight and the new one repaint; without an old one the
        // whole pane.
        rowKind_ = GetDocument().GetSelectedPerson() != nullptr ? NamesRowKind::Person : NamesRowKind::None;
        // The old rectangle is kept before it is overwritten, as the name that loses the highlight
        // must be repainted too. If both are equal, nothing is repainted.
        const GridRect old = highlight_;
        highlight_ = SelectionHighlight();
        if (old.IsEmpty()) {
            update();
        } else if (old != highlight_) {
            InvalidateSurfaceRect(old);
            InvalidateSurfaceRect(highlight_);
        }
        break;
    }
    case UpdateHint::DaysChanged:
    case UpdateHint::ReliefApplied:
        // Days changed cell by cell change no name.
        if (changed == nullptr)
            update();
        break;
    case UpdateHint::NameFound:
        ScrollToSelection();
        update();
        break;
    default:
        update();
        break;
    }
}

void CKXNames::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (highlight_.IsEmpty() && GetDocument().GetSelectedPerson() != nullptr) {
        rowKind_ = NamesRowKind::Person;
        highlight_ = SelectionHighlight();
    }
    // From here on the painter works in surface coordinates, which the highlight, the row
    // positions and the converted event rectangle all use.
    painter.translate(-Origin());
    PaintNames(painter, {GetDocument(), Geometry(), DisplayFonts(), DisplayColours(), ToSurface(event->rect())},
               highlight_);
    if (dragLine_ >= 0) {
        // The place a dragged person goes: under the row pointed at.
        const int y = Geometry().RowTop(RosterGeometry::LineToRow(dragLine_) + 1);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(Qt::white);
        painter.drawLine(3 * Geometry().CellWidth(), y, 8 * Geometry().CellWidth(), y);
    }
}

}  // namespace korvex
