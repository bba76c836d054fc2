/*
 * Takes a font spec text such as "Arial,10,b" through parsing, formatting, realising on a fake
 * device and zooming. Realising turns points into a pixel height at the device's resolution, and
 * GetSpec then gives text rebuilt from the realised font, so it can differ from the text passed
 * in. Zoom and GetMetrics take no device and work on the screen that a ScreenDeviceScope installs.
 */
#include "model/FontSpecC.h"

#include "support/FakeFontDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

TEST(FontSpecCTest, SpecTextsParseIntoFaceSizeWeightAndItalic)
{
    struct Case {
        const char* spec;
        ParsedFontSpec parsed;
    };
    // A "*" or a missing face gives an empty face, and a size that is no positive number gives 0.
    // Unlike an empty field, "*" holds its place, so in "Arial,*,i" the "i" is still read as the
    // style.
    const std::vector<Case> cases = {
        {"Courier New,8", {"Courier New", 8, 400, false}},
        {"Arial,12,ib", {"Arial", 12, 700, true}},
        {"Arial,,b", {"Arial", 0, 400, false}},  // empty fields are skipped: "b" is the size
        {"*", {"", 0, 400, false}},
        {"", {"", 0, 400, false}},
        {"*,10,b", {"", 10, 700, false}},
        {"Arial,*,i", {"Arial", 0, 400, true}},
        {"Arial,ten", {"Arial", 0, 400, false}},
        {"Arial,10,xyz", {"Arial", 10, 400, false}},
        {"Arial,10,b,i", {"Arial", 10, 700, false}},  // fields after the third ignored
        {"Arial,-5,b", {"Arial", 0, 700, false}},     // no negative sizes
        {",,Tahoma,9", {"Tahoma", 9, 400, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontSpecC(c.spec, "DataFont").ParseSpec(), c.parsed) << c.spec;
}

TEST(FontSpecCTest, FormatWritesBoldOnlyForWeight700AndBoldBeforeItalic)
{
    struct Case {
        const char* face;
        int points;
        int weight;
        bool italic;
        const char* spec;
    };
    // Bold depends on the weight being exactly 700: the row with 800 is written without "b".
    const std::vector<Case> cases = {
        {"Arial", 10, 400, false, "Arial,10"},
        {"Arial", 10, 700, false, "Arial,10,b"},
        {"Arial", 10, 700, true, "Arial,10,bi"},
        {"Arial", 10, 400, true, "Arial,10,i"},
        {"Arial", 10, 800, false, "Arial,10"},
        {"Arial", 0, 400, false, "Arial,0"},
        {"", 10, 400, false, "*,10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontSpecC::FormatSpec(c.face, c.points, c.weight, c.italic), c.spec) << c.spec;

    // The style letters are read in either order but written as "bi", so the text may change while
    // its meaning stays.
    const ParsedFontSpec parsed = FontSpecC("Arial,12,ib", "").ParseSpec();
    EXPECT_EQ(FontSpecC::FormatSpec(parsed.face, parsed.points, parsed.weight, parsed.italic), "Arial,12,bi");
}

TEST(FontSpecCTest, PointsGivePixelHeightsAndReadBackAtEachResolution)
{
    struct Case {
        int dpi;
        int points;
        int height;
        const char* readBack;
    };
    // The height is points * dpi / 72, rounded and negated: 8 * 96 / 72 is 10.67, hence -11.
    // Reading back rounds as well: 11 * 72 / 96 is 8.25, hence 8 points again.
    const std::vector<Case> cases = {
        {96, 8, -11, "Arial,8"},    {96, 10, -13, "Arial,10"}, {96, 12, -16, "Arial,12"},
        {120, 10, -17, "Arial,10"}, {72, 9, -9, "Arial,9"},    {300, 10, -42, "Arial,10"},
        {600, 12, -100, "Arial,12"}, {1200, 7, -117, "Arial,7"}, {96, 0, 0, "Arial,0"},
    };
    for (const Case& c : cases) {
        const test::FakeFontDevice device(c.dpi);
        FontSpecC spec("Arial," + std::to_string(c.points), "DataFont");
        spec.Realize(&device);
        ASSERT_TRUE(spec.GetLogicalFont()) << c.dpi << " dpi, " << c.points;
        EXPECT_EQ(spec.GetLogicalFont()->height, c.height) << c.dpi << " dpi, " << c.points;
        EXPECT_EQ(spec.GetLogicalFont()->width, 0);
        EXPECT_EQ(spec.GetSpec(), c.readBack) << c.dpi << " dpi";
    }
}

TEST(FontSpecCTest, RealisingMeasuresOnTheDeviceAndNormalisesTheText)
{
    const test::FakeFontDevice device(96, "DejaVu Sans");
    FontSpecC star("*", "HeaderFont");
    star.Realize(&device);
    EXPECT_EQ(star.GetSpec(), "DejaVu Sans,0");
    EXPECT_EQ(star.GetLogicalFont()->face, "DejaVu Sans");

    FontSpecC bold("Liberation Sans,12,bi", "HeaderFont");
    bold.Realize(&device);
    EXPECT_EQ(bold.GetSpec(), "Liberation Sans,12,bi");
    const LogicalFont& font = *bold.GetLogicalFont();
    EXPECT_EQ(font.weight, 700);
    EXPECT_TRUE(font.italic);
    // back() on an empty vector is undefined, so the test must stop here if nothing was measured.
    ASSERT_FALSE(device.Measured().empty());
    EXPECT_EQ(device.Measured().back(), font);
    EXPECT_EQ(bold.GetMetrics(), (TextMetrics {10, 18}));
}

TEST(FontSpecCTest, RealisingForACellAsksForItsHeightAndTwoThirdsOfItsWidth)
{
    const test::FakeFontDevice printer(600);
    FontSpecC spec("Arial,10", "DataFont");
    // A cell gives a positive height, 75, and a width of 31 * 2 / 3 = 20 after truncation. The
    // points then follow from the height: 5700 / 600 is 9.5, cut to 9, which replaces the 10 that
    // was asked for.
    spec.Realize(&printer, CellSize {31, 75});
    EXPECT_EQ(spec.GetLogicalFont()->height, 75);
    EXPECT_EQ(spec.GetLogicalFont()->width, 20);
    EXPECT_EQ(spec.GetSpec(), "Arial,9") << "(75 * 72 + 300) / 600";
    EXPECT_EQ(spec.GetMetrics(), (TextMetrics {20, 75}));
}

TEST(FontSpecCTest, LongFacesAreCutToThirtyOneWholeCharacters)
{
    const test::FakeFontDevice device;
    // Thirty letters, then a two-byte character as the 31st.
    const std::string kept = std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcd") + "\xC3\xA9";
    // The limit counts characters: the kept part is 31 characters but 32 bytes, so a cut after 31
    // bytes would split the last one.
    FontSpecC spec(kept + "xyz,10", "DataFont");
    spec.Realize(&device);
    EXPECT_EQ(spec.GetLogicalFont()->face, kept);
    EXPECT_EQ(spec.GetSpec(), kept + ",10");
}

TEST(FontSpecCTest, ZoomStepsOnePointAndNeverBelowFour)
{
    struct Case {
        const char* spec;
        bool bigger;
        const char* zoomed;
    };
    // Four points is a floor for shrinking only. A spec already at 3 is not lifted to 4 when
    // shrunk, but grows to 4 in the normal way.
    const std::vector<Case> cases = {
        {"Arial,10", true, "Arial,11"},  {"Arial,10,b", false, "Arial,9,b"},
        {"Arial,5", false, "Arial,4"},   {"Arial,4", false, "Arial,4"},
        {"Arial,3", false, "Arial,3"},   {"Arial,3", true, "Arial,4"},
    };
    test::FakeFontDevice screen;
    const test::ScreenDeviceScope scope(screen);
    for (const Case& c : cases) {
        FontSpecC spec(c.spec, "DataFont");
        spec.Zoom(c.bigger);
        EXPECT_EQ(spec.GetSpec(), c.zoomed) << c.spec;
        EXPECT_TRUE(spec.GetLogicalFont()) << "realised on the screen";
    }
}

TEST(FontSpecCTest, EmptySpecHasNoMetricsUntilRealised)
{
    test::FakeFontDevice screen(96, "Screen Face");
    const test::ScreenDeviceScope scope(screen);
    FontSpecC empty("", "DialogFont");
    // Although a screen is installed, an empty spec is not realised by asking for its metrics; a
    // spec with text, as below, is.
    EXPECT_EQ(empty.GetMetrics(), TextMetrics {});
    EXPECT_FALSE(empty.GetLogicalFont());

    FontSpecC unrealised("Arial,10", "DialogFont");
    EXPECT_EQ(unrealised.GetMetrics(), (TextMetrics {7, 15}));
    EXPECT_EQ(unrealised.GetRealizedLogFont().height, -13);
}

}  // namespace
}  // namespace korvex
