/*
 * Runs one in-place edit at a time: Begin stores the callback and shows the field, and both Enter
 * and Escape end the edit through Close.
 */
#include "view/CNameEdit.h"

#include <QKeyEvent>

namespace korvex {

CNameEdit::CNameEdit(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("nameEdit"));
    hide();
}

void CNameEdit::Begin(const QRect& where, const QString& text, Commit commit)
{
    commit_ = std::move(commit);
    setGeometry(where);
    setText(text);
    end(false);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void CNameEdit::Close()
{
    hide();
    commit_ = nullptr;
    if (parentWidget() != nullptr)
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

void CNameEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A missing callback or a refusal leaves the editor open with its text. Close drops the
        // callback, so it runs after the call has returned.
        if (commit_ && commit_(text().toStdString()))
            Close();
        return;
    case Qt::Key_Escape:
        Close();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

}  // namespace korvex
