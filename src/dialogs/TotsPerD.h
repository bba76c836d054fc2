#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/DateC.h"
#include "model/ReportPort.h"
#endif

#include <QDialog>

class QComboBox;
class QDateEdit;

namespace korvex {

// "Roster Period": a period chosen through fourteen presets or two date
// pickers; it serves the totals period and the report and export periods.
// The caller gives the period shown and the roster's first and last day; an
// unset date is "Current Cycle" with both pickers disabled.
class TotsPerD : public QDialog {
    Q_OBJECT

public:
    TotsPerD(const RosterPeriod& period, const DateC& rosterFirst, const DateC& rosterLast,
             QWidget* parent = nullptr);

    // The period as it stands (after OK: the one chosen).
    const RosterPeriod& GetPeriod() const { return period_; }
    int GetPreset() const { return preset_; }

    QComboBox& PresetBox() { return *presets_; }
    QDateEdit& FromPicker() { return *from_; }
    QDateEdit& ToPicker() { return *to_; }

    void accept() override;

private:
    void OnPresetChange(int index);
    void OnFromDateChange();
    void OnToDateChange();
    void EnableDatePickers();
    void FindPreset();
    void StoreDates();

    RosterPeriod period_;
    DateC rosterFirst_;
    DateC rosterLast_;
    int preset_ = 0;
    bool updating_ = false;
    QComboBox* presets_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
};

}  // namespace korvex
