/*
 * Edits one skill's name and description in two line fields and checks the name when OK is
 * pressed. The caller passes the names already taken and reads Name and Description after
 * acceptance; nothing is stored here.
 */
#include "dialogs/CSkillDetaildD.h"

#include "base/ErrorLog.h"
#include "model/SkillList.h"
#include "shell/FieldDialogLayout.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include <algorithm>

namespace korvex {

CSkillDetaildD::CSkillDetaildD(const std::string& name, const std::string& description,
                               std::vector<std::string> others, QWidget* parent)
    : QDialog(parent), others_(std::move(others))
{
    setWindowTitle(QStringLiteral("Skill Details"));
    name_ = new QLineEdit(QString::fromStdString(name), this);
    name_->setObjectName(QStringLiteral("name"));
    description_ = new QLineEdit(QString::fromStdString(description), this);
    description_->setObjectName(QStringLiteral("description"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Skill Name:"), name_);
    fields->addRow(QStringLiteral("Description:"), description_);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this));
    name_->setFocus(Qt::OtherFocusReason);
}

// Returns the text exactly as typed, without trimming, so accept() checks the same string the
// caller will read.
std::string CSkillDetaildD::Name() const
{
    return name_->text().toStdString();
}

std::string CSkillDetaildD::Description() const
{
    return description_->text().toStdString();
}

void CSkillDetaildD::accept()
{
    const std::string name = Name();
    std::string problem;
    // The exact, case-sensitive duplicate test runs first, so its message wins over whatever
    // ValidateSkillName would report. An empty problem means the name is accepted.
    if (std::find(others_.begin(), others_.end(), name) != others_.end())
        problem = "Duplicate name used for skill.";
    else
        problem = ValidateSkillName(name, others_);
    if (!problem.empty()) {
        // Passed as an argument and not as the format, so a percent sign in the message is printed
        // as it is.
        ShowMessageF("%s", problem);
        name_->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::accept();
}

}  // namespace korvex
