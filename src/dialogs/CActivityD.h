#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/ActivityDetailsForm.h"
#endif

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;

namespace korvex {

// "Activity Details": the sixteen fields of one activity type, of a new one
// or of what several types have in common. It edits its own copy of the
// form; after OK Form() holds the values with the changed flag of every
// field the user changed. Read-only, every field is shown but none can be
// edited, and OK only closes.
class CActivityD : public QDialog {
    Q_OBJECT

public:
    CActivityD(const ActivityDetailsForm& form, const std::vector<std::string>& selectorNames, bool readOnly,
               QWidget* parent = nullptr);

    const ActivityDetailsForm& Form() const { return form_; }

    void accept() override;

private:
    QLineEdit* AddText(const char* label, const char* name, const std::string& text, ActivityField field);
    QCheckBox* AddCheck(const char* label, const char* name, bool checked, ActivityField field);
    void BuildSelectorList(const std::vector<std::string>& selectorNames);
    void BuildReliefList();
    void OnNameEdited(const QString& name);
    void OnStartEdited(const QString& text);
    void OnEndEdited(const QString& text);
    void OnDurationEdited(const QString& text);
    // Rewrites a valid clock time in the form "%2d:%02d".
    void TidyClockText(QLineEdit* field, const TimeC& time);
    // Reads the fields into the form; false, with a message naming the
    // field, for a time text that is no time.
    bool ReadFields();

    ActivityDetailsForm form_;
    const ActivityDetailsForm snapshot_;
    bool readOnly_ = false;
    bool autoCode_ = false;
    QLineEdit* name_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* displayCode_ = nullptr;
    QLineEdit* aggregateCode_ = nullptr;
    QLineEdit* payCode_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QLineEdit* duration_ = nullptr;
    QLineEdit* break_ = nullptr;
    QLineEdit* loading_ = nullptr;
    QCheckBox* leave_ = nullptr;
    QCheckBox* paid_ = nullptr;
    QCheckBox* needLeaveNote_ = nullptr;
    QComboBox* selector_ = nullptr;
    QComboBox* reliefActivity_ = nullptr;
    QCheckBox* changeTracked_ = nullptr;
    QFormLayout* fields_ = nullptr;
};

}  // namespace korvex
