#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/PersonDetailsForm.h"
#endif

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace korvex {

class CWorkPrefs;

// "Define Unavailable Day": one repeating work preference's title, date,
// optional end date and repeat in weeks. It opens on a note (a new one has
// today and no end); OK keeps it open, with the message, while the form is
// one the document refuses (no repeat of fewer than 1 week, no end before
// the date), and otherwise hands the form back.
class CDef1PersPrefD : public QDialog {
    Q_OBJECT

public:
    explicit CDef1PersPrefD(const CWorkPrefs& note, QWidget* parent = nullptr);

    WorkPrefForm Form() const;

    void accept() override;

private:
    void UpdateEnabling();

    QLineEdit* title_ = nullptr;
    QDateEdit* date_ = nullptr;
    QRadioButton* noEnd_ = nullptr;
    QRadioButton* hasEnd_ = nullptr;
    QDateEdit* endDate_ = nullptr;
    QRadioButton* noRepeats_ = nullptr;
    QRadioButton* repeats_ = nullptr;
    QSpinBox* weeks_ = nullptr;
};

}  // namespace korvex
