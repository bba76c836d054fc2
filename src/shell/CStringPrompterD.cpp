/*
 * Asks for one line of text in a frameless dialog with an OK button; the entry is read through
 * Text.
 */
#include "shell/CStringPrompterD.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korvex {

CStringPrompterD::CStringPrompterD(const std::string& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // The dialog is the parent and deletes the field with itself.
    text_ = new QLineEdit(QString::fromStdString(text), this);
    text_->setObjectName(QStringLiteral("text"));
    text_->setMinimumWidth(240);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
}

std::string CStringPrompterD::Text() const
{
    return text_->text().toStdString();
}

void CStringPrompterD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Selected at each show, so typing replaces the text offered.
    text_->selectAll();
    text_->setFocus(Qt::OtherFocusReason);
}

}  // namespace korvex
