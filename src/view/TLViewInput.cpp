// The date header's mouse and keys: clicking and dragging set and move the
// grid's current date, the right button picks a date to go to, Tab and
// Shift+Tab step the current date.

#include "view/TLView.h"

#include "model/CKXDoc.h"
#include "shell/DateSelD.h"
#include "view/CKXView.h"
#include "view/HeaderPainter.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace korvex {

void TLView::SetGrid(CKXView* grid)
{
    grid_ = grid;
    // Without a grid the keys would have no date to move, so the header then refuses the focus.
    setFocusPolicy(grid != nullptr ? Qt::ClickFocus : Qt::NoFocus);
}

DateC TLView::DateAtX(int x) const
{
    const CKXDoc& document = GetDocument();
    // The right edge is outside: left 150 and width 600 take x from 150 to 749. The day count is
    // tested here because with 0 days the last day would come before the first, and std::clamp
    // needs its limits in order.
    if (x < GridLeft() || x >= GridLeft() + GridWidth() || document.GetDayCount() == 0)
        return DateC();
    HeaderLayout layout;
    layout.dateAreaLeft = GridLeft();
    layout.dateAreaRight = GridLeft() + GridWidth();
    layout.gridOffset = GridOffset();
    const DateC first = document.GetStartDate();
    const DateC last = first.AddDays(document.GetDayCount() - 1);
    // A roster shorter than the grid's width leaves room to the right of its days; a click there
    // gives the last day.
    return std::clamp(HeaderDateAt(document, Geometry(), layout, x), first, last);
}

bool TLView::event(QEvent* event)
{
    // Tab and Backtab step the current date; Qt's focus chain never sees them.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            // Returning true marks the key as handled. Passed on to the base class, Tab would move
            // the focus to another widget.
            return true;
        }
    }
    return RosterPane::event(event);
}

void TLView::keyPressEvent(QKeyEvent* event)
{
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with the Shift modifier; both step back.
    const bool back = event->key() == Qt::Key_Backtab ||
                      (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier) != 0);
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        MoveCurrentDate(back ? -1 : +1);
        return;
    }
    RosterPane::keyPressEvent(event);
}

void TLView::MoveCurrentDate(int step)
{
    const CKXDoc& document = GetDocument();
    const DateC current = document.GetCurrentDate();
    if (grid_ == nullptr || !current.IsSet())
        return;
    const int index = current.DaysSince(document.GetStartDate());
    // Forward steps may reach the day after the last: with 28 days, index 27 moves to 28 and index
    // 28 stays. Backward steps stop at index 0.
    if (step > 0 ? index >= document.GetDayCount() : index <= 0)
        return;
    // The grid's column frame follows; neither pane scrolls.
    grid_->SetCurrentDate(current.AddDays(step));
}

void TLView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || grid_ == nullptr) {
        RosterPane::mousePressEvent(event);
        return;
    }
    const DateC date = DateAtX(event->position().toPoint().x());
    if (!date.IsSet())
        return;
    grid_->SetCurrentDate(date);
    // Set just after a press on a date, so a drag begun beside the dates moves nothing.
    dragging_ = true;
}

void TLView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_ || grid_ == nullptr)
        return;
    const DateC date = DateAtX(event->position().toPoint().x());
    // Outside the grid's part the date is unset, and the range stays as the last move left it.
    if (date.IsSet())
        grid_->ExtendCurrentDate(date);
}

void TLView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
        return;
    }
    // The date dialog opens on release of the right button, wherever in the header that is.
    if (event->button() == Qt::RightButton && grid_ != nullptr) {
        ChooseDate();
        return;
    }
    RosterPane::mouseReleaseEvent(event);
}

// The caller has already checked that grid_ is set. The dialog opens on the current date, and
// cancelling it leaves the grid where it was.
void TLView::ChooseDate()
{
    DateSelD dialog(GetDocument().GetCurrentDate(), this);
    if (dialog.exec() == QDialog::Accepted)
        grid_->GoToDate(dialog.GetDate(), true);
}

}  // namespace korvex
