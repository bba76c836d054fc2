/*
 * Asks for the hours and comment of a formal change and lets one of three buttons decide how it is
 * recorded. Each of the three runs Choose with its own outcome, which copies the fields into the
 * reply before the dialog ends; Cancel goes straight to reject and skips that copy.
 */
#include "dialogs/CFormalChangeD.h"

#include "dialogs/FormalChangeFields.h"
#include "shell/FieldDialogLayout.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace korvex {

CFormalChangeD::CFormalChangeD(std::int32_t hoursChange, const std::string& comment, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Formal Change Note"));
    fields_ = new FormalChangeFields(hoursChange, comment, *this);
    // The reply holds the given values from the start, so after Cancel it still shows the hours
    // and comment passed in, not what was typed.
    reply_.hoursChange = hoursChange;
    reply_.comment = comment;

    auto* buttons = new QDialogButtonBox(this);
    const auto outcomeButton = [&](const QString& text, const char* name, FormalChangeOutcome outcome) {
        QPushButton* button = buttons->addButton(text, QDialogButtonBox::AcceptRole);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, [this, outcome] { Choose(outcome); });
        return button;
    };
    outcomeButton(tr("Add Formal Note"), "formalNote", FormalChangeOutcome::FormalNote)->setDefault(true);
    outcomeButton(tr("Add Roster Note"), "rosterNote", FormalChangeOutcome::RosterNote);
    outcomeButton(tr("Apply without note"), "noNote", FormalChangeOutcome::NoNote);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    LayOutFieldDialog(*this, fields_->Layout(), buttons);
}

void CFormalChangeD::Choose(FormalChangeOutcome outcome)
{
    reply_.accepted = true;
    reply_.outcome = outcome;
    reply_.hoursChange = fields_->HoursChange();
    reply_.comment = fields_->Comment();
    accept();
}

}  // namespace korvex
