/*
 * Supplies pane tests with fixed fonts, a magenta canvas, pixel checks and a small roster. A test
 * paints onto an image from BlankPane, then passes it to ShowsText, which draws the expected text
 * on an image of its own and compares pixels, or to PixelsNotOf, which counts pixels of another
 * colour. PaneTest::SetUp resets the shared tables before filling them and sets fonts and colours,
 * but the document stays null until a test calls MakeRoster. TearDown drops the document before it
 * resets the tables again.
 */
#include "PaneTestSupport.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/ColourValue.h"
#include "model/DateC.h"
#include "model/FontsAndColours.h"
#include "support/CKXDocTestAccess.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "view/QtFontSet.h"

#include <QFontMetrics>
#include <QPainter>

#include <sstream>

namespace korvex::test {

FontSetC PaneTestFonts()
{
    FontSetC fonts;
    fonts.GetSpec(FontSlot::HeaderFont).SetSpec("Liberation Sans,10");
    fonts.GetSpec(FontSlot::HeaderFontSmall).SetSpec("Liberation Sans,7");
    fonts.GetSpec(FontSlot::DataFont).SetSpec("Liberation Mono,10");
    fonts.GetSpec(FontSlot::DialogFont).SetSpec("Liberation Sans,8");
    for (const FontSlot slot : {FontSlot::HeaderFont, FontSlot::HeaderFontSmall, FontSlot::DataFont,
                                FontSlot::DialogFont})
        fonts.GetSpec(slot).Realize();
    // Follows the loop so that the cell size belongs to fonts already realised; W(), H() and
    // Geometry() read it from the returned copy.
    fonts.UpdateCellSize();
    return fonts;
}

void UseScreenTestFonts(const TempFolder& folder)
{
    CIniFile file(folder.File("fonts.env").string());
    file.WriteString("DisplayFonts", "HeaderFont", "Arial,10,b");
    file.WriteString("DisplayFonts", "HeaderFontSmall", "Arial,8");
    file.WriteString("DisplayFonts", "DataFont", "Courier New,10");
    file.WriteString("DisplayFonts", "DialogFont", "Arial,10");
    DisplayFonts().SetSection("DisplayFonts", file);
}

QImage BlankPane(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 0, 200));
    return image;
}

QFont FontOn(FontSetC& fonts, FontSlot slot, QImage& image)
{
    // value() throws when the slot has no font to give, so a test stops here and does not go on
    // with some other font.
    return GetQFont(fonts.GetSpec(slot), &image).value();
}

::testing::AssertionResult ShowsText(const QImage& image, const QFont& font, const QString& text, QPoint topLeft,
                                     const QColor& colour, const QColor& background, const QRect& within)
{
    // Same size and format as the image under test, so the raw pixel values can be compared
    // directly.
    QImage reference(image.size(), image.format());
    reference.fill(background);
    {
        // The inner scope ends the painter before the reference pixels are read.
        QPainter painter(&reference);
        painter.setFont(font);
        painter.setPen(colour);
        // drawText takes the baseline, not the top, so the ascent is added: with a top of 30 and
        // an ascent of 12 the text is drawn at y = 42.
        painter.drawText(topLeft.x(), topLeft.y() + painter.fontMetrics().ascent(), text);
    }
    const QRect area = within.isNull() ? reference.rect() : within.intersected(reference.rect());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (reference.pixel(x, y) != background.rgb())
                ink |= QRect(x, y, 1, 1);
        }
    }
    if (ink.isNull())
        return ::testing::AssertionFailure() << "no ink of \"" << text.toStdString() << "\" in the area";
    // The whole box round the ink is compared, background between the strokes included, so a stray
    // mark inside it fails; marks outside the box go unnoticed.
    int different = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x) {
            if (image.pixel(x, y) != reference.pixel(x, y))
                ++different;
        }
    }
    if (different != 0) {
        return ::testing::AssertionFailure() << different << " pixels of \"" << text.toStdString() << "\" at ("
                                             << topLeft.x() << ", " << topLeft.y() << ") differ";
    }
    return ::testing::AssertionSuccess();
}

int PixelsNotOf(const QImage& image, const QRect& rect, const QColor& colour)
{
    int count = 0;
    // Clipping keeps pixel() inside the image. A 10 pixel wide rectangle starting at x = 95 of a
    // 100 pixel wide image has 5 columns counted, and one wholly outside gives 0.
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != colour.rgb())
                ++count;
        }
    }
    return count;
}

// Has to match the header colour that SetUp stores in the colour set.
const QColor PaneTest::kHeaderBlue(0, 0, 160);

void PaneTest::SetUp()
{
    ResetSharedState();
    SetUserDateStyle(kDateStyleDayMonthYear);
    AddTestActivityType(kDay, "Day", "D");
    AddTestActivityType(kNight, "Night", "N");
    AddTestActivityType(kOff, "Off", "O");
    fonts = PaneTestFonts();
    colours.SetColour(ColourSetC::kHeaderFG, ColourFromRgb(0, 0, 160));
}

void PaneTest::TearDown()
{
    document.reset();
    ResetSharedState();
    SetUserDateStyle(kDateStyleDayMonthYear);
}

void PaneTest::MakeRoster(const DateC& start, int days)
{
    document = std::make_unique<CKXDoc>();
    document->SetStartDate(start);
    // The cast means `days` must fit 16 bits; otherwise the document's day count would differ from
    // the days given to the groups below.
    document->SetDayCount(static_cast<std::uint16_t>(days));
    const DayCodeC day = DayCodeC::FromActivity(GetActivityType(kDay));
    CKXDocTestAccess::AddGroup(*document, "North", {"Anna", "Ben"}, days, day);
    CKXDocTestAccess::AddGroup(*document, "South", {"Cleo"}, days, day);
    document->NumberLines();
}

std::vector<std::string> Entries(const QMenu* menu)
{
    std::vector<std::string> entries;
    if (menu == nullptr)
        return entries;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            // A separator skips the suffixes below; an entry that is both checked and disabled
            // reads "Night [x] (off)", in that order.
            entries.push_back("-");
            continue;
        }
        std::string text = action->text().toStdString();
        if (action->isChecked())
            text += " [x]";
        if (!action->isEnabled())
            text += " (off)";
        entries.push_back(text);
    }
    return entries;
}

}  // namespace korvex::test
