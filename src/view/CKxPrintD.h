#pragma once

// moc cannot read the standard <compare> header the date brings in.
#ifndef Q_MOC_RUN
#include "model/CPrintRange.h"
#endif

#include <QDialog>
#include <QPageLayout>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace korvex {

// The "Print" dialog of the roster: the printer (an installed one, or a PDF
// file, always offered), its page properties, the copies, and the print
// range: all days, a range of short cycles or a range of dates. It shows the
// range it is given and hands back the one chosen; OK sets the printer to
// the choice, Cancel leaves the printer as it was.
class CKxPrintD : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kPdfEntry = "Print to File (PDF)";

    CKxPrintD(QPrinter& printer, const CPrintRange& range, QWidget* parent = nullptr);

    CPrintRange Range() const { return range_; }

    void accept() override;
    void reject() override;

private:
    void BuildControls();
    QWidget* BuildPrinterGroup();
    QWidget* BuildRangeGroup();
    void ShowPrinter();
    void ShowRange();
    void OnModeChosen(int mode);
    void OnPrinterChosen();
    void OnProperties();
    void OnBrowse();
    bool PdfChosen() const;

    QPrinter& printer_;
    QPageLayout givenLayout_;
    CPrintRange range_;
    QComboBox* printers_ = nullptr;
    QPushButton* properties_ = nullptr;
    QLineEdit* file_ = nullptr;
    QPushButton* browse_ = nullptr;
    QSpinBox* copies_ = nullptr;
    QCheckBox* collate_ = nullptr;
    QButtonGroup* modes_ = nullptr;
    QSpinBox* fromCycle_ = nullptr;
    QSpinBox* toCycle_ = nullptr;
    QDateEdit* fromDate_ = nullptr;
    QDateEdit* toDate_ = nullptr;
};

}  // namespace korvex
