#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/DayDialogPort.h"
#endif

#include <QDialog>

#include <string>

namespace korvex {

// "Confirm Replacement": a relief run found nobody for a day. The message,
// "Apply anyway?" and the buttons Yes (the default), Cancel, Skip and Yes
// to All, each ending the dialog with its answer; Esc is Cancel.
class CConfirmDlg : public QDialog {
    Q_OBJECT

public:
    explicit CConfirmDlg(const std::string& text, QWidget* parent = nullptr);

    ReplacementAnswer Answer() const { return answer_; }

private:
    void Finish(ReplacementAnswer answer);

    ReplacementAnswer answer_ = ReplacementAnswer::Cancel;
};

}  // namespace korvex
