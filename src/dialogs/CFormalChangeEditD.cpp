/*
 * Edits one formal change note and reports how the dialog ended together with the values that
 * result. The text of the comment field drives which end buttons may be used, and the reply is
 * worked out on request from the button pressed, the fields and the values first given.
 */
#include "dialogs/CFormalChangeEditD.h"

#include "dialogs/FormalChangeFields.h"
#include "dialogs/NoteEndButtons.h"
#include "shell/FieldDialogLayout.h"

#include <QLineEdit>

namespace korvex {

CFormalChangeEditD::CFormalChangeEditD(std::int32_t hoursChange, const std::string& comment, bool existing,
                                       QWidget* parent)
    : QDialog(parent), hoursChange_(hoursChange), comment_(comment)
{
    setWindowTitle(tr("Formal Change Note"));
    fields_ = new FormalChangeFields(hoursChange, comment, *this);
    buttons_ = new NoteEndButtons(*this, existing);
    // Add starts disabled even over a comment given for a new note.
    buttons_->SetTextPresent(existing && !comment.empty());
    connect(&fields_->CommentField(), &QLineEdit::textChanged, this,
            [this](const QString& text) { buttons_->SetTextPresent(!text.isEmpty()); });
    LayOutFieldDialog(*this, fields_->Layout(), buttons_->Box());
}

FormalChangeEditReply CFormalChangeEditD::Reply() const
{
    FormalChangeEditReply reply;
    reply.end = buttons_->End();
    // Delete and Cancel leave the note as it was.
    const bool writes = reply.end == NoteDialogEnd::Add || reply.end == NoteDialogEnd::Change;
    // An hours change of 4 typed over to 6 gives 6 after Change but 4 after Delete or Cancel.
    reply.hoursChange = writes ? fields_->HoursChange() : hoursChange_;
    reply.comment = writes ? fields_->Comment() : comment_;
    return reply;
}

}  // namespace korvex
