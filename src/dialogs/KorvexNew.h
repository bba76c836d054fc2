#pragma once

// moc cannot parse the standard <compare> header that the form's dates
// bring in, and needs nothing of them.
#ifndef Q_MOC_RUN
#include "model/EnvironmentPort.h"
#endif

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace korvex {

// What the new-roster dialog needs of the program beyond the form: who the
// user is, how a file is chosen and how a roster's environment is loaded.
struct KorvexNewContext {
    std::uint32_t rights = 0;
    std::string userName;
    // An open-file dialog (caption, filter); none after Cancel.
    std::function<std::optional<std::string>(const std::string& caption, const std::string& filter)> chooseFile;
    // Loads the environment file as the current environment, as a roster's;
    // false (reported by it) when it cannot be read.
    std::function<bool(const std::filesystem::path& environmentFile)> loadRosterEnvironment;
};

// "New Roster" / "Roster Properties": the settings of a new roster, or
// those of the open one. It edits its own copy of the form; after OK Form()
// gives the values entered. Only the reserved user may change the allowed
// data-entry period, the restricted period and the view-age privilege;
// anyone else gets them back as they were given.
class KorvexNew : public QDialog {
    Q_OBJECT

public:
    KorvexNew(const RosterPropertiesForm& form, KorvexNewContext context, QWidget* parent = nullptr);

    const RosterPropertiesForm& Form() const { return form_; }

    // The duration text of a day count: "%dw" for whole weeks (0 too), else
    // "%dd".
    static std::string DurationText(std::int32_t days);
    // The days of a duration text: a number, then after optional blanks "w"
    // (weeks) or "d" (days); a number alone, or followed by anything else,
    // is days; text that does not begin with a digit gives 0.
    static std::int32_t DurationDays(std::string_view text);
    void SetDuration(std::int32_t days);
    std::int32_t GetDurationDays() const;

    void accept() override;

private:
    // One bound of the allowed data-entry period and its controls.
    struct BoundControls {
        QRadioButton* roster = nullptr;  // start (From) or end (To) of roster
        QRadioButton* date = nullptr;
        QRadioButton* today = nullptr;
        QDateEdit* picker = nullptr;
        QComboBox* sign = nullptr;
        QSpinBox* count = nullptr;
        QComboBox* unit = nullptr;
    };

    void BuildControls();
    QWidget* BuildBound(BoundControls& bound, const char* prefix, const char* rosterLabel);
    void ShowFields();
    void ShowTimebase(const TimebaseC& bound, BoundControls& controls);
    TimebaseC MakeTimebase(const TimebaseC& given, const BoundControls& controls, std::uint32_t rosterKind) const;
    void UpdateTimebaseControls();
    void UpdateBoundControls(BoundControls& controls, bool reserved);
    void FillTemplateList();
    void FillTemplates();
    void OnSelchangeTemplate(int index);
    void EnableExternalGroup();
    void OnSourceChanged();
    void OnBrowseRoster();
    void OnBrowseDetailsFile();
    void OnViewAgeClicked();
    void ShowEndDate();
    void OnHelp();
    bool IsReservedUser() const;

    RosterPropertiesForm form_;
    const RosterPropertiesForm given_;
    KorvexNewContext context_;
    std::int32_t oldDuration_ = 0;
    std::int32_t oldPeoplePerGroup_ = 0;
    std::int32_t oldPeoplePerExternalGroup_ = 0;
    std::string rosterUsedAsTemplate_;

    QLineEdit* name_ = nullptr;
    QComboBox* template_ = nullptr;
    QDateEdit* startDate_ = nullptr;
    QLineEdit* duration_ = nullptr;
    QLineEdit* endDate_ = nullptr;
    QSpinBox* peoplePerGroup_ = nullptr;
    QLabel* externalLabel_ = nullptr;
    QSpinBox* peoplePerExternalGroup_ = nullptr;
    QLineEdit* detailsFile_ = nullptr;
    QPushButton* detailsBrowse_ = nullptr;
    QRadioButton* fromTemplate_ = nullptr;
    QRadioButton* fromRoster_ = nullptr;
    QLineEdit* rosterPath_ = nullptr;
    QPushButton* rosterBrowse_ = nullptr;
    BoundControls first_;
    BoundControls last_;
    QCheckBox* lockDown_ = nullptr;
    QDateEdit* lockStart_ = nullptr;
    QDateEdit* lockEnd_ = nullptr;
    QCheckBox* viewAge_ = nullptr;
    QSpinBox* viewAgeWeeks_ = nullptr;
};

}  // namespace korvex
