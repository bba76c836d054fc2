#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/ActivityType.h"
#endif

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace korvex {

// "Activity Details": one timed piece of a split day. Choosing an activity
// loads that type's times and loading; typing a start or an end works out
// the duration, typing a duration works out the end (both on the 24-hour
// clock); leaving a time field shows its last valid value again.
class CActChangeDetD : public QDialog {
    Q_OBJECT

public:
    explicit CActChangeDetD(QWidget* parent = nullptr);
    ~CActChangeDetD() override;

    // Loads the piece into the fields.
    void SetFromActivity(const ActivityType& piece);
    // The piece as the fields give it: the code as typed or chosen, the
    // times read from their texts, the loading text times 100 rounded.
    ActivityType GetActivity() const;

    QComboBox& ActivityBox() const { return *activity_; }
    QLineEdit& StartField() const { return *start_; }
    QLineEdit& EndField() const { return *end_; }
    QLineEdit& DurationField() const { return *duration_; }
    QLineEdit& BreakField() const { return *break_; }
    QLineEdit& LoadingField() const { return *loading_; }

private:
    void OnActivityChosen(int index);
    void OnStartEdited();
    void OnEndEdited();
    void OnDurationEdited();
    // The duration between the kept start and end, shown.
    void ShowKeptDuration();

    ActivityType piece_;
    TimeC keptStart_;
    TimeC keptEnd_;
    TimeC keptDuration_;
    QComboBox* activity_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QLineEdit* duration_ = nullptr;
    QLineEdit* break_ = nullptr;
    QLineEdit* loading_ = nullptr;
};

}  // namespace korvex
