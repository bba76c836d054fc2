/*
 * Shows an activity change form in widgets and gives the edited form back through Form(). The
 * constructor copies the form into form_, and the two halves of the result then travel
 * differently: the person and group are written to form_ whenever the tree selection changes,
 * while the dates, type and relief stay in their widgets until Form() reads them.
 */
#include "dialogs/RstrLDlg.h"

#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "shell/DateSelD.h"
#include "shell/FieldDialogLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace korvex {

namespace {

// A date field with its "..." button beside it.
QLayout* DateRow(QLineEdit* field, QPushButton* button)
{
    // The row has no parent until the form layout takes it in addRow; the stretch of 1 gives the
    // field all the spare width.
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

}  // namespace

RstrLDlg::RstrLDlg(const ActivityChangeForm& form, const CKXDoc& document, QWidget* parent)
    : QDialog(parent), form_(form)
{
    setWindowTitle(form.revert ? tr("Revert Activity") : tr("Change Activity"));
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("people"));
    tree_->setHeaderHidden(true);
    FillTree(document);
    // Connected after FillTree, so preselecting the person does not run OnTreeSelection; form_
    // already holds those names.
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &RstrLDlg::OnTreeSelection);

    start_ = new QLineEdit(QString::fromStdString(form.startText), this);
    start_->setObjectName(QStringLiteral("start"));
    end_ = new QLineEdit(QString::fromStdString(form.endText), this);
    end_->setObjectName(QStringLiteral("end"));
    auto* startButton = new QPushButton(QStringLiteral("..."), this);
    startButton->setObjectName(QStringLiteral("pickStart"));
    auto* endButton = new QPushButton(QStringLiteral("..."), this);
    endButton->setObjectName(QStringLiteral("pickEnd"));
    // Push buttons in a dialog are auto-default, so without this Enter in a date field could open
    // a calendar instead of pressing OK.
    for (QPushButton* button : {startButton, endButton})
        button->setAutoDefault(false);
    connect(startButton, &QPushButton::clicked, this, [this] { PickDate(*start_); });
    connect(endButton, &QPushButton::clicked, this, [this] { PickDate(*end_); });

    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("type"));
    type_->setEditable(true);
    // Typed text must not join the list, or Form() would find it there and take it for a known
    // type.
    type_->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& [id, type] : ActivityTypes().GetAll())
        type_->addItem(QString::fromStdString(type.name));
    const int preset = type_->findText(QString::fromStdString(form.typeName), Qt::MatchExactly);
    // A name not in the list gives -1 and falls back to index 0, so the box then opens on the
    // first type.
    type_->setCurrentIndex(preset >= 0 ? preset : 0);
    relief_ = new QCheckBox(tr("Automatically apply relief"), this);
    relief_->setObjectName(QStringLiteral("relief"));
    relief_->setChecked(form.automaticRelief);

    auto* fields = new QFormLayout;
    fields->addRow(tree_);
    fields->addRow(tr("&Start:"), DateRow(start_, startButton));
    fields->addRow(tr("&End:"), DateRow(end_, endButton));
    fields->addRow(tr("Type:"), type_);
    fields->addRow(relief_);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this));
}

void RstrLDlg::FillTree(const CKXDoc& document)
{
    QTreeWidgetItem* preset = nullptr;
    for (const RstrGroupC* group : document.GetGroups()) {
        auto* groupItem = new QTreeWidgetItem(tree_, {QString::fromStdString(group->GetName())});
        for (const RstrPersonC* person : group->GetPeople()) {
            auto* item = new QTreeWidgetItem(groupItem, {QString::fromStdString(person->GetName())});
            // The group must match too, since the same person name may occur in several groups.
            // The first match wins, and an empty group or person name preselects nothing.
            if (!form_.groupName.empty() && !form_.personName.empty() && group->GetName() == form_.groupName &&
                person->GetName() == form_.personName && preset == nullptr)
                preset = item;
        }
    }
    if (preset != nullptr) {
        tree_->setCurrentItem(preset);
        tree_->scrollToItem(preset);
    }
}

void RstrLDlg::OnTreeSelection()
{
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    // Clearing the selection keeps the names last stored in form_.
    if (selected.isEmpty())
        return;
    const QTreeWidgetItem* item = selected.front();
    // A group item names no person.
    form_.personName = item->text(0).toStdString();
    form_.groupName = item->parent() != nullptr ? item->parent()->text(0).toStdString() : std::string();
}

// The calendar opens on the date made from the field's present text. Cancel leaves that text as
// typed; OK replaces it with the chosen date's own text form.
void RstrLDlg::PickDate(QLineEdit& field)
{
    DateSelD calendar(DateC(field.text().toStdString()), this);
    if (calendar.exec() == QDialog::Accepted)
        field.setText(QString::fromStdString(calendar.GetDate().GetText()));
}

ActivityChangeForm RstrLDlg::Form() const
{
    // Starting from the copy carries over members without a field here, such as revert.
    ActivityChangeForm form = form_;
    form.startText = start_->text().toStdString();
    form.endText = end_->text().toStdString();
    // A name typed but not in the list counts as no type.
    const int picked = type_->findText(type_->currentText(), Qt::MatchExactly);
    form.typeName = picked >= 0 ? type_->itemText(picked).toStdString() : std::string();
    form.automaticRelief = relief_->isChecked();
    return form;
}

}  // namespace korvex
