#pragma once

#include "model/HolEntry.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

namespace korvex {

// "Outage": the first day, the duration in days, the event's name and its
// state. It opens on an outage and hands back the outage as entered; OK
// refuses a name or state the profile cannot keep. An every-year outage
// stays one while its day and month are left as shown.
class CAddOutageD : public QDialog {
    Q_OBJECT

public:
    explicit CAddOutageD(const HolEntry& outage, QWidget* parent = nullptr);

    HolEntry Outage() const;

    void accept() override;

private:
    HolEntry given_;
    QDateEdit* start_ = nullptr;
    QSpinBox* duration_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* state_ = nullptr;
};

}  // namespace korvex
