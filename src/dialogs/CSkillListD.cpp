/*
 * Offers skill names for multiple choice and collects the selected ones when OK is pressed; after
 * Cancel the result stays empty.
 */
#include "dialogs/CSkillListD.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace korvex {

CSkillListD::CSkillListD(const std::vector<std::string>& offered, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Add Skill"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("skills"));
    // In this mode a click switches one row on or off and leaves the others as they are.
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const std::string& name : offered)
        list_->addItem(QString::fromStdString(name));
    list_->sortItems();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSkillListD::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

void CSkillListD::accept()
{
    // Walking the rows gives list order, which the order of clicking does not affect. Clearing
    // first keeps a second call from adding names twice, and OK with nothing selected is accepted
    // with an empty result.
    chosen_.clear();
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->isSelected())
            chosen_.push_back(list_->item(row)->text().toStdString());
    }
    QDialog::accept();
}

}  // namespace korvex
