/*
 * Asks for the date of a retirement and closes as accepted once the date field has checked it
 * against the document.
 */
#include "dialogs/CRetireD.h"

#include "dialogs/EffectiveDateField.h"
#include "shell/FieldDialogLayout.h"

#include <QDialogButtonBox>
#include <QFormLayout>

namespace korvex {

CRetireD::CRetireD(const CKXDoc& document, QWidget* parent) : QDialog(parent), document_(document)
{
    setWindowTitle(QStringLiteral("Retire"));
    date_ = new EffectiveDateField(this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Effective Date:"), date_);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this));
}

void CRetireD::accept()
{
    // A failed check gives an unset date, which leaves the dialog open and also replaces any
    // earlier result.
    chosen_ = date_->CheckedDate(document_);
    if (chosen_.IsSet())
        QDialog::accept();
}

}  // namespace korvex
