/*
 * Paints the roster's header into an image and checks the pixels: month labels, day numbers and
 * letters, rules, cycle labels and marks, and the heading over the line totals. A test makes a
 * roster, takes a geometry, describes the visible part in a HeaderLayout and calls Paint, then
 * looks for text at a computed place or samples single pixels. Many checks come in pairs, where a
 * second one with a wrong text, colour, font or position must fail, so that a loose match cannot
 * pass. Rows are counted in cell heights H(): months at 1, day numbers at 2, weekday letters just
 * above 4 and cycles at 5. One test maps x positions back to dates without painting.
 */
#include "view/HeaderPainter.h"

#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/CPresentationSettings.h"
#include "model/CShowItems.h"
#include "model/ColourValue.h"
#include "model/HolTab.h"
#include "model/RstrGroupC.h"
#include "model/RstrPatternC.h"
#include "model/RstrTemplateC.h"
#include "model/TotalsItemSets.h"
#include "support/CKXDocTestAccess.h"
#include "support/SharedTables.h"
#include "view/PaneTestSupport.h"
#include "view/QtColour.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

class HeaderPainterTest : public test::PaneTest {
protected:
    // The header, `width` pixels wide, painted whole on the screen.
    QImage Paint(const RosterGeometry& geometry, const HeaderLayout& layout, int width)
    {
        QImage image = test::BlankPane(width, geometry.HeaderHeight());
        QPainter painter(&image);
        // The clip covers the whole image, and the final false marks a screen paint; the printed
        // page test builds its own context with true there.
        const PaneContext context{*document, geometry, fonts, colours, {0, 0, width, image.height()}, false};
        PaintHeader(painter, context, layout);
        return image;
    }

    // Left and right are image positions of the date area; offset is how far the grid is scrolled,
    // in pixels. The fields not set here keep their defaults, so line totals and page days are
    // left to the tests that need them.
    static HeaderLayout ScreenLayout(int gridLeft, int gridRight, int offset)
    {
        HeaderLayout layout;
        layout.dateAreaLeft = gridLeft;
        layout.dateAreaRight = gridRight;
        layout.gridOffset = offset;
        return layout;
    }

    // The image's x of day d.
    static int ImageX(const RosterGeometry& geometry, const HeaderLayout& layout, int day)
    {
        // HeaderDayToX counts from the left edge of the date area and gets the scroll offset from
        // the layout, so the area's own position is still to be added. Days before the roster,
        // such as -2, are allowed.
        return layout.dateAreaLeft + HeaderDayToX(geometry, layout, day, false);
    }

    // The month labels' row, cut to the date area. Passing it to ShowsText matters for labels that
    // begin left of the area, where their first part is not painted.
    static QRect MonthRow(const HeaderLayout& layout, const RosterGeometry& geometry)
    {
        return QRect(layout.dateAreaLeft, geometry.CellHeight(), layout.dateAreaRight - layout.dateAreaLeft,
                     geometry.CellHeight());
    }
};

TEST_F(HeaderPainterTest, AMonthBegunJustLeftOfTheFirstDayIsStillNamed)
{
    // The roster starts on 3 July: July's label stands at its (hidden) first.
    MakeRoster(DateC(2014, 7, 3), 60);
    const RosterGeometry geometry = Geometry(2);
    // The date area starts 20 cells in, which leaves a names pane on the left for the leak check
    // below. The 50 days shown take in 1 August, day 29.
    const HeaderLayout layout = ScreenLayout(20 * W(), 20 * W() + 50 * geometry.DayWidth(), 0);
    QImage image = Paint(geometry, layout, layout.dateAreaRight + 4 * W());
    const QFont header = Font(FontSlot::HeaderFont, image);
    const QRect monthRow = MonthRow(layout, geometry);
    EXPECT_TRUE(test::ShowsText(image, header, "Jul 2014", {ImageX(geometry, layout, -2), H()}, kHeaderBlue,
                                Qt::white, monthRow));
    // The wrong month at the same place must not match; otherwise the check for July would prove
    // little.
    EXPECT_FALSE(test::ShowsText(image, header, "Aug 2014", {ImageX(geometry, layout, -2), H()}, kHeaderBlue,
                                 Qt::white, monthRow));
    // Nothing of it leaks over the names pane's part of the header.
    EXPECT_EQ(test::PixelsNotOf(image, QRect(0, 0, layout.dateAreaLeft, image.height()), Qt::white), 0);
    // August is named at its first day (day 29).
    EXPECT_TRUE(test::ShowsText(image, header, "Aug 2014", {ImageX(geometry, layout, 29), H()}, kHeaderBlue,
                                Qt::white, monthRow));
}

// Starting on the 6th leaves the first of July too far back to carry the label, unlike a start on
// the 3rd. The label moves to the 15th and changes to the small font, so both place and font are
// checked.
TEST_F(HeaderPainterTest, AViewStartingOnTheSixthNamesTheMonthFirstOnTheFifteenth)
{
    MakeRoster(DateC(2014, 7, 6), 60);
    const RosterGeometry geometry = Geometry(2);
    const HeaderLayout layout = ScreenLayout(0, 50 * geometry.DayWidth(), 0);
    QImage image = Paint(geometry, layout, layout.dateAreaRight);
    // Day 0 is 6 July, so the 15th is day 15 - 6 = 9.
    const int fifteenth = 9;
    // The blank strip ends half a cell before the label's x, so the check does not depend on
    // pixels right at the label's edge.
    const QRect beforeFifteenth(0, H(), ImageX(geometry, layout, fifteenth) - geometry.CellWidth() / 2, H());
    EXPECT_EQ(test::PixelsNotOf(image, beforeFifteenth, Qt::white), 0);
    EXPECT_TRUE(test::ShowsText(image, Font(FontSlot::HeaderFontSmall, image), "Jul 2014",
                                {ImageX(geometry, layout, fifteenth), H()}, kHeaderBlue, Qt::white,
                                MonthRow(layout, geometry)));
    // Same text and place in the normal header font, which must fail: this is what tells the two
    // fonts apart.
    EXPECT_FALSE(test::ShowsText(image, Font(FontSlot::HeaderFont, image), "Jul 2014",
                                 {ImageX(geometry, layout, fifteenth), H()}, kHeaderBlue, Qt::white,
                                 MonthRow(layout, geometry)))
        << "the mid-month label is in the small header font";
}

TEST_F(HeaderPainterTest, ScrolledHeaderFollowsTheGrid)
{
    // 90 days from 1 July; the grid shows 30 days at a time. Each day's
    // number stands where the grid shows the day, up to the grid's far end
    // (the days checked are weekdays, their numbers black).
    MakeRoster(DateC(2014, 7, 1), 90);
    const RosterGeometry geometry = Geometry(2);
    const int extent = 30 * geometry.DayWidth();
    // The largest useful offset: the width of 90 days less the 30 that fit, which puts the last
    // day at the right edge.
    const int furthest = geometry.GridWidth(90) - extent;
    struct Case {
        int offset;
        int day;
        const char* number;
    };
    // Day 30 is 31 July, day 58 is 28 August, day 62 is 1 September and day 86 is 25 September. An
    // offset of DayBoxLeft(30) - 3 leaves three pixels of the day before at the left edge, and
    // half a cell less than furthest stops between two cells. Both would show a header that
    // scrolls by whole days or cells while the grid moves by pixels.
    const std::vector<Case> cases = {
        {geometry.DayBoxLeft(30) - 3, 30, "31"},
        {geometry.DayBoxLeft(30) - 3, 58, "28"},
        {furthest - geometry.CellWidth() / 2, 86, "25"},
        {furthest - geometry.CellWidth() / 2, 62, "1"},
        {furthest, 86, "25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << ", day " << c.day);
        const HeaderLayout layout = ScreenLayout(10 * W(), 10 * W() + extent, c.offset);
        QImage image = Paint(geometry, layout, layout.dateAreaRight);
        const QFont header = Font(FontSlot::HeaderFont, image);
        const QFontMetrics metrics(header, &image);
        // The grid's own centring gives the x in the unscrolled roster; the offset is taken off
        // and the area's left edge added, as the grid would place it.
        const int numberX =
            layout.dateAreaLeft + geometry.CentredTextX(c.day, metrics.horizontalAdvance(c.number)) - c.offset;
        const QRect dateArea(layout.dateAreaLeft, 0, extent, image.height());
        EXPECT_TRUE(test::ShowsText(image, header, c.number, {numberX, 2 * H()}, kBlack, Qt::white, dateArea));
        // One pixel to the right must not match, so the number's place is checked to the pixel and
        // not just roughly.
        EXPECT_FALSE(test::ShowsText(image, header, c.number, {numberX + 1, 2 * H()}, kBlack, Qt::white, dateArea));
    }
    // August's label at its first day.
    const HeaderLayout layout = ScreenLayout(10 * W(), 10 * W() + extent, geometry.DayBoxLeft(30) - 3);
    QImage image = Paint(geometry, layout, layout.dateAreaRight);
    EXPECT_TRUE(test::ShowsText(image, Font(FontSlot::HeaderFont, image), "Aug 2014",
                                {ImageX(geometry, layout, 31), H()}, kHeaderBlue, Qt::white, MonthRow(layout, geometry)));
}

// The # in the label stands for the cycle's number, which counts up from cycleStart: with 5 the
// first two cycles read "Cycle 5" and "Cycle 6". Where the text is wider than the cycle, the bare
// number is painted instead.
TEST_F(HeaderPainterTest, LongCyclesAreLabelledByNumberFromTheFirstCycleNumber)
{
    struct Case {
        int charsPerDay;
        int cycleLength;
        int cycleStart;
        const char* firstLabel;
        const char* secondLabel;
    };
    const std::vector<Case> cases = {
        {2, 28, 1, "Cycle 1", "Cycle 2"},
        {3, 14, 5, "Cycle 5", "Cycle 6"},
        // One cell per day: three days are too narrow for the label.
        {1, 3, 1, "1", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLabel);
        // These settings are shared and not part of the document, so they are set again in each
        // pass before anything is painted.
        GetPresentationSettings().cycleLabel = "Cycle #";
        GetPresentationSettings().cycleStart = c.cycleStart;
        MakeRoster(DateC(2014, 7, 1), 60);
        document->SetMajorCycleLength(static_cast<std::uint16_t>(c.cycleLength));
        const RosterGeometry geometry = Geometry(c.charsPerDay);
        // Room for two whole cycles and four cells more; the longest case needs 2 * 28 = 56 of the
        // roster's 60 days.
        const HeaderLayout layout = ScreenLayout(0, 2 * c.cycleLength * geometry.DayWidth() + 4 * W(), 0);
        QImage image = Paint(geometry, layout, layout.dateAreaRight);
        const QFont header = Font(FontSlot::HeaderFont, image);
        const QFontMetrics metrics(header, &image);
        // Starts one pixel below 5 * H(), because a blue rule runs along that line and would spoil
        // the match of the label.
        const QRect cycleRow(0, 5 * H() + 1, image.width(), H() - 1);
        for (const auto& [label, start] : {std::pair{c.firstLabel, 0}, std::pair{c.secondLabel, c.cycleLength}}) {
            // Labels are centred over the days of their cycle. In the first case the second label
            // is centred over the 28 days from day 28.
            const int x = geometry.CentredOverDaysX(start, c.cycleLength, metrics.horizontalAdvance(label));
            EXPECT_TRUE(test::ShowsText(image, header, label, {x, 5 * H()}, kHeaderBlue, Qt::white, cycleRow))
                << label;
        }
        // The second label must not be found over the first cycle, which shows that the match
        // depends on the number.
        const int x = geometry.CentredOverDaysX(0, c.cycleLength, metrics.horizontalAdvance(c.secondLabel));
        EXPECT_FALSE(test::ShowsText(image, header, c.secondLabel, {x, 5 * H()}, kHeaderBlue, Qt::white, cycleRow));
        // The mark of the second cycle's first day, and none on the day before.
        EXPECT_EQ(image.pixelColor(geometry.DayToX(c.cycleLength), 5 * H() + H() / 2), kHeaderBlue);
        EXPECT_EQ(image.pixelColor(geometry.DayToX(c.cycleLength - 1), 5 * H() + H() / 2), Qt::white);
    }
}

// With nobody selected the cycles count from the roster's first day. Selecting a person shifts the
// marks to where the pattern of that person's group starts, so the header depends on the
// document's selection as well as on its dates. The same roster is painted again for each
// selection.
TEST_F(HeaderPainterTest, ASelectedPersonsGroupPatternMovesTheCycleMarks)
{
    MakeRoster(DateC(2014, 7, 2), 70);
    // One four-day pattern, each group two days on: group 2 starts on day 2
    // and its pattern meets the same weekdays again after 28 days.
    RstrTemplateC rosterTemplate;
    rosterTemplate.SetName("Shifts");
    rosterTemplate.SetNumGroups(2);
    rosterTemplate.SetMajorCycleLength(28);
    rosterTemplate.SetPatternCount(1, false);
    // A pattern of four days and a week of seven meet again after 4 * 7 = 28 days, which is the
    // major cycle length set above.
    rosterTemplate.GetPattern(0)->pattern = "D N O O";
    rosterTemplate.GetPattern(0)->korvexSkew = 2;
    document->ApplyTemplate(rosterTemplate);
    document->NumberLines();
    // The expected marks below are 28 days apart, so the test stops here if the template did not
    // bring its cycle length into the document.
    ASSERT_EQ(document->GetMajorCycleLength(), 28);

    const RosterGeometry geometry = Geometry(2);
    // 64 days are wide enough for the third mark of either group, at day 56 or 58.
    const HeaderLayout layout = ScreenLayout(0, 64 * geometry.DayWidth(), 0);
    const int markY = 5 * H() + H() / 2;
    struct Case {
        const char* selected;
        std::vector<int> marked;
        std::vector<int> unmarked;
    };
    // Group 2 starts at day 2, so its marks are at 2, 2 + 28 = 30 and 30 + 28 = 58. The unmarked
    // days are the places of the other group's marks, so a header that painted both sets would
    // fail.
    const std::vector<Case> cases = {
        {"", {0, 28, 56}, {2, 30}},
        {"Cleo", {2, 30, 58}, {0, 28, 56}},
        {"Anna", {0, 28, 56}, {2, 30}},  // group 1 starts on day 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // An empty name stands for no selection and is passed on as a null person.
        document->SelectPerson(*c.selected == '\0' ? nullptr : document->FindPersonByName(c.selected));
        QImage image = Paint(geometry, layout, layout.dateAreaRight);
        for (const int day : c.marked)
            EXPECT_EQ(image.pixelColor(geometry.DayToX(day), markY), kHeaderBlue) << "day " << day;
        for (const int day : c.unmarked)
            EXPECT_EQ(image.pixelColor(geometry.DayToX(day), markY), Qt::white) << "day " << day;
    }

    // Cleo's group: the days before day 2 belong to the cycle before the
    // first, which the first painted day names.
    document->SelectPerson(document->FindPersonByName("Cleo"));
    QImage image = Paint(geometry, layout, layout.dateAreaRight);
    const QFont header = Font(FontSlot::HeaderFont, image);
    const QFontMetrics metrics(header, &image);
    const QRect cycleRow(0, 5 * H() + 1, image.width(), H() - 1);
    // The first full cycle of Cleo's group runs from day 2 to day 29, and its label is centred
    // over those days rather than over days 0 to 27.
    EXPECT_TRUE(test::ShowsText(image, header, "Cycle 1",
                                {geometry.CentredOverDaysX(2, 28, metrics.horizontalAdvance("Cycle 1")), 5 * H()},
                                kHeaderBlue, Qt::white, cycleRow));
}

// Number and letter of a day share one colour, but the shift by a pixel applies to the letter W
// alone; the number above it stays centred. The plain Wednesday shows that the shift comes from
// the weekday and not from the holiday.
TEST_F(HeaderPainterTest, WeekendsAndHolidaysAreRedAndWednesdaysLetterStandsOnePixelLeft)
{
    // 2 July 2014 is a Wednesday and a holiday here; 9 July is a plain Wednesday.
    MakeRoster(DateC(2014, 6, 30), 30);
    // The holiday goes into the shared table, not into the document, and has to be there before
    // Paint.
    ASSERT_TRUE(HolidayTable().AddHoliday(2014, 7, 2, "Founders", "", true));
    const RosterGeometry geometry = Geometry(2);
    const HeaderLayout layout = ScreenLayout(0, 30 * geometry.DayWidth(), 0);
    QImage image = Paint(geometry, layout, layout.dateAreaRight);
    const QFont header = Font(FontSlot::HeaderFont, image);
    const QFontMetrics metrics(header, &image);
    // A quarter of a cell above row 4, so the letters do not sit on a whole row as the numbers do.
    const int letterTop = 4 * H() - H() / 4;

    struct Case {
        int day;
        const char* number;
        const char* letter;
        QColor colour;
        int letterShift;
    };
    const std::vector<Case> cases = {
        {2, "2", "W", kRed, -1},     // the holiday
        {3, "3", "T", kBlack, 0},
        {5, "5", "S", kRed, 0},      // Saturday
        {6, "6", "S", kRed, 0},      // Sunday
        {7, "7", "M", kBlack, 0},
        {9, "9", "W", kBlack, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const int numberX = geometry.CentredTextX(c.day, metrics.horizontalAdvance(c.number));
        EXPECT_TRUE(test::ShowsText(image, header, c.number, {numberX, 2 * H()}, c.colour));
        const int letterX = geometry.CentredTextX(c.day, metrics.horizontalAdvance(c.letter)) + c.letterShift;
        EXPECT_TRUE(test::ShowsText(image, header, c.letter, {letterX, letterTop}, c.colour));
        // For a shifted letter the centred place must fail, or a W one pixel off would go
        // unnoticed.
        if (c.letterShift != 0) {
            EXPECT_FALSE(test::ShowsText(image, header, c.letter, {letterX + 1, letterTop}, c.colour));
        }
    }
    // The holiday's 2 at its right place but in black must not match, so the colour is part of
    // what is compared.
    EXPECT_FALSE(test::ShowsText(image, header, "2", {geometry.CentredTextX(2, metrics.horizontalAdvance("2")), 2 * H()},
                                 kBlack));
}

// The roster has 10 days while the layout has room for 40, so the rules have to end with the
// roster and not with the date area.
TEST_F(HeaderPainterTest, RulesSpanThePaintedDays)
{
    MakeRoster(DateC(2014, 7, 1), 10);
    const RosterGeometry geometry = Geometry(2);
    const HeaderLayout layout = ScreenLayout(0, 40 * geometry.DayWidth(), 0);
    QImage image = Paint(geometry, layout, layout.dateAreaRight);
    const int left = geometry.DayBoxLeft(0);
    const int right = geometry.DayToX(10);
    // The two rules: one half a cell above row 4, over the weekday letters, and one on the top
    // line of the cycle row.
    for (const int y : {4 * H() - H() / 2, 5 * H()}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(test::PixelsNotOf(image, QRect(left, y, right - left, 1), kHeaderBlue), 0);
        EXPECT_EQ(image.pixelColor(right + 1, y), Qt::white) << "no rule beyond the last day";
    }
}

// The document has a start date and 30 days but no groups, so there are days to name and still no
// display lines. The header is then left empty.
TEST_F(HeaderPainterTest, WithoutDisplayLinesOnlyTheBackgroundIsPainted)
{
    document = std::make_unique<CKXDoc>();
    document->SetStartDate(DateC(2014, 7, 1));
    document->SetDayCount(30);
    const RosterGeometry geometry = Geometry(2);
    const HeaderLayout layout = ScreenLayout(0, 30 * geometry.DayWidth(), 0);
    QImage image = Paint(geometry, layout, layout.dateAreaRight);
    EXPECT_EQ(test::PixelsNotOf(image, image.rect(), Qt::white), 0);
}

// HeaderDateAt is the way back from an x in the image to a date, and it has to agree with the
// boxes the geometry gives each day, for different day widths, area positions and scroll offsets.
TEST_F(HeaderPainterTest, DateAtMapsEveryPointOfAShownDayBoxToThatDay)
{
    MakeRoster(DateC(2014, 7, 1), 40);
    for (const int charsPerDay : {1, 2, 3}) {
        const RosterGeometry geometry = Geometry(charsPerDay);
        for (const int gridLeft : {0, 150}) {
            // No scroll, a few pixels, and twelve whole days. With the last one, days 0 to 11 lie
            // left of the date area and are still expected to map to their own dates.
            for (const int offset : {0, 7, geometry.DayToX(12)}) {
                SCOPED_TRACE(testing::Message() << "chars per day " << charsPerDay << ", left " << gridLeft
                                                << ", offset " << offset);
                const HeaderLayout layout = ScreenLayout(gridLeft, gridLeft + 600, offset);
                for (int day = 0; day < 30; ++day) {
                    const DateC date = document->GetStartDate().AddDays(day);
                    const int left = gridLeft + geometry.DayBoxLeft(day) - offset;
                    const int right = gridLeft + geometry.DayBoxRight(day) - offset;
                    // The right edge is exclusive: x == right is already outside this box. The
                    // assertion ends the test at the first wrong pixel instead of reporting the
                    // rest.
                    for (int x = left; x < right; ++x)
                        ASSERT_EQ(HeaderDateAt(*document, geometry, layout, x), date) << "x " << x;
                    // The day number the header paints lies in the box it hits.
                    const int numberCentre = gridLeft + geometry.CentredTextX(day, 2 * W()) - offset + W();
                    EXPECT_EQ(HeaderDateAt(*document, geometry, layout, numberCentre), date);
                }
                // Not clamped: beyond either end of the roster.
                EXPECT_EQ(HeaderDateAt(*document, geometry, layout, gridLeft + geometry.DayBoxLeft(45) - offset),
                          document->GetStartDate().AddDays(45));
                // One pixel left of day 0's box is already 30 June, the day before the roster. At
                // the other end, day 45 of a 40-day roster gives 15 August.
                EXPECT_EQ(HeaderDateAt(*document, geometry, layout, gridLeft + geometry.DayBoxLeft(0) - offset - 1),
                          document->GetStartDate().AddDays(-1));
            }
        }
    }
}

// On the screen a roster from 6 July names the month at the 15th, day 9. This page starts at day
// 20, and the strip left of it, which includes that place, has to stay blank.
TEST_F(HeaderPainterTest, PrintedPageShowsItsDaysAndNoMidMonthLabel)
{
    MakeRoster(DateC(2014, 7, 6), 60);
    const RosterGeometry geometry = Geometry(2);
    HeaderLayout layout;
    // First and last day of the page. Days keep their roster positions, so day 20 is looked for at
    // its normal x and is not moved to the left edge.
    layout.pageDays = {20, 30};
    const int width = geometry.DayToX(40);
    QImage image = test::BlankPane(width, geometry.HeaderHeight());
    // The page is made white first, so the blank checks below hold even where the painter leaves
    // the paper untouched.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is examined.
        QPainter painter(&image);
        const PaneContext context{*document, geometry, fonts, colours, {0, 0, width, image.height()}, true};
        PaintHeader(painter, context, layout);
    }
    const QFont header = Font(FontSlot::HeaderFont, image);
    const QFontMetrics metrics(header, &image);
    // Day 20 is Saturday 26 July, day 22 a Monday, day 26 the first of August.
    EXPECT_TRUE(test::ShowsText(image, header, "26", {geometry.CentredTextX(20, metrics.horizontalAdvance("26")), 2 * H()},
                                kRed));
    EXPECT_TRUE(test::ShowsText(image, header, "28", {geometry.CentredTextX(22, metrics.horizontalAdvance("28")), 2 * H()},
                                kBlack));
    EXPECT_TRUE(test::ShowsText(image, header, "Aug 2014", {geometry.DayToX(26), H()}, kHeaderBlue));
    // Nothing of the days before or after the page.
    EXPECT_EQ(test::PixelsNotOf(image, QRect(0, 0, geometry.DayBoxLeft(20), image.height()), Qt::white), 0);
    // Stops at 5 * H(), so the cycle row is left out of this check.
    EXPECT_EQ(test::PixelsNotOf(image, QRect(geometry.DayToX(31), 0, width, 5 * H()), Qt::white), 0);
}

// The heading names the totals period and below it the shown items, one every three cells.
// Scrolling the pane moves the item names; the period text and the rules stay at the pane's left
// edge.
TEST_F(HeaderPainterTest, LineTotalsHeadingStandsAboveTheLineTotalsPane)
{
    MakeRoster(DateC(2014, 7, 1), 31);
    document->SetTotalsPeriod(DateC(2014, 7, 1), DateC(2014, 7, 14));
    // The item set is shared. It is reloaded before Day and Night are switched on, and Day then
    // takes place 0 and Night place 1.
    LineTotalsItems().Reload();
    LineTotalsItems().SetShown("Day", true);
    LineTotalsItems().SetShown("Night", true);
    const RosterGeometry geometry = Geometry(2);
    // The date area ends at 60 cells, exactly where the line totals pane begins, and the pane is
    // 40 cells wide.
    HeaderLayout layout = ScreenLayout(20 * W(), 60 * W(), 0);
    layout.lineTotalsShown = true;
    layout.lineTotalsLeft = 60 * W();
    layout.lineTotalsRight = 100 * W();
    const QRect pane(layout.lineTotalsLeft, 0, layout.lineTotalsRight - layout.lineTotalsLeft, geometry.HeaderHeight());
    for (const int offset : {0, 2 * W()}) {
        SCOPED_TRACE(offset);
        layout.lineTotalsOffset = offset;
        QImage image = Paint(geometry, layout, layout.lineTotalsRight);
        const QFont header = Font(FontSlot::HeaderFont, image);
        EXPECT_TRUE(test::ShowsText(image, header, "Totals for: 01/07/2014 to 14/07/2014",
                                    {layout.lineTotalsLeft, 2 * H() - H() / 4}, kHeaderBlue, Qt::white, pane));
        // A period ending a day later must not match, so the end date is really read.
        EXPECT_FALSE(test::ShowsText(image, header, "Totals for: 01/07/2014 to 15/07/2014",
                                     {layout.lineTotalsLeft, 2 * H() - H() / 4}, kHeaderBlue, Qt::white, pane));
        const int namesTop = 4 * H() - H() / 4;
        EXPECT_TRUE(test::ShowsText(image, header, "Day",
                                    {layout.lineTotalsLeft + geometry.LineTotalsItemX(0) - offset, namesTop},
                                    kHeaderBlue, Qt::white, pane));
        EXPECT_TRUE(test::ShowsText(image, header, "Night",
                                    {layout.lineTotalsLeft + geometry.LineTotalsItemX(1) - offset, namesTop},
                                    kHeaderBlue, Qt::white, pane));
        // The rules run over the items' six cells from the pane's left edge.
        EXPECT_EQ(test::PixelsNotOf(image, QRect(layout.lineTotalsLeft, 5 * H(), 6 * W(), 1), kHeaderBlue), 0);
        // Two items of three cells make six, so the rule has ended here although the pane goes on
        // to 40 cells. The same holds when the names are scrolled by two cells.
        EXPECT_EQ(image.pixelColor(layout.lineTotalsLeft + 6 * W() + 1, 5 * H()), Qt::white);
    }

    // The date style of the user names the period.
    SetUserDateStyle(kDateStyleYearMonthDay);
    // Painted again with the layout unchanged: the new date style alone turns 01/07/2014 into
    // 2014/07/01.
    QImage image = Paint(geometry, layout, layout.lineTotalsRight);
    EXPECT_TRUE(test::ShowsText(image, Font(FontSlot::HeaderFont, image), "Totals for: 2014/07/01 to 2014/07/14",
                                {layout.lineTotalsLeft, 2 * H() - H() / 4}, kHeaderBlue, Qt::white, pane));
}

}  // namespace
}  // namespace korvex
