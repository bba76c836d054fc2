#pragma once

#include "dialogs/FileChooser.h"

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/DateC.h"
#include "model/ReportPort.h"
#include "reports/CListPicker.h"
#endif

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;

namespace korvex {

class CIniFile;
class CKXDoc;
class RstrPersonC;

// "Personal Roster Export": the people whose calendars are written (an
// "Included:" and an "Available:" list with their four buttons), the period
// (eighteen presets or two date pickers), one file per person or one file,
// and the file name, whose suffix chooses the format (".csv" calendar CSV,
// else vCalendar). The choices are remembered in section "CalendarExport" of
// the environment file when OK is pressed. The caller exports.
class CPersRosExportDef : public QDialog {
    Q_OBJECT

public:
    // `settings` is the current environment file; null remembers nothing.
    CPersRosExportDef(const CKXDoc& document, CIniFile* settings, QWidget* parent = nullptr);

    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

    // After OK: the chosen people in the "Included:" order, the period (both
    // unset for "Current Cycle"), the file mode and the file name.
    const std::vector<const RstrPersonC*>& GetPeople() const { return people_; }
    const RosterPeriod& GetPeriod() const { return period_; }
    bool GetFilePerPerson() const;
    std::string GetFileName() const;

    QListWidget& IncludedList() { return *included_; }
    QListWidget& AvailableList() { return *available_; }
    QComboBox& PresetBox() { return *presets_; }
    QDateEdit& FromPicker() { return *from_; }
    QDateEdit& ToPicker() { return *to_; }
    QCheckBox& FilePerPersonBox() { return *filePerPerson_; }
    QLineEdit& FileNameField() { return *fileName_; }

    void OnAdd();
    void OnRemove();
    void OnAddAll();
    void OnRemoveAll();
    void accept() override;

private:
    void LoadSettings();
    void FillLists();
    void EnableDatePickers();
    void OnPresetChange(int index);
    void OnDateChange();
    void FindPreset();
    void OnBrowse();
    static std::vector<std::string> SelectedNames(const QListWidget& list);

    const CKXDoc& document_;
    CIniFile* settings_;
    CListPicker picker_;
    RosterPeriod period_;
    DateC rosterFirst_;
    DateC rosterLast_;
    bool updating_ = false;
    std::vector<const RstrPersonC*> people_;
    QListWidget* included_ = nullptr;
    QListWidget* available_ = nullptr;
    QComboBox* presets_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QCheckBox* filePerPerson_ = nullptr;
    QLineEdit* fileName_ = nullptr;
    FileChooser chooser_ = ChooseFileWithDialog;
};

}  // namespace korvex
