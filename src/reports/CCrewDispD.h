#pragma once

#include "reports/CReportDialogBase.h"

#include <string>

class QTextEdit;

namespace korvex {

// "Crewing": a crewing report of the grid, shown read-only in the report
// font, printed or saved as RTF or text. It changes nothing in the roster.
class CCrewDispD : public CReportDialogBase {
    Q_OBJECT

public:
    CCrewDispD(const std::string& title, std::string rtf, QWidget* parent = nullptr);

    QTextEdit& ReportView() const { return *view_; }

private:
    QTextEdit* view_ = nullptr;
};

}  // namespace korvex
