#pragma once

#include "model/PreferenceSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace korvex {

// "Preferences Settings": whether work preferences take people off through
// reliefs, the activity that takes them off (the Off or the Unavailable
// type, by name) and whether days already off or on leave are changed too.
// It shows the form it is given and hands back what was chosen.
class CPrefsSettingsD : public QDialog {
    Q_OBJECT

public:
    explicit CPrefsSettingsD(const PreferenceSettingsForm& form, QWidget* parent = nullptr);

    // The chosen activity's name, empty when none is chosen.
    PreferenceSettingsForm Form() const;

private:
    QCheckBox* applyRelief_ = nullptr;
    QComboBox* takeOff_ = nullptr;
    QCheckBox* always_ = nullptr;
};

}  // namespace korvex
