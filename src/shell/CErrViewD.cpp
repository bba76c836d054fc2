/*
 * Shows the given error text in a scrolling view until OK is pressed.
 */
#include "shell/CErrViewD.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace korvex {

CErrViewD::CErrViewD(const QString& text, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Last Errors"));
    // A plain text view displays markup characters literally, so a "<" in an error message appears
    // as it is.
    text_ = new QPlainTextEdit(text, this);
    text_->setReadOnly(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    // Only the opening size; the user can still resize the window.
    resize(520, 320);
}

}  // namespace korvex
