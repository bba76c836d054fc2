#pragma once

#include "model/PrintSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace korvex {

class CKXDoc;

// The "Print Options" dialog (File > Page Setup...): days per page as many
// as fit or a fixed range in days, weeks, cycles or long cycles; where the
// names print and how wide; the line-totals page and the column totals. It
// shows the settings it is given and hands back the ones chosen; the range
// is stored in days of the roster's units.
class CPrOptsD : public QDialog {
    Q_OBJECT

public:
    CPrOptsD(const PrintSettings& settings, const CKXDoc& document, QWidget* parent = nullptr);

    // The settings as chosen: DaysPerPage is the count times the days of the
    // chosen unit; ScaleFontToFit and NamesP1Only stay as they were given.
    PrintSettings Settings() const;

private:
    void BuildControls();
    void Show();
    void EnableRange();
    void ShowHelp();

    PrintSettings given_;
    const CKXDoc& document_;
    QRadioButton* asManyAsFit_ = nullptr;
    QRadioButton* range_ = nullptr;
    QSpinBox* count_ = nullptr;
    QComboBox* unit_ = nullptr;
    QComboBox* where_ = nullptr;
    QSpinBox* namesWidth_ = nullptr;
    QCheckBox* lineTotals_ = nullptr;
    QCheckBox* columnTotals_ = nullptr;
};

// Page Setup: the dialog on the settings; on OK they take the chosen values
// and the nine keys are written to the profile (a failed write is reported,
// the values stay in use). True on OK.
bool EditPrintSettings(QWidget* parent, const CKXDoc& document, PrintSettings& settings, class CIniFile& profile);

}  // namespace korvex
