/*
 * Edits a single leave form number, with the end buttons following the text of the field. Whether
 * the number given is empty decides if the note counts as new or existing, so there is no separate
 * flag for it.
 */
#include "dialogs/CLeaveNoteDlg.h"

#include "dialogs/NoteEndButtons.h"
#include "shell/FieldDialogLayout.h"

#include <QFormLayout>
#include <QLineEdit>

namespace korvex {

CLeaveNoteDlg::CLeaveNoteDlg(const std::string& number, bool addOnly, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Leave Form Number"));
    number_ = new QLineEdit(QString::fromStdString(number), this);
    number_->setObjectName(QStringLiteral("number"));
    buttons_ = new NoteEndButtons(*this, !number.empty());
    if (addOnly)
        buttons_->HideChangeAndDelete();
    // The signal reports later edits only, so the starting state is set by hand.
    buttons_->SetTextPresent(!number.empty());
    connect(number_, &QLineEdit::textChanged, this,
            [this](const QString& text) { buttons_->SetTextPresent(!text.isEmpty()); });

    auto* fields = new QFormLayout;
    fields->addRow(tr("Number:"), number_);
    LayOutFieldDialog(*this, fields, buttons_->Box());
    number_->setFocus(Qt::OtherFocusReason);
}

std::string CLeaveNoteDlg::Number() const
{
    return number_->text().toStdString();
}

}  // namespace korvex
