/*
 * Gives report dialogs a common way to show, print and save a report. A derived dialog hands over
 * the RTF with SetReportText and then calls StreamReportText to fill its view. Printing works from
 * the view's document, while saving uses the stored RTF or, for a text file, the view's plain
 * text.
 */
#include "reports/CReportDialogBase.h"

#include "base/ErrorLog.h"
#include "reports/ReportPrinting.h"
#include "reports/RtfTextDocument.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextEdit>

namespace korvex {

namespace {

CReportDialogBase::ReportPrinter& InstalledPrinter()
{
    // One printer shared by all report dialogs; while it is empty, PrintReport uses the standard
    // printing path.
    static CReportDialogBase::ReportPrinter printer;
    return printer;
}

// The view's text with every line ended by CR LF.
QByteArray PlainTextOf(const QTextEdit& view)
{
    QString text = view.document()->toPlainText();
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    QByteArray bytes;
    // The last line gets a line end too: "a\nb" becomes "a\r\nb\r\n".
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace

CReportDialogBase::CReportDialogBase(QWidget* parent) : QDialog(parent) {}

void CReportDialogBase::SetReportPrinter(ReportPrinter printer)
{
    InstalledPrinter() = std::move(printer);
}

void CReportDialogBase::SetReportText(std::string text)
{
    reportText_ = std::move(text);
}

void CReportDialogBase::StreamReportText(QTextEdit& view)
{
    view.setReadOnly(true);
    FillTextDocument(*view.document(), reportText_);
}

void CReportDialogBase::PrintReport(QTextEdit& view)
{
    if (const ReportPrinter& printer = InstalledPrinter())
        printer(this, *view.document());
    else
        PrintReportText(this, std::string(), view.document(), std::string(), std::string());
}

bool CReportDialogBase::SaveReport(QTextEdit& view)
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("rtf"));
    dialog.setNameFilters({tr("RTF File (*.rtf *.RTF)"), tr("Text File (*.txt *.TXT)")});
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // A cancelled dialog answers false without a message, so false does not by itself mean a
    // failed write.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return SaveReportTo(dialog.selectedFiles().front(), view);
}

bool CReportDialogBase::SaveReportTo(const QString& path, QTextEdit& view)
{
    QString file = path;
    const QString suffix = QFileInfo(path).suffix();
    bool plainText = false;
    // "totals" becomes "totals.rtf", "totals.TXT" is saved as plain text, and another suffix keeps
    // its name but receives RTF.
    if (suffix.isEmpty())
        file += QStringLiteral(".rtf");
    else if (suffix.compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0)
        plainText = true;
    const QByteArray bytes = plainText ? PlainTextOf(view) : QByteArray::fromStdString(reportText_);

    QSaveFile out(file);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves an existing file as it was. The order matters: a short write must prevent the commit.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        ShowMessageF("Cannot create output file %s", file.toStdString());
        return false;
    }
    return true;
}

}  // namespace korvex
