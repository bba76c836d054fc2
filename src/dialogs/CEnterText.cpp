/*
 * Runs one edit at a time inside a reusable line edit. BeginEdit places and shows it, the key
 * handlers translate the ending keys into codes, and every ending passes through End, which emits
 * EditEnded once per edit. While no edit runs, keys get the ordinary line edit treatment.
 */
#include "dialogs/CEnterText.h"

#include <QKeyEvent>

namespace korvex {

CEnterText::CEnterText(QWidget* parent) : QLineEdit(parent)
{
    setFont(QFont("Courier New", 8));
    setTextMargins(3, 0, 0, 0);
    hide();
}

void CEnterText::BeginEdit(const QRect& rectangle, const QString& text)
{
    setGeometry(rectangle);
    setText(text);
    selectAll();
    running_ = true;
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void CEnterText::SetUserData(int first, int second)
{
    // The values are stored before End, so a slot directly connected to EditEnded already reads
    // the new pair from GetUserData.
    first_ = first;
    second_ = second;
    if (running_)
        End(kMoved);
}

void CEnterText::CancelEdit()
{
    if (running_)
        End(kEnter);
}

bool CEnterText::event(QEvent* event)
{
    // Tab and Shift+Tab end the edit instead of moving the focus.
    if (running_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Tab can arrive as Key_Backtab or as Key_Tab with the Shift modifier.
        if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
            End(kBackTab);
            return true;
        }
        if (key->key() == Qt::Key_Tab) {
            End(kTab);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CEnterText::keyPressEvent(QKeyEvent* event)
{
    if (!running_) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        End(kEnter);
        return;
    case Qt::Key_Escape:
        End(kEsc);
        return;
    case Qt::Key_Up:
        End(kUp);
        return;
    case Qt::Key_Down:
        End(kDown);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CEnterText::End(EndCode code)
{
    // Cleared first, so a CancelEdit or SetUserData called from a slot cannot end the same edit
    // twice.
    running_ = false;
    const QString edited = text();
    hide();
    if (parentWidget() != nullptr)
        parentWidget()->setFocus(Qt::OtherFocusReason);
    emit EditEnded(code, edited);
}

}  // namespace korvex
