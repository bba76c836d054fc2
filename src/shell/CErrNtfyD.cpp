/*
 * Shows a warning whose two buttons end the dialog with different results, so the caller can tell
 * from the result whether the error list was asked for.
 */
#include "shell/CErrNtfyD.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace korvex {

CErrNtfyD::CErrNtfyD(const QString& text, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Warning"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* message = new QLabel(text, this);
    // Wrapping lets a long message grow in height instead of stretching the dialog across the
    // screen.
    message->setWordWrap(true);
    viewErrors_ = new QPushButton(QStringLiteral("View Errors"), this);
    viewErrors_->setDefault(true);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    connect(viewErrors_, &QPushButton::clicked, this, &QDialog::accept);
    // Escape and the window's close button also end in a rejected dialog, so they count the same
    // as OK.
    connect(ok_, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(message, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(viewErrors_);
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

}  // namespace korvex
