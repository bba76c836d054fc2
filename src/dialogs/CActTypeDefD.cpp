/*
 * Lets the user edit a whole table of activity types on a copy and hands the result back after OK.
 * Between calls, row n of the list widget shows rows_[n], so one index serves both, and the
 * methods that add, sort or delete keep the two in step. Add and change both go through
 * EditSelection, which lets the details dialog's form write into the records by pointer. Run
 * connects the dialog to the application through the context's functions and commits the rows only
 * after accept has validated them.
 */
#include "dialogs/CActTypeDefD.h"

#include "base/MessagePort.h"
#include "dialogs/CActivityD.h"
#include "engines/ReliefSelectorTable.h"
#include "model/ActivityTypeTable.h"
#include "model/UserRight.h"
#include "shell/CKXApp.h"
#include "shell/CLoginUser.h"
#include "shell/FieldDialogLayout.h"
#include "shell/HelpPage.h"

#include <fmt/printf.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace korvex {

namespace {

// Widths in pixels, in column order. The constructor indexes them by column number, so a column
// inserted in the middle needs its width at the same place here.
constexpr int kColumnWidths[kActivityColumnCount] = {80, 50, 50, 50, 50, 50, 40, 40, 40, 40, 50, 45, 45, 45, 50, 50};

// The dialog's window placement, kept for the rest of the run.
QByteArray& RememberedGeometry()
{
    // Empty until a first dialog has been destroyed, which the constructor takes as nothing to
    // restore.
    static QByteArray geometry;
    return geometry;
}

// Buttons stack in the order of the calls. The button is returned so that the caller can connect
// its click and enable or disable it.
QPushButton* AddButton(QVBoxLayout* column, const QString& text, const char* name, QWidget* parent)
{
    QPushButton* button = NamedButton(text, name, parent);
    column->addWidget(button);
    return button;
}

}  // namespace

CActTypeDefD::CActTypeDefD(ActivityTypeRows rows, bool includeBreak, ActivityTypesContext context, QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)), context_(std::move(context))
{
    setWindowTitle(QStringLiteral("Activity Types"));
    setSizeGripEnabled(true);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("list"));
    list_->setRootIsDecorated(false);
    // Several rows can be selected, because OnChange and OnRemove both work on the whole
    // selection.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setColumnCount(kActivityColumnCount);
    QStringList titles;
    for (int column = 0; column < kActivityColumnCount; ++column) {
        titles << QString::fromStdString(std::string(ActivityColumnTitle(column)));
        list_->setColumnWidth(column, kColumnWidths[column]);
    }
    list_->setHeaderLabels(titles);
    list_->header()->setSectionsClickable(true);
    connect(list_->header(), &QHeaderView::sectionClicked, this, &CActTypeDefD::SortByColumn);
    // The clicked item is ignored: OnChange takes its rows from the selection, like the Change
    // button.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnChange(); });

    includeBreak_ = new QCheckBox(QStringLiteral("Include break in working hour calculations"), this);
    includeBreak_->setObjectName(QStringLiteral("includeBreak"));
    includeBreak_->setChecked(includeBreak);
    includeBreak_->setEnabled(!context_.readOnly);

    auto* buttons = new QVBoxLayout;
    auto* ok = AddButton(buttons, QStringLiteral("OK"), "ok", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CActTypeDefD::accept);
    connect(AddButton(buttons, QStringLiteral("Cancel"), "cancel", this), &QPushButton::clicked, this,
            &CActTypeDefD::reject);
    buttons->addSpacing(12);
    QPushButton* add = AddButton(buttons, QStringLiteral("Add..."), "add", this);
    QPushButton* remove = AddButton(buttons, QStringLiteral("Remove"), "remove", this);
    QPushButton* change = AddButton(buttons, QStringLiteral("Change..."), "change", this);
    buttons->addSpacing(12);
    QPushButton* print = AddButton(buttons, QStringLiteral("Print..."), "print", this);
    buttons->addSpacing(12);
    QPushButton* help = AddButton(buttons, QStringLiteral("Help"), "help", this);
    buttons->addStretch();
    // Only Add and Remove are disabled when read-only. Change stays enabled because it is also the
    // way to look at a type's details.
    add->setEnabled(!context_.readOnly);
    remove->setEnabled(!context_.readOnly);
    connect(add, &QPushButton::clicked, this, &CActTypeDefD::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CActTypeDefD::OnRemove);
    connect(change, &QPushButton::clicked, this, &CActTypeDefD::OnChange);
    connect(print, &QPushButton::clicked, this, &CActTypeDefD::OnPrint);
    connect(help, &QPushButton::clicked, this, &CActTypeDefD::OnHelp);

    auto* left = new QVBoxLayout;
    left->addWidget(list_);
    left->addWidget(includeBreak_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    resize(900, 420);
    // This comes after resize so that a remembered placement wins over the default size.
    if (!RememberedGeometry().isEmpty())
        restoreGeometry(RememberedGeometry());
    FillList();
    // Sorting reorders rows_ itself, so Rows() can return the types in another order than they
    // were passed in.
    SortByColumn(0);
}

// The context's functions capture app by reference, which holds because the dialog is a local
// object that ends with this call. A false result means Cancel, a read-only OK, or a replacement
// the application reported as not done.
bool CActTypeDefD::Run(CKXApp& app, QWidget* parent)
{
    const CLoginUser* user = app.GetCurrentUser();
    ActivityTypesContext context;
    // With nobody logged in there is no right to check, so the dialog opens read-only.
    context.readOnly = user == nullptr || !user->HasRight(UserRight::CreateTemplates);
    context.selectorNames = ReliefSelectors().GetNames();
    context.selectorExists = [](std::string_view name) { return ReliefSelectorExists(name); };
    context.isInUse = [&app](const ActivityType& type, std::string& reason) {
        return app.IsActivityTypeInUse(type, reason);
    };
    context.newType = [] { return NewActivityType(); };
    context.print = [&app, parent](const std::string& text) {
        // The table is printed across the page.
        const bool landscape = app.IsPrinterLandscape();
        app.SetPrinterOrientation(true);
        app.PrintText(text, nullptr, parent);
        // The orientation belongs to the application's printer, so the one read before printing is
        // put back for later print jobs.
        app.SetPrinterOrientation(landscape);
    };
    ActivityTypeRows rows;
    for (const auto& [id, type] : ActivityTypes().GetAll())
        rows.push_back(type);
    CActTypeDefD dialog(std::move(rows), ActivityTypes().GetIncludeBreakInTotals(), std::move(context), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return app.ReplaceActivityTypes(dialog.Rows(), dialog.IncludeBreak());
}

CActTypeDefD::~CActTypeDefD()
{
    // Saved after Cancel as well as after OK, while the window still exists to be asked.
    RememberedGeometry() = saveGeometry();
}

bool CActTypeDefD::IncludeBreak() const
{
    return includeBreak_->isChecked();
}

// Clearing deletes the items and with them the selection, so a caller that wants to keep it must
// save it first, as SortByColumn does. Each new item appends itself to the list, which owns it.
void CActTypeDefD::FillList()
{
    list_->clear();
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        new QTreeWidgetItem(list_);
        SetRowTexts(static_cast<int>(row));
    }
}

// The item must already be in the list at this row, so callers create it first and then fill in
// its texts.
void CActTypeDefD::SetRowTexts(int row)
{
    QTreeWidgetItem* item = list_->topLevelItem(row);
    const ActivityType& record = rows_[static_cast<std::size_t>(row)];
    for (int column = 0; column < kActivityColumnCount; ++column) {
        item->setText(column, QString::fromStdString(ActivityColumnText(record, column)));
        if (IsActivityColumnRightAligned(column))
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// The indices come out in ascending order, which OnRemove relies on when it deletes from the back.
std::vector<int> CActTypeDefD::SelectedRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        if (list_->topLevelItem(row)->isSelected())
            rows.push_back(row);
    }
    return rows;
}

void CActTypeDefD::SortByColumn(int column)
{
    // The selection follows its rows.
    std::vector<bool> selected(rows_.size(), false);
    // The selection is noted under the old row numbers, before FillList discards it.
    for (const int row : SelectedRows())
        selected[static_cast<std::size_t>(row)] = true;
    std::vector<std::size_t> order(rows_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indices are sorted rather than records, so that each new row still knows its old number. The
    // sort is stable: rows equal in this column keep their previous order, so sorting by one
    // column and then another leaves ties in the order of the first.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return ActivityRowLess(rows_[a], rows_[b], column);
    });
    ActivityTypeRows sorted;
    sorted.reserve(rows_.size());
    for (const std::size_t i : order)
        sorted.push_back(rows_[i]);
    rows_ = std::move(sorted);
    FillList();
    // order[i] is the old number of new row i. If two rows swap, order is {1, 0}; with old row 0
    // selected, new row 1 looks up selected[0] and becomes selected.
    for (std::size_t i = 0; i < order.size(); ++i)
        list_->topLevelItem(static_cast<int>(i))->setSelected(selected[order[i]]);
}

// The pointers must stay valid while the dialog runs, so rows_ may not grow or shrink until this
// returns. The records are written only after OK; Cancel leaves them as they were.
bool CActTypeDefD::EditSelection(const std::vector<ActivityType*>& rows, bool newType)
{
    std::vector<const ActivityType*> shown(rows.begin(), rows.end());
    const ActivityDetailsForm form = PrepareActivityForm(shown, newType, KeptRowCodes(rows_));
    CActivityD dialog(form, context_.selectorNames, context_.readOnly, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    ApplyActivityForm(dialog.Form(), rows);
    return true;
}

void CActTypeDefD::OnAdd()
{
    if (context_.readOnly)
        return;
    // A context without a newType function is treated like one that has no free id.
    std::optional<ActivityType> record = context_.newType ? context_.newType() : std::nullopt;
    if (!record) {
        MessageUi().ShowMessage("No further activity type can be added: every id from 1 to 127 is in use.");
        return;
    }
    if (!EditSelection({&*record}, true))
        return;
    // The record joins rows_ only after OK, so a cancelled add leaves no trace. It goes to the end
    // of both rows_ and the list and is not sorted in until a header is clicked.
    rows_.push_back(*record);
    new QTreeWidgetItem(list_);
    SetRowTexts(static_cast<int>(rows_.size()) - 1);
}

void CActTypeDefD::OnChange()
{
    const std::vector<int> selected = SelectedRows();
    if (selected.empty())
        return;
    std::vector<ActivityType*> rows;
    for (const int row : selected)
        rows.push_back(&rows_[static_cast<std::size_t>(row)]);
    // Read-only, the details are still shown, but there are no new texts to write back.
    if (!EditSelection(rows, false) || context_.readOnly)
        return;
    for (const int row : selected)
        SetRowTexts(row);
}

void CActTypeDefD::OnRemove()
{
    if (context_.readOnly)
        return;
    // Rows are only collected in the first loop. Deleting there would shift the row numbers still
    // to be visited.
    std::vector<int> removed;
    for (const int row : SelectedRows()) {
        const ActivityType& record = rows_[static_cast<std::size_t>(row)];
        std::string reason;
        bool used = context_.isInUse && context_.isInUse(record, reason);
        // All rows are still present here, so a type that serves as relief for another selected
        // type is refused even if that other one is about to go.
        if (!used && IsCodeUsedAsRelief(rows_, record)) {
            used = true;
            reason = "Code is used as relief.";
        }
        if (used) {
            MessageUi().ShowMessage(fmt::sprintf("Cannot delete code %s: %s", record.code, reason));
            // One refused type does not stop the others from being removed.
            continue;
        }
        removed.push_back(row);
    }
    // Deleting from the back keeps the remaining numbers valid: with rows 2 and 5, removing 2
    // first would move the old row 5 to 4.
    for (auto row = removed.rbegin(); row != removed.rend(); ++row) {
        rows_.erase(rows_.begin() + *row);
        // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
        delete list_->takeTopLevelItem(*row);
    }
}

void CActTypeDefD::OnPrint()
{
    // The text follows the current sort order and includes changes not yet confirmed with OK.
    if (context_.print)
        context_.print(ActivityTypesPrintText(rows_));
}

void CActTypeDefD::OnHelp()
{
    OpenHelpPage("activities.htm");
}

void CActTypeDefD::accept()
{
    if (context_.readOnly) {
        // OK ends as a rejection when read-only, so Run commits nothing.
        QDialog::reject();
        return;
    }
    // Without a selectorExists function every selector name counts as unknown. A fault keeps the
    // dialog open with the rows as edited.
    const std::string fault = ValidateActivityRows(rows_, context_.selectorExists ? context_.selectorExists
                                                                                : [](std::string_view) { return false; });
    if (!fault.empty()) {
        MessageUi().ShowMessage(fault);
        return;
    }
    QDialog::accept();
}

}  // namespace korvex
