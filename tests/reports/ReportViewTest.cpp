/*
 * Takes RTF made by the writer functions along each way a report can go: into a QTextDocument,
 * through the report dialog to a saved file, and through a QPrinter to PDF. SampleReport supplies
 * the common input, and FillTextDocument or the dialog turns it into rich text whose blocks and
 * fragments are then inspected. Printed page counts are compared with the pages found in the PDF
 * itself. The fixture fixes the clock and the report sizes, since the footer holds the date and
 * the formats hold the sizes.
 */
#include "reports/CReportDialogBase.h"
#include "reports/CRepFCPage.h"
#include "reports/ReportPrinting.h"
#include "reports/RtfTextDocument.h"
#include "reports/RtfWriter.h"
#include "reports/TextPages.h"

#include "model/ReportFormat.h"
#include "support/PdfFile.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <QPrinter>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using test::PdfPageCount;

// Gives seven paragraphs: the first heading brings an empty one after it (2), then the second
// heading, the mixed line and the rule (3), then the footer's empty paragraph and its roster line
// (2). The footer also closes the group the header opened, so it has to come last.
std::string SampleReport()
{
    std::string rtf = RtfDocumentHeader();
    rtf += RtfHeading1("Totals");
    rtf += RtfHeading2("Activities");
    rtf += RtfParagraph(RtfBold("Day") + RtfText(" 3") + RtfItalic(" i") + RtfShaded(" s"));
    rtf += RtfParagraph(RtfBold(RtfRule(2)));
    rtf += RtfReportFooter("Jos\xC3\xA9's roster");
    return rtf;
}

// Walks the fragments of a block, a fragment being a stretch of text in one format. An index past
// the end records a failure without stopping the test, and a default format is returned so that
// the caller's checks still run.
QTextCharFormat FormatOf(const QTextBlock& block, int fragmentIndex)
{
    int index = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it, ++index) {
        if (index == fragmentIndex)
            return it.fragment().charFormat();
    }
    ADD_FAILURE() << "no fragment " << fragmentIndex;
    return {};
}

class ReportViewTest : public ::testing::Test {
protected:
    test::CleanEnvironment environment_;  // 5 June 2014, 9:30
    test::ScriptedUi ui_;
    test::TempFolder folder_;
};

TEST_F(ReportViewTest, DocumentHoldsEveryConstructTheWriterEmits)
{
    QTextDocument document;
    FillTextDocument(document, SampleReport());
    // Asserted rather than expected, because the steps through next() below rely on these blocks
    // being there.
    ASSERT_EQ(document.blockCount(), 7);
    const QTextBlock heading = document.begin();
    EXPECT_EQ(heading.text(), QStringLiteral("Totals"));
    const QTextCharFormat title = FormatOf(heading, 0);
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList {QStringLiteral("Arial")});
    // The writer puts sizes in half points, so \fs32 must come back as 16 points.
    EXPECT_DOUBLE_EQ(title.fontPointSize(), 16.0);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(title.foreground().color(), QColor(0, 0, 255));
    EXPECT_DOUBLE_EQ(heading.blockFormat().topMargin(), 6.0);     // 120 twips
    EXPECT_DOUBLE_EQ(heading.blockFormat().bottomMargin(), 3.0);  // 60 twips

    // Three steps from the title: the empty paragraph after it, "Activities", then the line with
    // the four formats.
    const QTextBlock line = heading.next().next().next();
    EXPECT_EQ(line.text(), QStringLiteral("Day 3 i s"));
    EXPECT_EQ(FormatOf(line, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf(line, 0).fontFamilies().toStringList(), QStringList {QStringLiteral("Courier New")});
    EXPECT_DOUBLE_EQ(FormatOf(line, 0).fontPointSize(), 12.0);
    EXPECT_EQ(FormatOf(line, 1).fontWeight(), QFont::Normal);
    EXPECT_TRUE(FormatOf(line, 2).fontItalic());
    EXPECT_EQ(FormatOf(line, 3).background().color(), QColor(128, 128, 128));
    // The plain fragment has no brush at all, so the grey of the shaded one does not spread over
    // the line.
    EXPECT_EQ(FormatOf(line, 1).background().style(), Qt::NoBrush);
    EXPECT_EQ(line.next().text(), QString::fromUtf8("\xE2\x80\x94\xE2\x80\x94"));
    EXPECT_EQ(document.lastBlock().text(), QString::fromUtf8("Roster: Jos\xC3\xA9's roster, date: 05/06/2014  9:30"));
}

TEST_F(ReportViewTest, UnknownConstructsAreLeftOut)
{
    QTextDocument document;
    // Each unknown word goes together with its number and the one blank that ends it: "\foo " and
    // "\bar7 " vanish, leaving "a" and "b". The closing \par must not leave an extra empty block,
    // which would show as a line end after "ab".
    FillTextDocument(document, R"({\rtf{\*\generator X;}{\info{\title T}}\foo a\bar7 b\par})");
    EXPECT_EQ(document.toPlainText(), QStringLiteral("ab"));
}

// The name given to the dialog, the name expected on disk, and whether the file holds RTF or plain
// text.
struct SaveCase {
    const char* chosen;
    const char* written;
    bool rtf;
};

TEST_F(ReportViewTest, SavingAsRtfKeepsTheTextAndAsTextEndsLinesWithCrLf)
{
    CReportDialogBase dialog;
    QTextEdit view;
    dialog.SetReportText(SampleReport());
    dialog.StreamReportText(view);
    EXPECT_TRUE(view.isReadOnly());
    // Each of the seven paragraphs ends in CR LF, the last one too, so the two empty paragraphs
    // show up as doubled line ends.
    const std::string text = "Totals\r\n\r\nActivities\r\nDay 3 i s\r\n\xE2\x80\x94\xE2\x80\x94\r\n\r\n"
                             "Roster: Jos\xC3\xA9's roster, date: 05/06/2014  9:30\r\n";
    // A name without an extension gets ".rtf". Only ".txt", in upper or lower case, selects plain
    // text; another extension such as ".doc" is kept and still gets RTF.
    const std::vector<SaveCase> cases = {
        {"plain", "plain.rtf", true},
        {"report.rtf", "report.rtf", true},
        {"REPORT.RTF", "REPORT.RTF", true},
        {"notes.TXT", "notes.TXT", false},
        {"notes.txt", "notes.txt", false},
        {"other.doc", "other.doc", true},
    };
    for (const SaveCase& c : cases) {
        ASSERT_TRUE(dialog.SaveReportTo(QString::fromStdString(folder_.File(c.chosen).string()), view)) << c.chosen;
        // The RTF must equal the text given to SetReportText byte for byte, so an RTF export of
        // the view's own document would not pass.
        EXPECT_EQ(test::ReadBytes(folder_.File(c.written)), c.rtf ? SampleReport() : text) << c.chosen;
    }
    EXPECT_TRUE(ui_.Log().empty());
}

TEST_F(ReportViewTest, SavingWhereNoFileCanBeCreatedSaysSo)
{
    CReportDialogBase dialog;
    QTextEdit view;
    dialog.SetReportText(SampleReport());
    dialog.StreamReportText(view);
    // The folder "missing" is not created, so opening the file for output has to fail.
    const std::string path = (folder_.Path() / "missing" / "r.rtf").string();
    EXPECT_FALSE(dialog.SaveReportTo(QString::fromStdString(path), view));
    EXPECT_EQ(ui_.Messages(), std::vector<std::string> {"Cannot create output file " + path});
}

// Sets the paper to A4 so that page counts do not depend on the default of the machine running the
// test. Call it before printing or measuring, with a separate file for each job.
void ToPdf(QPrinter& printer, const std::filesystem::path& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
}

TEST_F(ReportViewTest, RichTextPrintsPageByPageToPdf)
{
    std::string rtf = RtfDocumentHeader();
    for (int line = 0; line < 200; ++line)
        rtf += RtfParagraph(RtfText("line " + std::to_string(line)));
    rtf += RtfReportFooter("R");
    QTextDocument document;
    FillTextDocument(document, rtf);

    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, folder_.File("long.pdf"));
    const int pages = PrintRichText(document, printer);
    // 200 lines of at least 12 points need 2400 points, while two A4 pages of about 842 points
    // give only 1684 even without margins.
    EXPECT_GE(pages, 3) << "200 lines of 12 points do not fit two A4 pages";
    EXPECT_EQ(PdfPageCount(folder_.File("long.pdf")), pages);

    QTextDocument shortReport;
    FillTextDocument(shortReport, SampleReport());
    QPrinter one(QPrinter::HighResolution);
    ToPdf(one, folder_.File("short.pdf"));
    EXPECT_EQ(PrintRichText(shortReport, one), 1);
    EXPECT_EQ(PdfPageCount(folder_.File("short.pdf")), 1);

    // No text means no job: the result is 0 and the output file is never created, where a started
    // job would leave a PDF with a blank page.
    QTextDocument empty;
    QPrinter none(QPrinter::HighResolution);
    ToPdf(none, folder_.File("empty.pdf"));
    EXPECT_EQ(PrintRichText(empty, none), 0);
    EXPECT_FALSE(std::filesystem::exists(folder_.File("empty.pdf"))) << "an empty report prints no page";
}

// The footer takes two lines of its own, so a text needs room for its lines plus two. With 60
// lines a page, 58 lines fit one page (60), 59 and 60 need a second (61 and 62), and 118 fill two
// exactly (120).
TEST_F(ReportViewTest, PlainTextOfOnePagePutsTheFooterOnASecond)
{
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, folder_.File("measure.pdf"));
    const int lines = PlainTextLinesPerPage(printer);
    // Keeps the cases below meaningful: with more than ten lines a page the four line counts are
    // positive and distinct, so no case writes over another's PDF.
    ASSERT_GT(lines, 10);
    struct PlainCase {
        int textLines;
        int pages;
    };
    for (const PlainCase c : {PlainCase {lines, 2}, PlainCase {lines - 2, 1}, PlainCase {lines - 1, 2},
                              PlainCase {2 * lines - 2, 2}}) {
        std::string text;
        for (int line = 0; line < c.textLines; ++line)
            text += "line " + std::to_string(line) + "\r\n";
        const std::filesystem::path file = folder_.File("plain" + std::to_string(c.textLines) + ".pdf");
        QPrinter page(QPrinter::HighResolution);
        ToPdf(page, file);
        EXPECT_EQ(PrintPlainText(text, "R", page), c.pages) << c.textLines;
        EXPECT_EQ(PdfPageCount(file), c.pages) << c.textLines;
    }
}

TEST_F(ReportViewTest, ReportsPageSizesTakeEffectInTheNextReport)
{
    // Set before the page is built, because the page takes its values from the shared sizes when
    // constructed.
    ReportSizes().headingSize = 18;
    CRepFCPage page;
    EXPECT_EQ(page.HeadingSize().value(), 18);
    EXPECT_EQ(page.SubheadingSize().value(), 14);
    EXPECT_EQ(page.TextSize().value(), 12);
    // Changes only the spin box. The shared size, which the writer reads on each call, stays 12
    // points (\fs24) until StoreValues copies the 10 (\fs20).
    page.TextSize().setValue(10);
    EXPECT_EQ(RtfBold("x"), R"({\b\f2\fs24 x})") << "not before OK";
    page.StoreValues();
    EXPECT_EQ(RtfBold("x"), R"({\b\f2\fs20 x})");
    EXPECT_EQ(ReportSizes().headingSize, 18);
}

TEST_F(ReportViewTest, JobIsNamedAfterTheUser)
{
    EXPECT_EQ(PrintJobName("anna"), "anna - Korvex Report");
}

}  // namespace
}  // namespace korvex
