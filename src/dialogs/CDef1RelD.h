#pragma once

#include "model/NamePairC.h"

#include <QDialog>

class QComboBox;

namespace korvex {

// "Set Relief": one pair of the relief map, an activity name and the code its
// reliever takes, each picked from the activity types or typed. OK refuses a
// pair the environment file cannot keep (ValidateReliefMapEntry).
class CDef1RelD : public QDialog {
    Q_OBJECT

public:
    explicit CDef1RelD(const NamePairC& pair, QWidget* parent = nullptr);

    NamePairC Pair() const;

    void accept() override;

private:
    QComboBox* activity_ = nullptr;
    QComboBox* relief_ = nullptr;
};

}  // namespace korvex
