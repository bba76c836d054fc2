#pragma once

#include "model/CKXDoc.h"
#include "model/ColourSetC.h"
#include "model/FontSetC.h"
#include "view/RosterGeometry.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QMenu>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace korvex::test {

class TempFolder;

// The top-level entries of a menu, separators as "-", a checked entry with
// " [x]" and a disabled one with " (off)"; none for no menu.
std::vector<std::string> Entries(const QMenu* menu);

// The fonts the pane tests draw with: fixed faces and sizes realised on the
// screen, so text widths and cells do not depend on the machine's default.
FontSetC PaneTestFonts();

// The display fonts the widget tests show the roster in, read from a
// "DisplayFonts" section written to a file in the folder: Arial 10 bold
// headers, Arial 8 small headers, Courier New 10 data, Arial 10 dialogs.
void UseScreenTestFonts(const TempFolder& folder);

// An image of the size, filled with a colour no pane uses, so that a pane
// that leaves its background unpainted shows.
QImage BlankPane(int width, int height);

// The font of a slot as the painters select it on that image.
QFont FontOn(FontSetC& fonts, FontSlot slot, QImage& image);

// Whether the image shows the text as a painter draws it: the pixels round
// its ink, drawn with that font and colour with its top left corner at
// `topLeft` on a `background` of the image's size, are the image's. Only
// the part inside `within` (all of the image when null) is compared; it
// fails when no ink falls there.
::testing::AssertionResult ShowsText(const QImage& image, const QFont& font, const QString& text, QPoint topLeft,
                                     const QColor& colour, const QColor& background = Qt::white,
                                     const QRect& within = QRect());

// Pixels of the rectangle that are not the colour.
int PixelsNotOf(const QImage& image, const QRect& rect, const QColor& colour);

// The fixture of the pane painter tests: the shared tables reset, the
// activity types Day (D), Night (N) and Off (O), the test fonts, a colour
// set whose header colour is a dark blue (so it shows apart from the fixed
// black and red), and a document made by MakeRoster.
class PaneTest : public ::testing::Test {
protected:
    static constexpr std::int32_t kDay = 1;
    static constexpr std::int32_t kNight = 2;
    static constexpr std::int32_t kOff = 3;
    static const QColor kHeaderBlue;

    void SetUp() override;
    void TearDown() override;

    // A roster of `days` days from the date, every day Day, with the groups
    // North (Anna, Ben) and South (Cleo); lines numbered.
    void MakeRoster(const DateC& start, int days);

    RosterGeometry Geometry(int charsPerDay) const { return RosterGeometry(fonts.GetCellSize(), charsPerDay, 20); }
    int W() const { return fonts.GetCellSize().width; }
    int H() const { return fonts.GetCellSize().height; }
    QFont Font(FontSlot slot, QImage& image) { return FontOn(fonts, slot, image); }

    FontSetC fonts;
    ColourSetC colours;
    std::unique_ptr<CKXDoc> document;
};

}  // namespace korvex::test
