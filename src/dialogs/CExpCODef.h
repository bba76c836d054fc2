#pragma once

#include "dialogs/FileChooser.h"

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/DateC.h"
#endif

#include <QDialog>

#include <cstdint>
#include <string>

class QCheckBox;
class QLineEdit;

namespace korvex {

// "Export Carry-over totals Settings": the activity totals file to write,
// whether the current carry-over counts are added, and the period, which
// starts as the whole roster and is changed through the "Roster Period"
// dialog. The caller exports. Nothing is remembered between openings.
class CExpCODef : public QDialog {
    Q_OBJECT

public:
    CExpCODef(const DateC& rosterFirst, const DateC& rosterLast, QWidget* parent = nullptr);

    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    std::string GetFileName() const;
    bool GetIncludeCarryOver() const;
    const DateC& GetFirst() const { return first_; }
    const DateC& GetLast() const { return last_; }
    // last - first + 1; 0 when either date is unset.
    std::int32_t GetDayCount() const;

    QLineEdit& FileNameField() { return *fileName_; }
    QCheckBox& IncludeBox() { return *include_; }
    QLineEdit& StartField() { return *start_; }
    QLineEdit& EndField() { return *end_; }
    // "Change...": the period through the "Roster Period" dialog.
    void OnChangeDates();

private:
    void OnBrowse();
    void ShowDates();

    DateC rosterFirst_;
    DateC rosterLast_;
    DateC first_;
    DateC last_;
    QLineEdit* fileName_ = nullptr;
    QCheckBox* include_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    FileChooser chooser_ = ChooseFileWithDialog;
};

}  // namespace korvex
