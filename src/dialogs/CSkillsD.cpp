/*
 * Edits the skill list on rows of its own and hands them to the document only on OK. Each row
 * remembers the name its skill had at opening, so later renames can be traced back; OnRemove uses
 * that name to find people who hold the skill, and Form passes it on with the new values. The add
 * and change handlers run the detail dialog with the names of the other rows, which keeps names in
 * the list distinct. Cancel drops the rows without touching the document.
 */
#include "dialogs/CSkillsD.h"

#include "base/ErrorLog.h"
#include "dialogs/CSkillDetaildD.h"
#include "model/CKXDoc.h"
#include "model/NamePairC.h"
#include "model/SkillList.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace korvex {

namespace {

constexpr int kSkillColumnWidth = 65;
constexpr int kDescriptionColumnWidth = 85;
// Each row keeps the name its skill had when the dialog opened.
constexpr int kOpenedAsRole = Qt::UserRole;

// The row has no owner until the caller adds it to the tree. An empty openedAs marks a skill added
// in this dialog.
QTreeWidgetItem* MakeRow(const std::string& name, const std::string& description, const std::string& openedAs)
{
    auto* row = new QTreeWidgetItem({QString::fromStdString(name), QString::fromStdString(description)});
    row->setData(0, kOpenedAsRole, QString::fromStdString(openedAs));
    return row;
}

std::string OpenedAs(const QTreeWidgetItem& row)
{
    return row.data(0, kOpenedAsRole).toString().toStdString();
}

}  // namespace

CSkillsD::CSkillsD(CKXDoc& document, QWidget* parent) : QDialog(parent), document_(document)
{
    setWindowTitle(QStringLiteral("Skill Definitions"));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("skills"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({QStringLiteral("Skill"), QStringLiteral("Description")});
    list_->setColumnWidth(0, kSkillColumnWidth);
    list_->setColumnWidth(1, kDescriptionColumnWidth);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->setSectionsClickable(true);
    connect(list_->header(), &QHeaderView::sectionClicked, this, &CSkillsD::SortBy);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &CSkillsD::UpdateButtons);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &CSkillsD::OnChange);
    for (const NamePairC* skill : Skills().GetAll())
        list_->addTopLevelItem(MakeRow(skill->GetFirst(), skill->GetSecond(), skill->GetFirst()));

    auto* add = new QPushButton(QStringLiteral("&Add"), this);
    remove_ = new QPushButton(QStringLiteral("&Remove"), this);
    change_ = new QPushButton(QStringLiteral("&Change"), this);
    connect(add, &QPushButton::clicked, this, &CSkillsD::OnAdd);
    connect(remove_, &QPushButton::clicked, this, &CSkillsD::OnRemove);
    connect(change_, &QPushButton::clicked, this, &CSkillsD::OnChange);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSkillsD::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* side = new QVBoxLayout;
    for (QPushButton* button : {add, remove_, change_})
        side->addWidget(button);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(list_);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // Comes last because SortBy ends in UpdateButtons, which uses remove_ and change_; both are
    // null until created above.
    SortBy(0);
}

void CSkillsD::UpdateButtons()
{
    // The current item can exist without being selected, so both are tested.
    const bool selected = list_->currentItem() != nullptr && list_->currentItem()->isSelected();
    remove_->setEnabled(selected);
    change_->setEnabled(selected);
}

// Null leaves no row out, as OnAdd needs. OnChange passes its own row, otherwise keeping the name
// unchanged would count as a duplicate.
std::vector<std::string> CSkillsD::OtherNames(const QTreeWidgetItem* except) const
{
    std::vector<std::string> names;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        if (list_->topLevelItem(i) != except)
            names.push_back(list_->topLevelItem(i)->text(0).toStdString());
    }
    return names;
}

// Takes the rows out, sorts them and puts the same items back, so their opening names survive. The
// sort is ascending and ignores case. Being stable, it keeps the earlier order among equal texts:
// sorting by skill and then by description leaves equal descriptions in skill order.
void CSkillsD::SortBy(int column)
{
    std::vector<QTreeWidgetItem*> rows;
    while (list_->topLevelItemCount() > 0)
        rows.push_back(list_->takeTopLevelItem(0));
    std::stable_sort(rows.begin(), rows.end(), [column](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return a->text(column).compare(b->text(column), Qt::CaseInsensitive) < 0;
    });
    for (QTreeWidgetItem* row : rows)
        list_->addTopLevelItem(row);
    // Rows put back do not regain their selection, so the buttons must be updated.
    UpdateButtons();
}

void CSkillsD::OnAdd()
{
    CSkillDetaildD details({}, {}, OtherNames(nullptr), this);
    if (details.exec() != QDialog::Accepted)
        return;
    // The new row goes to the end and stays there until a header is clicked. Making it current
    // also selects it, which enables Remove and Change.
    QTreeWidgetItem* row = MakeRow(details.Name(), details.Description(), {});
    list_->addTopLevelItem(row);
    list_->setCurrentItem(row);
}

void CSkillsD::OnRemove()
{
    QTreeWidgetItem* row = list_->currentItem();
    if (row == nullptr)
        return;
    const std::string openedAs = OpenedAs(*row);
    // The document knows the skill by its opening name until OK. If "Welding" was renamed to
    // "Welder" here, holders are looked up under "Welding" while the message shows "Welder". A row
    // added here has no opening name and so no holders to look for.
    const std::vector<std::string> holders =
        openedAs.empty() ? std::vector<std::string> {} : document_.GetPeopleWithSkill(openedAs);
    if (!holders.empty()) {
        std::string names;
        for (const std::string& holder : holders)
            names += (names.empty() ? "" : ", ") + holder;
        ShowMessageF("Cannot delete %s, used by %s", row->text(0).toStdString(), names);
    } else {
        // Deleting the item also takes it out of the tree; the document learns of it only through
        // accept().
        delete row;
    }
    UpdateButtons();
}

void CSkillsD::OnChange()
{
    QTreeWidgetItem* row = list_->currentItem();
    if (row == nullptr)
        return;
    CSkillDetaildD details(row->text(0).toStdString(), row->text(1).toStdString(), OtherNames(row), this);
    if (details.exec() == QDialog::Accepted) {
        // Only the visible texts change. The opening name stays in the row, which links the new
        // name to the old one in Form.
        row->setText(0, QString::fromStdString(details.Name()));
        row->setText(1, QString::fromStdString(details.Description()));
    }
    UpdateButtons();
}

// Gives the rows in the order shown, each with its name, description and opening name, the last
// one empty for added skills.
SkillsForm CSkillsD::Form() const
{
    SkillsForm form;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem& row = *list_->topLevelItem(i);
        form.rows.push_back({row.text(0).toStdString(), row.text(1).toStdString(), OpenedAs(row)});
    }
    return form;
}

void CSkillsD::accept()
{
    // When the document refuses the rows, the dialog stays open with the edits intact.
    if (document_.ApplySkills(Form()))
        QDialog::accept();
}

}  // namespace korvex
