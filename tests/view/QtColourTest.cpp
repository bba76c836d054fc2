/*
 * Checks that stored colour numbers convert to QColor and back without loss, and that other kinds
 * of QColor are reduced to plain RGB.
 */
#include "view/QtColour.h"

#include <gtest/gtest.h>

#include <QColor>

#include <vector>

namespace korvex {
namespace {

struct ColourCase {
    ColourValue stored;
    int red;
    int green;
    int blue;
};

// The stored layout keeps red in the low byte: 255 is red, not blue.
TEST(QtColourTest, StoredValuesGiveTheirChannelsAndBack)
{
    // 14483455 is 0xDCFFFF: the low byte gives red 255, the middle one green 255 and the high one
    // blue 220.
    const std::vector<ColourCase> cases = {
        {255, 255, 0, 0},
        {0xFF0000, 0, 0, 255},
        {0x00FF00, 0, 255, 0},
        {14483455, 255, 255, 220},
        {0xFF8000, 0, 128, 255},
        {0, 0, 0, 0},
    };
    for (const ColourCase& c : cases) {
        const QColor colour = ToQColor(c.stored);
        EXPECT_EQ(colour.red(), c.red) << c.stored;
        EXPECT_EQ(colour.green(), c.green) << c.stored;
        EXPECT_EQ(colour.blue(), c.blue) << c.stored;
        EXPECT_EQ(colour.alpha(), 255) << c.stored;
        EXPECT_EQ(ColourFromQColor(colour), c.stored) << c.stored;
    }
}

TEST(QtColourTest, QtColoursOfOtherSpecsAndAlphaStoreTheirRgbOnly)
{
    EXPECT_EQ(ColourFromQColor(QColor::fromHsv(0, 255, 255)), 255u);
    // Blue 255 goes to the high byte and red 10 to the low one, giving 0xFF000A; the alpha of 40
    // is dropped.
    EXPECT_EQ(ColourFromQColor(QColor(10, 0, 255, 40)), 0xFF000Au);
}

}  // namespace
}  // namespace korvex
