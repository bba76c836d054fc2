/*
 * Tests a set of four fonts that is stored as text specs in one ini section and turned into real
 * fonts on a device. A fake screen at 96 dpi supplies predictable metrics, so the cell sizes can
 * be worked out by hand. Specs are written to a temporary file, loaded and realised, then read
 * back as text or as a cell size. The cell is one and a half times the widest header or data font,
 * rounded down, and as high as the tallest of them.
 */
#include "model/FontSetC.h"

#include "model/CIniFile.h"
#include "platform/Profile.h"
#include "support/FakeFontDevice.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using Names = std::vector<std::string>;

constexpr const char* kSection = "DisplayFonts";

class FontSetCTest : public ::testing::Test {
protected:
    // The profile cache outlives a single test, so it is dropped here. TearDown runs before the
    // members are destroyed, while the folder still exists.
    void TearDown() override { profile::ClearCache(); }

    // Gives the specs in the same slot order that WriteSpecs takes them, so the two lists can be
    // compared by position.
    Names Specs(const FontSetC& set) const
    {
        Names specs;
        for (const FontSlot slot :
             {FontSlot::HeaderFont, FontSlot::HeaderFontSmall, FontSlot::DataFont, FontSlot::DialogFont})
            specs.push_back(set.GetSpec(slot).GetSpec());
        return specs;
    }

    void WriteSpecs(const Names& specs)
    {
        const Names keys = {"HeaderFont", "HeaderFontSmall", "DataFont", "DialogFont"};
        for (std::size_t i = 0; i < specs.size(); ++i) {
            // An empty spec leaves its key out of the file, which is how a test asks for a missing
            // key.
            if (!specs[i].empty())
                file.WriteString(kSection, keys[i], specs[i]);
        }
    }

    test::FakeFontDevice screen {96, "Screen Sans"};
    // Declared after the screen it refers to, so it is destroyed before it. In the same way the
    // file below needs the folder above it.
    test::ScreenDeviceScope scope {screen};
    test::TempFolder folder;
    CIniFile file {folder.File("env.env").string()};
};

// The dialog font is made far larger than the others, 40 by 90, so any influence on the cell would
// show at once. The height of 17 comes from the small header font and the width from the data
// font.
TEST_F(FontSetCTest, CellSizeComesFromTheHeaderAndDataFontsOnly)
{
    screen.SetMetricsForFace("W7", TextMetrics {7, 14});
    screen.SetMetricsForFace("W6", TextMetrics {6, 17});
    screen.SetMetricsForFace("W8", TextMetrics {8, 12});
    screen.SetMetricsForFace("Huge", TextMetrics {40, 90});
    WriteSpecs({"W7,10", "W6,8", "W8,10", "Huge,48"});

    FontSetC set;
    set.SetSection(kSection, file);
    EXPECT_EQ(set.GetCellSize(), (CellSize {12, 17})) << "8 x 3 / 2 wide, the tallest high";

    // Odd widths: 7 x 3 / 2 is 10.
    screen.SetMetricsForFace("W8", TextMetrics {5, 12});
    screen.SetMetricsForFace("W6", TextMetrics {3, 12});
    // New metrics take effect only when the fonts are realised again. The header font is now the
    // widest at 7 and the tallest at 14.
    set.Realize(screen);
    EXPECT_EQ(set.GetCellSize(), (CellSize {10, 14}));
}

TEST_F(FontSetCTest, LoadNormalisesEveryKeyAndAMissingKeyTakesTheScreenFace)
{
    WriteSpecs({"Arial,10,b", "*,8", "Courier New,10", ""});
    FontSetC set(kSection);
    set.Load(file);
    EXPECT_EQ(Specs(set), (Names {"Arial,10,b", "Screen Sans,8", "Courier New,10", "Screen Sans,0"}));
    // 10 points at 96 dpi: character height 13, line 15, bold width 8.
    EXPECT_EQ(set.GetCellSize(), (CellSize {12, 15}));
}

// The file starts with a DialogFont key that this set has no value for. It must keep both its
// value and its place, with the saved keys following it in slot order.
TEST_F(FontSetCTest, SaveWritesTheNonEmptySpecsInOrderAndLeavesOthersAlone)
{
    file.WriteString(kSection, "DialogFont", "Tahoma,9");
    FontSetC set(kSection);
    set.GetSpec(FontSlot::HeaderFont).SetSpec("Arial,10,b");
    set.GetSpec(FontSlot::DataFont).SetSpec("Courier New,10");
    set.Save(file);
    EXPECT_EQ(file.GetString(kSection, "HeaderFont"), "Arial,10,b");
    EXPECT_EQ(file.GetString(kSection, "HeaderFontSmall", "missing"), "missing");
    EXPECT_EQ(file.GetString(kSection, "DataFont"), "Courier New,10");
    EXPECT_EQ(file.GetString(kSection, "DialogFont"), "Tahoma,9");
    EXPECT_EQ(test::ReadBytes(folder.File("env.env")),
              "[DisplayFonts]\nDialogFont=Tahoma,9\nHeaderFont=Arial,10,b\nDataFont=Courier New,10\n");
}

TEST_F(FontSetCTest, SavedAndLoadedSetKeepsItsSpecsAndCellSize)
{
    WriteSpecs({"Arial,12,bi", "Arial,8", "Courier New,9", "Arial,10,i"});
    FontSetC set;
    set.SetSection(kSection, file);
    test::TempFolder other;
    CIniFile copy(other.File("copy.env").string());
    set.Save(copy);
    FontSetC loaded;
    loaded.SetSection(kSection, copy);
    EXPECT_EQ(Specs(loaded), Specs(set));
    EXPECT_EQ(loaded.GetCellSize(), set.GetCellSize());
}

// Zooming moves each font by one point. Sizes held at 4 still grow on the way back, so "Arial,4"
// ends as "Arial,5" and the specs do not return to their start. The cell does, because the 9 point
// data font alone determines it.
TEST_F(FontSetCTest, ZoomSmallerStopsAtFourPointsAndTheCellFollows)
{
    WriteSpecs({"Arial,4", "Arial,5", "Arial,9", "Arial,4"});
    FontSetC set;
    set.SetSection(kSection, file);
    const CellSize before = set.GetCellSize();
    set.Zoom(false);
    EXPECT_EQ(Specs(set), (Names {"Arial,4", "Arial,4", "Arial,8", "Arial,4"}));
    // 8 points: character height 11, line 13, width 6.
    EXPECT_EQ(set.GetCellSize(), (CellSize {9, 13}));
    EXPECT_LT(set.GetCellSize().height, before.height);
    set.Zoom(true);
    EXPECT_EQ(Specs(set), (Names {"Arial,5", "Arial,5", "Arial,9", "Arial,5"}));
    EXPECT_EQ(set.GetCellSize(), before);
}

// On the screen the width is 7 x 3 / 2, which is 10; on the printer it is 42 x 3 / 2, which is 63.
// The stored points stay, so the same set can serve both devices.
TEST_F(FontSetCTest, RealisingOnAPrinterScalesTheCellAndKeepsThePoints)
{
    WriteSpecs({"Arial,10", "Arial,8", "Arial,10", "Arial,10"});
    FontSetC set;
    set.SetSection(kSection, file);
    EXPECT_EQ(set.GetCellSize(), (CellSize {10, 15}));

    const test::FakeFontDevice printer(600);
    set.Realize(printer);
    EXPECT_EQ(Specs(set), (Names {"Arial,10", "Arial,8", "Arial,10", "Arial,10"}));
    // 10 points at 600 dpi: character height 83, line 85, width 42.
    EXPECT_EQ(set.GetCellSize(), (CellSize {63, 85}));
}

// Runs the cell rule backwards: a width of 60 gives a font width of 60 x 2 / 3 = 40. Here the
// points do change, since 90 dots at 600 dpi are 90 x 72 / 600 = 10.8, stored as 11, even for the
// font that had 8.
TEST_F(FontSetCTest, RealizeForCellAsksEveryFontForTheCell)
{
    WriteSpecs({"Arial,10", "Arial,8", "Courier New,10", "Arial,10"});
    FontSetC set;
    set.SetSection(kSection, file);
    const test::FakeFontDevice printer(600);
    set.RealizeForCell(printer, CellSize {60, 90});
    for (const FontSlot slot :
         {FontSlot::HeaderFont, FontSlot::HeaderFontSmall, FontSlot::DataFont, FontSlot::DialogFont}) {
        EXPECT_EQ(set.GetSpec(slot).GetLogicalFont()->height, 90);
        EXPECT_EQ(set.GetSpec(slot).GetLogicalFont()->width, 40);
    }
    EXPECT_EQ(Specs(set), (Names {"Arial,11", "Arial,11", "Courier New,11", "Arial,11"}));
    EXPECT_EQ(set.GetCellSize(), (CellSize {60, 90}));
}

// The dialog reports tenths of a point and the fraction is cut, not rounded: 99 becomes 9.
TEST_F(FontSetCTest, FontDialogChoiceIsStoredInWholePointsWithItsFlags)
{
    struct Case {
        int tenths;
        bool bold;
        bool italic;
        const char* spec;
    };
    const std::vector<Case> cases = {
        {105, false, false, "Liberation Serif,10"},
        {120, true, false, "Liberation Serif,12,b"},
        {99, true, true, "Liberation Serif,9,bi"},
        {80, false, true, "Liberation Serif,8,i"},
    };
    for (const Case& c : cases) {
        FontSetC set(kSection);
        set.SetFromFontDialog(FontSlot::DataFont, "Liberation Serif", c.tenths, c.bold, c.italic);
        EXPECT_EQ(set.GetSpec(FontSlot::DataFont).GetSpec(), c.spec);
        // The chosen font is realised at once, without a separate call to Realize, and the cell
        // height follows it.
        EXPECT_TRUE(set.GetSpec(FontSlot::DataFont).GetLogicalFont());
        EXPECT_EQ(set.GetCellSize().height, set.GetSpec(FontSlot::DataFont).GetMetrics().height);
    }
}

// Assignment copies display fonts into a set that goes on saving to its own section, whereas the
// copy constructor takes over the section name too.
TEST_F(FontSetCTest, AssignmentKeepsTheSectionAndCopiesFontsAndCell)
{
    WriteSpecs({"Arial,12", "Arial,8", "Arial,10", ""});
    FontSetC display;
    display.SetSection(kSection, file);
    FontSetC print("PrintFonts");
    print = display;
    EXPECT_EQ(print.GetSectionName(), "PrintFonts");
    EXPECT_EQ(Specs(print), Specs(display));
    EXPECT_EQ(print.GetCellSize(), display.GetCellSize());
    const FontSetC copy(display);
    EXPECT_EQ(copy.GetSectionName(), kSection);
}

}  // namespace
}  // namespace korvex
