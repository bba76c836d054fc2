#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QTextDocument;
class QTextEdit;

namespace korvex {

// What every report dialog shares: the report's RTF text, shown in a
// read-only text view, printed, and saved as RTF (the text unchanged) or as
// plain text (with CRLF line ends). Each dialog keeps its own report text,
// so two report windows never save each other's report.
class CReportDialogBase : public QDialog {
    Q_OBJECT

public:
    explicit CReportDialogBase(QWidget* parent = nullptr);

    // The RTF text of the report built last.
    void SetReportText(std::string text);
    const std::string& GetReportText() const { return reportText_; }
    // Shows the report text in the view, which becomes read-only.
    void StreamReportText(QTextEdit& view);
    // Prints the view's report (the printer dialog first).
    void PrintReport(QTextEdit& view);
    // Asks for a file and saves the report; false when cancelled or failed.
    bool SaveReport(QTextEdit& view);
    // Saves the report to the path: no extension gives the path with ".rtf"
    // appended and RTF, "rtf" RTF, "txt" plain text (compared without case);
    // any other extension is saved as RTF. When the file cannot be written:
    // "Cannot create output file %s" and false.
    bool SaveReportTo(const QString& path, QTextEdit& view);

    // How reports are printed: the program prints them through its
    // application (the user names the job). Without one, PrintReportText
    // prints them with no user named.
    using ReportPrinter = std::function<void(QWidget* parent, const QTextDocument& report)>;
    static void SetReportPrinter(ReportPrinter printer);

private:
    std::string reportText_;
};

}  // namespace korvex
