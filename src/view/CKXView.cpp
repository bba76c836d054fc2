#include "view/CKXView.h"

#include "model/CKXDoc.h"
#include "model/CShowItems.h"
#include "model/CUpdates.h"
#include "model/FontSetC.h"
#include "model/FontsAndColours.h"
#include "model/RstrPersonC.h"
#include "model/TotalsItemSets.h"
#include "view/GridPainter.h"
#include "view/PaneText.h"
#include "view/RosterRows.h"
#include "view/SelectionRules.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace korvex {

CKXView::CKXView(CKXDoc& document, QWidget* parent) : RosterPane(document, "grid", parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The status bar describes the cell under the mouse, button held or not.
    setMouseTracking(true);
    Refresh(UpdateHint::ViewChanged);
}

// The editor needs no delete here: it is a child widget, and Qt destroys children with their
// parent.
CKXView::~CKXView() = default;

// --- Geometry ------------------------------------------------------------------

bool CKXView::IsPersonalTotalsMode() const
{
    return (GetDocument().GetViewFlags() & CKXDoc::kPersonalTotals) != 0;
}

// Zero for the roster's first day. The result is not limited to the roster, so callers that need a
// valid day check it themselves, as OnInitialUpdate does.
int CKXView::DayIndex(const DateC& date) const
{
    return date.DaysSince(GetDocument().GetStartDate());
}

QSize CKXView::CalcScrollSize() const
{
    const int lines = ShownLines();
    if (IsPersonalTotalsMode()) {
        return QSize(Geometry().PersonalTotalsWidth(),
                     Geometry().PersonalTotalsHeight(RosterTotalsItems().GetShownCount(), lines,
                                                     GetDocument().ShowsColumnTotals()));
    }
    return QSize(Geometry().GridWidth(GetDocument().GetDayCount()), Geometry().GridHeight(lines, ColumnTotalRows()));
}

// Asks for the current position again so that ScrollTo applies the new limit: at y 900 with a new
// limit of 600 the window moves to 600. A position still within the limit changes nothing and
// emits nothing.
void CKXView::OnScrollSizeChanged()
{
    ScrollTo(Origin().x(), Origin().y());
}

QPoint CKXView::MaxScrollPosition() const
{
    const QSize surface = ScrollSize();
    // A surface 2000 wide in a window of 800 gives 1200; one of 500 gives 0, not -300. ScrollTo
    // relies on this, as std::clamp requires an upper bound no lower than 0.
    return QPoint(std::max(surface.width() - width(), 0), std::max(surface.height() - height(), 0));
}

void CKXView::ScrollTo(int x, int y)
{
    const QPoint limit = MaxScrollPosition();
    const QPoint position(std::clamp(x, 0, limit.x()), std::clamp(y, 0, limit.y()));
    if (position == Origin())
        return;
    // An open editor stays over the cells it covers.
    MoveActivityEditor(Origin() - position);
    // The editor's shift above is the old origin less the new one, so it has to be worked out
    // before this call. The signal follows it, so a listener that reads ScrollPosition() gets the
    // new value.
    SetOrigin(position);
    emit ScrollChanged(position);
}

void CKXView::ScrollBy(ScrollStep step)
{
    // A line is two days across and one row down; a page is the window less
    // one line.
    const int lineX = 2 * Geometry().DayWidth();
    const int lineY = Geometry().CellHeight();
    // The lower bound keeps a page step moving forward in a tiny window: 50 wide with a line of 40
    // steps 40, not 10.
    const int pageX = std::max(width() - lineX, lineX);
    const int pageY = std::max(height() - lineY, lineY);
    int x = Origin().x();
    int y = Origin().y();
    switch (step) {
    case ScrollStep::LineLeft: x -= lineX; break;
    case ScrollStep::LineRight: x += lineX; break;
    case ScrollStep::PageLeft: x -= pageX; break;
    case ScrollStep::PageRight: x += pageX; break;
    case ScrollStep::LineUp: y -= lineY; break;
    case ScrollStep::LineDown: y += lineY; break;
    case ScrollStep::PageUp: y -= pageY; break;
    case ScrollStep::PageDown: y += pageY; break;
    case ScrollStep::Left: x = 0; break;
    case ScrollStep::Right: x = MaxScrollPosition().x(); break;
    case ScrollStep::Top: y = 0; break;
    case ScrollStep::Bottom: y = MaxScrollPosition().y(); break;
    }
    // The steps above may run past either end; ScrollTo brings them back into range.
    ScrollTo(x, y);
}

QRect CKXView::LogicalToClient(const GridRect& rect) const
{
    return ToQRect(rect).translated(-Origin());
}

int CKXView::HitTest(const QPoint& point, RstrPersonC*& person, DateC& date) const
{
    // Cleared first, so every result but kHitPerson leaves the person null. The date is left
    // untouched when the result is kHitNothing.
    person = nullptr;
    const int days = GetDocument().GetDayCount();
    if (GetDocument().GetShownLineCount() <= 0 || days <= 0)
        return kHitNothing;
    const QPoint surface = ClientToLogical(point);
    // A point beyond the last column counts as the last day: in a roster of 30 days the index
    // stops at 29. The date is set before the line is looked at, so a hit on a heading or above
    // the lines still carries one.
    const int day = std::clamp(Geometry().DayAtX(surface.x()), 0, days - 1);
    date = GetDocument().GetStartDate().AddDays(day);
    const int line = Geometry().LineAtY(surface.y());
    if (line < 0)
        return kHitOther;
    person = GetDocument().GetPersonAtLine(line);
    return person != nullptr ? kHitPerson : kHitOther;
}

void CKXView::EnsureDaysVisible(const DateC& date, int dayCount, bool centre)
{
    const int first = DayIndex(date);
    int x = Origin().x();
    if (first == 0) {
        x = 0;
    } else {
        const int left = Geometry().DayToX(first);
        const int right = Geometry().DayToX(first + dayCount);
        const int client = width();
        if (centre && right - left < client) {
            // Half of the spare width goes on each side: a range from 600 to 700 in a window of
            // 500 leaves 400 spare, so x becomes 400.
            x = left - (client - (right - left)) / 2;
        } else {
            if (right > x + client)
                x = right - client;
            else if (right < x)
                x = right;
            // Runs last so that the first day wins when the range is wider than the window: for
            // 100 to 900 in a window of 500, the end alone would put x at 400 and hide the start.
            if (Geometry().DayBoxLeft(first) < x)
                x = Geometry().DayBoxLeft(first);
        }
    }
    ScrollTo(x, Origin().y());
}

void CKXView::EnsureRowVisible(const RstrPersonC& person)
{
    const CKXDoc& document = GetDocument();
    const int row = RosterGeometry::LineToRow(document.GetPersonLine(person));
    // The shown list's last person: the retired list numbers its lines from
    // 0 too, and a filter can hide the active list's last group.
    const RstrPersonC* last = LastShownPerson(document);
    const int lastRow = last != nullptr ? RosterGeometry::LineToRow(document.GetPersonLine(*last)) : 1;
    // Lines without a person, such as a group heading, can precede the first person, so the first
    // person's line has to be searched for.
    int firstPersonLine = 0;
    while (firstPersonLine < document.GetShownLineCount() && document.GetPersonAtLine(firstPersonLine) == nullptr)
        ++firstPersonLine;
    const int top = Geometry().RowTop(row);
    const int bottom = Geometry().RowTop(row + 1);
    int y = Origin().y();
    // Tested before the last row, so a list with a single person scrolls to the top rather than to
    // the end.
    if (row == RosterGeometry::LineToRow(firstPersonLine))
        y = 0;
    else if (row == lastRow)
        y = MaxScrollPosition().y();
    else if (top < y)
        y = top;
    else if (bottom > y + height())
        y = bottom - height();
    ScrollTo(Origin().x(), y);
}

void CKXView::GoToDate(const DateC& date, bool makeCurrent)
{
    const int day = DayIndex(date);
    ScrollTo(day <= 0 ? 0 : Geometry().DayToX(day - 1), Origin().y());
    if (makeCurrent)
        SetCurrentDate(date);
}

// --- Marks ---------------------------------------------------------------------

void CKXView::SetMarks(const GridMarks& marks)
{
    // Both rectangles are invalidated, the old one to erase the mark and the new one to show it.
    // An unchanged mark costs no repaint.
    const auto change = [this](const GridRect& from, const GridRect& to) {
        if (from == to)
            return;
        InvalidateSurfaceRect(from);
        InvalidateSurfaceRect(to);
    };
    change(marks_.selection, marks.selection);
    change(marks_.rowHighlight, marks.rowHighlight);
    change(marks_.dateColumn, marks.dateColumn);
    // Stored last, because the comparisons above need the old rectangles.
    marks_ = marks;
}

// --- Document ------------------------------------------------------------------

void CKXView::OnInitialUpdate()
{
    Refresh(UpdateHint::RosterRebuilt);
    OnUpdate(UpdateHint::RosterRebuilt, nullptr);
    printRange_ = CPrintRange::New();
    DateC today;
    if (!today.SetToday())
        return;
    const int day = DayIndex(today);
    if (day >= 0 && day < GetDocument().GetDayCount()) {
        GoToDate(today, false);
        SetCurrentDate(today);
    }
}

void CKXView::RepaintCells(const CUpdates& changed)
{
    // Each changed cell with one day on either side (a code or note mark
    // wider than its day reaches into the next), and the same days of the
    // column totals rows.
    const int lines = GetDocument().GetShownLineCount();
    const int totalRows = IsPersonalTotalsMode() ? 0 : ColumnTotalRows();
    const int totalsTop = Geometry().RowTop(RosterGeometry::ColumnTotalsFirstRow(lines));
    const int totalsBottom = Geometry().RowTop(RosterGeometry::ColumnTotalsFirstRow(lines) + totalRows);
    for (const CUpdates::Cell& cell : changed) {
        const int left = Geometry().DayBoxLeft(cell.day - 1);
        const int right = Geometry().DayBoxRight(cell.day + 1);
        // A cell without a person, or whose person has no row on display, gets -1. Its row is
        // skipped, but the column totals for those days are still repainted below.
        const int row = cell.person != nullptr ? ShownPersonRow(GetDocument(), *cell.person) : -1;
        if (row >= 0)
            InvalidateSurfaceRect({left, Geometry().RowTop(row), right, Geometry().RowTop(row + 1)});
        if (totalRows > 0 && (GetDocument().GetViewFlags() & CKXDoc::kShowActive) != 0)
            InvalidateSurfaceRect({left, totalsTop, right, totalsBottom});
    }
}

void CKXView::OnUpdate(UpdateHint hint, const CUpdates* changed)
{
    switch (hint) {
    case UpdateHint::DaysChanged:
    case UpdateHint::ReliefApplied:
        if (changed != nullptr && !IsPersonalTotalsMode())
            RepaintCells(*changed);
        else
            update();
        break;
    case UpdateHint::NameFound:
    case UpdateHint::LayoutChanged:
        update();
        break;
    case UpdateHint::ReliefListsChanged:
        BuildMarkers();
        break;
    case UpdateHint::RosterRebuilt:
        ForgetRepeatAction();
        markers_.clear();
        [[fallthrough]];
    case UpdateHint::ViewChanged:
        ScrollTo(0, 0);
        [[fallthrough]];
    case UpdateHint::DisplayChanged:
    case UpdateHint::PeopleChanged:
    case UpdateHint::TotalsItems:
    case UpdateHint::CalendarOrLook:
        marks_ = GridMarks();
        // What the screen no longer shows as selected is not acted on:
        // F4 and the grid's commands need a selection again.
        GetDocument().SetSelectionDays(0);
        // The editor and a drag covered cells that may have moved or gone;
        // the markers keep only the people still in the run's lists.
        DropActivityEditor();
        drag_.reset();
        if (hint == UpdateHint::PeopleChanged)
            markers_ = MarkersStillListed();
        update();
        break;
    case UpdateHint::TotalsPeriod:
        if (IsPersonalTotalsMode()) {
            BuildMarkers();
            update();
        }
        break;
    case UpdateHint::DetailsChanged:
        break;
    case UpdateHint::Selection:
        // Another pane or the document moved the selection the editor was
        // typing into.
        DropActivityEditor();
        if (IsPersonalTotalsMode()) {
            update();
        } else if (GetDocument().GetSelectionDays() != 0) {
            // The selected person's first selected day alone.
            if (RstrPersonC* person = GetDocument().GetSelectedPerson())
                SelectCell(*person, GetDocument().GetSelectionDate());
        } else {
            // No days: the old selection goes, the row frame follows the
            // person now selected (none for nobody).
            MarkSelection();
        }
        break;
    }
}

// --- Painting --------------------------------------------------------------------

void CKXView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!GetDocument().HasLines() || IsPersonalTotalsMode()) {
        FillBackground(painter, event->rect());
        return;
    }
    // The grid is painted in surface coordinates.
    painter.translate(-Origin());
    GridPaintOptions options;
    options.marks = &marks_;
    options.markers = &markers_;
    PaintGrid(painter, {GetDocument(), Geometry(), DisplayFonts(), DisplayColours(), ToSurface(event->rect())},
              options);
}

void CKXView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A bigger window may show past the surface's end at the old position.
    ScrollTo(Origin().x(), Origin().y());
    // Sent after the position is corrected, so views repaint against the final origin. In this
    // class the hint only repaints, leaving marks, selection and an open editor alone.
    GetDocument().UpdateAllViews(UpdateHint::LayoutChanged);
}

}  // namespace korvex
