#include "dialogs/CExpLev1DefD.h"

#include "base/ErrorLog.h"
#include "model/GradeTable.h"
#include "shell/FieldDialogLayout.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace korvex {

CExpLev1DefD::CExpLev1DefD(const std::string& name, bool stepUp, std::int32_t ownIndex, QWidget* parent)
    : QDialog(parent), ownIndex_(ownIndex)
{
    setWindowTitle(QStringLiteral("Grade"));
    name_ = new QLineEdit(QString::fromStdString(name), this);
    name_->setObjectName(QStringLiteral("name"));
    stepUp_ = new QCheckBox(QStringLiteral("Step-Up"), this);
    stepUp_->setObjectName(QStringLiteral("stepUp"));
    stepUp_->setChecked(stepUp);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Grade:"), name_);
    fields->addRow(QString(), stepUp_);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this));
    name_->setFocus(Qt::OtherFocusReason);
}

std::string CExpLev1DefD::Name() const
{
    return name_->text().toStdString();
}

bool CExpLev1DefD::StepUp() const
{
    return stepUp_->isChecked();
}

void CExpLev1DefD::accept()
{
    if (const std::string problem = ValidateGradeName(Name(), ownIndex_); !problem.empty()) {
        ShowMessageF("%s", problem);
        name_->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::accept();
}

}  // namespace korvex
