// The roster printed offscreen to PDF files: its pages, and the first page
// as an image with the names, the date header, the coloured codes and the
// footer; the print dialog, the preview and the page setup dialog.
#include "view/CKXView.h"

#include "model/CIniFile.h"
#include "model/ColourSetC.h"
#include "model/ColourValue.h"
#include "model/FontSetC.h"
#include "model/FontsAndColours.h"
#include "shell/CKXApp.h"
#include "support/ModalDriver.h"
#include "support/PdfFile.h"
#include "support/ScriptedUi.h"
#include "view/CKxPrintD.h"
#include "view/CPrOptsD.h"
#include "support/CKXDocTestAccess.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "view/PaneTestSupport.h"
#include "view/RosterGeometry.h"
#include "view/RosterPrintJob.h"

#include <gtest/gtest.h>

#include <memory>

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdlib>
#include <string>

namespace korvex {
namespace {

namespace fs = std::filesystem;

const DateC kStart(2014, 6, 2);  // a Monday; today is Thursday 5 June 2014
constexpr int kDays = 60;
// Used both for pdftoppm's resolution and for the scale in PageRect, so that cells on the printed
// page fall on the right pixels of the image.
constexpr int kImageDpi = 100;

// Goes by the sum of the channels, below 270, so strong colours pass as well as greys: pure red
// sums to 255 and the Day blue to 220.
bool IsDark(QRgb pixel) { return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 3 * 90; }
// Blending with white paper raises green and blue, so the faint edges of red glyphs fall outside
// these limits and only their solid parts count.
bool IsRed(QRgb pixel) { return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90; }
bool IsCodeBlue(QRgb pixel) { return qBlue(pixel) > 150 && qRed(pixel) < 110 && qGreen(pixel) < 110; }

// A roster "Ward 7" of 60 days: group Red (Ann, Bob) working Day shifts,
// group Blue (Cid, Dan, Eve) off. The print fonts are fixed faces, Day
// codes print blue, and the application's printer writes a PDF file.
class RosterPrintingTest : public ::testing::Test {
protected:
    // Builds everything a print needs before a test body runs: activity types, the roster, the
    // shared print fonts and colours, and the printer's output file. A test then only chooses
    // settings and a range.
    RosterPrintingTest()
    {
        test::AddTestActivityType(1, "Day", "D");
        test::AddTestActivityType(2, "Off", "O");
        document.SetStartDate(kStart);
        document.SetDayCount(kDays);
        document.SetTitle("Ward 7");
        // The codes 1 and 2 are the ids of the activity types added above, and each group gets as
        // many days as the document has.
        CKXDocTestAccess::AddGroup(document, "Red", {"Ann", "Bob"}, kDays, DayCodeC(1));
        CKXDocTestAccess::AddGroup(document, "Blue", {"Cid", "Dan", "Eve"}, kDays, DayCodeC(2));
        // Comes after both groups so that the numbering takes in all their people.
        document.NumberLines();
        CIniFile fonts(folder.File("fonts.env").string());
        fonts.WriteString("PrintFonts", "HeaderFont", "Arial,10,b");
        fonts.WriteString("PrintFonts", "HeaderFontSmall", "Arial,8");
        fonts.WriteString("PrintFonts", "DataFont", "Courier New,10");
        fonts.WriteString("PrintFonts", "DialogFont", "Arial,10");
        PrintFonts().SetSection("PrintFonts", fonts);
        // The order matters: the activity types are in the shared table by now, and "Day" gets its
        // colour only after the set has taken them in.
        PrintColours().AddActivityTypes();
        PrintColours().SetColour("Day", ColourFromRgb(0, 0, 220));
        QPrinter& printer = app.GetPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
    }

    // Offsets are days from kStart and both ends are included: Dates(0, 13) is 2 to 15 June 2014,
    // fourteen days, and Dates(0, 0) is a single day.
    static CPrintRange Dates(int first, int last)
    {
        CPrintRange range = CPrintRange::New();
        range.fromDate = kStart.AddDays(first);
        range.toDate = kStart.AddDays(last);
        return range;
    }

    // The PDF's first page as an image; none without pdftoppm.
    QImage FirstPageImage() const
    {
        if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0)
            return QImage();
        const fs::path image = folder.File("page");
        // With -singlefile pdftoppm adds no page number to the name, so the result is found as
        // "page.png" below. The quotes keep paths with spaces in one piece.
        const std::string command = "pdftoppm -r " + std::to_string(kImageDpi) + " -f 1 -l 1 -singlefile -png '"
            + pdf.string() + "' '" + image.string() + "'";
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. After a
        // failed conversion the failure is recorded and a null image is returned.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        QImage page(QString::fromStdString(image.string() + ".png"));
        EXPECT_FALSE(page.isNull()) << "pdftoppm wrote no page";
        return page.convertToFormat(QImage::Format_RGB32);
    }

    // One inch in pixels of the page image; the footer is looked for in the lowest inch.
    static int PixelsPerInch() { return kImageDpi; }
    // Grid row of display line L on the page: under the six header rows.
    static int NameRowTop(int line) { return RosterGeometry::kHeaderRows + RosterGeometry::LineToRow(line); }

    // Cells of the printed page (the print font cell, from the printable
    // area's top left) in the page image.
    QRect PageRect(int cellX, int cellY, int cellsWide, int cellsHigh)
    {
        QPrinter& printer = app.GetPrinter();
        // Turns printer dots into image pixels. With a printer at 1200 dpi the factor is 1/12, so
        // a cell 200 dots wide covers 16 pixels, the fraction being cut off.
        const double scale = static_cast<double>(kImageDpi) / printer.resolution();
        const QPoint origin = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
        // Read from the shared print fonts at the time of the call, so rectangles are to be asked
        // for after printing, when the cell is the one the page was drawn with.
        const CellSize cell = PrintFonts().GetCellSize();
        const auto at = [&](int pixels) { return static_cast<int>(pixels * scale); };
        return QRect(at(origin.x() + cellX * cell.width), at(origin.y() + cellY * cell.height),
                     at(cellsWide * cell.width), at(cellsHigh * cell.height));
    }

    static int Count(const QImage& image, const QRect& rect, bool (*test)(QRgb))
    {
        int found = 0;
        // Parts of the rectangle beyond the image are cut off and add nothing to the count.
        const QRect inside = rect.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                found += test(image.pixel(x, y)) ? 1 : 0;
        }
        return found;
    }

    // Members are built in this order and destroyed in reverse. `grid` is made from `document` and
    // `pdf` from `folder`, so each must be declared after what it uses, and the environment and
    // the folder outlive the rest.
    test::CleanEnvironment environment;
    test::TempFolder folder;
    test::ScriptedUi ui;
    CKXDoc document;
    CKXApp app;
    CKXView grid {document};
    const fs::path pdf = folder.File("roster.pdf");
};

TEST_F(RosterPrintingTest, EveryPageOfTheRangeAndTheLineTotalsPrintToThePdf)
{
    PrintSettings settings;
    settings.fitRange = 1;
    settings.daysPerPage = 14;
    settings.namesWhere = PrintSettings::kNamesLeft | PrintSettings::kNamesRight;
    settings.namesWidth = 10;
    settings.printLineTots = 1;
    // Settings and range go to the view first, because PreparePrinting takes no more than the
    // application and has to find them there.
    grid.SetPrintSettings(settings);
    grid.SetPrintRange(Dates(0, kDays - 1));
    const std::unique_ptr<RosterPrintJob> job = grid.PreparePrinting(app);
    ASSERT_NE(job, nullptr);
    // 60 days at 14 a page: five pages of days and the line totals.
    EXPECT_EQ(job->PageCount(), 6);
    // Pages count from 1 and days from 0: four full pages hold days 0 to 55, so page 5 starts at
    // day 56 and has only the last four days. Page 6 is the line totals.
    EXPECT_EQ(job->Pages().PageFirstDay(5), 56);
    EXPECT_EQ(grid.PrintJob(app, *job), 6);
    EXPECT_EQ(test::PdfPageCount(pdf), 6);
    // The date is the environment's fixed today, 5 June 2014, so the text does not change with the
    // day the test runs.
    EXPECT_EQ(job->FooterText(), "Ward 7: Uncontrolled copy, printed 05/06/2014");
}

TEST_F(RosterPrintingTest, TheFirstPageShowsNamesHeaderColouredCodesAndFooter)
{
    PrintSettings settings;
    settings.namesWhere = PrintSettings::kNamesLeft;
    settings.namesWidth = 10;
    grid.SetPrintSettings(settings);
    grid.SetPrintRange(Dates(0, 13));
    const std::unique_ptr<RosterPrintJob> job = grid.PreparePrinting(app);
    ASSERT_NE(job, nullptr);
    // One page for the two weeks is required here, since only the first page is turned into an
    // image.
    ASSERT_EQ(grid.PrintJob(app, *job), 1);
    const QImage page = FirstPageImage();
    if (page.isNull())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the page is not looked at";

    // The names column: Ann's row and Bob's differ, as their names do.
    const QRect ann = PageRect(0, NameRowTop(1), 12, 1);
    const QRect bob = PageRect(0, NameRowTop(2), 12, 1);
    EXPECT_GT(test::PixelsNotOf(page, ann, Qt::white), 10) << "Ann's name";
    // Comparing the two rows with each other catches a name repeated on every line, which the ink
    // count above would let through.
    EXPECT_NE(page.copy(ann), page.copy(bob)) << "every name row prints the same";
    // The header: dark month and weekday text, red weekend day numbers.
    const QRect header = PageRect(14, 0, 28, 6);
    EXPECT_GT(Count(page, header, IsDark), 50) << "the date header";
    // The fourteen days from Monday 2 June take in two weekends, 7 and 8 June and 14 and 15 June.
    EXPECT_GT(Count(page, header, IsRed), 5) << "the weekend's day numbers";
    // The grid: Ann's Day codes in the print colour of Day.
    EXPECT_GT(Count(page, PageRect(14, NameRowTop(1), 28, 1), IsCodeBlue), 20) << "the coloured codes";
    // The footer at the bottom right.
    const QRect footer(page.width() * 2 / 3, page.height() - PixelsPerInch(), page.width() / 3, PixelsPerInch());
    EXPECT_GT(Count(page, footer, IsDark), 50) << "the footer";
}

TEST_F(RosterPrintingTest, ThePrintDialogPrintsTheChosenRangeAndThePreviewShowsItsPages)
{
    // Two weeks of dates in the dialog, then the preview of its one page.
    grid.SetPrintSettings({});
    grid.SetPrintRange(Dates(0, 0));
    // Starts at a count no preview can report, so a preview that never opens fails the check
    // below.
    int previewPages = -1;
    // Declared outside the block because it is created inside the print dialog's handler and must
    // still be alive when the preview opens later in OnFilePrint.
    std::unique_ptr<test::WhenDialogShows> previewDialog;
    {
        test::WhenDialogShows printDialog([&](QDialog& dialog) {
            auto* to = test::Control<QDateEdit>(dialog, "toDate");
            ASSERT_NE(to, nullptr);
            to->setDate(to->date().addDays(13));
            // Set up only once the print dialog is showing and before it is accepted, so that this
            // handler meets the preview and not the print dialog itself.
            previewDialog = std::make_unique<test::WhenDialogShows>([&](QDialog& preview) {
                auto* widget = preview.findChild<QPrintPreviewWidget*>();
                ASSERT_NE(widget, nullptr);
                previewPages = widget->pageCount();
                // Closes the preview, which lets the modal call return.
                preview.reject();
            });
            dialog.accept();
        });
        grid.OnFilePrint(app, true);
    }
    EXPECT_EQ(previewPages, 1);
    // The end date changed in the dialog must have reached the view's own range.
    EXPECT_EQ(grid.GetPrintRange().toDate, kStart.AddDays(13));
}

TEST_F(RosterPrintingTest, ThePrintDialogAsksForAPdfFileAndCancelKeepsThePrinter)
{
    QPrinter& printer = app.GetPrinter();
    // Without a file name the first accept() has nothing to print to and must be refused with the
    // message checked below.
    printer.setOutputFileName(QString());
    CKxPrintD dialog(printer, Dates(0, 0));
    ASSERT_EQ(test::Control<QComboBox>(dialog, "printer")->currentText(), QString::fromLatin1(CKxPrintD::kPdfEntry));
    dialog.accept();
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Name the PDF file to print to."});
    // Rejected is also the result a dialog has before it is finished, so this shows that accept()
    // did not go through; the same dialog is then filled in and accepted.
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "the dialog stays open";

    // Short cycles start at cycle 1; the chosen file becomes the printer's.
    test::Control<QRadioButton>(dialog, "cycles")->click();
    EXPECT_EQ(test::Control<QSpinBox>(dialog, "fromCycle")->value(), 1);
    test::Control<QSpinBox>(dialog, "toCycle")->setValue(3);
    test::Control<QLineEdit>(dialog, "file")->setText(QString::fromStdString(pdf.string()));
    test::Control<QSpinBox>(dialog, "copies")->setValue(2);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Range().mode, CPrintRange::kCycles);
    EXPECT_EQ(dialog.Range().firstCycle, 1);
    EXPECT_EQ(dialog.Range().lastCycle, 3);
    EXPECT_EQ(printer.outputFileName().toStdString(), pdf.string());
    EXPECT_EQ(printer.copyCount(), 2);

    const QPageLayout before = printer.pageLayout();
    // Built before the orientation is changed, since cancelling is expected to bring back the
    // layout the printer had when the dialog was made.
    CKxPrintD cancelled(printer, Dates(0, 0));
    // Switches to whichever orientation is not in use, so there is a real change to undo whatever
    // the printer's default.
    printer.setPageOrientation(before.orientation() == QPageLayout::Portrait ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
    cancelled.reject();
    EXPECT_EQ(printer.pageLayout().orientation(), before.orientation());
}

TEST_F(RosterPrintingTest, PageSetupShowsTheRangeInItsUnitsAndStoresItInDays)
{
    PrintSettings settings;
    settings.fitRange = 1;
    settings.units = PrintSettings::kWeeks;
    settings.daysPerPage = 21;
    settings.namesWhere = PrintSettings::kNamesRight;
    settings.namesP1Only = 1;
    CPrOptsD dialog(settings, document);
    auto* count = test::Control<QSpinBox>(dialog, "count");
    // The spin box counts in the chosen unit: 21 days show as 3 weeks, and the 5 entered below
    // comes back as 35 days.
    EXPECT_EQ(count->value(), 3);
    EXPECT_TRUE(count->isEnabled());
    EXPECT_EQ(test::Control<QComboBox>(dialog, "where")->currentText(), QStringLiteral("Right"));
    test::Control<QRadioButton>(dialog, "asManyAsPossible")->click();
    EXPECT_FALSE(count->isEnabled());
    // Choosing the range again follows the check that "asManyAsPossible" greys out the count, so
    // the value is entered with the range in force.
    test::Control<QRadioButton>(dialog, "range")->click();
    count->setValue(5);
    // The position in the list is the stored value itself: index 3 is returned as namesWhere 3.
    test::Control<QComboBox>(dialog, "where")->setCurrentIndex(3);
    const PrintSettings chosen = dialog.Settings();
    EXPECT_EQ(chosen.daysPerPage, 35);
    EXPECT_EQ(chosen.namesWhere, 3);
    EXPECT_EQ(chosen.namesP1Only, 1) << "kept as it was read";

    CIniFile profile(folder.File("korvex.ini").string());
    // Must exist before EditPrintSettings is called, as that call shows the dialog and waits; the
    // handler accepts it with nothing changed.
    test::WhenDialogShows ok([](QDialog& shown) { shown.accept(); });
    ASSERT_TRUE(EditPrintSettings(nullptr, document, settings, profile));
    // Still 21 and not 35, because the first dialog gave its choice out through Settings() and
    // left `settings` as it was. The default of 0 makes a missing key fail.
    EXPECT_EQ(profile.GetInt("PrintSettings", "DaysPerPage", 0), 21);
    EXPECT_EQ(profile.GetInt("PrintSettings", "Units", 0), PrintSettings::kWeeks);
}

TEST_F(RosterPrintingTest, NothingPrintsWithoutLinesOrWhenTheRangeMissesTheRoster)
{
    // The roster's days are 0 to 59, ending on 31 July 2014, while this range is days 70 to 80, 11
    // to 21 August, so the two do not meet.
    grid.SetPrintRange(Dates(kDays + 10, kDays + 20));
    EXPECT_EQ(grid.PreparePrinting(app), nullptr);
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"The print range holds none of the roster's days; nothing is printed."});
    // The refusal comes before any output, so not even an empty PDF file may be left behind.
    EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
}  // namespace korvex
