/*
 * Shows the print settings for editing and turns the controls back into settings. The constructor
 * builds the controls and fills them from its copy of the given settings; Settings then reads them
 * back over that copy. EditPrintSettings runs the dialog modally, takes the result on OK and saves
 * it to the profile. Stored page ranges are in days, so the roster's unit lengths are needed both
 * when showing and when reading the count.
 */
#include "view/CPrOptsD.h"

#include "base/ErrorLog.h"
#include "model/CIniFile.h"
#include "platform/ProfileText.h"
#include "shell/FieldDialogLayout.h"
#include "shell/HelpPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace korvex {

namespace {

constexpr int kMostUnits = 9999;
// The Where list's positions are the NamesWhere values.
constexpr int kWhereNone = 0;
constexpr int kWhereLeft = 1;
constexpr int kWhereRight = 2;
constexpr int kWhereBoth = 3;

// Maps a stored value to a valid list position. A value other than 0 and 3 becomes Left or Right
// by its left bit alone, so an odd one still selects an entry.
int WherePosition(int namesWhere)
{
    if (namesWhere == 0)
        return kWhereNone;
    if (namesWhere == kWhereBoth)
        return kWhereBoth;
    return (namesWhere & PrintSettings::kNamesLeft) != 0 ? kWhereLeft : kWhereRight;
}

}  // namespace

CPrOptsD::CPrOptsD(const PrintSettings& settings, const CKXDoc& document, QWidget* parent)
    : QDialog(parent), given_(settings), document_(document)
{
    setWindowTitle(tr("Print Options"));
    BuildControls();
    Show();
}

void CPrOptsD::BuildControls()
{
    asManyAsFit_ = new QRadioButton(tr("As many as &possible"), this);
    asManyAsFit_->setObjectName(QStringLiteral("asManyAsPossible"));
    range_ = new QRadioButton(tr("&Range"), this);
    range_->setObjectName(QStringLiteral("range"));
    count_ = new QSpinBox(this);
    count_->setObjectName(QStringLiteral("count"));
    // Set before Show puts in the count: a spin box left at its default maximum of 99 would cut
    // larger counts.
    count_->setRange(0, kMostUnits);
    unit_ = new QComboBox(this);
    unit_->setObjectName(QStringLiteral("unit"));
    // The position here is the number stored in units and passed to UnitDays, so the order of the
    // entries must stay as it is.
    unit_->addItems({tr("Days"), tr("Weeks"), tr("Cycles"), tr("Long cycles")});
    where_ = new QComboBox(this);
    where_->setObjectName(QStringLiteral("where"));
    where_->addItems({tr("None"), tr("Left"), tr("Right"), tr("Left and Right")});
    namesWidth_ = new QSpinBox(this);
    namesWidth_->setObjectName(QStringLiteral("namesWidth"));
    namesWidth_->setRange(0, PrintSettings::kMaxNamesWidth);
    namesWidth_->setSuffix(tr(" characters"));
    lineTotals_ = new QCheckBox(tr("Print &line totals"), this);
    lineTotals_->setObjectName(QStringLiteral("lineTotals"));
    columnTotals_ = new QCheckBox(tr("Print &column totals"), this);
    columnTotals_->setObjectName(QStringLiteral("columnTotals"));

    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(range_);
    rangeRow->addWidget(count_);
    rangeRow->addWidget(unit_);
    auto* fields = new QFormLayout;
    fields->addRow(tr("Days per page:"), asManyAsFit_);
    fields->addRow(QString(), rangeRow);
    fields->addRow(tr("&Where:"), where_);
    fields->addRow(tr("Name &width:"), namesWidth_);
    fields->addRow(tr("Totals:"), lineTotals_);
    fields->addRow(QString(), columnTotals_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &CPrOptsD::ShowHelp);
    LayOutFieldDialog(*this, fields, buttons);

    connect(asManyAsFit_, &QRadioButton::toggled, this, &CPrOptsD::EnableRange);
    connect(range_, &QRadioButton::toggled, this, &CPrOptsD::EnableRange);
}

void CPrOptsD::Show()
{
    // A unit outside the list is brought to its nearest end, so 7 shows as position 3, Long
    // cycles.
    const int unit = std::clamp(given_.units, 0, unit_->count() - 1);
    unit_->setCurrentIndex(unit);
    // Days become a count of units: 14 days in a 7-day unit show as 2. The divisor is at least 1,
    // so a unit with no length cannot cause a division by zero.
    count_->setValue(std::clamp(given_.daysPerPage / std::max(UnitDays(document_, unit), 1), 0, kMostUnits));
    (given_.fitRange == 1 ? range_ : asManyAsFit_)->setChecked(true);
    where_->setCurrentIndex(WherePosition(given_.namesWhere));
    namesWidth_->setValue(given_.namesWidth);
    lineTotals_->setChecked(given_.printLineTots != 0);
    columnTotals_->setChecked(given_.printColTots != 0);
    EnableRange();
}

void CPrOptsD::EnableRange()
{
    count_->setEnabled(range_->isChecked());
    unit_->setEnabled(range_->isChecked());
}

// Starts from the given settings so that fields without a control survive. The count and unit are
// read even while disabled, so a page range is kept when as many days as possible are chosen.
PrintSettings CPrOptsD::Settings() const
{
    PrintSettings chosen = given_;
    chosen.fitRange = range_->isChecked() ? 1 : 0;
    chosen.units = unit_->currentIndex();
    chosen.daysPerPage = count_->value() * UnitDays(document_, chosen.units);
    chosen.namesWhere = where_->currentIndex();
    chosen.namesWidth = namesWidth_->value();
    chosen.printLineTots = lineTotals_->isChecked() ? 1 : 0;
    chosen.printColTots = columnTotals_->isChecked() ? 1 : 0;
    return chosen;
}

void CPrOptsD::ShowHelp()
{
    OpenHelpPage("print setup.htm");
}

bool EditPrintSettings(QWidget* parent, const CKXDoc& document, PrintSettings& settings, CIniFile& profile)
{
    CPrOptsD dialog(settings, document, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.Settings();
    // The caller's settings are already replaced here, so a ProfileError from the save is shown
    // and the result is still true.
    try {
        settings.Save(profile);
    } catch (const ProfileError& error) {
        ShowMessageF("%s", error.what());
    }
    return true;
}

}  // namespace korvex
