/*
 * Checks that fonts stored as text, such as "Liberation Sans,10,b", become real Qt fonts with the
 * right size, style and metrics on the screen and on pages of other resolutions. The usual path is
 * to set a spec, realise it on a QtFontDevice, and compare its stored metrics with those of the
 * QFont that GetQFont returns. Images from PageAt serve both as devices of a chosen resolution and
 * as canvases, where DarkPixels tells how much ink was laid down. Later tests cover font selection
 * on a painter, the font dialog and colour brushes.
 */
#include "view/QtFontDevice.h"

#include "model/FontSetC.h"
#include "view/QtColour.h"
#include "view/QtFontSet.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace korvex {
namespace {

// A white image with the given resolution, standing in for a printer page.
QImage PageAt(int dpi, int width = 400, int height = 200)
{
    QImage image(width, height, QImage::Format_RGB32);
    // QImage keeps its resolution in whole dots per metre: 300 dpi is 11811.02, stored as 11811,
    // which rounds back to 300 when read as dpi. The tests that assert the device's dpi rely on
    // this.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

int DarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Counts only pixels darker than mid grey, so the pale edges of smoothed glyphs do not
            // add to the ink.
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
        }
    }
    return dark;
}

TEST(QtFontDeviceTest, TheScreenDeviceIsTheQtScreen)
{
    const QtFontDevice screen;
    EXPECT_EQ(ScreenFontDevice().LogicalDpiY(), screen.LogicalDpiY());
    EXPECT_GT(screen.LogicalDpiY(), 0);
    EXPECT_EQ(ScreenFontDevice().DefaultFace(), QFontInfo(QGuiApplication::font()).family().toStdString());
    EXPECT_FALSE(screen.DefaultFace().empty());

    FontSpecC star("*", "HeaderFont");
    star.Realize();
    // Realising replaces "*" with the device's default face in the spec itself, while the size
    // that was never given reads as 0; the metrics must still be usable.
    EXPECT_EQ(star.GetSpec(), screen.DefaultFace() + ",0");
    EXPECT_GT(star.GetMetrics().height, 0);
}

TEST(QtFontDeviceTest, ClassicFacesStayAsStoredAndMeasureLikeTheirStandIns)
{
    struct Case {
        const char* face;
        const char* standIn;
    };
    const std::vector<Case> cases = {
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const Case& c : cases) {
        FontSpecC classic(std::string(c.face) + ",10,b", "DataFont");
        classic.Realize();
        FontSpecC standIn(std::string(c.standIn) + ",10,b", "DataFont");
        standIn.Realize();
        EXPECT_EQ(classic.GetSpec(), std::string(c.face) + ",10,b");
        EXPECT_EQ(classic.GetMetrics(), standIn.GetMetrics()) << c.face;
        EXPECT_GT(classic.GetMetrics().averageCharWidth, 0) << c.face;
    }
}

TEST(QtFontDeviceTest, MetricsAreTheRealFontsOnTheDevice)
{
    const QtFontDevice screen;
    struct Case {
        const char* spec;
        QFont::Weight weight;
        bool italic;
    };
    const std::vector<Case> cases = {
        {"Liberation Sans,10", QFont::Normal, false},
        {"Liberation Sans,10,b", QFont::Bold, false},
        {"Liberation Mono,12,i", QFont::Normal, true},
        {"DejaVu Sans,8", QFont::Normal, false},
    };
    for (const Case& c : cases) {
        FontSpecC spec(c.spec, "DataFont");
        spec.Realize(&screen);
        const QFont font = *GetQFont(spec);
        // The logical height is negative, the convention for a character height without extra
        // leading, so its sign is turned to get Qt's pixel size. For 10 points at 96 dpi that is
        // -13 against 13.
        EXPECT_EQ(font.pixelSize(), -spec.GetLogicalFont()->height) << c.spec;
        EXPECT_EQ(font.weight(), c.weight) << c.spec;
        EXPECT_EQ(font.italic(), c.italic) << c.spec;
        // Without a device argument QFontMetrics measures for the screen, which is also where the
        // spec was realised.
        const QFontMetrics metrics(font);
        EXPECT_EQ(spec.GetMetrics(), (TextMetrics {metrics.averageCharWidth(), metrics.height()})) << c.spec;
    }

    // A fixed-pitch face and a proportional one differ where it counts, and
    // the bold face inks more than the regular one, whichever fonts
    // fontconfig puts in for the faces (the fonts' own average widths may
    // be equal).
    FontSpecC mono("Liberation Mono,20", "DataFont");
    FontSpecC serif("Liberation Serif,20", "DataFont");
    FontSpecC sans("Liberation Sans,20", "DataFont");
    FontSpecC bold("Liberation Sans,20,b", "DataFont");
    // Pointers, because a list of the specs themselves would hold copies and leave these four
    // unrealised.
    for (FontSpecC* spec : {&mono, &serif, &sans, &bold})
        spec->Realize(&screen);
    const QFontMetrics monoMetrics(*GetQFont(mono));
    const QFontMetrics serifMetrics(*GetQFont(serif));
    EXPECT_TRUE(QFontInfo(*GetQFont(mono)).fixedPitch());
    // In a fixed-pitch face four narrow letters are as wide as four broad ones; the serif check
    // below expects the opposite.
    EXPECT_EQ(monoMetrics.horizontalAdvance(QStringLiteral("iiii")),
              monoMetrics.horizontalAdvance(QStringLiteral("WWWW")));
    EXPECT_LT(serifMetrics.horizontalAdvance(QStringLiteral("iiii")),
              serifMetrics.horizontalAdvance(QStringLiteral("WWWW")));
    const auto ink = [](FontSpecC& spec) {
        QImage image = PageAt(96);
        QPainter painter(&image);
        painter.setFont(*GetQFont(spec));
        painter.setPen(Qt::black);
        painter.drawText(10, 60, QStringLiteral("Korvex roster"));
        // Ends painting before the image's pixels are counted.
        painter.end();
        return DarkPixels(image);
    };
    EXPECT_GT(ink(bold), ink(sans));
}

TEST(QtFontDeviceTest, HigherResolutionsGiveProportionallyLargerCellsAndTheSamePoints)
{
    FontSetC set("PrintFonts");
    set.GetSpec(FontSlot::HeaderFont).SetSpec("Liberation Sans,10,b");
    set.GetSpec(FontSlot::HeaderFontSmall).SetSpec("Liberation Sans,8");
    set.GetSpec(FontSlot::DataFont).SetSpec("Liberation Mono,10");
    set.GetSpec(FontSlot::DialogFont).SetSpec("Liberation Sans,10");

    QImage screenLike = PageAt(96);
    set.Realize(QtFontDevice(&screenLike));
    // Kept as a copy, since the same set is realised again for each printer resolution below and
    // its cell size changes.
    const CellSize at96 = set.GetCellSize();
    ASSERT_GT(at96.height, 0);

    for (const int dpi : {300, 600}) {
        QImage page = PageAt(dpi);
        const QtFontDevice printer(&page);
        ASSERT_EQ(printer.LogicalDpiY(), dpi);
        set.Realize(printer);
        // The stored specs stay in points whatever the resolution; only the logical height and the
        // metrics grow.
        EXPECT_EQ(set.GetSpec(FontSlot::HeaderFont).GetSpec(), "Liberation Sans,10,b") << dpi;
        EXPECT_EQ(set.GetSpec(FontSlot::HeaderFontSmall).GetSpec(), "Liberation Sans,8") << dpi;
        // Adding 36, half of 72, rounds to the nearest pixel: at 300 dpi 3036 / 72 gives 42
        // (exactly 41.67), at 600 dpi 6036 / 72 gives 83 (exactly 83.33).
        EXPECT_EQ(set.GetSpec(FontSlot::DataFont).GetLogicalFont()->height, -((dpi * 10 + 36) / 72));
        const double scale = dpi / 96.0;
        // Metrics are whole pixels, so one pixel of rounding at 96 dpi grows to about three at 300
        // dpi and six at 600. A cell 16 high would be expected at 50, give or take 6; the width
        // gets a wider margin of 20 percent.
        EXPECT_NEAR(set.GetCellSize().height, at96.height * scale, at96.height * scale * 0.12) << dpi;
        EXPECT_NEAR(set.GetCellSize().width, at96.width * scale, at96.width * scale * 0.2) << dpi;

        // The page is passed twice, once to make the font and once to measure it; leaving it out
        // of the metrics would measure for the screen.
        const QFontMetrics data(*GetQFont(set.GetSpec(FontSlot::DataFont), &page), &page);
        EXPECT_EQ(set.GetSpec(FontSlot::DataFont).GetMetrics().height, data.height()) << dpi;
    }
}

TEST(QtFontDeviceTest, FontsRealisedForACellFitItsHeight)
{
    QImage page = PageAt(600);
    const QtFontDevice printer(&page);
    FontSetC set("PrintFonts");
    set.GetSpec(FontSlot::HeaderFont).SetSpec("Liberation Sans,10,b");
    set.GetSpec(FontSlot::HeaderFontSmall).SetSpec("Liberation Sans,8");
    set.GetSpec(FontSlot::DataFont).SetSpec("Liberation Mono,10");
    set.GetSpec(FontSlot::DialogFont).SetSpec("Liberation Sans,10");
    for (const int cellHeight : {40, 90, 200}) {
        // The cells are two thirds as wide as high, in whole pixels: 26 by 40, 60 by 90 and 133 by
        // 200.
        set.RealizeForCell(printer, CellSize {cellHeight * 2 / 3, cellHeight});
        EXPECT_LE(set.GetCellSize().height, cellHeight);
        // The fit must not be too small either: for a cell of 40 the resulting height has to lie
        // between 36 and 40.
        EXPECT_GE(set.GetCellSize().height, cellHeight * 9 / 10) << cellHeight;
        for (const FontSlot slot : {FontSlot::HeaderFont, FontSlot::DataFont}) {
            const TextMetrics metrics = set.GetSpec(slot).GetMetrics();
            EXPECT_LE(metrics.height, cellHeight);
            EXPECT_GT(metrics.averageCharWidth, 0);
        }
    }
}

TEST(QtFontDeviceTest, SelectFontPaintsWithTheSetsFontAndPutsTheOldOneBack)
{
    FontSetC set("DisplayFonts");
    set.GetSpec(FontSlot::DataFont).SetSpec("Liberation Sans,28,b");

    // Paints one text with a fresh painter and hands back the image and the font in use. `saved`
    // belongs to the caller and is carried from call to call, which is what the later checks on
    // the kept font need.
    const auto paint = [&](const QString& text, FontSlot slot, std::optional<QFont>& saved) {
        QImage image = PageAt(96, 80, 60);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        // No Realize call comes before this, so selecting the slot has to be enough to get its
        // font.
        SelectFont(painter, set, slot, saved);
        painter.drawText(QRect(0, 0, 80, 60), Qt::AlignCenter, text);
        // Read while the painter is still active, as it has no font state to ask for after end().
        const QFont used = painter.font();
        painter.end();
        return std::make_pair(image, used);
    };

    std::optional<QFont> saved;
    const auto [w, wFont] = paint("W", FontSlot::DataFont, saved);
    const auto [dot, dotFont] = paint(".", FontSlot::DataFont, saved);
    ASSERT_TRUE(saved);
    EXPECT_EQ(wFont.pixelSize(), -set.GetSpec(FontSlot::DataFont).GetLogicalFont()->height);
    EXPECT_GT(DarkPixels(dot), 0) << "the dot was drawn";
    EXPECT_GT(DarkPixels(w), 4 * DarkPixels(dot)) << "two glyphs, two shapes";

    // The dialog font is empty and was never realised: the painter's own font.
    const QFont before = *saved;
    const auto [plain, plainFont] = paint("W", FontSlot::DialogFont, saved);
    // Each call starts a new painter on an image of the same resolution, so its default font
    // equals the one saved by the first call and the sizes can be compared.
    EXPECT_EQ(plainFont.pixelSize(), before.pixelSize());
    EXPECT_EQ(saved->pixelSize(), before.pixelSize()) << "the kept font is not replaced";
}

TEST(QtFontDeviceTest, FontDialogRoundTrip)
{
    FontSetC set("DisplayFonts");
    set.GetSpec(FontSlot::HeaderFont).SetSpec("Liberation Serif,12,bi");
    const QFont start = FontForDialog(set, FontSlot::HeaderFont);
    EXPECT_EQ(start.family(), "Liberation Serif");
    EXPECT_EQ(start.pointSize(), 12);
    EXPECT_EQ(start.weight(), QFont::Bold);
    EXPECT_TRUE(start.italic());

    struct Case {
        double points;
        QFont::Weight weight;
        bool italic;
        const char* spec;
    };
    // The expected specs fix the rules of the conversion: 10.5 points lose their fraction and
    // become 10, bold and italic together give "bi", and ExtraBold gives no "b".
    const std::vector<Case> cases = {
        {10.5, QFont::Normal, false, "Liberation Serif,10"},
        {12.0, QFont::Bold, true, "Liberation Serif,12,bi"},
        {9.0, QFont::ExtraBold, false, "Liberation Serif,9"},
        {8.0, QFont::Normal, true, "Liberation Serif,8,i"},
    };
    for (const Case& c : cases) {
        QFont chosen("Liberation Serif");
        chosen.setPointSizeF(c.points);
        chosen.setWeight(c.weight);
        chosen.setItalic(c.italic);
        // The slot is not cleared between cases, so "Liberation Serif,9" also shows that the "bi"
        // of the case before it is gone.
        SetFromDialogFont(set, FontSlot::HeaderFont, chosen);
        EXPECT_EQ(set.GetSpec(FontSlot::HeaderFont).GetSpec(), c.spec);
        // Nothing here updates the cell size explicitly; taking over the dialog's font must leave
        // the set with a usable one.
        EXPECT_GT(set.GetCellSize().height, 0);
    }
}

TEST(QtFontDeviceTest, BrushesPaintTheStoredColourAndItsVariants)
{
    ColourSetC set;
    // The stored number has red in its lowest byte, so 255 is pure red and not blue.
    set.SetColour("HeaderFG", 255);
    set.SetColour("WeekendBG", ColourFromRgb(192, 192, 192));
    QImage image = PageAt(96, 3, 1);
    QPainter painter(&image);
    painter.fillRect(0, 0, 1, 1, GetBrush(set, "HeaderFG"));
    painter.fillRect(1, 0, 1, 1, GetBrush(set, "WeekendBG", ColourVariant::Lighter));
    painter.fillRect(2, 0, 1, 1, GetBrush(set, "WeekendBG", ColourVariant::Darker));
    painter.end();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
    // The two variants are not equal steps: from 192 the lighter one goes up 7 to 199, the darker
    // one down 8 to 184.
    EXPECT_EQ(image.pixelColor(1, 0), QColor(199, 199, 199));
    EXPECT_EQ(image.pixelColor(2, 0), QColor(184, 184, 184));
}

}  // namespace
}  // namespace korvex
