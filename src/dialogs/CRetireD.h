#pragma once

#ifndef Q_MOC_RUN
#include "model/DateC.h"
#endif

#include <QDialog>

namespace korvex {

class CKXDoc;
class EffectiveDateField;

// "Retire": the date from which a person is retired, one of the roster's
// days (OK keeps the dialog open with a message otherwise).
class CRetireD : public QDialog {
    Q_OBJECT

public:
    explicit CRetireD(const CKXDoc& document, QWidget* parent = nullptr);

    EffectiveDateField& DateField() { return *date_; }
    DateC Date() const { return chosen_; }

    void accept() override;

private:
    const CKXDoc& document_;
    EffectiveDateField* date_ = nullptr;
    DateC chosen_;
};

}  // namespace korvex
