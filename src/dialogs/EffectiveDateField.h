#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/DateC.h"
#endif

#include <QWidget>

#include <string>

class QLineEdit;

namespace korvex {

class CKXDoc;

// "Effective Date:" of the retire and reinstate dialogs: the date as text
// in the user's date style (today's at first) and the calendar button,
// which puts the picked date into the text (no date picked: the text
// stays).
class EffectiveDateField : public QWidget {
    Q_OBJECT

public:
    explicit EffectiveDateField(QWidget* parent = nullptr);

    QLineEdit& Edit() { return *text_; }
    std::string Text() const;
    // The date typed when it is one of the roster's days; else unset, after
    // the message "Please enter a date within the roster, <first> to <last>."
    DateC CheckedDate(const CKXDoc& document) const;

private:
    void PickDate();

    QLineEdit* text_ = nullptr;
};

}  // namespace korvex
