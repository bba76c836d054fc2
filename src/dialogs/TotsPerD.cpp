/*
 * Keeps one period in step with a preset list and two date pickers. Choosing a preset computes the
 * period and refreshes the pickers; editing a picker changes one bound and looks up the preset
 * that now fits. Both paths set widgets from code, so the updating_ flag makes the handlers ignore
 * the signals this raises. OK reads the pickers a last time before the dialog closes.
 */
#include "dialogs/TotsPerD.h"

#include "reports/PeriodPresets.h"
#include "shell/QtDate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace korvex {

TotsPerD::TotsPerD(const RosterPeriod& period, const DateC& rosterFirst, const DateC& rosterLast, QWidget* parent)
    : QDialog(parent), period_(period), rosterFirst_(rosterFirst), rosterLast_(rosterLast)
{
    setWindowTitle(tr("Roster Period"));
    presets_ = new QComboBox(this);
    for (const std::string_view name : kPeriodPresetNames)
        presets_->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    from_ = new QDateEdit(this);
    to_ = new QDateEdit(this);
    for (QDateEdit* picker : {from_, to_}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TotsPerD::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(presets_);
    form->addRow(tr("From:"), from_);
    form->addRow(tr("To:"), to_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The first fill comes before the connects, so opening the dialog runs no change handler.
    FindPreset();
    EnableDatePickers();
    connect(presets_, &QComboBox::currentIndexChanged, this, &TotsPerD::OnPresetChange);
    connect(from_, &QDateEdit::dateChanged, this, &TotsPerD::OnFromDateChange);
    connect(to_, &QDateEdit::dateChanged, this, &TotsPerD::OnToDateChange);
}

void TotsPerD::FindPreset()
{
    preset_ = FindPeriodPreset(period_, DateC::Today(), rosterFirst_, rosterLast_);
    // Without the flag, setting the index would call OnPresetChange, which would recompute the
    // period from the preset.
    updating_ = true;
    presets_->setCurrentIndex(preset_);
    updating_ = false;
}

void TotsPerD::EnableDatePickers()
{
    updating_ = true;
    from_->setEnabled(period_.from.IsSet());
    to_->setEnabled(period_.to.IsSet());
    // An unset bound leaves its picker disabled, still showing its previous date.
    if (period_.from.IsSet())
        from_->setDate(ToQDate(period_.from));
    if (period_.to.IsSet())
        to_->setDate(ToQDate(period_.to));
    updating_ = false;
}

void TotsPerD::OnPresetChange(int index)
{
    // The combo box reports index -1 when nothing is selected, which is no preset.
    if (updating_ || index < 0)
        return;
    preset_ = index;
    period_ = PeriodPreset(index, DateC::Today(), rosterFirst_, rosterLast_);
    EnableDatePickers();
}

void TotsPerD::OnFromDateChange()
{
    if (updating_)
        return;
    period_.from = FromQDate(from_->date());
    FindPreset();
}

void TotsPerD::OnToDateChange()
{
    if (updating_)
        return;
    period_.to = FromQDate(to_->date());
    FindPreset();
}

void TotsPerD::StoreDates()
{
    // The disabled pickers still hold dates; reading them here would turn the unset period into a
    // fixed one.
    if (preset_ == kPresetCurrentCycle) {
        period_ = RosterPeriod {};
        return;
    }
    period_.from = FromQDate(from_->date());
    period_.to = FromQDate(to_->date());
}

void TotsPerD::accept()
{
    StoreDates();
    QDialog::accept();
}

}  // namespace korvex
