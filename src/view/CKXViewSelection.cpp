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
#include "view/RosterRows.h"
#include "view/SelectionRules.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimerEvent>

#include <algorithm>

namespace korvex {

namespace {

// The timer runs from a plain press on a cell until StopMouse, so a selection held past the edge
// scrolls about ten steps a second at most.
constexpr int kAutoScrollMs = 100;

}  // namespace

// --- Selection operations --------------------------------------------------------

RstrPersonC* CKXView::ShownSelectedPerson() const
{
    // Both lists number their lines from 0, so a line number alone can name
    // a person of the other list.
    RstrPersonC* person = GetDocument().GetSelectedPerson();
    return person != nullptr && ShownPersonRow(GetDocument(), *person) >= 0 ? person : nullptr;
}

// Derives the selection rectangle and the row highlight from the document's selection. It starts
// from a copy of the present marks, so the date column and any other mark stay as they are.
void CKXView::MarkSelection()
{
    GridMarks marks = marks_;
    const RstrPersonC* person = GetDocument().GetSelectedPerson();
    // A person the shown list does not hold is not marked.
    const int row = person != nullptr ? ShownPersonRow(GetDocument(), *person) : -1;
    if (row < 0) {
        marks.selection = GridRect();
        marks.rowHighlight = GridRect();
    } else {
        marks.selection = Geometry().SelectionRect(DayIndex(GetDocument().GetSelectionDate()),
                                                  GetDocument().GetSelectionDays(), row,
                                                  GetDocument().GetSelectionPeople());
        marks.rowHighlight = Geometry().RowHighlightRect(row);
    }
    SetMarks(marks);
}

// The date and day count are clamped together first, so the stored span can differ from the
// arguments. The marks come last because they are computed from the document: drawn earlier, they
// would mix old and new values.
void CKXView::SetSelection(RstrPersonC* person, const DateC& date, int dayCount, int peopleCount)
{
    const DaySpan span = ClampSelection(GetDocument(), date, dayCount);
    GetDocument().SelectPerson(person);
    GetDocument().SetSelectionDate(span.date);
    GetDocument().SetSelectionDays(span.days);
    GetDocument().SetSelectionPeople(peopleCount);
    MarkSelection();
}

void CKXView::SelectCell(RstrPersonC& person, const DateC& date, bool clearMarkers)
{
    if (clearMarkers)
        ClearMarkers();
    SetSelection(&person, date, 1, 1);
}

// The selection's first day and person stay fixed and only its far end moves. From the 10th to the
// 14th, DaysSince gives 4, so 5 days are selected. A date before the first day changes nothing:
// the selection does not grow backwards.
void CKXView::ExtendSelection(const RstrPersonC& person, const DateC& date)
{
    RstrPersonC* selected = GetDocument().GetSelectedPerson();
    const DateC first = GetDocument().GetSelectionDate();
    if (selected == nullptr || date < first)
        return;
    SetSelection(selected, first, date.DaysSince(first) + 1, ExtendedPeopleCount(GetDocument(), *selected, person));
}

// A day count of 0 stands for no selection, and then even the markers are left alone. Otherwise
// the person is set to null before MarkSelection, which finds no row for it and empties both
// rectangles.
void CKXView::ClearSelection()
{
    if (GetDocument().GetSelectionDays() == 0)
        return;
    GetDocument().SetSelectionDays(0);
    GetDocument().SelectPerson(nullptr);
    MarkSelection();
    ClearMarkers();
}

void CKXView::SetCurrentDate(const DateC& date)
{
    GetDocument().SetCurrentDate(date);
    // The flag has to be set before the mark is computed: ExtendCurrentDate reads it to choose a
    // column one day wide or none.
    GetDocument().SetCurrentDateShown(true);
    ExtendCurrentDate(date);
}

// Moves only the mark and leaves the document's current date alone. MouseMoved relies on this
// while the button is held after a press on the date column.
void CKXView::ExtendCurrentDate(const DateC& date)
{
    GridMarks marks = marks_;
    marks.dateColumn = Geometry().DateColumnRect(DayIndex(date), GetDocument().IsCurrentDateShown() ? 1 : 0);
    if (marks.dateColumn.IsEmpty())
        marks.dateColumn = GridRect();
    SetMarks(marks);
}

// Turns off the flag as well as the mark, so a later ExtendCurrentDate draws no column until
// SetCurrentDate turns the flag on again.
void CKXView::HideCurrentDate()
{
    GetDocument().SetCurrentDateShown(false);
    GridMarks marks = marks_;
    marks.dateColumn = GridRect();
    SetMarks(marks);
}

bool CKXView::IsInSelection(const RstrPersonC& person, const DateC& date) const
{
    const RstrPersonC* selected = GetDocument().GetSelectedPerson();
    const int days = GetDocument().GetSelectionDays();
    if (selected == nullptr || days == 0)
        return false;
    // Offsets count from the first selected day: with 3 days from the 10th, the 10th to the 12th
    // give 0 to 2 and are inside, while the 13th gives 3 and is outside.
    const int offset = date.DaysSince(GetDocument().GetSelectionDate());
    if (offset < 0 || offset >= days)
        return false;
    if (&person == selected)
        return true;
    // One of the following selected people of the group.
    const int from = selected->GetGroup() != nullptr ? selected->GetGroup()->GetPeople().IndexOf(selected) : -1;
    const int at = person.GetGroup() == selected->GetGroup() && from >= 0
                       ? selected->GetGroup()->GetPeople().IndexOf(&person)
                       : -1;
    // With the selected person at index 4 and 3 people selected, indexes 5 and 6 match and 7 does
    // not; index 4 itself was answered above. Someone outside the group has -1, which is never
    // greater than from.
    return at > from && at < from + GetDocument().GetSelectionPeople();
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

// Ctrl turns the movement keys into plain scrolling that leaves the selection alone; without it
// Home, End and the arrows move or resize the selection. Keys handled in the switch return there,
// so their text never reaches the activity editor.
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
    // Qt reports Shift+Tab as Backtab on its own, so this case steps back without testing the
    // modifier.
    case Qt::Key_Backtab: MoveCurrentDate(-1); return;
    case Qt::Key_Escape: OnEscape(); return;
    case Qt::Key_F4: RepeatLastCommand(); return;
    default: break;
    }
    const QString text = event->text();
    // Ctrl and Alt combinations can carry printable text as well; they go to the base class
    // instead of opening the editor.
    if (!text.isEmpty() && text.at(0).isPrint() && !ctrl && (event->modifiers() & Qt::AltModifier) == 0) {
        OnCharacter(text.left(1));
        return;
    }
    QWidget::keyPressEvent(event);
}

// True means the key is used up and the caller must return, even when the list is empty and nobody
// could be selected. After false, a shown person is selected, which is why the callers dereference
// GetSelectedPerson() without a test.
bool CKXView::SelectFirstPersonIfNone()
{
    // A person off the shown list (the other list, a group filtered out) is
    // not on the screen: the keys start afresh as with nobody selected.
    if (ShownSelectedPerson() != nullptr)
        return false;
    if (RstrPersonC* first = FirstShownPerson(GetDocument()))
        SelectCell(*first, GetDocument().GetStartDate());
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
    // Home does nothing once the selection starts on the first day, so the view does not scroll
    // either.
    if (GetDocument().GetSelectionDate() <= GetDocument().GetStartDate())
        return;
    ScrollBy(ScrollStep::Left);
    SelectCell(*GetDocument().GetSelectedPerson(), GetDocument().GetStartDate());
}

void CKXView::OnEndKey(bool shift)
{
    if (SelectFirstPersonIfNone())
        return;
    RstrPersonC* person = GetDocument().GetSelectedPerson();
    const DateC first = GetDocument().GetSelectionDate();
    const DateC last = LastRosterDay(GetDocument());
    // The first day plus the day count is the day after the selection. With the roster ending on
    // the 31st, 3 days from the 28th give the 31st and the key still acts; 4 days give a later
    // date, so the selection already reaches the end.
    if (first.AddDays(GetDocument().GetSelectionDays()) > last)
        return;
    // Shift keeps the start and the people and stretches to the last day: from the 28th to the
    // 31st that is 3 + 1 = 4 days. Without it the selection shrinks to the last day of one person.
    if (shift)
        SetSelection(person, first, last.DaysSince(first) + 1, GetDocument().GetSelectionPeople());
    else
        SelectCell(*person, last);
    ScrollBy(ScrollStep::Right);
}

// Shift shortens the selection by its last day and keeps its start. Plain Left goes to the day
// before the first one and leaves a single day selected, whatever the length was.
void CKXView::OnLeftKey(bool shift)
{
    if (SelectFirstPersonIfNone())
        return;
    RstrPersonC* person = GetDocument().GetSelectedPerson();
    const DateC first = GetDocument().GetSelectionDate();
    int days = GetDocument().GetSelectionDays();
    DateC date = first;
    if (shift) {
        days = std::max(days - 1, 0);
    } else if (first > GetDocument().GetStartDate()) {
        date = first.AddDays(-1);
        days = 1;
    }
    if (!IsCountedDay(GetDocument(), *person, date))
        return;
    // Plain Left on the roster's first day changes neither value, so nothing is stored, but the
    // cell is still scrolled into view.
    if (date != first || days != GetDocument().GetSelectionDays())
        SetSelection(person, date, days, shift ? GetDocument().GetSelectionPeople() : 1);
    ShowSelectionCell(*person, date);
}

void CKXView::OnRightKey(bool shift)
{
    if (SelectFirstPersonIfNone())
        return;
    RstrPersonC* person = GetDocument().GetSelectedPerson();
    const DateC first = GetDocument().GetSelectionDate();
    const int days = GetDocument().GetSelectionDays();
    // This is the first day after the selection: for 3 days from the 10th, the 13th. Plain Right
    // moves there, while Shift keeps the 10th and raises the count to 4, taking the 13th in.
    const DateC end = first.AddDays(days);
    if (end > LastRosterDay(GetDocument()))
        return;
    const DateC date = shift ? first : end;
    const int count = shift ? days + 1 : 1;
    if (!IsCountedDay(GetDocument(), *person, date))
        return;
    SetSelection(person, date, count, shift ? GetDocument().GetSelectionPeople() : 1);
    EnsureRowVisible(*person);
    // The day brought into view is the one after the new selection, so the user sees where the
    // next step right would lead.
    EnsureDaysVisible(date.AddDays(count), 1, false);
}

// Moves to the neighbour on the selection's first day and drops any wider range to one cell.
// Without a neighbour, or where that day does not count for them, the selection stays.
void CKXView::OnVerticalKey(int step)
{
    if (SelectFirstPersonIfNone())
        return;
    RstrPersonC* next = NeighbourPerson(GetDocument(), *GetDocument().GetSelectedPerson(), step);
    const DateC date = GetDocument().GetSelectionDate();
    if (next == nullptr || !IsCountedDay(GetDocument(), *next, date))
        return;
    SelectCell(*next, date);
    ShowSelectionCell(*next, date);
}

void CKXView::MoveCurrentDate(int step)
{
    const DateC current = GetDocument().GetCurrentDate();
    // With no current date set there is nothing to step from, so Tab has no effect.
    if (!current.IsSet())
        return;
    const int index = DayIndex(current);
    if (step > 0 ? index >= GetDocument().GetDayCount() : index <= 0)
        return;
    const DateC date = current.AddDays(step);
    SetCurrentDate(date);
    EnsureDaysVisible(date, 1, false);
}

// --- Typed characters --------------------------------------------------------------

void CKXView::OnEscape()
{
    // Escape matters only while a relief is pending. The selection, the date mark and the pending
    // reliefs are all kept unless the user answers Yes.
    if (!GetDocument().HasPendingRelief())
        return;
    if (MessageUi().AskYesNo("Do you wish to cancel applying further reliefs?") != Answer::Yes)
        return;
    ClearSelection();
    HideCurrentDate();
    GetDocument().ClearPendingReliefs();
}

// The common gate for typed characters and F4. It beeps by itself on refusal, so callers only
// return.
bool CKXView::MayTypeActivity()
{
    if (ShownSelectedPerson() == nullptr || !GetDocument().HasUserRight(UserRight::ChangeActivities) ||
        IsPersonalTotalsMode() || GetDocument().HasPendingRelief()) {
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
    // Stored at the press because timerEvent reads it and can fire before the first mouse move
    // arrives.
    lastMousePoint_ = point;
    RstrPersonC* person = nullptr;
    DateC date;
    const int hit = HitTest(point, person, date);
    // The hit codes double as MouseMode values, so the press records which area later moves must
    // stay in. MouseMoved compares the two again; their numbers must stay in step.
    mouseMode_ = static_cast<MouseMode>(hit);
    if (hit == kHitNothing)
        return;
    SetCurrentDate(date);
    if (hit != kHitPerson)
        return;
    const int day = DayIndex(date);
    // Such a day cannot be selected. The current date has already moved to it, but going idle
    // keeps later moves from extending a selection from here.
    if (date < GetDocument().GetFirstVisibleDate() || person->GetDayCode(day).GetId() == 0) {
        mouseMode_ = MouseMode::Idle;
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((modifiers & Qt::ControlModifier) != 0) {
        // Ctrl on a cell outside the selection selects it first, so the drag takes that cell;
        // inside the selection the whole span of days is dragged.
        if (!IsInSelection(*person, date))
            SelectCell(*person, date);
        // Only the selected person's days move, even when several people are selected.
        RstrPersonC* selected = GetDocument().GetSelectedPerson();
        const bool started = selected != nullptr &&
                             BeginDrag(*selected, GetDocument().GetSelectionDate(), GetDocument().GetSelectionDays());
        mouseMode_ = started ? MouseMode::Dragging : MouseMode::Idle;
    } else if ((modifiers & Qt::ShiftModifier) != 0) {
        // The mode stays as the hit set it, so moving on with the button held keeps extending. The
        // scroll timer is not started here, only by the plain press below.
        if (GetDocument().GetSelectionDays() != 0)
            ExtendSelection(*person, date);
    } else if (GetDocument().IsInReliefList(person, date, true)) {
        // Reached only without Ctrl or Shift. While a relief is pending, a click either picks a
        // listed person or is swallowed by the next branch, so the selection stays put.
        GetDocument().ChooseRelief(*person);
        mouseMode_ = MouseMode::Idle;
    } else if (GetDocument().HasPendingRelief()) {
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
    // Moves outside the area where the press began are ignored. Dragging is the exception,
    // accepted over a person. The dereference of person below relies on this test.
    if (static_cast<int>(mouseMode_) != hit && !(mouseMode_ == MouseMode::Dragging && hit == kHitPerson))
        return;
    switch (mouseMode_) {
    case MouseMode::Selecting: ExtendSelection(*person, date); break;
    case MouseMode::DateColumn: ExtendCurrentDate(date); break;
    case MouseMode::Dragging: DrawDragFrame(person); break;
    case MouseMode::Idle: break;
    }
}

void CKXView::mouseReleaseEvent(QMouseEvent* event)
{
    // The context menu opens on the right button's release.
    if (event->button() == Qt::RightButton) {
        OnRButtonUp(event->position().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Shift held at the release exchanges the days.
    if (mouseMode_ == MouseMode::Dragging)
        DropSelection((event->modifiers() & Qt::ShiftModifier) != 0);
    // Must follow the drop, since StopMouse cancels a drag that is still open and resets the mode
    // tested above.
    StopMouse();
}

void CKXView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu opens on the button's release (mouseReleaseEvent), never on
    // the press the platform reports; the event stops here.
    event->accept();
}

void CKXView::focusOutEvent(QFocusEvent* event)
{
    // A held button loses its meaning with the focus (a dialog opened).
    StopMouse();
    QWidget::focusOutEvent(event);
}

// Ends whatever the press began, on release and on loss of focus alike. With no timer running and
// no drag open it only sets the mode to idle.
void CKXView::StopMouse()
{
    autoScroll_.stop();
    mouseMode_ = MouseMode::Idle;
    // A drag that was not dropped (the focus went) moves nothing.
    if (drag_)
        CancelDrag();
}

void CKXView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != autoScroll_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // A mouse held still outside the widget sends no moves, so the last known point decides. From
    // 0 to width() - 1 nothing scrolls; there is no scrolling past the top or bottom edge here.
    if (lastMousePoint_.x() < 0)
        ScrollBy(ScrollStep::LineLeft);
    else if (lastMousePoint_.x() >= width())
        ScrollBy(ScrollStep::LineRight);
    else
        return;
    // After the scroll the same point can lie over another day, so the move is replayed to let the
    // selection and status text follow.
    MouseMoved(lastMousePoint_);
}

// --- Status text -------------------------------------------------------------------

std::string CKXView::StatusTextAt(const QPoint& point) const
{
    RstrPersonC* person = nullptr;
    DateC date;
    // An empty text clears the status bar once the mouse leaves the cells, as MouseMoved shows the
    // result either way.
    if (HitTest(point, person, date) == kHitNothing)
        return {};
    return CellStatusText(GetDocument(), person, date);
}

void CKXView::ShowStatusText(const QString& text)
{
    // In a window that is not a QMainWindow the cast gives null and the text is dropped.
    if (auto* frame = qobject_cast<QMainWindow*>(window()))
        frame->statusBar()->showMessage(text);
}

}  // namespace korvex
