/*
 * Lets the user move items between a displayed and an available list. The item collection itself
 * holds the state: each button changes it through SetShown, and FillLists then rebuilds both lists
 * from it. OK therefore has nothing left to store, while Cancel has to undo the changes from the
 * names saved at opening.
 */
#include "dialogs/CSumDispDefD.h"

#include "model/CShowItem.h"
#include "model/CShowItems.h"

#include <QDesktopServices>
#include <QUrl>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvex {

QString TotalsDisplayTitle(TotalsDisplay display)
{
    switch (display) {
    case TotalsDisplay::Line:
        return QStringLiteral("Line Totals");
    case TotalsDisplay::Column:
        return QStringLiteral("Column Totals");
    case TotalsDisplay::Roster:
        return QStringLiteral("Roster Totals");
    }
    return QStringLiteral("Totals to Display");
}

// The dialog keeps a reference to the items, so they must outlive it. The names of the shown items
// are saved before any button can change them, in display order.
CSumDispDefD::CSumDispDefD(CShowItems& items, TotalsDisplay display, QWidget* parent)
    : QDialog(parent), items_(items)
{
    setWindowTitle(TotalsDisplayTitle(display));
    for (int index = 0; index < items_.GetShownCount(); ++index)
        shownAtOpen_.push_back(items_.GetShownItem(index)->GetName());

    displayed_ = new QListWidget(this);
    available_ = new QListWidget(this);
    for (QListWidget* list : {displayed_, available_})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* add = new QPushButton(tr("&<< Add"), this);
    auto* remove = new QPushButton(tr("Remove &>>"), this);
    auto* addAll = new QPushButton(tr("<< &Add All"), this);
    auto* removeAll = new QPushButton(tr("&Remove All>>"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(add, &QPushButton::clicked, this, &CSumDispDefD::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CSumDispDefD::OnRemove);
    connect(addAll, &QPushButton::clicked, this, &CSumDispDefD::OnAddAll);
    connect(removeAll, &QPushButton::clicked, this, &CSumDispDefD::OnRemoveAll);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSumDispDefD::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &CSumDispDefD::ShowHelp);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Displayed Items:"), this), 0, 0);
    grid->addWidget(new QLabel(tr("Available Items:"), this), 0, 2);
    grid->addWidget(displayed_, 1, 0);
    auto* middle = new QVBoxLayout;
    for (QPushButton* button : {add, remove, addAll, removeAll})
        middle->addWidget(button);
    middle->addStretch();
    grid->addLayout(middle, 1, 1);
    grid->addWidget(available_, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    FillLists();
}

// Displayed items follow the order in which they are shown, available ones the order of the whole
// collection. Clearing the lists also drops the user's selection.
void CSumDispDefD::FillLists()
{
    displayed_->clear();
    available_->clear();
    for (int index = 0; index < items_.GetShownCount(); ++index)
        displayed_->addItem(QString::fromStdString(items_.GetShownItem(index)->GetName()));
    for (int index = 0; index < items_.GetCount(); ++index) {
        const CShowItem* item = items_.GetItem(index);
        if (!item->IsShown())
            available_->addItem(QString::fromStdString(item->GetName()));
    }
}

// Moves the selected rows of one list, or all of them, in row order. With nothing selected and all
// false, no item changes. Items are found again by the name in the row, so the row text must stay
// exactly the item's name.
void CSumDispDefD::SetShown(const QListWidget& list, bool shown, bool all)
{
    std::vector<std::string> names;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* entry = list.item(row);
        if (all || entry->isSelected())
            names.push_back(entry->text().toStdString());
    }
    for (const std::string& name : names)
        items_.SetShown(name, shown);
    // Has to come after the rows are read, since it empties the very list that was passed in.
    FillLists();
}

void CSumDispDefD::OnAdd() { SetShown(*available_, true, false); }

void CSumDispDefD::OnRemove() { SetShown(*displayed_, false, false); }

void CSumDispDefD::OnAddAll() { SetShown(*available_, true, true); }

void CSumDispDefD::OnRemoveAll() { SetShown(*displayed_, false, true); }

// Hides the first shown item until none is left, then shows the saved names from an empty start,
// so their order is restored as well. If the dialog opened with A, B and now shows B, C, both are
// hidden before A and B return. Esc and closing the window also end up here, as QDialog routes
// them through reject. The loop relies on each SetShown with false lowering the shown count.
void CSumDispDefD::reject()
{
    // The buttons changed the items in place; Cancel takes that back.
    while (items_.GetShownCount() > 0)
        items_.SetShown(items_.GetShownItem(0)->GetName(), false);
    for (const std::string& name : shownAtOpen_)
        items_.SetShown(name, true);
    QDialog::reject();
}

void CSumDispDefD::ShowHelp()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QStringLiteral("hlp/html/editing_totals.htm")));
}

}  // namespace korvex
