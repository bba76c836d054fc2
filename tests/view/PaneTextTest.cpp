/*
 * Checks that FillPaneBackground fills the clip, grown to the right and downwards, with the window
 * colour on screen, and leaves a printed page untouched.
 */
#include "view/PaneText.h"

#include "model/ColourSetC.h"
#include "model/ColourValue.h"
#include "view/PaneTestSupport.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace korvex {
namespace {

class PaneTextTest : public test::PaneTest {};

TEST_F(PaneTextTest, TheBackgroundCoversTheGrownClipOnTheScreenAndNothingOnAPage)
{
    // The context passed to the painter refers to a document, so there has to be one, although
    // only the background is painted.
    MakeRoster(DateC(2014, 6, 2), 30);
    colours.SetColour(ColourSetC::kWindowBG, ColourFromRgb(230, 240, 250));
    const RosterGeometry geometry = Geometry(2);
    const GridRect clip {10, 10, 40, 30};
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "printing" : "screen");
        QImage image = test::BlankPane(100, 100);
        const QColor blank = image.pixelColor(0, 0);
        {
            QPainter painter(&image);
            FillPaneBackground(painter, {*document, geometry, fonts, colours, clip, printing}, 5, 7);
        }
        // The clip and 5 pixels right of it, 7 below it.
        EXPECT_EQ(test::PixelsNotOf(image, QRect(10, 10, 35, 27), printing ? blank : QColor(230, 240, 250)), 0);
        // The clip's edges 10, 10, 40, 30 grow to 45 and 37, filling x 10 to 44 and y 10 to 36.
        // Each of these strips, one pixel wide, lies just outside one side.
        EXPECT_EQ(test::PixelsNotOf(image, QRect(45, 10, 1, 27), blank), 0) << "right of the grown clip";
        EXPECT_EQ(test::PixelsNotOf(image, QRect(10, 37, 35, 1), blank), 0) << "below it";
        EXPECT_EQ(test::PixelsNotOf(image, QRect(9, 9, 1, 29), blank), 0) << "left of it";
        EXPECT_EQ(test::PixelsNotOf(image, QRect(10, 9, 35, 1), blank), 0) << "above it";
    }
}

}  // namespace
}  // namespace korvex
