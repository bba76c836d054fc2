/*
 * Builds one row of note buttons in a host dialog and records which of them closed it. The
 * constructor picks the buttons to show from whether the note already exists, and SetTextPresent
 * then follows the note's text. Clicks on Add, Change and Delete go through Finish, which stores
 * the end and accepts the dialog; Cancel rejects it directly, so the stored end keeps its initial
 * value.
 */
#include "dialogs/NoteEndButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace korvex {

NoteEndButtons::NoteEndButtons(QDialog& dialog, bool existing)
    : QObject(&dialog), dialog_(dialog), existing_(existing)
{
    box_ = new QDialogButtonBox(&dialog);
    add_ = box_->addButton(tr("Add"), QDialogButtonBox::AcceptRole);
    change_ = box_->addButton(tr("Change"), QDialogButtonBox::AcceptRole);
    delete_ = box_->addButton(tr("Delete"), QDialogButtonBox::DestructiveRole);
    QPushButton* cancel = box_->addButton(QDialogButtonBox::Cancel);
    add_->setObjectName(QStringLiteral("add"));
    change_->setObjectName(QStringLiteral("change"));
    delete_->setObjectName(QStringLiteral("delete"));
    cancel->setObjectName(QStringLiteral("cancel"));
    // A new note can only be added; an existing one changed or deleted.
    add_->setVisible(!existing);
    change_->setVisible(existing);
    delete_->setVisible(existing);
    // Nothing here reads the text, so Add and Change stay disabled until SetTextPresent(true) is
    // called, even for a note that opens with text.
    add_->setEnabled(false);
    change_->setEnabled(false);
    delete_->setEnabled(existing);
    (existing ? change_ : add_)->setDefault(true);
    connect(add_, &QPushButton::clicked, this, [this] { Finish(NoteDialogEnd::Add); });
    connect(change_, &QPushButton::clicked, this, [this] { Finish(NoteDialogEnd::Change); });
    connect(delete_, &QPushButton::clicked, this, [this] { Finish(NoteDialogEnd::Delete); });
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

void NoteEndButtons::SetTextPresent(bool present)
{
    (existing_ ? change_ : add_)->setEnabled(present);
}

void NoteEndButtons::HideChangeAndDelete()
{
    change_->setVisible(false);
    delete_->setVisible(false);
}

void NoteEndButtons::Finish(NoteDialogEnd end)
{
    // Stored before accept(), because accept() emits signals whose handlers may already ask for
    // End().
    end_ = end;
    dialog_.accept();
}

}  // namespace korvex
