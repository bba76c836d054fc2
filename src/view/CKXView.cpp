#include "view/CKXView.h"

#include "model/CKXDoc.h"
#include "model/CPresentationSettings.h"
#include "model/CShowItems.h"
#include "model/CUpdates.h"
#include "model/FontSetC.h"
#include "model/FontsAndColours.h"
#include "model/RstrPersonC.h"
#include "model/TotalsItemSets.h"
#include "view/GridPainter.h"
#include "view/QtColour.h"
#include "view/RosterRows.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace korvex {

namespace {

QRect ToQRect(const GridRect& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace

CKXView::CKXView(CKXDoc& document, QWidget* parent) : QWidget(parent), document_(document)
{
    setObjectName(QStringLiteral("grid"));
    // Every pixel is painted by paintEvent: no background erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // The status bar describes the cell under the mouse, button held or not.
    setMouseTracking(true);
    ReadCharsPerDay();
    UpdateGeometry();
    CalcScrollSize();
    observer_ = document_.AddObserver([this](UpdateHint hint, const CUpdates* changed) { OnUpdate(hint, changed); });
}

CKXView::~CKXView()
{
    document_.RemoveObserver(observer_);
}

// --- Geometry ------------------------------------------------------------------

void CKXView::ReadCharsPerDay()
{
    charsPerDay_ = GetPresentationSettings().charsPerDay;
}

void CKXView::UpdateGeometry()
{
    geometry_ = RosterGeometry(DisplayFonts().GetCellSize(), charsPerDay_, GetPresentationSettings().nameColWidth);
}

bool CKXView::IsPersonalTotalsMode() const
{
    return (document_.GetViewFlags() & CKXDoc::kPersonalTotals) != 0;
}

int CKXView::ColumnTotalRows() const
{
    return document_.ShowsColumnTotals() ? ColumnTotalsItems().GetShownCount() : 0;
}

int CKXView::DayIndex(const DateC& date) const
{
    return date.DaysSince(document_.GetStartDate());
}

QSize CKXView::CalcScrollSize()
{
    const int lines = document_.GetShownLineCount();
    QSize size;
    if (IsPersonalTotalsMode()) {
        size = QSize(geometry_.PersonalTotalsWidth(),
                     geometry_.PersonalTotalsHeight(RosterTotalsItems().GetShownCount(), lines,
                                                    document_.ShowsColumnTotals()));
    } else {
        size = QSize(geometry_.GridWidth(document_.GetDayCount()), geometry_.GridHeight(lines, ColumnTotalRows()));
    }
    if (size != scrollSize_) {
        scrollSize_ = size;
        emit ScrollSizeChanged(size);
        // A smaller surface may leave the window past its end.
        ScrollTo(scroll_.x(), scroll_.y());
    }
    return size;
}

QPoint CKXView::MaxScrollPosition() const
{
    return QPoint(std::max(scrollSize_.width() - width(), 0), std::max(scrollSize_.height() - height(), 0));
}

void CKXView::ScrollTo(int x, int y)
{
    const QPoint limit = MaxScrollPosition();
    const QPoint position(std::clamp(x, 0, limit.x()), std::clamp(y, 0, limit.y()));
    if (position == scroll_)
        return;
    scroll_ = position;
    update();
    emit ScrollChanged(scroll_);
}

void CKXView::ScrollBy(ScrollStep step)
{
    // A line is two days across and one row down; a page is the window less
    // one line.
    const int lineX = 2 * geometry_.DayWidth();
    const int lineY = geometry_.CellHeight();
    const int pageX = std::max(width() - lineX, lineX);
    const int pageY = std::max(height() - lineY, lineY);
    int x = scroll_.x();
    int y = scroll_.y();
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
    ScrollTo(x, y);
}

QRect CKXView::LogicalToClient(const GridRect& rect) const
{
    return ToQRect(rect).translated(-scroll_);
}

int CKXView::HitTest(const QPoint& point, RstrPersonC*& person, DateC& date) const
{
    person = nullptr;
    const int days = document_.GetDayCount();
    if (document_.GetShownLineCount() <= 0 || days <= 0)
        return kHitNothing;
    const QPoint surface = ClientToLogical(point);
    const int day = std::clamp(geometry_.DayAtX(surface.x()), 0, days - 1);
    date = document_.GetStartDate().AddDays(day);
    const int line = geometry_.LineAtY(surface.y());
    if (line < 0)
        return kHitOther;
    person = document_.GetPersonAtLine(line);
    return person != nullptr ? kHitPerson : kHitOther;
}

void CKXView::EnsureDaysVisible(const DateC& date, int dayCount, bool centre)
{
    const int first = DayIndex(date);
    int x = scroll_.x();
    if (first == 0) {
        x = 0;
    } else {
        const int left = geometry_.DayToX(first);
        const int right = geometry_.DayToX(first + dayCount);
        const int client = width();
        if (centre && right - left < client) {
            x = left - (client - (right - left)) / 2;
        } else {
            if (right > x + client)
                x = right - client;
            else if (right < x)
                x = right;
            if (geometry_.DayBoxLeft(first) < x)
                x = geometry_.DayBoxLeft(first);
        }
    }
    ScrollTo(x, scroll_.y());
}

void CKXView::EnsureRowVisible(const RstrPersonC& person)
{
    const int row = RosterGeometry::LineToRow(document_.GetPersonLine(person));
    const RstrPersonC* last = document_.GetLastPerson();
    const int lastRow = last != nullptr ? RosterGeometry::LineToRow(document_.GetPersonLine(*last)) : 1;
    int firstPersonLine = 0;
    while (firstPersonLine < document_.GetShownLineCount() && document_.GetPersonAtLine(firstPersonLine) == nullptr)
        ++firstPersonLine;
    const int top = geometry_.RowTop(row);
    const int bottom = geometry_.RowTop(row + 1);
    int y = scroll_.y();
    if (row == RosterGeometry::LineToRow(firstPersonLine))
        y = 0;
    else if (row == lastRow)
        y = MaxScrollPosition().y();
    else if (top < y)
        y = top;
    else if (bottom > y + height())
        y = bottom - height();
    ScrollTo(scroll_.x(), y);
}

void CKXView::GoToDate(const DateC& date, bool makeCurrent)
{
    const int day = DayIndex(date);
    ScrollTo(day <= 0 ? 0 : geometry_.DayToX(day - 1), scroll_.y());
    if (makeCurrent)
        SetCurrentDate(date);
}

// --- Marks ---------------------------------------------------------------------

void CKXView::InvalidateGridRect(const GridRect& rect)
{
    if (rect.IsEmpty())
        return;
    const QRect client = LogicalToClient(rect).intersected(QRect(QPoint(0, 0), size()));
    if (!client.isEmpty())
        update(client);
}

void CKXView::SetMarks(const GridMarks& marks)
{
    const auto change = [this](const GridRect& from, const GridRect& to) {
        if (from == to)
            return;
        InvalidateGridRect(from);
        InvalidateGridRect(to);
    };
    change(marks_.selection, marks.selection);
    change(marks_.rowHighlight, marks.rowHighlight);
    change(marks_.dateColumn, marks.dateColumn);
    marks_ = marks;
}

// --- Document ------------------------------------------------------------------

void CKXView::OnInitialUpdate()
{
    OnUpdate(UpdateHint::RosterRebuilt, nullptr);
    DateC today;
    if (!today.SetToday())
        return;
    const int day = DayIndex(today);
    if (day >= 0 && day < document_.GetDayCount()) {
        GoToDate(today, false);
        SetCurrentDate(today);
    }
}

void CKXView::RepaintCells(const CUpdates& changed)
{
    // Each changed cell with one day on either side (a code or note mark
    // wider than its day reaches into the next), and the same days of the
    // column totals rows.
    const int lines = document_.GetShownLineCount();
    const int totalRows = IsPersonalTotalsMode() ? 0 : ColumnTotalRows();
    const int totalsTop = geometry_.RowTop(RosterGeometry::ColumnTotalsFirstRow(lines));
    const int totalsBottom = geometry_.RowTop(RosterGeometry::ColumnTotalsFirstRow(lines) + totalRows);
    for (const CUpdates::Cell& cell : changed) {
        const int left = geometry_.DayBoxLeft(cell.day - 1);
        const int right = geometry_.DayBoxRight(cell.day + 1);
        const int row = cell.person != nullptr ? ShownPersonRow(document_, *cell.person) : -1;
        if (row >= 0)
            InvalidateGridRect({left, geometry_.RowTop(row), right, geometry_.RowTop(row + 1)});
        if (totalRows > 0 && (document_.GetViewFlags() & CKXDoc::kShowActive) != 0)
            InvalidateGridRect({left, totalsTop, right, totalsBottom});
    }
}

void CKXView::OnUpdate(UpdateHint hint, const CUpdates* changed)
{
    if (hint == UpdateHint::ViewChanged || hint == UpdateHint::RosterRebuilt)
        ReadCharsPerDay();
    UpdateGeometry();
    CalcScrollSize();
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
    case UpdateHint::ReliefListsChanged:
        update();
        break;
    case UpdateHint::RosterRebuilt:
        document_.SetSelectionDays(0);
        ForgetRepeatAction();
        [[fallthrough]];
    case UpdateHint::ViewChanged:
        ScrollTo(0, 0);
        [[fallthrough]];
    case UpdateHint::DisplayChanged:
    case UpdateHint::PeopleChanged:
    case UpdateHint::TotalsItems:
    case UpdateHint::CalendarOrLook:
        marks_ = GridMarks();
        update();
        break;
    case UpdateHint::TotalsPeriod:
        if (IsPersonalTotalsMode())
            update();
        break;
    case UpdateHint::DetailsChanged:
        break;
    case UpdateHint::Selection:
        if (IsPersonalTotalsMode()) {
            update();
        } else if (document_.GetSelectionDays() != 0) {
            // The selected person's first selected day alone.
            if (RstrPersonC* person = document_.GetSelectedPerson())
                SelectCell(*person, document_.GetSelectionDate());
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
    if (!document_.HasLines() || IsPersonalTotalsMode()) {
        painter.fillRect(event->rect(), GetBrush(DisplayColours(), "WindowBG"));
        return;
    }
    // The grid is painted in surface coordinates.
    painter.translate(-scroll_);
    const QRect clip = event->rect().translated(scroll_);
    GridPaintOptions options;
    options.marks = &marks_;
    PaintGrid(painter,
              {document_, geometry_, DisplayFonts(), DisplayColours(),
               {clip.left(), clip.top(), clip.left() + clip.width(), clip.top() + clip.height()}},
              options);
}

void CKXView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A bigger window may show past the surface's end at the old position.
    ScrollTo(scroll_.x(), scroll_.y());
    document_.UpdateAllViews(UpdateHint::LayoutChanged);
}

}  // namespace korvex
