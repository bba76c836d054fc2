/*
 * Edits a private copy of name pairs, with rows_ as the master and the tree widget as its picture.
 * Adding, changing and deleting alter rows_ and then redraw the whole list through FillList. Since
 * the tree is not sorted and gets one top-level item per pair, an item's position is also its
 * index in rows_, which the context menu relies on.
 */
#include "dialogs/CReliefMapD.h"

#include "dialogs/CDef1RelD.h"
#include "shell/HelpPage.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace korvex {

CReliefMapD::CReliefMapD(std::vector<NamePairC> rows, QWidget* parent) : QDialog(parent), rows_(std::move(rows))
{
    setWindowTitle(QStringLiteral("Relief Activities"));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("list"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({QStringLiteral("Activity"), QStringLiteral("Relief")});
    list_->header()->resizeSection(0, 90);
    list_->header()->resizeSection(1, 50);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QTreeWidget::customContextMenuRequested, this, &CReliefMapD::OnContextMenu);
    auto* add = new QPushButton(QStringLiteral("Add..."), this);
    add->setObjectName(QStringLiteral("add"));
    // In a dialog a push button can become the default one; turning this off keeps the Enter key
    // from opening the Add dialog.
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &CReliefMapD::OnAdd);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { OpenHelpPage("relief selection overview.htm"); });
    auto* side = new QVBoxLayout;
    side->addWidget(add);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(list_);
    middle->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle);
    layout->addWidget(buttons);
    FillList();
}

void CReliefMapD::FillList()
{
    list_->clear();
    // Each item attaches itself to the tree, which owns it and deletes it on clear.
    for (const NamePairC& row : rows_)
        new QTreeWidgetItem(list_, {QString::fromStdString(row.GetFirst()), QString::fromStdString(row.GetSecond())});
}

void CReliefMapD::OnAdd()
{
    CDef1RelD dialog(NamePairC(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    rows_.push_back(dialog.Pair());
    FillList();
}

std::unique_ptr<QMenu> CReliefMapD::ContextMenu(int row)
{
    // With three pairs, rows 0 to 2 get a menu, while -1 and 3 get none. ChangeRow and DeleteRow
    // do no check of their own and depend on this one.
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    // The row number is captured by value because the action runs after this method has returned.
    // It is good only while rows_ is unchanged, so a menu must be built afresh after an edit.
    connect(menu->addAction(QStringLiteral(" > Delete")), &QAction::triggered, this, [this, row] { DeleteRow(row); });
    connect(menu->addAction(QStringLiteral(" > Change...")), &QAction::triggered, this,
            [this, row] { ChangeRow(row); });
    return menu;
}

void CReliefMapD::OnContextMenu(const QPoint& position)
{
    QTreeWidgetItem* item = list_->itemAt(position);
    // A click on the empty area below the rows hits no item and opens nothing.
    if (item == nullptr)
        return;
    if (std::unique_ptr<QMenu> menu = ContextMenu(list_->indexOfTopLevelItem(item)))
        menu->exec(list_->viewport()->mapToGlobal(position));
}

void CReliefMapD::ChangeRow(int row)
{
    // The dialog starts from the present pair; if it is cancelled, the pair stays as it is.
    CDef1RelD dialog(rows_[static_cast<std::size_t>(row)], this);
    if (dialog.exec() == QDialog::Accepted)
        rows_[static_cast<std::size_t>(row)] = dialog.Pair();
    FillList();
}

void CReliefMapD::DeleteRow(int row)
{
    // Later pairs move up by one, so row numbers taken before this call no longer fit.
    rows_.erase(rows_.begin() + row);
    FillList();
}

}  // namespace korvex
