/*
 * Shows messages and questions as modal boxes and turns the button pressed into an Answer. The
 * plain questions go through Ask and, apart from AskYesNo, through ToAnswer; the warning and the
 * error text open dialogs of their own. Each path holds a FocusKeeper while its box is open, and
 * each call returns after the box has closed.
 */
#include "shell/QtMessages.h"

#include "shell/CErrNtfyD.h"
#include "shell/CErrViewD.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace korvex {

namespace {

// Gives the focus back to the widget that had it before a box opened.
class FocusKeeper {
public:
    FocusKeeper() : focus_(QApplication::focusWidget()) {}
    ~FocusKeeper()
    {
        // The QPointer turns null if the widget was destroyed while the box was open, so a dead
        // widget is not touched.
        if (focus_)
            focus_->setFocus();
    }
    // A copy would set the focus a second time when it is destroyed.
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    QPointer<QWidget> focus_;
};

QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const std::string& text,
                                QMessageBox::StandardButtons buttons)
{
    // Declared before the box so that it is destroyed after it; the focus returns once the box is
    // gone. ShowWarning and ShowErrorText rely on the same order.
    FocusKeeper focus;
    QMessageBox box(icon, QStringLiteral("Korvex"), QString::fromStdString(text), buttons,
                    QApplication::activeWindow());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

Answer ToAnswer(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    // Takes in Cancel and any button not listed, so an unexpected result counts as a refusal.
    default:
        return Answer::Cancel;
    }
}

}  // namespace

void QtMessages::ShowMessage(const std::string& text)
{
    Ask(QMessageBox::Information, text, QMessageBox::Ok);
}

Answer QtMessages::AskYesNo(const std::string& text)
{
    // Closing the box without a button answers No, the refusing button.
    const QMessageBox::StandardButton button = Ask(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No);
    // Maps the button itself because ToAnswer could give Cancel, which a yes-or-no caller does not
    // offer.
    return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer QtMessages::AskYesNoCancel(const std::string& text)
{
    // With a Cancel button present, Qt treats Esc or closing the box as Cancel.
    return ToAnswer(Ask(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
}

Answer QtMessages::AskOkCancel(const std::string& text)
{
    return ToAnswer(Ask(QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel));
}

Answer QtMessages::AskRetryCancel(const std::string& text)
{
    return ToAnswer(Ask(QMessageBox::Warning, text, QMessageBox::Retry | QMessageBox::Cancel));
}

Answer QtMessages::ShowWarning(const std::string& text)
{
    FocusKeeper focus;
    CErrNtfyD dialog(QString::fromStdString(text), QApplication::activeWindow());
    // Everything but an accepted dialog, closing its window included, is reported as Cancel.
    return dialog.exec() == QDialog::Accepted ? Answer::Ok : Answer::Cancel;
}

void QtMessages::ShowErrorText(const std::string& text)
{
    FocusKeeper focus;
    CErrViewD dialog(QString::fromStdString(text), QApplication::activeWindow());
    // The result is dropped because this dialog only displays text.
    dialog.exec();
}

}  // namespace korvex
