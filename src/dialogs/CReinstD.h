#pragma once

#ifndef Q_MOC_RUN
#include "model/DateC.h"
#endif

#include <QDialog>

#include <string>

class QComboBox;

namespace korvex {

class CKXDoc;
class EffectiveDateField;

// "Reinstate": the date from which a retired person is reinstated (one of
// the roster's days) and the active group to go to, preset to `group` when
// the list has it, else none (an empty preset: the first group). OK without
// a group says "Please choose the group to reinstate into." and stays open.
class CReinstD : public QDialog {
    Q_OBJECT

public:
    CReinstD(const CKXDoc& document, const std::string& group, QWidget* parent = nullptr);

    EffectiveDateField& DateField() { return *date_; }
    QComboBox& GroupBox() { return *group_; }
    DateC Date() const { return chosen_; }
    std::string Group() const;

    void accept() override;

private:
    const CKXDoc& document_;
    EffectiveDateField* date_ = nullptr;
    QComboBox* group_ = nullptr;
    DateC chosen_;
};

}  // namespace korvex
