// A rich-text report printed to PDF: every line on one page only, as the
// PDF's own text shows (read with pdftotext from poppler-utils).
#include "reports/ReportPrinting.h"

#include "reports/RtfTextDocument.h"
#include "reports/RtfWriter.h"
#include "support/PdfFile.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTextDocument>

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace korvex {
namespace {

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& word)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

TEST(RichTextPagesTest, EveryLineOfAManyPageReportPrintsOnOnePageOnly)
{
    // Skips instead of failing where the tool is absent, and does so before anything is built or
    // printed.
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text is not read";
    test::CleanEnvironment environment;
    test::TempFolder folder;
    // Headings and lines of body text, in the report's own sizes and
    // spacing, over several pages.
    std::string rtf = RtfDocumentHeader();
    // Twelve sections of nine lines give 108 entries. Both numbers have two digits, so that each
    // entry is unique and none is the start of another, as "Entry 11" would be of "Entry 112".
    for (int section = 1; section <= 12; ++section) {
        rtf += RtfHeading2(fmt::format("Section {}", section));
        for (int line = 1; line <= 9; ++line)
            rtf += RtfParagraph(RtfText(fmt::format("Entry {:02d}{:02d} of the report", section, line)));
    }
    rtf += RtfReportFooter("Ward 7");
    QTextDocument report;
    FillTextDocument(report, rtf);

    const std::filesystem::path pdf = folder.File("report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    const int pages = PrintRichText(report, printer);
    // At least three pages mean at least two page breaks, the places where a line could be drawn
    // twice.
    ASSERT_GT(pages, 2);
    EXPECT_EQ(test::PdfPageCount(pdf), pages);

    const std::filesystem::path text = folder.File("report.txt");
    ASSERT_EQ(std::system(("pdftotext '" + pdf.string() + "' '" + text.string() + "'").c_str()), 0);
    std::ifstream in(text);
    std::stringstream read;
    read << in.rdbuf();
    for (int section = 1; section <= 12; ++section) {
        for (int line = 1; line <= 9; ++line) {
            const std::string entry = fmt::format("Entry {:02d}{:02d}", section, line);
            // A count of 0 would be a line lost at a page break, and 2 a line drawn on both sides
            // of one.
            EXPECT_EQ(Occurrences(read.str(), entry), 1u) << entry;
        }
    }
}

}  // namespace
}  // namespace korvex
