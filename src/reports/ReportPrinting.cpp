#include "reports/ReportPrinting.h"

#include "base/ErrorLog.h"
#include "reports/TextPages.h"

#include <QAbstractTextDocumentLayout>
#include <QFileDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace korvex {

namespace {

// Three line heights above the text and two more kept free below it.
constexpr int kLinesKeptFree = 5;
// The top indent is part of kLinesKeptFree. Raising it alone would push the last lines of a full
// page towards the bottom edge.
constexpr int kLeftIndentCharacters = 3;
constexpr int kTopIndentLines = 3;

QFont PlainTextFont()
{
    return QFont(QStringLiteral("Courier New"), 10);
}

// The band of the laid-out document each page draws, page by page: from the
// top of its first line to the bottom of its last. A line belongs to the
// page its top lies on, so a line that reaches over a page break is drawn
// whole on that page and not again on the next. Pages without lines are
// left out.
std::vector<QRectF> PageBands(const QTextDocument& document, double pageHeight)
{
    std::vector<QRectF> bands;
    const double width = document.pageSize().width();
    document.documentLayout()->documentSize();  // lays the whole document out
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (layout == nullptr)
            continue;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QRectF line = layout->lineAt(i).rect().translated(layout->position());
            const auto page = static_cast<std::size_t>(std::max(0.0, std::floor(line.top() / pageHeight)));
            if (bands.size() <= page)
                bands.resize(page + 1);
            QRectF& band = bands[page];
            band = band.isNull() ? QRectF(0, line.top(), width, line.height())
                                 : band.united(QRectF(0, line.top(), width, line.height()));
        }
    }
    std::erase_if(bands, [](const QRectF& band) { return band.isNull(); });
    // Lines that only touch a band's edge are not drawn with it.
    for (QRectF& band : bands)
        band.adjust(0, 0.5, 0, -0.5);
    return bands;
}

}  // namespace

int PrintRichText(const QTextDocument& document, QPrinter& printer)
{
    if (document.isEmpty())
        return 0;
    printer.setFullPage(true);
    // Half an inch on every side, counted from the paper's edges, in each
    // direction's own resolution.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double marginX = printer.resolution() > 0 ? printer.logicalDpiX() / 2.0 : 0.0;
    const double marginY = printer.resolution() > 0 ? printer.logicalDpiY() / 2.0 : 0.0;
    const QSizeF body(paper.width() - 2 * marginX, paper.height() - 2 * marginY);
    if (body.width() <= 0 || body.height() <= 0)
        return -1;

    std::unique_ptr<QTextDocument> pages(document.clone());
    pages->documentLayout()->setPaintDevice(&printer);
    pages->setDocumentMargin(0);
    pages->setPageSize(body);
    const std::vector<QRectF> bands = PageBands(*pages, body.height());

    QPainter painter;
    if (!painter.begin(&printer))
        return -1;
    for (std::size_t page = 0; page < bands.size(); ++page) {
        if (page > 0)
            printer.newPage();
        painter.save();
        const double pageTop = std::floor(bands[page].top() / body.height()) * body.height();
        painter.translate(marginX, marginY - pageTop);
        pages->drawContents(&painter, bands[page]);
        painter.restore();
    }
    painter.end();
    return static_cast<int>(bands.size());
}

int PlainTextLinesPerPage(QPrinter& printer)
{
    printer.setFullPage(false);
    const QFontMetrics metrics(PlainTextFont(), &printer);
    // A height of at least 1 keeps the division below from dividing by zero.
    const int lineHeight = std::max(1, metrics.boundingRect(QStringLiteral("SizeTest")).height());
    const int printable = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    // Room for 60 lines gives 55 lines of text. A very short page still gives 1, so the text can
    // be split at all.
    return std::max(1, printable / lineHeight - kLinesKeptFree);
}

int PrintPlainText(std::string_view text, std::string_view rosterTitle, QPrinter& printer)
{
    // This also switches the printer out of full-page mode, so it has to run before painter.begin.
    const int linesPerPage = PlainTextLinesPerPage(printer);
    const std::string whole = std::string(text) + PrintFooter(rosterTitle);
    const std::vector<std::vector<std::string>> pages = SplitTextIntoPages(whole, linesPerPage);

    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessageF("Printer wouldn't initalize");
        return -1;
    }
    painter.setFont(PlainTextFont());
    const QFontMetrics metrics(painter.font(), &printer);
    // Measured with the same font and sample word as in PlainTextLinesPerPage. A different height
    // here would no longer fit the number of lines per page.
    const int lineHeight = std::max(1, metrics.boundingRect(QStringLiteral("SizeTest")).height());
    const int left = kLeftIndentCharacters * metrics.averageCharWidth();
    const int top = kTopIndentLines * lineHeight;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (page > 0)
            printer.newPage();
        int y = top;
        for (const std::string& line : pages[page]) {
            // drawText places the baseline, so the ascent is added to make y the top of the line.
            painter.drawText(QPoint(left, y + metrics.ascent()), QString::fromStdString(line));
            y += lineHeight;
        }
    }
    painter.end();
    return static_cast<int>(pages.size());
}

std::string PrintJobName(std::string_view userName)
{
    return fmt::sprintf("%s - Korvex Report", userName);
}

void PrintReportText(QWidget* parent, std::string_view text, const QTextDocument* document,
                     std::string_view userName, std::string_view rosterTitle, bool landscape)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(PrintJobName(userName)));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer installed: the report can still be printed to a file.
        // Qt's own dialog: the desktop's may wait on a session service that
        // a plain X session lacks.
        const QString file = QFileDialog::getSaveFileName(parent, QObject::tr("Print to PDF"), QString(),
                                                          QObject::tr("PDF Files (*.pdf *.PDF)"), nullptr,
                                                          QFileDialog::DontUseNativeDialog);
        if (file.isEmpty())
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    } else {
        QPrintDialog dialog(&printer, parent);
        // These choices are switched off because the print functions below print the whole report
        // and look at no page range or selection.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    if (!printer.isValid()) {
        ShowMessageF("No printers found.");
        return;
    }
    if (document != nullptr) {
        // An empty document answers 0 and stays silent; only a negative answer is a failure.
        if (PrintRichText(*document, printer) < 0)
            ShowMessageF("Printer wouldn't initalize");
    } else {
        // The result can be dropped, because PrintPlainText shows its own message when the printer
        // does not start.
        PrintPlainText(text, rosterTitle, printer);
    }
}

}  // namespace korvex
