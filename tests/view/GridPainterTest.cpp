// The roster grid painted offscreen: backgrounds by precedence, codes, note
// marks, column totals against their targets and the inverted marks, checked
// pixel by pixel at known cells.
#include "view/GridPainter.h"

#include "model/ActivityTypeTable.h"
#include "model/CDatedText.h"
#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/CShowItems.h"
#include "model/ColourSetC.h"
#include "model/FontSetC.h"
#include "model/HolTab.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/TotalsItemSets.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/SharedTables.h"
#include "view/QtColour.h"
#include "view/QtFontSet.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {
namespace {

// Monday 23 June 2014; day 8 is 1 July.
const DateC kStart(2014, 6, 23);
// Runs from 23 June to 6 July, so the valid day indexes are 0 to 13 and both weekends are
// complete: days 5 and 6, then 12 and 13.
constexpr int kDays = 14;
constexpr int kDayId = 1;
constexpr int kNightId = 2;
constexpr int kOffId = 3;
constexpr int kUnknownId = 80;  // names no activity type
// Magenta matches none of the colours the fixture sets, so a pixel still holding it was not
// painted.
const QRgb kUntouched = qRgb(255, 0, 255);

// Types that share an aggregate code are summed together in the column totals; Day and Night both
// carry "Work". An empty code leaves the type out of that sum.
ActivityType MakeType(int id, const std::string& name, const std::string& code,
                      const std::string& aggregate = {})
{
    ActivityType type(name);
    type.id = id;
    type.code = code;
    type.aggregateCode = aggregate;
    return type;
}

// Looks the type up by id, so the type has to be in the table before this is called. With
// notCounted set, the code still refers to the type but the day is left out of the totals.
DayCodeC Code(int id, bool notCounted = false)
{
    return DayCodeC::FromActivity(GetActivityType(id), notCounted);
}

// Whether two pixels differ visibly (anti-aliased text is never exact).
bool IsInk(QRgb pixel, QRgb background)
{
    // Adds up the differences of the three channels. Black on white gives 765, while a pixel 20
    // off in each channel gives exactly 60 and still counts as background.
    return std::abs(qRed(pixel) - qRed(background)) + std::abs(qGreen(pixel) - qGreen(background))
        + std::abs(qBlue(pixel) - qBlue(background)) > 60;
}

// Group "A" with Ann, Bob and Cid, every day a Day shift, over two weeks
// that cross from June (even) to July (odd). Lines: heading 0, Ann 1, Bob 2,
// Cid 3, so Ann's row is 2.
class GridPainterTest : public ::testing::Test {
protected:
    static constexpr int kAnnRow = 2;
    static constexpr int kBobRow = 3;
    static constexpr int kCidRow = 4;

    void SetUp() override
    {
        // Today is fixed at 3 July 2014, day 10. The first visible date is worked out from today,
        // so with the real clock the grey days would depend on when the test runs.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 7, 3, 9, 0, 0}));
        // The type, holiday and totals tables are reached through free functions and are shared by
        // the tests, so they are reset before this fixture fills them.
        test::ResetSharedState();
        ASSERT_TRUE(AddActivityType(MakeType(kDayId, "Day", "D", "Work")));
        ASSERT_TRUE(AddActivityType(MakeType(kNightId, "Night", "N", "Work")));
        ASSERT_TRUE(AddActivityType(MakeType(kOffId, "Off", "O")));
        ASSERT_TRUE(AddActivityType(MakeType(4, "Wide", "WW")));

        doc_ = std::make_unique<CKXDoc>();
        doc_->SetStartDate(kStart);
        doc_->SetDayCount(kDays);
        // Comes after the types have been added, because Code(kDayId) needs the Day type in the
        // table.
        RstrGroupC* group = CKXDocTestAccess::AddGroup(*doc_, "A", {"Ann", "Bob", "Cid"}, kDays, Code(kDayId));
        ann_ = group->GetPeople().GetAt(0);
        bob_ = group->GetPeople().GetAt(1);
        cid_ = group->GetPeople().GetAt(2);
        doc_->NumberLines();
        ASSERT_EQ(ann_->GetDisplayLine() + 1, kAnnRow);

        fonts_.GetSpec(FontSlot::DataFont).SetSpec("Liberation Mono,10");
        // The background colours all differ, so one pixel is enough to tell which rule chose a
        // cell's colour. None of them is the pure red that HasNoteMark looks for.
        colours_.SetColour(ColourSetC::kWindowBG, ColourFromRgb(255, 255, 255));
        colours_.SetColour(ColourSetC::kOddMonthBG, ColourFromRgb(200, 220, 240));
        colours_.SetColour(ColourSetC::kEvenMonthBG, ColourFromRgb(240, 220, 200));
        colours_.SetColour(ColourSetC::kWeekendBG, ColourFromRgb(180, 180, 180));
        colours_.SetColour(ColourSetC::kHolidayBG, ColourFromRgb(250, 200, 200));
        colours_.SetColour(ColourSetC::kOutageBG, ColourFromRgb(200, 250, 200));
        colours_.SetColour("Day", ColourFromRgb(0, 0, 0));
    }

    void TearDown() override { InstallClock(nullptr); }

    // Paints the whole grid into a new image and returns it. The document, geometry, fonts and
    // colours are read at the time of the call, so a test changes them and calls again to see the
    // effect. Without a clip the entire image is painted.
    QImage Paint(bool printing = false, const GridMarks* marks = nullptr, std::optional<GridRect> clip = {})
    {
        const int width = geometry_.GridWidth(kDays);
        const int height = geometry_.GridHeight(doc_->GetLineCount(), 6);
        // This format has no alpha channel: pixel() returns opaque values, which can be compared
        // directly with those made by qRgb.
        QImage image(width, height, QImage::Format_RGB32);
        // Paper starts out white. The screen image starts in the marker colour, so that places the
        // painter leaves alone can be recognised.
        image.fill(printing ? qRgb(255, 255, 255) : kUntouched);
        QPainter painter(&image);
        const PaneContext context {*doc_, geometry_, fonts_, colours_, clip.value_or(GridRect {0, 0, width, height}),
                                   printing};
        GridPaintOptions options;
        options.pageDays = {0, kDays};
        // Set for screen painting too, where it has no effect: there the document's own switch
        // decides, as the end of the column totals test shows.
        options.printColumnTotals = true;
        options.marks = marks;
        PaintGrid(painter, context, options);
        // Ends painting before the image is handed back; otherwise the painter would still be
        // active on it when the return statement runs.
        painter.end();
        return image;
    }

    // The background of a day in a row: its box's top left corner, which
    // neither a code nor a mark reaches.
    QRgb BackgroundAt(const QImage& image, int day, int row) const
    {
        return image.pixel(geometry_.DayBoxLeft(day) + 1, geometry_.RowTop(row) + 1);
    }
    // Looks the colour up in colours_ instead of repeating a constant, so it stays right when a
    // test changes the set. Even rows take the lighter variant: Ann's row 2 is lighter, Bob's row
    // 3 darker.
    QRgb Expected(std::string_view key, int row)
    {
        const ColourVariant variant = row % 2 == 0 ? ColourVariant::Lighter : ColourVariant::Darker;
        return ToQColor(colours_.GetColour(key, variant)).rgb();
    }
    // The cell's right and bottom edges are exclusive, while QRect::right() and bottom() name the
    // last pixel inside. Edges of 10 and 34 give a width of 24 and a right() of 33, so loops up to
    // and including right() stay within the box.
    QRect Box(int day, int row) const
    {
        const GridRect cell = geometry_.CellRect(day, row);
        return QRect(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top);
    }

    // The pixels of a box that are ink over its background.
    std::vector<QPoint> InkIn(const QImage& image, const QRect& box, QRgb background) const
    {
        // Points are stored relative to the box, row by row from the top. Two boxes at different
        // places with the same text therefore give equal vectors, which is what the comparisons
        // with ReferenceInk rely on.
        std::vector<QPoint> ink;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (IsInk(image.pixel(x, y), background))
                    ink.emplace_back(x - box.left(), y - box.top());
            }
        }
        return ink;
    }

    // The ink a text leaves in a day's box when drawn as the grid draws a
    // code: the data font, centred, its top at the row's top.
    std::vector<QPoint> ReferenceInk(const QString& text, int day, QRgb background, QColor pen = Qt::black)
    {
        // Supplies just the size and left edge of the day's column; the row does not matter here,
        // since the text is drawn into an image of its own.
        const QRect box = Box(day, 0);
        QImage image(box.size(), QImage::Format_RGB32);
        image.fill(background);
        QPainter painter(&image);
        std::optional<QFont> saved;
        // Selects the font from the same fonts_ that Paint passes on. If the system substitutes
        // another font, the painted text and the reference change alike.
        SelectFont(painter, fonts_, FontSlot::DataFont, saved);
        painter.setPen(pen);
        const QFontMetrics metrics = painter.fontMetrics();
        // CentredTextX answers in grid coordinates, so the box's left edge is subtracted to get a
        // position within the small image.
        const int x = geometry_.CentredTextX(day, metrics.horizontalAdvance(text)) - box.left();
        // drawText takes the baseline, not the top, of the text. Using the ascent as y puts the
        // top of the font at y 0.
        painter.drawText(QPoint(x, metrics.ascent()), text);
        painter.end();
        return InkIn(image, image.rect(), background);
    }

    // The darkest ink of a box: the colour its text was drawn in.
    static QColor InkColour(const QImage& image, const QRect& box, QRgb background)
    {
        // Starts from the background, which is also the result when the box holds no ink.
        QRgb best = background;
        int bestDistance = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                const int distance = std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background))
                    + std::abs(qBlue(p) - qBlue(background));
                // Keeps the pixel farthest from the background, since the edges of letters are
                // blended with it. For red text on white, pure red is 510 away and a half-blended
                // (255,128,128) only 254, so the full colour wins.
                if (distance > bestDistance) {
                    best = p;
                    bestDistance = distance;
                }
            }
        }
        return QColor(best);
    }

    bool HasNoteMark(const QImage& image, int day, int row) const
    {
        // The mark's corner pixel: the top right of the box, pure red.
        return image.pixel(geometry_.DayBoxRight(day) - 1, geometry_.RowTop(row)) == qRgb(255, 0, 0);
    }

    // Owns the group whose people the three pointers below refer to; they must not be used once
    // this document is replaced.
    std::unique_ptr<CKXDoc> doc_;
    RstrPersonC* ann_ = nullptr;
    RstrPersonC* bob_ = nullptr;
    RstrPersonC* cid_ = nullptr;
    FontSetC fonts_ {"DisplayFonts"};
    ColourSetC colours_;
    // Paint, Box and the other helpers all take their positions from this object, so a test may
    // assign a new geometry and the painting and the checks still agree.
    RosterGeometry geometry_ {CellSize {12, 18}, 2, 20};
};

// Shows that an outage wins over a holiday, both win over a weekend, and the month's colour is
// what remains. Each day is checked in a lighter and a darker row.
TEST_F(GridPainterTest, DayBackgroundsFollowTheirPrecedence)
{
    HolTab& events = HolidayTable();
    ASSERT_TRUE(events.AddOutage(2014, 6, 25, 1, "Shutdown", "", false));     // day 2, Wednesday
    ASSERT_TRUE(events.AddHoliday(2014, 6, 26, "Both", "", false));          // day 3, Thursday
    ASSERT_TRUE(events.AddOutage(2014, 6, 26, 1, "Both", "", false));
    ASSERT_TRUE(events.AddHoliday(2014, 6, 28, "Saturday holiday", "", false));  // day 5
    ASSERT_TRUE(events.AddOutage(2014, 6, 29, 1, "Sunday outage", "", false));   // day 6
    ASSERT_TRUE(events.AddHoliday(2014, 7, 2, "Wednesday holiday", "", true));   // day 9

    struct Case {
        int day;
        std::string_view key;
    };
    const std::vector<Case> cases = {
        {0, ColourSetC::kEvenMonthBG},  // Monday in June
        {1, ColourSetC::kEvenMonthBG},
        {2, ColourSetC::kOutageBG},
        {3, ColourSetC::kOutageBG},     // holiday and outage
        {4, ColourSetC::kEvenMonthBG},
        {5, ColourSetC::kHolidayBG},    // a holiday on a Saturday
        {6, ColourSetC::kOutageBG},     // an outage on a Sunday
        {7, ColourSetC::kEvenMonthBG},  // Monday 30 June
        {8, ColourSetC::kOddMonthBG},   // Tuesday 1 July
        {9, ColourSetC::kHolidayBG},
        {12, ColourSetC::kWeekendBG},   // Saturday 5 July
        {13, ColourSetC::kWeekendBG},
    };
    const QImage image = Paint();
    for (const Case& c : cases) {
        for (const int row : {kAnnRow, kBobRow}) {
            EXPECT_EQ(BackgroundAt(image, c.day, row), Expected(c.key, row)) << "day " << c.day << " row " << row;
        }
    }
    // Guards the loop above: if both variants were the same colour, it would pass without showing
    // that the rows alternate.
    EXPECT_NE(Expected(ColourSetC::kWeekendBG, kAnnRow), Expected(ColourSetC::kWeekendBG, kBobRow))
        << "alternate rows take the lighter and the darker variant";
    // Heading rows and the margins show the window.
    EXPECT_EQ(BackgroundAt(image, 0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(geometry_.DayBoxLeft(0) - 1, geometry_.RowTop(kAnnRow) + 1), qRgb(255, 255, 255));
}

TEST_F(GridPainterTest, LongCycleColoursOnlyWhenBothAreSetAndNotBlack)
{
    // With seven days to a cycle, days 0 to 6 form the first and days 7 to 13 the second.
    doc_->SetMajorCycleLength(7);
    struct Case {
        const char* what;
        // An empty value means the colour is not set at all, so the default from SetDefaults stays
        // in place. That is a different case from setting it to black.
        std::optional<ColourValue> odd;
        std::optional<ColourValue> even;
        bool cycles;
    };
    const std::vector<Case> cases = {
        {"both set", ColourFromRgb(100, 150, 200), ColourFromRgb(200, 150, 100), true},
        {"odd still default", std::nullopt, ColourFromRgb(200, 150, 100), false},
        {"even set to black", ColourFromRgb(100, 150, 200), ColourFromRgb(0, 0, 0), false},
    };
    for (const Case& c : cases) {
        // Drops the cycle colours of the previous case; otherwise the second case would still find
        // the odd colour set by the first. It also replaces the colours from SetUp, which does no
        // harm because Expected reads the current set.
        colours_.SetDefaults();
        if (c.odd)
            colours_.SetColour(ColourSetC::kOddCycleBG, *c.odd);
        if (c.even)
            colours_.SetColour(ColourSetC::kEvenCycleBG, *c.even);
        const QImage image = Paint();
        // Day 1 is in the first (odd) cycle, day 8 in the second; day 5 a Saturday.
        EXPECT_EQ(BackgroundAt(image, 1, kAnnRow),
                  Expected(c.cycles ? ColourSetC::kOddCycleBG : ColourSetC::kEvenMonthBG, kAnnRow)) << c.what;
        // Without cycle colours the month decides again: day 8 is 1 July and takes the odd month's
        // colour, while day 1 above is in June and takes the even one.
        EXPECT_EQ(BackgroundAt(image, 8, kAnnRow),
                  Expected(c.cycles ? ColourSetC::kEvenCycleBG : ColourSetC::kOddMonthBG, kAnnRow)) << c.what;
        // A weekend keeps its own colour in all three cases, so the cycle colours rank below it.
        EXPECT_EQ(BackgroundAt(image, 5, kAnnRow), Expected(ColourSetC::kWeekendBG, kAnnRow)) << c.what;
    }
}

TEST_F(GridPainterTest, DaysBeforeTheFirstVisibleDateAreGreyWithoutCodeMarkOrTotal)
{
    // Today is day 10 and one week of history is shown to users without the
    // right to see further back.
    doc_->SetHistoryWeeks(1);
    // One week back from day 10 is day 3, 26 June. Days 0 to 2 are therefore hidden, and day 3 is
    // the first one shown.
    ASSERT_EQ(doc_->GetFirstVisibleDate(), kStart.AddDays(3));
    // Covers days 1 to 4 and so crosses the border: the same note must be unmarked on days 1 and 2
    // and marked on day 3.
    ann_->GetNotes().Add(std::make_unique<CDatedText>(kStart.AddDays(1), kStart.AddDays(4), "Course"));
    doc_->SetShowColumnTotals(true);
    // The items are loaded, here from an empty ini file, before one of them is switched on by
    // name.
    LoadTotalsItems(CIniFile());
    ColumnTotalsItems().SetShown("Day", true);

    const QImage image = Paint();
    const QRgb grey = qRgb(127, 127, 127);
    const int totalsRow = RosterGeometry::ColumnTotalsFirstRow(doc_->GetLineCount());
    for (const int day : {0, 1, 2}) {
        for (const int row : {kAnnRow, kBobRow}) {
            // Rules out the note mark as well as the code: pure red is 382 away from this grey,
            // far above the ink threshold.
            EXPECT_TRUE(InkIn(image, Box(day, row), grey).empty()) << "day " << day << " row " << row;
            EXPECT_EQ(BackgroundAt(image, day, row), grey) << "day " << day;
        }
        // The totals lie on the window's white, not on the grey of the hidden days, so white is
        // the background to compare with.
        EXPECT_TRUE(InkIn(image, Box(day, totalsRow), qRgb(255, 255, 255)).empty()) << "no total on day " << day;
    }
    EXPECT_EQ(InkIn(image, Box(3, kAnnRow), BackgroundAt(image, 3, kAnnRow)).size() > 0, true) << "day 3 is shown";
    EXPECT_TRUE(HasNoteMark(image, 3, kAnnRow));
    EXPECT_FALSE(InkIn(image, Box(3, totalsRow), qRgb(255, 255, 255)).empty());

    // With the right to see restricted data every day shows.
    doc_->SetUserRights(CKXDoc::kRightViewRestrictedData);
    // The document is unchanged apart from the right, so the note that was hidden on day 1 now
    // shows its mark.
    const QImage all = Paint();
    EXPECT_EQ(BackgroundAt(all, 0, kAnnRow), Expected(ColourSetC::kEvenMonthBG, kAnnRow));
    EXPECT_TRUE(HasNoteMark(all, 1, kAnnRow));
}

TEST_F(GridPainterTest, CodesAreDrawnInsideTheirOwnBox)
{
    struct Case {
        int charsPerDay;
        int activity;
        const char* text;
    };
    const std::vector<Case> cases = {
        {2, kDayId, "D"},
        {2, 4, "WW"},
        {1, kDayId, "D"},
        {3, 4, "WW"},
    };
    // Only the last day is visible, so its code is the only ink in the row.
    doc_->SetHistoryWeeks(0);
    // Moves today to 6 July, day 13. With no weeks of history the first visible date is today
    // itself, which leaves just the last column showing codes.
    InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 7, 6, 9, 0, 0}));
    const int day = kDays - 1;
    ASSERT_EQ(doc_->GetFirstVisibleDate(), kStart.AddDays(day));
    for (const Case& c : cases) {
        // Changes the width of a day, and with it the image size, as Paint asks the new geometry
        // for both dimensions.
        geometry_ = RosterGeometry({12, 18}, c.charsPerDay, 20);
        PersonDaysTestAccess::SetDayCode(*ann_, Code(c.activity), day);
        const QImage image = Paint();
        const QRect box = Box(day, kAnnRow);
        const QRgb background = BackgroundAt(image, day, kAnnRow);
        const std::vector<QPoint> ink = InkIn(image, box, background);
        EXPECT_FALSE(ink.empty()) << c.text << " at " << c.charsPerDay;
        // Compares the exact positions of the ink, so a code that is one pixel off centre fails
        // even though it still lies inside its box.
        EXPECT_EQ(ink, ReferenceInk(c.text, day, background)) << c.text << " at " << c.charsPerDay << " is centred in its box";
        // Nothing of it outside the box: the grey days left of it, the
        // margin right of it, the heading row above.
        for (int y = geometry_.RowTop(kAnnRow - 1); y < geometry_.RowTop(kAnnRow + 1); ++y) {
            // Covers the heading row and Ann's row over the full width of the image, margins
            // included.
            for (int x = 0; x < image.width(); ++x) {
                if (box.contains(x, y))
                    continue;
                const QRgb pixel = image.pixel(x, y);
                // Compares exact colours instead of using IsInk, so even the faintest blended edge
                // of a letter outside the box is noticed.
                const bool plain = pixel == qRgb(127, 127, 127) || pixel == qRgb(255, 255, 255);
                ASSERT_TRUE(plain) << c.text << " at " << c.charsPerDay << ": ink at " << x << "," << y;
            }
        }
    }
}

TEST_F(GridPainterTest, OffNotCountedAndSplitDaysShowTheirSigns)
{
    PersonDaysTestAccess::SetDayCode(*ann_, Code(kOffId), 1);
    PersonDaysTestAccess::SetDayCode(*ann_, Code(kDayId, true), 2);
    PersonDaysTestAccess::SetDayCode(*ann_, Code(kNightId), 3);
    doc_->SetShowRosterCodes(true);
    // Changes the type in the shared table, which affects days 3 and 4 alike. Day 3 must still
    // show "N" in the first painting, because roster codes are switched on there.
    GetActivityType(kNightId)->displayCode = "n";
    PersonDaysTestAccess::SetDayCode(*ann_, Code(kNightId), 4);
    const QImage codes = Paint();
    struct Case {
        int day;
        const char* text;
    };
    // An off day shows "-" and not its type's code "O"; a day not counted shows "." in place of
    // "D".
    const std::vector<Case> cases = {{0, "D"}, {1, "-"}, {2, "."}, {3, "N"}};
    for (const Case& c : cases) {
        const QRgb background = BackgroundAt(codes, c.day, kAnnRow);
        EXPECT_EQ(InkIn(codes, Box(c.day, kAnnRow), background), ReferenceInk(c.text, c.day, background))
            << "day " << c.day << " shows " << c.text;
    }
    // Nothing but this switch changes between the two paintings, so the same Night code now
    // appears as "n".
    doc_->SetShowRosterCodes(false);
    const QImage display = Paint();
    const QRgb background = BackgroundAt(display, 4, kAnnRow);
    EXPECT_EQ(InkIn(display, Box(4, kAnnRow), background), ReferenceInk("n", 4, background))
        << "the display code unless View > Roster Codes is on";
}

TEST_F(GridPainterTest, NoteMarksSitAtTheBoxTopRight)
{
    ann_->GetNotes().Add(std::make_unique<CDatedText>(kStart.AddDays(5), kStart.AddDays(7), "Course"));
    PersonDaysTestAccess::SetDayCode(*ann_, Code(kDayId, true), 6);  // not counted, though a note covers it
    // Two activities on one day make it a split day, which is marked although no note covers it.
    PersonDaysTestAccess::Days(*bob_).AddDayActivity(4, *GetActivityType(kDayId));
    PersonDaysTestAccess::Days(*bob_).AddDayActivity(4, *GetActivityType(kNightId));
    PersonDaysTestAccess::SetDayCode(*cid_, DayCodeC(static_cast<std::uint8_t>(kUnknownId)), 9);

    struct Case {
        const char* what;
        RstrPersonC* person;
        int row;
        int day;
        // Screen and paper are listed separately because they differ: notes are marked on both,
        // while split days and codes without a type are marked on the screen alone.
        bool onScreen;
        bool onPaper;
    };
    const std::vector<Case> cases = {
        {"note", ann_, kAnnRow, 5, true, true},
        {"note, last day", ann_, kAnnRow, 7, true, true},
        {"not counted under a note", ann_, kAnnRow, 6, false, false},
        {"no note", ann_, kAnnRow, 8, false, false},
        {"split day", bob_, kBobRow, 4, true, false},
        {"code of no type", cid_, kCidRow, 9, true, false},
        {"plain day", bob_, kBobRow, 5, false, false},
    };
    // Both images come from the same document, so a difference in their marks can come only from
    // the printing flag.
    const QImage screen = Paint(false);
    const QImage paper = Paint(true);
    for (const Case& c : cases) {
        EXPECT_EQ(HasNoteMark(screen, c.day, c.row), c.onScreen) << c.what;
        EXPECT_EQ(HasNoteMark(paper, c.day, c.row), c.onPaper) << c.what << " printed";
    }
    // The mark is 3 x 3 pixels inside the box; the box's other corner is not red.
    const int right = geometry_.DayBoxRight(5) - 1;
    const int top = geometry_.RowTop(kAnnRow);
    // Tests the extent from both sides: the pixels two to the left and two down are still red,
    // those one to the right and three down are not.
    EXPECT_EQ(screen.pixel(right - 2, top), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(right, top + 2), qRgb(255, 0, 0));
    EXPECT_NE(screen.pixel(right + 1, top), qRgb(255, 0, 0)) << "the next day's box is not marked";
    EXPECT_NE(screen.pixel(right, top + 3), qRgb(255, 0, 0));
    const QRgb background = BackgroundAt(screen, 6, kAnnRow);
    // A day not counted loses the mark of the note covering it but keeps its own dot.
    EXPECT_EQ(InkIn(screen, Box(6, kAnnRow), background), ReferenceInk(".", 6, background));
}

TEST_F(GridPainterTest, ColumnTotalsAgainstTheirTargets)
{
    // Day 1: two Nights, one Day. Day 2: two Days. Day 3: Cid's day not
    // counted, Bob's split into a Day and a Night.
    PersonDaysTestAccess::SetDayCode(*ann_, Code(kNightId), 1);
    PersonDaysTestAccess::SetDayCode(*bob_, Code(kNightId), 1);
    PersonDaysTestAccess::SetDayCode(*cid_, Code(kOffId), 2);
    PersonDaysTestAccess::SetDayCode(*cid_, Code(kDayId, true), 3);
    // A split day counts one for each of its types. On day 3 Ann and Bob give two Days and Bob one
    // Night, so the aggregate is 3 although just two people are counted.
    PersonDaysTestAccess::Days(*bob_).AddDayActivity(3, *GetActivityType(kDayId));
    PersonDaysTestAccess::Days(*bob_).AddDayActivity(3, *GetActivityType(kNightId));
    // GetTarget returns a reference, so the assignment stores the target in the document.
    doc_->GetTargets().GetTarget(kDayId) = 2;
    doc_->GetTargets().GetTarget(kNightId) = 3;
    doc_->SetShowColumnTotals(true);
    LoadTotalsItems(CIniFile());
    ColumnTotalsItems().SetShown("Day", true);
    ColumnTotalsItems().SetShown("Night", true);
    // The aggregate's item is named "Aggr " followed by the code given to the types in SetUp.
    ColumnTotalsItems().SetShown("Aggr Work", true);

    const int dayRow = RosterGeometry::ColumnTotalsFirstRow(doc_->GetLineCount());
    // The people end on row 4 and row 5 stays empty, so the totals start on row 6. The items shown
    // then take one row each: Day, Night, Work.
    ASSERT_EQ(dayRow, kCidRow + 2) << "one empty row below the people";
    const int nightRow = dayRow + 1;
    const int workRow = dayRow + 2;
    const QColor red(255, 0, 0), blue(0, 0, 255), black(0, 0, 0);
    struct Case {
        int day;
        int row;
        const char* text;
        QColor colour;
    };
    // The texts follow from the codes set above. A total of none is drawn as a black dot even
    // though the Night target is 3, and the aggregate is black whatever its sum.
    const std::vector<Case> cases = {
        {0, dayRow, "3", blue},    // above 2
        {1, dayRow, "1", red},     // below 2
        {2, dayRow, "2", black},   // on target
        {3, dayRow, "2", black},   // Ann's and half of Bob's
        {0, nightRow, ".", black},  // none
        {1, nightRow, "2", red},
        {3, nightRow, "1", red},
        {0, workRow, "3", black},  // an aggregate sums its types; no target
        {1, workRow, "3", black},
        {3, workRow, "3", black},
    };
    const QRgb window = qRgb(255, 255, 255);
    // The first pass uses the targets as entered; the settings at the end of the loop body make
    // the second pass use scaled ones.
    for (const bool scaled : {false, true}) {
        const QImage image = Paint();
        for (const Case& c : cases) {
            const QRect box = Box(c.day, c.row);
            QColor colour = c.colour;
            // Scaling turns the targets 2 and 3 into 6 and 9, above the highest total of 3, so
            // blue and black totals become red. Dots and the aggregate row keep their colour.
            if (scaled && c.row != workRow && std::string_view(c.text) != ".")
                colour = red;  // every target times 3 people per group is above the totals
            // The reference is drawn in the expected colour too, because the ink threshold reacts
            // differently to blended edges of different colours.
            EXPECT_EQ(InkIn(image, box, window), ReferenceInk(c.text, c.day, window, colour))
                << "day " << c.day << " row " << c.row;
            if (std::string_view(c.text) == ".")
                continue;  // too small to reach its full colour
            const QColor ink = InkColour(image, box, window);
            // Leaves some room because thin strokes may not contain a pixel of the full colour.
            // Red, blue and black are at least 255 apart, so the allowance cannot confuse them.
            EXPECT_LE(std::abs(ink.red() - colour.red()) + std::abs(ink.green() - colour.green())
                          + std::abs(ink.blue() - colour.blue()),
                      60)
                << "day " << c.day << " row " << c.row << (scaled ? " scaled" : "") << ": " << ink.name().toStdString();
        }
        doc_->SetScaleTargets(1);
        doc_->SetPeoplePerGroup(3);
    }

    // Not in the retired list, and not without the option.
    doc_->SetViewFlags(CKXDoc::kShowRetired);
    EXPECT_TRUE(InkIn(Paint(), Box(0, dayRow), window).empty());
    // Returns to the active list first, so that the next check depends on the totals switch alone.
    doc_->SetViewFlags(CKXDoc::kShowActive);
    doc_->SetShowColumnTotals(false);
    EXPECT_TRUE(InkIn(Paint(), Box(0, dayRow), window).empty());
    EXPECT_FALSE(InkIn(Paint(true), Box(0, dayRow), window).empty()) << "printed as asked";
}

TEST_F(GridPainterTest, TheShownListAndGroupFilterDecideRowsAndTotals)
{
    CKXDocTestAccess::AddGroup(*doc_, "B", {"Dan"}, kDays, Code(kNightId));
    // The last argument makes this a retired group. Eve's Night must not appear among the active
    // rows nor raise the Night total of 1.
    CKXDocTestAccess::AddGroup(*doc_, "Retired", {"Eve"}, kDays, Code(kNightId), true);
    doc_->SetShowColumnTotals(true);
    LoadTotalsItems(CIniFile());
    ColumnTotalsItems().SetShown("Day", true);
    ColumnTotalsItems().SetShown("Night", true);
    const QRgb window = qRgb(255, 255, 255);

    struct Case {
        const char* what;
        std::uint32_t flags;
        // The index of the one group to show, in the order the groups were added, or -1 for all of
        // them.
        int filter;
        int nightRow;          // the row showing a Night code
        const char* dayTotal;  // on every day
        const char* nightTotal;
    };
    const std::vector<Case> cases = {
        {"all groups: Dan below group A", CKXDoc::kShowActive, -1, 6, "3", "1"},
        {"group B alone", CKXDoc::kShowActive, 1, 2, ".", "1"},
        {"group A alone", CKXDoc::kShowActive, 0, -1, "3", "."},
        {"the retired list, without totals", CKXDoc::kShowRetired, -1, 2, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        doc_->SetViewFlags(c.flags);
        doc_->SetGroupFilter(c.filter);
        const QImage image = Paint();
        // The active and the retired list have separate line counts, and the position of the
        // totals depends on the one being shown.
        const int lines = (c.flags & CKXDoc::kShowActive) != 0 ? doc_->GetLineCount() : doc_->GetRetiredLineCount();
        for (int row = RosterGeometry::LineToRow(0); row < RosterGeometry::LineToRow(lines); ++row) {
            const QRgb background = BackgroundAt(image, 0, row);
            const std::vector<QPoint> ink = InkIn(image, Box(0, row), background);
            // A heading row is recognised by its white background; a person's row has the June
            // colour on day 0.
            if (background == window)
                EXPECT_TRUE(ink.empty()) << c.what << ": heading row " << row;
            else
                EXPECT_EQ(ink, ReferenceInk(row == c.nightRow ? "N" : "D", 0, background)) << c.what << ": row " << row;
        }
        const int totalsRow = RosterGeometry::ColumnTotalsFirstRow(lines);
        // Null means that no totals are expected, which is different from ".", a total of zero
        // that is drawn.
        if (c.dayTotal == nullptr) {
            EXPECT_TRUE(InkIn(image, Box(0, totalsRow), window).empty()) << c.what;
            continue;
        }
        // No targets: the totals are black.
        EXPECT_EQ(InkIn(image, Box(0, totalsRow), window), ReferenceInk(c.dayTotal, 0, window)) << c.what;
        // The totals follow the group filter: with B alone the Day total drops from 3 to a dot and
        // Dan's Night remains, and with A alone it is the other way round.
        EXPECT_EQ(InkIn(image, Box(0, totalsRow + 1), window), ReferenceInk(c.nightTotal, 0, window)) << c.what;
    }
}

TEST_F(GridPainterTest, TotalTextColourComparesWithTheTarget)
{
    struct Case {
        int total;
        int target;
        QColor pen;
    };
    // The last two cases are the exceptions to the comparison: a total of 0 stays black although
    // it is below its target, and a target of 0 counts as no target.
    const std::vector<Case> cases = {
        {1, 2, QColor(255, 0, 0)}, {3, 2, QColor(0, 0, 255)}, {2, 2, QColor(0, 0, 0)},
        {0, 2, QColor(0, 0, 0)},   {4, 0, QColor(0, 0, 0)},
    };
    // Nothing is drawn; the painter just needs a device to be active and hold a pen.
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    for (const Case& c : cases) {
        // A new painter's pen is already black. Starting from green proves that the black cases
        // really set the colour.
        painter.setPen(Qt::green);
        SetTotalTextColour(painter, c.total, c.target);
        EXPECT_EQ(painter.pen().color(), c.pen) << c.total << " against " << c.target;
    }
}

TEST_F(GridPainterTest, MarksAreInvertedOnTheScreenOnly)
{
    const QImage plain = Paint();
    GridMarks marks;
    // Three days from day 2 and two rows from Ann's: days 2 to 4 for Ann and Bob.
    marks.selection = geometry_.SelectionRect(2, 3, kAnnRow, 2);
    marks.rowHighlight = geometry_.RowHighlightRect(kCidRow);
    marks.dateColumn = geometry_.DateColumnRect(9, 1);
    const QImage marked = Paint(false, &marks);

    // Inverts each channel, so (200,220,240) becomes (55,35,15), and doing it twice gives the
    // first colour back.
    const auto inverted = [](QRgb pixel) { return qRgb(255 - qRed(pixel), 255 - qGreen(pixel), 255 - qBlue(pixel)); };
    const QRect selection(geometry_.DayBoxLeft(2), geometry_.RowTop(kAnnRow), geometry_.DayBoxLeft(5) - geometry_.DayBoxLeft(2),
                          2 * geometry_.CellHeight());
    const int frameTop = geometry_.RowTop(kCidRow);
    const int frameBottom = geometry_.RowTop(kCidRow + 1) - 1;
    const int columnLeft = geometry_.DayBoxLeft(9);
    const int columnRight = geometry_.DayBoxRight(9) - 1;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            // Counts how many marks cover the pixel. Two inversions cancel out, so where the lines
            // around day 9 cross the frame of Cid's row the plain colour is expected again.
            int flips = selection.contains(x, y) ? 1 : 0;
            // The row frame's right side lies beyond any roster; the column
            // frame's top and bottom above and below the surface.
            const int frameLeft = geometry_.DayBoxLeft(0);
            // A single true or false for the whole frame, so a corner where the top and left lines
            // meet counts as one inversion, not two.
            const bool onRowFrame = x >= frameLeft
                && (y == frameTop || y == frameBottom || (x == frameLeft && y > frameTop && y < frameBottom));
            flips += onRowFrame ? 1 : 0;
            flips += (x == columnLeft || x == columnRight) ? 1 : 0;
            const QRgb expected = flips % 2 == 1 ? inverted(plain.pixel(x, y)) : plain.pixel(x, y);
            ASSERT_EQ(marked.pixel(x, y), expected) << x << "," << y << " flipped " << flips;
        }
    }

    // QImage compares the contents pixel by pixel, so any trace of a mark on paper would fail
    // here.
    EXPECT_EQ(Paint(true, &marks), Paint(true)) << "no marks on paper";
}

TEST_F(GridPainterTest, OnlyTheClipIsPainted)
{
    // The clip covers Ann's days 3 to 5 only.
    const GridRect clip {geometry_.DayBoxLeft(3), geometry_.RowTop(kAnnRow), geometry_.DayBoxLeft(6),
                         geometry_.RowTop(kAnnRow + 1)};
    // Painted without a clip, this supplies the expected pixels: inside the clip the result must
    // be the same as when everything is painted.
    const QImage full = Paint();
    const QImage part = Paint(false, nullptr, clip);
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            // The right and bottom edges are exclusive, so the first pixel column of day 6 must
            // already be untouched.
            const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            ASSERT_EQ(part.pixel(x, y), inside ? full.pixel(x, y) : kUntouched) << x << "," << y;
        }
    }
    // Left and right are both 5, so the clip has height but no width, and even the pixel at its
    // corner must keep the fill colour.
    EXPECT_EQ(Paint(false, nullptr, GridRect {5, 5, 5, 50}).pixel(5, 5), kUntouched) << "an empty clip paints nothing";
}

}  // namespace
}  // namespace korvex
