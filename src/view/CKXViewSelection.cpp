// The grid's selection operations, keys, mouse and status text.

#include "view/CKXView.h"

#include "base/MessagePort.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/UserRight.h"
#include "view/Beep.h"
#include "view/CIPEdit.h"
#include "view/CellStatusText.h"
#include "view/SelectionRules.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimerEvent>

#include <algorithm>

namespace korvex {

namespace {

constexpr int kAutoScrollMs = 100;

}  // namespace

// --- Selection operations --------------------------------------------------------

void CKXView::MarkSelection()
{
    GridMarks marks = marks_;
    const RstrPersonC* person = document_.GetSelectedPerson();
    const int line = person != nullptr ? document_.GetPersonLine(*person) : -1;
    if (line < 0) {
        marks.selection = GridRect();
        marks.rowHighlight = GridRect();
    } else {
        const int row = RosterGeometry::LineToRow(line);
        marks.selection = geometry_.SelectionRect(DayIndex(document_.GetSelectionDate()),
                                                  document_.GetSelectionDays(), row,
                                                  document_.GetSelectionPeople());
        marks.rowHighlight = geometry_.RowHighlightRect(row);
    }
    SetMarks(marks);
}

void CKXView::SetSelection(RstrPersonC* person, const DateC& date, int dayCount, int peopleCount)
{
    const DaySpan span = ClampSelection(document_, date, dayCount);
    document_.SelectPerson(person);
    document_.SetSelectionDate(span.date);
    document_.SetSelectionDays(span.days);
    document_.SetSelectionPeople(peopleCount);
    MarkSelection();
}

void CKXView::SelectCell(RstrPersonC& person, const DateC& date)
{
    SetSelection(&person, date, 1, 1);
}

void CKXView::ExtendSelection(const RstrPersonC& person, const DateC& date)
{
    RstrPersonC* selected = document_.GetSelectedPerson();
    const DateC first = document_.GetSelectionDate();
    if (selected == nullptr || date < first)
        return;
    SetSelection(selected, first, date.DaysSince(first) + 1, ExtendedPeopleCount(document_, *selected, person));
}

void CKXView::ClearSelection()
{
    if (document_.GetSelectionDays() == 0)
        return;
    document_.SetSelectionDays(0);
    document_.SelectPerson(nullptr);
    MarkSelection();
}

void CKXView::SetCurrentDate(const DateC& date)
{
    document_.SetCurrentDate(date);
    document_.SetCurrentDateShown(true);
    ExtendCurrentDate(date);
}

void CKXView::ExtendCurrentDate(const DateC& date)
{
    GridMarks marks = marks_;
    marks.dateColumn = geometry_.DateColumnRect(DayIndex(date), document_.IsCurrentDateShown() ? 1 : 0);
    if (marks.dateColumn.IsEmpty())
        marks.dateColumn = GridRect();
    SetMarks(marks);
}

void CKXView::HideCurrentDate()
{
    document_.SetCurrentDateShown(false);
    GridMarks marks = marks_;
    marks.dateColumn = GridRect();
    SetMarks(marks);
}

bool CKXView::IsInSelection(const RstrPersonC& person, const DateC& date) const
{
    const RstrPersonC* selected = document_.GetSelectedPerson();
    const int days = document_.GetSelectionDays();
    if (selected == nullptr || days == 0)
        return false;
    const int offset = date.DaysSince(document_.GetSelectionDate());
    if (offset < 0 || offset >= days)
        return false;
    if (&person == selected)
        return true;
    // One of the following selected people of the group.
    const int from = selected->GetGroup() != nullptr ? selected->GetGroup()->GetPeople().IndexOf(selected) : -1;
    const int at = person.GetGroup() == selected->GetGroup() && from >= 0
                       ? selected->GetGroup()->GetPeople().IndexOf(&person)
                       : -1;
    return at > from && at < from + document_.GetSelectionPeople();
}

// --- Keys ----------------------------------------------------------------------------

bool CKXView::event(QEvent* event)
{
    // Tab and Backtab move the current date; Qt's focus chain never sees them.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void CKXView::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    switch (event->key()) {
    case Qt::Key_PageUp: ScrollBy(ctrl ? ScrollStep::PageLeft : ScrollStep::PageUp); return;
    case Qt::Key_PageDown: ScrollBy(ctrl ? ScrollStep::PageRight : ScrollStep::PageDown); return;
    case Qt::Key_Home:
        if (ctrl) {
            ScrollBy(ScrollStep::Left);
            ScrollBy(ScrollStep::Top);
        } else {
            OnHomeKey();
        }
        return;
    case Qt::Key_End:
        if (ctrl) {
            ScrollBy(ScrollStep::Right);
            ScrollBy(ScrollStep::Bottom);
        } else {
            OnEndKey(shift);
        }
        return;
    case Qt::Key_Left: ctrl ? ScrollBy(ScrollStep::LineLeft) : OnLeftKey(shift); return;
    case Qt::Key_Right: ctrl ? ScrollBy(ScrollStep::LineRight) : OnRightKey(shift); return;
    case Qt::Key_Up: ctrl ? ScrollBy(ScrollStep::LineUp) : OnVerticalKey(-1); return;
    case Qt::Key_Down: ctrl ? ScrollBy(ScrollStep::LineDown) : OnVerticalKey(+1); return;
    case Qt::Key_Tab: MoveCurrentDate(shift ? -1 : +1); return;
    case Qt::Key_Backtab: MoveCurrentDate(-1); return;
    case Qt::Key_Escape: OnEscape(); return;
    case Qt::Key_F4: RepeatLastCommand(); return;
    default: break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !ctrl && (event->modifiers() & Qt::AltModifier) == 0) {
        OnCharacter(text.left(1));
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CKXView::SelectFirstPersonIfNone()
{
    if (document_.GetSelectedPerson() != nullptr)
        return false;
    if (RstrPersonC* first = FirstShownPerson(document_))
        SelectCell(*first, document_.GetStartDate());
    return true;
}

void CKXView::ShowSelectionCell(const RstrPersonC& person, const DateC& date)
{
    EnsureRowVisible(person);
    EnsureDaysVisible(date, 1, false);
}

void CKXView::OnHomeKey()
{
    if (SelectFirstPersonIfNone())
        return;
    if (document_.GetSelectionDate() <= document_.GetStartDate())
        return;
    ScrollBy(ScrollStep::Left);
    SelectCell(*document_.GetSelectedPerson(), document_.GetStartDate());
}

void CKXView::OnEndKey(bool shift)
{
    if (SelectFirstPersonIfNone())
        return;
    RstrPersonC* person = document_.GetSelectedPerson();
    const DateC first = document_.GetSelectionDate();
    const DateC last = LastRosterDay(document_);
    if (first.AddDays(document_.GetSelectionDays()) > last)
        return;
    if (shift)
        SetSelection(person, first, last.DaysSince(first) + 1, document_.GetSelectionPeople());
    else
        SelectCell(*person, last);
    ScrollBy(ScrollStep::Right);
}

void CKXView::OnLeftKey(bool shift)
{
    if (SelectFirstPersonIfNone())
        return;
    RstrPersonC* person = document_.GetSelectedPerson();
    const DateC first = document_.GetSelectionDate();
    int days = document_.GetSelectionDays();
    DateC date = first;
    if (shift) {
        days = std::max(days - 1, 0);
    } else if (first > document_.GetStartDate()) {
        date = first.AddDays(-1);
        days = 1;
    }
    if (!IsCountedDay(document_, *person, date))
        return;
    if (date != first || days != document_.GetSelectionDays())
        SetSelection(person, date, days, shift ? document_.GetSelectionPeople() : 1);
    ShowSelectionCell(*person, date);
}

void CKXView::OnRightKey(bool shift)
{
    if (SelectFirstPersonIfNone())
        return;
    RstrPersonC* person = document_.GetSelectedPerson();
    const DateC first = document_.GetSelectionDate();
    const int days = document_.GetSelectionDays();
    const DateC end = first.AddDays(days);
    if (end > LastRosterDay(document_))
        return;
    const DateC date = shift ? first : end;
    const int count = shift ? days + 1 : 1;
    if (!IsCountedDay(document_, *person, date))
        return;
    SetSelection(person, date, count, shift ? document_.GetSelectionPeople() : 1);
    EnsureRowVisible(*person);
    EnsureDaysVisible(date.AddDays(count), 1, false);
}

void CKXView::OnVerticalKey(int step)
{
    if (SelectFirstPersonIfNone())
        return;
    RstrPersonC* next = NeighbourPerson(document_, *document_.GetSelectedPerson(), step);
    const DateC date = document_.GetSelectionDate();
    if (next == nullptr || !IsCountedDay(document_, *next, date))
        return;
    SelectCell(*next, date);
    ShowSelectionCell(*next, date);
}

void CKXView::MoveCurrentDate(int step)
{
    const DateC current = document_.GetCurrentDate();
    if (!current.IsSet())
        return;
    const int index = DayIndex(current);
    if (step > 0 ? index >= document_.GetDayCount() : index <= 0)
        return;
    const DateC date = current.AddDays(step);
    SetCurrentDate(date);
    EnsureDaysVisible(date, 1, false);
}

// --- Typed characters --------------------------------------------------------------

void CKXView::OnEscape()
{
    if (!document_.HasPendingRelief())
        return;
    if (MessageUi().AskYesNo("Do you wish to cancel applying further reliefs?") != Answer::Yes)
        return;
    ClearSelection();
    HideCurrentDate();
    document_.ClearPendingReliefs();
}

bool CKXView::MayTypeActivity()
{
    if (document_.GetSelectedPerson() == nullptr || !document_.HasUserRight(UserRight::ChangeActivities) ||
        IsPersonalTotalsMode() || document_.HasPendingRelief()) {
        Beep();
        return false;
    }
    return true;
}

void CKXView::OnCharacter(const QString& text)
{
    if (MayTypeActivity())
        ShowActivityEditor(text);
}

// --- Mouse -----------------------------------------------------------------------

void CKXView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || IsPersonalTotalsMode()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // What was typed into the editor is dropped without effect.
    if (editor_ != nullptr)
        editor_->Close();
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    lastMousePoint_ = point;
    RstrPersonC* person = nullptr;
    DateC date;
    const int hit = HitTest(point, person, date);
    mouseMode_ = static_cast<MouseMode>(hit);
    if (hit == kHitNothing)
        return;
    SetCurrentDate(date);
    if (hit != kHitPerson)
        return;
    const int day = DayIndex(date);
    if (date < document_.GetFirstVisibleDate() || person->GetDayCode(day).GetId() == 0) {
        mouseMode_ = MouseMode::Idle;
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((modifiers & Qt::ControlModifier) != 0) {
        if (!IsInSelection(*person, date))
            SelectCell(*person, date);
        // Dropping the dragged days on another person comes with drag and drop.
        mouseMode_ = MouseMode::Dragging;
    } else if ((modifiers & Qt::ShiftModifier) != 0) {
        if (document_.GetSelectionDays() != 0)
            ExtendSelection(*person, date);
    } else if (document_.IsInReliefList(person, date, true)) {
        document_.ChooseRelief(*person);
        mouseMode_ = MouseMode::Idle;
    } else if (document_.HasPendingRelief()) {
        mouseMode_ = MouseMode::Idle;
    } else {
        SelectCell(*person, date);
        autoScroll_.start(kAutoScrollMs, this);
    }
}

void CKXView::mouseMoveEvent(QMouseEvent* event)
{
    lastMousePoint_ = event->position().toPoint();
    MouseMoved(lastMousePoint_);
}

void CKXView::MouseMoved(const QPoint& point)
{
    ShowStatusText(QString::fromStdString(StatusTextAt(point)));
    if (mouseMode_ == MouseMode::Idle || IsPersonalTotalsMode())
        return;
    RstrPersonC* person = nullptr;
    DateC date;
    const int hit = HitTest(point, person, date);
    if (static_cast<int>(mouseMode_) != hit && !(mouseMode_ == MouseMode::Dragging && hit == kHitPerson))
        return;
    switch (mouseMode_) {
    case MouseMode::Selecting: ExtendSelection(*person, date); break;
    case MouseMode::DateColumn: ExtendCurrentDate(date); break;
    case MouseMode::Dragging:  // the drag frame comes with drag and drop
    case MouseMode::Idle: break;
    }
}

void CKXView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    StopMouse();
}

void CKXView::focusOutEvent(QFocusEvent* event)
{
    // A held button loses its meaning with the focus (a dialog opened).
    StopMouse();
    QWidget::focusOutEvent(event);
}

void CKXView::StopMouse()
{
    autoScroll_.stop();
    mouseMode_ = MouseMode::Idle;
}

void CKXView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != autoScroll_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    if (lastMousePoint_.x() < 0)
        ScrollBy(ScrollStep::LineLeft);
    else if (lastMousePoint_.x() >= width())
        ScrollBy(ScrollStep::LineRight);
    else
        return;
    MouseMoved(lastMousePoint_);
}

// --- Status text -------------------------------------------------------------------

std::string CKXView::StatusTextAt(const QPoint& point) const
{
    RstrPersonC* person = nullptr;
    DateC date;
    if (HitTest(point, person, date) == kHitNothing)
        return {};
    return CellStatusText(document_, person, date);
}

void CKXView::ShowStatusText(const QString& text)
{
    if (auto* frame = qobject_cast<QMainWindow*>(window()))
        frame->statusBar()->showMessage(text);
}

}  // namespace korvex
