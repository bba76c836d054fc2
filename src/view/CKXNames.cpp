#include "view/CKXNames.h"

#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"

#include <QPaintEvent>
#include <QPainter>

#include <limits>

namespace korvex {

CKXNames::CKXNames(CKXDoc& document, QWidget* parent) : RosterPane(document, "names", parent)
{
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
    const RstrPersonC* last = document.GetLastPerson();
    if (line <= 0)
        emit VerticalScrollRequested(0);
    else if (top < y)
        emit VerticalScrollRequested(top);
    else if (last != nullptr && line >= document.GetPersonLine(*last))
        emit VerticalScrollRequested(std::numeric_limits<int>::max());
    else if (bottom > y + height())
        emit VerticalScrollRequested(bottom - height());
}

void CKXNames::OnUpdate(UpdateHint hint, const CUpdates* changed)
{
    switch (hint) {
    case UpdateHint::TotalsPeriod:
        break;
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
    FillBackground(painter, event->rect());
    if (!GetDocument().HasLines())
        return;
    painter.translate(-Origin());
    // The names (view/NamesPainter.h) are painted here.
}

}  // namespace korvex
