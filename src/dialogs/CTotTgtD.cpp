/*
 * Shows one table row per activity type with its target, and on OK writes the numbers into the
 * dialog's own copy of the targets. FillTable creates the rows and records each row's type id in
 * rowIds_; FillTargets and StoreTargets then use that vector to match cells with targets, so its
 * order must stay that of the rows.
 */
#include "dialogs/CTotTgtD.h"

#include "dialogs/CTable.h"
#include "model/ActivityTypeTable.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include <limits>

namespace korvex {

namespace {

// The heading label in the constructor is spaced for this width, so both must change together.
constexpr int kNameWidth = 24;
constexpr int kTargetWidth = 8;

}  // namespace

CTotTgtD::CTotTgtD(const CTargets& targets, bool scale, bool mayChange, QWidget* parent)
    : QDialog(parent), targets_(targets), scale_(scale), mayChange_(mayChange)
{
    setWindowTitle(tr("ColumnTargets"));
    const QFont listFont("Courier New", 8);
    auto* heading = new QLabel(QStringLiteral("Activity                Total"), this);
    heading->setFont(listFont);
    table_ = new CTable(this);
    table_->SetTableFont(listFont);
    table_->SetOptions(CTable::kSingleClick | CTable::kMenuChange);
    // The target column takes digits only: any other text would be read as 0.
    table_->SetColumns({CTable::Column {kNameWidth, CTable::kText, QString()},
                        CTable::Column {kTargetWidth, CTable::kNumber, QString()}});
    // This call sets only the bit of column 0 and leaves the options given above in place.
    table_->SetOptions(CTable::kReadOnlyColumn, 0, true);
    table_->SetTableReadOnly(!mayChange_);
    scaleBox_ = new QCheckBox(tr("Scale by group size"), this);
    scaleBox_->setChecked(scale_);
    scaleBox_->setEnabled(mayChange_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTotTgtD::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(table_);
    layout->addWidget(scaleBox_);
    layout->addWidget(buttons);
    FillTable();
    FillTargets();
}

void CTotTgtD::FillTable()
{
    table_->RemoveAllRows();
    rowIds_.clear();
    for (const auto& [id, type] : ActivityTypes().GetAll()) {
        const int row = table_->RowCount();
        // The row index equals the row count, so this call appends the row and the next one finds
        // it there.
        table_->SetCellText(0, row, QString::fromStdString(type.name));
        table_->SetCellText(1, row, QString());
        rowIds_.push_back(id);
    }
}

void CTotTgtD::FillTargets()
{
    // Reading goes through the const overload of GetTarget; StoreTargets uses the other one, whose
    // result it can assign to.
    for (std::size_t row = 0; row < rowIds_.size(); ++row)
        table_->SetCellText(1, static_cast<int>(row),
                            QString::number(static_cast<const CTargets&>(targets_).GetTarget(rowIds_[row])));
}

// Reads the table, not the open editor, so a running edit must be committed first. An empty cell
// does not parse and counts as 0; "120" gives 120.
void CTotTgtD::StoreTargets()
{
    for (std::size_t row = 0; row < rowIds_.size(); ++row) {
        bool ok = false;
        const qlonglong value = table_->GetCellText(1, static_cast<int>(row)).toLongLong(&ok);
        const std::int32_t target =
            ok ? static_cast<std::int32_t>(std::min<qlonglong>(value, std::numeric_limits<std::int32_t>::max())) : 0;
        targets_.GetTarget(rowIds_[row]) = target;
    }
}

void CTotTgtD::accept()
{
    if (!mayChange_) {
        QDialog::accept();
        return;
    }
    // A refused text keeps the dialog open with the cell in edit, and nothing has been stored yet.
    if (!table_->CommitEdit())
        return;
    StoreTargets();
    scale_ = scaleBox_->isChecked();
    stored_ = true;
    QDialog::accept();
}

}  // namespace korvex
