/*
 * Paints the pane with each person's totals beside the grid and checks the counts, their rows and
 * the pane's width. SetUp makes a roster with known shifts and a 14-day period; a test then picks
 * the items to show and paints the pane at its full size. Image size and rows follow from the
 * shown items and from the document's line numbering, so both must be settled before painting.
 * Items are kept in a shared set that outlives the document.
 */
#include "view/LineTotalsPainter.h"

#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/CPresentationSettings.h"
#include "model/CShowItems.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/TotalsItemSets.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/SharedTables.h"
#include "view/PaneTestSupport.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include <string>
#include <vector>

namespace korvex {
namespace {

class LineTotalsPainterTest : public test::PaneTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since Leave is added to what it sets up and the night type
        // used below is looked up by its id.
        PaneTest::SetUp();
        test::AddTestActivityType(4, "Leave", "L", true);
        // Anna works nights on the first five days; the totals period is
        // the first 14 days.
        MakeRoster(DateC(2014, 7, 1), 30);
        RstrPersonC* anna = document->FindPersonByName("Anna");
        // Five nights leave Anna 14 - 5 = 9 Day shifts in the period; the others keep 14.
        for (int day = 0; day < 5; ++day)
            PersonDaysTestAccess::SetDayCode(*anna, DayCodeC::FromActivity(GetActivityType(kNight)), day);
        document->SetTotalsPeriod(DateC(2014, 7, 1), DateC(2014, 7, 14));
        // Reloaded after Leave was added, so that the set can offer it by name.
        LineTotalsItems().Reload();
    }

    // Switches items on and leaves the others as they are; a test that wants an exact set has to
    // hide the rest itself.
    static void ShowItems(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            LineTotalsItems().SetShown(name, true);
    }

    // Clip and image size are separate, so a test can paint with a clip smaller than the image.
    QImage Paint(const RosterGeometry& geometry, const GridRect& clip, int width, int height)
    {
        QImage image = test::BlankPane(width, height);
        QPainter painter(&image);
        const PaneContext context{*document, geometry, fonts, colours, clip, false};
        DrawLineTotals(painter, context);
        return image;
    }

    QImage PaintWhole(const RosterGeometry& geometry)
    {
        // The width depends on how many items are shown now, so ShowItems has to be called before
        // this.
        const int width = geometry.LineTotalsWidth(LineTotalsItems().GetShownCount());
        const int height = geometry.LineTotalsHeight(document->GetLineCount(), 0);
        return Paint(geometry, {0, 0, width, height}, width, height);
    }

    // Gives the row under the current line numbering. The name must exist, and after a change of
    // filter or view NumberLines has to run first.
    int RowOf(const char* name) const
    {
        return RosterGeometry::LineToRow(document->FindPersonByName(name)->GetDisplayLine());
    }
};

TEST_F(LineTotalsPainterTest, EachItemsCountStandsThreeCellsOnInTheRowsOfTheGrid)
{
    ShowItems({"Day", "Night", "Leave"});
    const RosterGeometry geometry = Geometry(2);
    QImage image = PaintWhole(geometry);
    const QFont data = Font(FontSlot::DataFont, image);
    struct Case {
        const char* person;
        const char* day;
        const char* night;
        const char* leave;
    };
    const std::vector<Case> cases = {
        {"Anna", "9", "5", "0"},
        {"Ben", "14", "0", "0"},
        {"Cleo", "14", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        const int y = geometry.RowTop(RowOf(c.person));
        EXPECT_TRUE(test::ShowsText(image, data, c.day, {geometry.LineTotalsItemX(0), y}, kHeaderBlue));
        EXPECT_TRUE(test::ShowsText(image, data, c.night, {geometry.LineTotalsItemX(1), y}, kHeaderBlue));
        // No leave in the period: a drawn 0, not an empty place.
        EXPECT_TRUE(test::ShowsText(image, data, c.leave, {geometry.LineTotalsItemX(2), y}, kHeaderBlue));
        // An 8 in the place of the 0 must not match.
        EXPECT_FALSE(test::ShowsText(image, data, "8", {geometry.LineTotalsItemX(2), y}, kHeaderBlue));
    }
    // The group heading rows stay empty.
    const int northHeading = RosterGeometry::LineToRow(document->GetGroups().GetAt(0)->GetDisplayLine());
    EXPECT_EQ(test::PixelsNotOf(image, QRect(0, geometry.RowTop(northHeading), image.width(), geometry.CellHeight()),
                                Qt::white),
              0);
}

TEST_F(LineTotalsPainterTest, TheLastItemFitsThePaneWidth)
{
    struct Case {
        std::vector<std::string> items;
        int cells;
    };
    // Three cells for each item and one more: 3 * 3 + 1 = 10 and 4 * 3 + 1 = 13.
    const std::vector<Case> cases = {
        {{"Day", "Night", "Leave"}, 10},
        {{"Day", "Night", "Leave", "Off"}, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        LineTotalsItems().Reload();
        // The set keeps what was shown in the pass before, so the four items are hidden before the
        // case shows its own.
        for (const char* name : {"Day", "Night", "Leave", "Off"})
            LineTotalsItems().SetShown(name, false);
        ShowItems(c.items);
        const RosterGeometry geometry = Geometry(2);
        ASSERT_EQ(geometry.LineTotalsWidth(static_cast<int>(c.items.size())), c.cells * W());
        QImage image = PaintWhole(geometry);
        const QFont data = Font(FontSlot::DataFont, image);
        const int last = static_cast<int>(c.items.size()) - 1;
        const int y = geometry.RowTop(RowOf("Ben"));
        // Both cases end in an item Ben has none of, Leave or Off, so a 0 is expected in the last
        // place.
        const QString lastValue = c.items.back() == "Day" ? "14" : "0";
        EXPECT_TRUE(test::ShowsText(image, data, lastValue, {geometry.LineTotalsItemX(last), y}, kHeaderBlue));
        // Three digits is the widest count allowed for: even 999 at the last item must end inside
        // the pane.
        EXPECT_LE(geometry.LineTotalsItemX(last) + QFontMetrics(data, &image).horizontalAdvance("999"), image.width());
    }
}

// The view flag swaps the active people for the retired ones, and NumberLines then gives the
// retired list the first rows. Dora works Day throughout, so a period of three days gives her 3.
TEST_F(LineTotalsPainterTest, RetiredViewShowsTheRetiredPeoplesTotals)
{
    const DayCodeC day = DayCodeC::FromActivity(GetActivityType(kDay));
    CKXDocTestAccess::AddGroup(*document, "Retired", {"Dora"}, 30, day, true);
    document->SetTotalsPeriod(DateC(2014, 7, 1), DateC(2014, 7, 3));
    document->SetViewFlags(CKXDoc::kShowRetired);
    document->NumberLines();
    ShowItems({"Day"});
    const RosterGeometry geometry = Geometry(2);
    QImage image = PaintWhole(geometry);
    // The retired list: heading on row 1, Dora on row 2.
    EXPECT_TRUE(test::ShowsText(image, Font(FontSlot::DataFont, image), "3",
                                {geometry.LineTotalsItemX(0), geometry.RowTop(2)}, kHeaderBlue));
    EXPECT_EQ(test::PixelsNotOf(image, QRect(0, geometry.RowTop(3), image.width(), 3 * geometry.CellHeight()),
                                Qt::white),
              0)
        << "no active person is drawn";
}

TEST_F(LineTotalsPainterTest, AGroupFilterDrawsOnlyThatGroup)
{
    // The filter counts groups from 0, so 1 is South, the second group.
    document->SetGroupFilter(1);
    document->NumberLines();
    ShowItems({"Day"});
    const RosterGeometry geometry = Geometry(2);
    QImage image = PaintWhole(geometry);
    // South alone: heading row 1, Cleo row 2.
    ASSERT_EQ(RowOf("Cleo"), 2);
    EXPECT_TRUE(test::ShowsText(image, Font(FontSlot::DataFont, image), "14",
                                {geometry.LineTotalsItemX(0), geometry.RowTop(2)}, kHeaderBlue));
    EXPECT_EQ(test::PixelsNotOf(image, QRect(0, geometry.RowTop(3), image.width(), geometry.CellHeight()), Qt::white),
              0);
}

TEST_F(LineTotalsPainterTest, WithoutDisplayLinesOnlyTheBackgroundIsPainted)
{
    document = std::make_unique<CKXDoc>();
    ShowItems({"Day"});
    const RosterGeometry geometry = Geometry(2);
    // PaintWhole would take its height from a document without lines, so the sizes are given here.
    QImage image = Paint(geometry, {0, 0, 50, 50}, 60, 70);
    // White is expected over the whole 60 by 70 image, beyond the 50 by 50 clip as well.
    EXPECT_EQ(test::PixelsNotOf(image, QRect(0, 0, 60, 70), Qt::white), 0);
}

}  // namespace
}  // namespace korvex
