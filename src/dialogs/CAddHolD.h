#pragma once

#include "model/HolEntry.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace korvex {

// "Public Holiday Details": the date, the event's name, whether it falls on
// the same day every year, and its state. It opens on a holiday and hands
// back the holiday as entered; OK refuses a name or state the profile cannot
// keep, with the message naming the field.
class CAddHolD : public QDialog {
    Q_OBJECT

public:
    explicit CAddHolD(const HolEntry& holiday, QWidget* parent = nullptr);

    // Year 0 when "Annual Event on same day" is checked.
    HolEntry Holiday() const;

    void accept() override;

private:
    QDateEdit* date_ = nullptr;
    QLineEdit* name_ = nullptr;
    QCheckBox* annual_ = nullptr;
    QComboBox* state_ = nullptr;
};

// The date a picker shows for an event's date key: the date itself, or for
// an every-year date this year's date of that day and month (29 February
// in the next leap year).
QDate PickerDateOf(std::int32_t dateKey);

}  // namespace korvex
