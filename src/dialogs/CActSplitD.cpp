/*
 * Lists the pieces of a split activity and lets the user add, change and delete them. The vector
 * pieces_ holds the data and the tree widget only displays it, with row i showing pieces_[i], so
 * every operation has to alter both at the same index. Adding and changing both go through
 * EditPiece, which yields either a complete new piece or nothing when the user cancels. SetRow
 * then writes that piece's texts into its row.
 */
#include "dialogs/CActSplitD.h"

#include "dialogs/CActChangeDetD.h"

#include <fmt/printf.h>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

namespace korvex {

namespace {

QString FormatHourMinute(const TimeC& time)
{
    return QString::fromStdString(fmt::sprintf("%02d:%02d", time.GetHour(), time.GetMinute()));
}

struct Column {
    const char* header;
    int width;
    Qt::Alignment alignment;
};

// The order here fixes the column numbers that SetRow writes to; moving an entry means changing
// the indexes there as well.
constexpr std::array<Column, 6> kColumns = {{
    {"Name", 90, Qt::AlignLeft},
    {"Start", 40, Qt::AlignLeft},
    {"End", 40, Qt::AlignLeft},
    {"Duration", 60, Qt::AlignRight},
    {"Break", 60, Qt::AlignRight},
    {"Loading", 60, Qt::AlignRight},
}};

QPushButton* ListButton(QDialogButtonBox& box, const QString& text, const char* name)
{
    // A button with the action role emits clicked but neither accepted nor rejected, so pressing
    // it leaves the dialog open.
    QPushButton* button = box.addButton(text, QDialogButtonBox::ActionRole);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter could
    // trigger one of the list actions.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CActSplitD::CActSplitD(std::vector<ActivityType> pieces, QWidget* parent)
    : QDialog(parent), pieces_(std::move(pieces))
{
    setWindowTitle(tr("Change Activity"));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("pieces"));
    list_->setRootIsDecorated(false);
    list_->setColumnCount(static_cast<int>(kColumns.size()));
    QStringList headers;
    for (const Column& column : kColumns)
        headers << tr(column.header);
    list_->setHeaderLabels(headers);
    // Pixel widths a little wider than the dialog units they stand for.
    for (int i = 0; i < static_cast<int>(kColumns.size()); ++i)
        list_->setColumnWidth(i, kColumns[static_cast<std::size_t>(i)].width * 3 / 2);
    for (int row = 0; row < static_cast<int>(pieces_.size()); ++row) {
        // The empty item must exist before SetRow is called, because SetRow looks it up by its row
        // number.
        list_->addTopLevelItem(new QTreeWidgetItem);
        SetRow(row, pieces_[static_cast<std::size_t>(row)]);
    }
    // The first press of a double click selects the row, so OnChange finds it through SelectedRow
    // and the signal's own arguments can be dropped.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnChange(); });

    auto* actions = new QDialogButtonBox(Qt::Vertical, this);
    connect(ListButton(*actions, tr("Add..."), "add"), &QPushButton::clicked, this, &CActSplitD::OnAdd);
    connect(ListButton(*actions, tr("Change..."), "change"), &QPushButton::clicked, this, &CActSplitD::OnChange);
    connect(ListButton(*actions, tr("Delete..."), "delete"), &QPushButton::clicked, this, &CActSplitD::OnDelete);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    body->addWidget(actions);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    resize(620, 280);
}

void CActSplitD::SetRow(int row, const ActivityType& piece)
{
    QTreeWidgetItem* item = list_->topLevelItem(row);
    item->setText(0, QString::fromStdString(piece.code));
    item->setText(1, FormatHourMinute(piece.startTime));
    item->setText(2, FormatHourMinute(piece.endTime));
    item->setText(3, FormatHourMinute(piece.duration));
    item->setText(4, FormatHourMinute(piece.breakTime));
    item->setText(5, QString::fromStdString(fmt::sprintf("%-5.2f", piece.loading / 100.0)));
    // Tree items hold their alignment per cell, so it is set for each new row. The table gives
    // only the horizontal part; the vertical centring is added here.
    for (int i = 0; i < static_cast<int>(kColumns.size()); ++i)
        item->setTextAlignment(i, kColumns[static_cast<std::size_t>(i)].alignment | Qt::AlignVCenter);
}

int CActSplitD::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // The result is -1 when nothing is selected, which OnChange and OnDelete take as nothing to
    // do.
    return selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.front());
}

// A null piece means a new one, and the dialog then opens without loading anything. When editor_
// is set, it supplies the answer and no dialog is shown.
std::optional<ActivityType> CActSplitD::EditPiece(const ActivityType* piece)
{
    if (editor_)
        return editor_(piece);
    CActChangeDetD dialog(this);
    if (piece != nullptr)
        dialog.SetFromActivity(*piece);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetActivity();
}

void CActSplitD::OnAdd()
{
    const std::optional<ActivityType> piece = EditPiece(nullptr);
    if (!piece)
        return;
    pieces_.push_back(*piece);
    list_->addTopLevelItem(new QTreeWidgetItem);
    // The piece is already in the vector, so the last index is the new row: with two pieces
    // before, the size is now 3 and the row is 2.
    SetRow(static_cast<int>(pieces_.size()) - 1, *piece);
}

void CActSplitD::OnChange()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The editor gets a pointer into pieces_, so the vector must not grow or shrink until
    // EditPiece returns.
    const std::optional<ActivityType> piece = EditPiece(&pieces_[static_cast<std::size_t>(row)]);
    if (!piece)
        return;
    pieces_[static_cast<std::size_t>(row)] = *piece;
    SetRow(row, *piece);
}

void CActSplitD::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // takeTopLevelItem hands the item's ownership to the caller, hence the delete. Erasing the
    // same index keeps the two in step: after row 1 of three goes, the former row 2 is row 1 in
    // both.
    delete list_->takeTopLevelItem(row);
    pieces_.erase(pieces_.begin() + row);
}

}  // namespace korvex
