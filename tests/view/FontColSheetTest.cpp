// The fonts and colours sheet offscreen: its lists, the colour and font
// dialogs it opens, Reset, the painted sample, and what OK and Cancel leave
// in the process's sets.
#include "view/FontColSheet.h"

#include "model/ActivityTypeTable.h"
#include "model/ColourValue.h"
#include "model/FontsAndColours.h"
#include "model/ReportFormat.h"
#include "reports/CRepFCPage.h"
#include "support/ModalDriver.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "view/CFontColD.h"
#include "view/PaneTestSupport.h"
#include "view/QtColour.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QFontDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

namespace korvex {
namespace {

// The same components as ColourFromRgb(200, 0, 0), which the checks use on the stored side.
const QColor kRed(200, 0, 0);

// Sets up two activity types and fixed fonts, then works on the process's own font and colour
// sets, either through a sheet built directly or through the modal call that takes the result
// over.
class FontColSheetTest : public ::testing::Test {
protected:
    FontColSheetTest()
    {
        // The two names differ in their ending: one stops at the minus sign, the other only
        // contains it.
        test::AddTestActivityType(1, "Half-", "H");
        test::AddTestActivityType(2, "Half-day", "HD");
        test::UseScreenTestFonts(folder);
        // Runs after the types are added, so that both colour sets have entries for them.
        DisplayColours().AddActivityTypes();
        PrintColours().AddActivityTypes();
    }

    // Keeps the order of the rows, so an index in the result is also a row number of the list.
    static QStringList Items(const QListWidget& list)
    {
        QStringList items;
        for (int i = 0; i < list.count(); ++i)
            items << list.item(i)->text();
        return items;
    }

    // Opens Edit > Fonts/Colors and runs the drive on the sheet; answers
    // whether the sets were taken.
    static bool RunSheet(const std::function<void(FontColSheet&)>& drive)
    {
        // Set up before the call below, which blocks while the sheet is open. The drive has to
        // finish with accept or reject, and that choice decides the result.
        test::WhenDialogShows driver([&](QDialog& dialog) {
            auto* sheet = qobject_cast<FontColSheet*>(&dialog);
            ASSERT_NE(sheet, nullptr);
            drive(*sheet);
        });
        return EditFontsAndColours(nullptr);
    }

    // Declared first, so it is built before the folder and destroyed after it.
    test::CleanEnvironment environment;
    test::TempFolder folder;
};

TEST_F(FontColSheetTest, ColourListsLeaveOutNamesEndingInPlusOrMinus)
{
    FontColSheet sheet(DisplayFonts(), DisplayColours(), PrintFonts(), PrintColours());
    for (const char* name : {"displayColours", "printingColours"}) {
        const QStringList items = Items(*test::Control<QListWidget>(sheet, name));
        EXPECT_TRUE(items.contains(QStringLiteral("Half-day"))) << name;
        EXPECT_FALSE(items.contains(QStringLiteral("Half-"))) << name;
        EXPECT_TRUE(items.contains(QStringLiteral("WeekendBG"))) << name;
    }
    EXPECT_EQ(Items(*test::Control<QListWidget>(sheet, "displayFonts")),
              (QStringList {"HeaderFont", "HeaderFontSmall", "DataFont", "DialogFont"}));
}

// Reset works on the sheet alone: after Cancel the changed colour is still in the set, after OK
// the default is back, both as a flag and as a value.
TEST_F(FontColSheetTest, ResetRestoresTheFixedDisplayColoursOnlyOnOk)
{
    DisplayColours().SetColour(ColourSetC::kWeekendBG, ColourFromRgb(200, 0, 0));
    const auto reset = [](FontColSheet& sheet) { test::Control<QPushButton>(sheet, "reset")->click(); };
    EXPECT_FALSE(RunSheet([&](FontColSheet& sheet) {
        reset(sheet);
        sheet.reject();
    }));
    EXPECT_EQ(DisplayColours().GetColour(ColourSetC::kWeekendBG), ColourFromRgb(200, 0, 0));
    EXPECT_TRUE(RunSheet([&](FontColSheet& sheet) {
        reset(sheet);
        sheet.accept();
    }));
    EXPECT_TRUE(DisplayColours().Lookup(ColourSetC::kWeekendBG).IsDefault());
    EXPECT_EQ(DisplayColours().GetColour(ColourSetC::kWeekendBG), ColourFromRgb(192, 192, 192));
}

TEST_F(FontColSheetTest, AChosenPrintingColourIsTakenAndTheSampleKeepsTheDisplayOnes)
{
    EXPECT_TRUE(RunSheet([&](FontColSheet& sheet) {
        auto* list = test::Control<QListWidget>(sheet, "printingColours");
        // The colour button acts on the current row, so the row has to be chosen before
        // OnPrintColour is called.
        list->setCurrentRow(static_cast<int>(Items(*list).indexOf(QStringLiteral("Half-day"))));
        const QImage before = sheet.FontsPage().Sample().grab().toImage();
        // A second driver for the colour dialog, which opens on top of the sheet while the first
        // one is still at work.
        test::WhenDialogShows colour([](QDialog& dialog) {
            auto* colours = qobject_cast<QColorDialog*>(&dialog);
            ASSERT_NE(colours, nullptr);
            colours->setCurrentColor(kRed);
            colours->accept();
        });
        sheet.FontsPage().OnPrintColour();
        // The sample is painted with the display colours, so a new printing colour must not alter
        // a single pixel.
        EXPECT_EQ(sheet.FontsPage().Sample().grab().toImage(), before);
        sheet.accept();
    }));
    EXPECT_EQ(PrintColours().GetColour("Half-day"), ColourFromRgb(200, 0, 0));
    EXPECT_FALSE(PrintColours().Lookup("Half-day").IsDefault());
    EXPECT_TRUE(DisplayColours().Lookup("Half-day").IsDefault());
}

TEST_F(FontColSheetTest, AChosenFontIsStoredAsFaceSizeAndBoldAndTheCellFollowsAtOnce)
{
    const CellSize before = DisplayFonts().GetCellSize();
    EXPECT_TRUE(RunSheet([&](FontColSheet& sheet) {
        test::WhenDialogShows font([](QDialog& dialog) {
            auto* fonts = qobject_cast<QFontDialog*>(&dialog);
            ASSERT_NE(fonts, nullptr);
            QFont chosen(QStringLiteral("DejaVu Sans"));
            chosen.setPointSize(20);
            chosen.setBold(true);
            fonts->setCurrentFont(chosen);
            fonts->accept();
        });
        // No row is chosen first, and the checks below show that the header font is the one
        // changed.
        sheet.FontsPage().OnDisplayFont();
        sheet.accept();
    }));
    const std::string spec = DisplayFonts().GetSpec(FontSlot::HeaderFont).GetSpec();
    // Compares from the first comma on, leaving the face out: 20 points and bold must read
    // ",20,b".
    EXPECT_EQ(spec.substr(spec.find(',')), ",20,b") << spec;
    EXPECT_GT(DisplayFonts().GetCellSize().height, before.height) << "the 20-point header font sets the cell";
}

TEST_F(FontColSheetTest, TheSampleShowsTheHeaderTextAndTheDayBackgrounds)
{
    DisplayColours().SetColour(ColourSetC::kWeekendBG, ColourFromRgb(0, 160, 0));
    FontColSheet sheet(DisplayFonts(), DisplayColours(), PrintFonts(), PrintColours());
    FontColSample& sample = sheet.FontsPage().Sample();
    // This sheet is never shown, so the sample gets its size here and not from a layout.
    sample.resize(sample.sizeHint());
    // A known pixel format lets the pixels be compared exactly with qRgb values.
    const QImage image = sample.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int green = 0;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            green += pixel == qRgb(0, 160, 0) ? 1 : 0;
            dark += qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 200 ? 1 : 0;
        }
    }
    // The bound is half of the painted area, which leaves room for the codes. With cells of 20 by
    // 10 the columns cover 2 x 40 x 50 = 4000 pixels and the bound is 2000.
    const CellSize cell = DisplayFonts().GetCellSize();
    // Two weekend columns, two cells wide and five rows high, less the codes.
    EXPECT_GT(green, 2 * cell.width * 5 * cell.height);
    EXPECT_GT(dark, 50) << "no header text or codes";
}

TEST_F(FontColSheetTest, OkStoresTheReportSizes)
{
    EXPECT_TRUE(RunSheet([](FontColSheet& sheet) {
        sheet.ReportsPage().TextSize().setValue(10);
        sheet.accept();
    }));
    EXPECT_EQ(ReportSizes().textSize, 10);
    // The report sizes belong to the whole process, so they are put back for the tests that
    // follow.
    ResetReportFormat();
}

}  // namespace
}  // namespace korvex
