/*
 * Asks for a reinstatement date and a group, and closes as accepted when both are usable. The date
 * field does its own check against the document in CheckedDate, and accept stores the result for
 * the caller to read through Date.
 */
#include "dialogs/CReinstD.h"

#include "base/ErrorLog.h"
#include "dialogs/EffectiveDateField.h"
#include "model/CKXDoc.h"
#include "shell/FieldDialogLayout.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

#include <vector>

namespace korvex {

CReinstD::CReinstD(const CKXDoc& document, const std::string& group, QWidget* parent)
    : QDialog(parent), document_(document)
{
    setWindowTitle(QStringLiteral("Reinstate"));
    date_ = new EffectiveDateField(this);
    group_ = new QComboBox(this);
    group_->setObjectName(QStringLiteral("group"));
    std::vector<std::string> names;
    document.GetGroupNames(names);
    for (const std::string& name : names)
        group_->addItem(QString::fromStdString(name));
    // findText gives -1 for a name that is not in the list, which leaves the box without a choice;
    // Group then returns an empty string and accept refuses.
    group_->setCurrentIndex(group.empty() ? 0 : group_->findText(QString::fromStdString(group)));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Effective Date:"), date_);
    fields->addRow(QStringLiteral("New Group:"), group_);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this));
}

std::string CReinstD::Group() const
{
    return group_->currentIndex() >= 0 ? group_->currentText().toStdString() : std::string();
}

void CReinstD::accept()
{
    if (Group().empty()) {
        ShowMessageF("Please choose the group to reinstate into.");
        return;
    }
    // An unset date means that the check failed, and the dialog stays open for another try.
    chosen_ = date_->CheckedDate(document_);
    if (chosen_.IsSet())
        QDialog::accept();
}

}  // namespace korvex
