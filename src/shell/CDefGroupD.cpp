/*
 * Builds the login group dialog from a table of rights per box and turns the check boxes back into
 * a rights word. The check boxes are stored in the order of kUserRightLabels, so the constructor,
 * Box and Form agree on which one stands for which right. Form and Box rely on the constructor
 * having made a check box for each labelled right. On OK, accept reads the fields through Form and
 * closes the dialog only when the name passes its checks.
 */
#include "shell/CDefGroupD.h"

#include "base/ErrorLog.h"
#include "model/ReservedName.h"
#include "shell/FieldDialogLayout.h"
#include "shell/HelpPage.h"
#include "shell/PasswordFile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace korvex {

namespace {

// The boxes of the dialog with the rights each holds.
struct RightsBox {
    const char* title;
    std::vector<UserRight> rights;
};

// Each right in kUserRightLabels must appear here exactly once: Form reads a check box for each
// label, and a right left out would leave a null pointer in boxes_.
const std::array<RightsBox, 3>& RightsBoxes()
{
    static const std::array<RightsBox, 3> boxes {{
        {"General",
         {UserRight::NotReadOnly, UserRight::AdministerUsers, UserRight::CreateNewRosters, UserRight::CreateTemplates,
          UserRight::ExportData, UserRight::AccessReports}},
        {"Change",
         {UserRight::ChangeActivities, UserRight::ChangeRestrictedPeriods, UserRight::ChangePresentation,
          UserRight::MandatoryRosterNote, UserRight::MandatoryLeaveNote, UserRight::AllowRosterNote}},
        {"View", {UserRight::ViewPersonnelDetails, UserRight::ViewNotes, UserRight::ViewRestrictedData}},
    }};
    return boxes;
}

// The rights only the reserved user may switch.
bool IsReservedRight(UserRight right)
{
    return right == UserRight::CreateNewRosters || right == UserRight::CreateTemplates ||
           right == UserRight::ExportData || right == UserRight::ChangeRestrictedPeriods;
}

// The position is also the index into boxes_. A right without a label would give
// kUserRightLabels.size(), one past the last valid index.
std::size_t IndexOf(UserRight right)
{
    const auto found = std::find_if(kUserRightLabels.begin(), kUserRightLabels.end(),
                                    [right](const UserRightLabel& label) { return label.right == right; });
    return static_cast<std::size_t>(found - kUserRightLabels.begin());
}

}  // namespace

CDefGroupD::CDefGroupD(const LoginGroupForm& form, bool existing, bool reservedUser, std::string currentUserName,
                       QWidget* parent)
    : QDialog(parent), currentUserName_(std::move(currentUserName))
{
    setWindowTitle(QStringLiteral("Login Group Details"));
    name_ = new QLineEdit(QString::fromStdString(form.name), this);
    name_->setObjectName(QStringLiteral("name"));
    name_->setReadOnly(existing);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name:"), name_);

    auto* boxesRow = new QHBoxLayout;
    for (const RightsBox& box : RightsBoxes()) {
        auto* group = new QGroupBox(QString::fromLatin1(box.title), this);
        auto* column = new QVBoxLayout(group);
        for (const UserRight right : box.rights) {
            const std::size_t index = IndexOf(right);
            const std::string_view label = kUserRightLabels[index].label;
            auto* check = new QCheckBox(QString::fromUtf8(label.data(), static_cast<int>(label.size())), group);
            check->setObjectName(QStringLiteral("right%1").arg(RightBits(right), 0, 16));
            const bool held = (form.rights & RightBits(right)) != 0;
            check->setChecked(right == UserRight::NotReadOnly ? !held : held);
            // Disabling keeps the check state, so Form still returns the reserved rights a group
            // already holds when another user presses OK.
            check->setEnabled(reservedUser || !IsReservedRight(right));
            column->addWidget(check);
            boxes_[index] = check;
        }
        column->addStretch();
        boxesRow->addWidget(group);
    }
    // Connected only after the loop, when both check boxes exist. The states set in the loop sent
    // no signal here, so the direct call applies the opening state.
    connect(Box(UserRight::NotReadOnly), &QCheckBox::toggled, this, &CDefGroupD::FollowReadOnly);
    FollowReadOnly();

    fields->addRow(boxesRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { OpenHelpPage("shift groups.htm"); });
    LayOutFieldDialog(*this, fields, buttons);
}

QCheckBox* CDefGroupD::Box(UserRight right) const
{
    return boxes_[IndexOf(right)];
}

void CDefGroupD::FollowReadOnly()
{
    QCheckBox* allowNote = Box(UserRight::AllowRosterNote);
    const bool readOnly = Box(UserRight::NotReadOnly)->isChecked();
    // The tick is not remembered: clearing "Read Only" again enables the check box but leaves it
    // unchecked.
    if (readOnly)
        allowNote->setChecked(false);
    allowNote->setEnabled(!readOnly);
}

LoginGroupForm CDefGroupD::Form() const
{
    LoginGroupForm form {name_->text().toStdString(), 0};
    for (std::size_t index = 0; index < kUserRightLabels.size(); ++index) {
        const UserRight right = kUserRightLabels[index].right;
        const bool checked = boxes_[index]->isChecked();
        // With nothing checked the result is the NotReadOnly bit alone; with just "Read Only"
        // checked it is 0.
        if (right == UserRight::NotReadOnly ? !checked : checked)
            form.rights |= RightBits(right);
    }
    return form;
}

void CDefGroupD::accept()
{
    const LoginGroupForm form = Form();
    if (form.name.empty()) {
        ShowMessageF("Name must not be blank.");
        return;
    }
    // The name of an existing group is read-only but still tested, so another user cannot confirm
    // the reserved group even with unchanged rights.
    if (form.name == GetReservedName() && currentUserName_ != GetReservedName()) {
        ShowMessageF("Special group name \"%s\" cannot be added, or changed by another user.", GetReservedName());
        return;
    }
    if (const std::string problem = CheckGroupNameEntry(form.name); !problem.empty()) {
        ShowMessageF("%s", problem);
        return;
    }
    QDialog::accept();
}

}  // namespace korvex
