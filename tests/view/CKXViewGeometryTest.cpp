// The grid widget's geometry: hit tests at scrolled positions, in the
// retired list and under a group filter, and the scrolls that bring days,
// rows and dates into view.

#include "view/CKXView.h"

#include "model/RstrPersonC.h"
#include "view/RosterGeometry.h"
#include "RosterViewFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

class CKXViewGeometryTest : public test::RosterViewFixture {
protected:
    // The setting is process-wide and the view does not watch it; the update tells the view to
    // take up the new width. Call W, H and X again afterwards, as values read earlier belong to
    // the old geometry.
    void SetCharsPerDay(int chars)
    {
        GetPresentationSettings().charsPerDay = chars;
        document.UpdateAllViews(UpdateHint::ViewChanged);
    }
    int W() const { return view.Geometry().CellWidth(); }
    int H() const { return view.Geometry().CellHeight(); }
    int X(int day) const { return view.Geometry().DayToX(day); }
    // Runs one hit test and gives the person's name, or "-" when there is none, so that the result
    // compares as text. The kind and the date are written only when the caller passes a place for
    // them.
    std::string HitName(const QPoint& client, int* kind = nullptr, DateC* date = nullptr) const
    {
        RstrPersonC* person = nullptr;
        DateC hitDate;
        const int result = view.HitTest(client, person, hitDate);
        if (kind != nullptr)
            *kind = result;
        if (date != nullptr)
            *date = hitDate;
        return person != nullptr ? person->GetName() : std::string("-");
    }

    CKXView view {document};
};

TEST_F(CKXViewGeometryTest, EveryPointOfADayBoxHitsThatDayAtAnyScrollPosition)
{
    const DateC start = document.GetStartDate();
    for (const int chars : {1, 2, 3}) {
        SetCharsPerDay(chars);
        view.resize(30 * W(), 6 * H());
        // The second position is 3 pixels past a cell edge and 1 past a row edge, so a hit test
        // that forgets the scroll offset or rounds it to whole cells gives a wrong day or row near
        // the box edges.
        for (const QPoint scroll : {QPoint(0, 0), QPoint(7 * W() + 3, 2 * H() + 1)}) {
            view.ScrollTo(scroll.x(), scroll.y());
            // A position cut back to fit the surface would make the client points below wrong, so
            // the test stops here.
            ASSERT_EQ(view.ScrollPosition(), scroll);
            const int annTop = RosterGeometry::LineToRow(1) * H() - scroll.y();
            for (const int day : {5, 6, 12}) {
                const RosterGeometry& g = view.Geometry();
                // The right edge belongs to the next day, so the last x tested is one pixel before
                // it.
                for (const int x : {g.DayBoxLeft(day), (g.DayBoxLeft(day) + g.DayBoxRight(day)) / 2, g.DayBoxRight(day) - 1}) {
                    for (const int y : {annTop, annTop + H() - 1}) {
                        DateC date;
                        int kind = -1;
                        const QPoint client(x - scroll.x(), y);
                        const std::string name = HitName(client, &kind, &date);
                        SCOPED_TRACE(testing::Message() << "chars " << chars << " scroll " << scroll.x() << ","
                                                        << scroll.y() << " day " << day << " x " << x << " y " << y);
                        EXPECT_EQ(kind, CKXView::kHitPerson);
                        EXPECT_EQ(name, "Ann");
                        EXPECT_EQ(date, start.AddDays(day));
                    }
                }
            }
        }
    }
}

TEST_F(CKXViewGeometryTest, RowsAndTheRosterEndsByList)
{
    // The view stays unscrolled, so client points are surface points. The active list has a
    // heading in row 1, Ann and Bob in 2 and 3, an empty group's heading in 4, another heading in
    // 5, and Cid, Dan and Eve in 6 to 8. The date comes from x alone: it is given where no person
    // is hit too, and it stops at the first and last day of the roster.
    view.resize(1000, 1000);
    const DateC start = document.GetStartDate();
    const DateC last = start.AddDays(kDays - 1);
    struct Case {
        const char* what;
        std::uint32_t flags;
        int filter;
        int row;
        int x;  // surface x, in cells
        int kind;
        const char* person;
        DateC date;
    };
    const std::vector<Case> cases = {
        {"row 0 stays empty", CKXDoc::kShowActive, -1, 0, 6, CKXView::kHitOther, "-", start.AddDays(2)},
        {"a group heading", CKXDoc::kShowActive, -1, 1, 6, CKXView::kHitOther, "-", start.AddDays(2)},
        {"an empty group's heading", CKXDoc::kShowActive, -1, 4, 6, CKXView::kHitOther, "-", start.AddDays(2)},
        {"a person", CKXDoc::kShowActive, -1, 3, 6, CKXView::kHitPerson, "Bob", start.AddDays(2)},
        {"left of the first day", CKXDoc::kShowActive, -1, 6, 0, CKXView::kHitPerson, "Cid", start},
        {"right of the last day", CKXDoc::kShowActive, -1, 8, 2 * kDays + 20, CKXView::kHitPerson, "Eve", last},
        {"below the last line", CKXDoc::kShowActive, -1, 9, 6, CKXView::kHitOther, "-", start.AddDays(2)},
        {"retired list", CKXDoc::kShowRetired, -1, 2, 6, CKXView::kHitPerson, "Red:Old", start.AddDays(2)},
        {"retired list ignores the filter", CKXDoc::kShowRetired, 2, 3, 6, CKXView::kHitPerson, "Red:Older",
         start.AddDays(2)},
        {"filtered to Blue", CKXDoc::kShowActive, 2, 2, 6, CKXView::kHitPerson, "Cid", start.AddDays(2)},
        {"filtered: Red is hidden", CKXDoc::kShowActive, 2, 5, 6, CKXView::kHitOther, "-", start.AddDays(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document.SetGroupFilter(c.filter);
        document.SetViewFlags(c.flags);
        // The numbering follows the filter and the flags, so it has to come after both; otherwise
        // the rows would still be those of the case before.
        document.NumberLines();
        DateC date;
        int kind = -1;
        // Half a row down, so the point lies well inside its row.
        const QPoint client(c.x * W(), c.row * H() + H() / 2);
        EXPECT_EQ(HitName(client, &kind, &date), c.person);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(date, c.date);
    }
}

TEST_F(CKXViewGeometryTest, NothingIsHitWithoutLines)
{
    CKXDoc empty;
    CKXView emptyView(empty);
    emptyView.resize(200, 200);
    // Starts out as a real person, so the null check below shows that HitTest clears it rather
    // than leaving it as it was.
    RstrPersonC* person = Person("Ann");
    DateC date;
    EXPECT_EQ(emptyView.HitTest(QPoint(50, 50), person, date), CKXView::kHitNothing);
    EXPECT_EQ(person, nullptr);
}

TEST_F(CKXViewGeometryTest, ScrollPositionsStayOnTheSurface)
{
    view.resize(20 * W(), 4 * H());
    const QSize surface = view.ScrollSize();
    // Two cells a day and four more across; a row for each of the 8 lines and two more down.
    EXPECT_EQ(surface, QSize((kDays * 2 + 4) * W(), (8 + 2) * H()));
    view.ScrollTo(100000, 100000);
    // The furthest position puts the window's far corner on the surface's far corner. For the
    // height that is 10 rows less 4, so 6 rows.
    EXPECT_EQ(view.ScrollPosition(), QPoint(surface.width() - 20 * W(), surface.height() - 4 * H()));
    view.ScrollTo(-5, -5);
    EXPECT_EQ(view.ScrollPosition(), QPoint(0, 0));
    // A window wider than the surface cannot scroll.
    view.resize(surface.width() + 50, surface.height() + 50);
    view.ScrollTo(30, 30);
    EXPECT_EQ(view.ScrollPosition(), QPoint(0, 0));
}

// The window is 20 cells wide and a day takes 2, so ten days fit. Without centring the view moves
// just far enough to show the range; with centring it splits the spare width evenly on both sides.
TEST_F(CKXViewGeometryTest, EnsureDaysVisibleMovesTheLeastOrCentres)
{
    view.resize(20 * W(), 4 * H());
    const int client = 20 * W();
    const int maxX = view.MaxScrollPosition().x();
    struct Case {
        const char* what;
        int fromX;
        int day;
        int count;
        bool centre;
        int expectedX;
    };
    const std::vector<Case> cases = {
        {"the first day goes to the left end", 300, 0, 3, false, 0},
        {"a day right of the window: its end meets the right edge", 0, 30, 1, false, X(31) - client},
        {"a day left of the window: its box edge meets the left edge", X(40), 10, 1, false, X(10) - W() / 2},
        {"a shown day moves nothing", X(5), 8, 1, false, X(5)},
        {"a range wider than the window shows its first day", 0, 10, 30, false, X(10) - W() / 2},
        {"centred", 0, 30, 2, true, X(30) - (client - 2 * 2 * W()) / 2},
        {"too wide to centre", 0, 10, 30, true, X(10) - W() / 2},
        {"centring at the end stays on the surface", 0, kDays - 1, 1, true, maxX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One row down, so a call that also touched the vertical position would be noticed.
        view.ScrollTo(c.fromX, H());
        view.EnsureDaysVisible(document.GetStartDate().AddDays(c.day), c.count, c.centre);
        EXPECT_EQ(view.ScrollPosition(), QPoint(c.expectedX, H())) << "the vertical position stays";
    }
}

// The day before the date goes to the left edge: day 10 scrolls to X(9). A date with no day before
// it on the roster goes to the left end, and the last day stops at the furthest scroll position.
TEST_F(CKXViewGeometryTest, GoToDateShowsTheDayBeforeFirst)
{
    view.resize(20 * W(), 4 * H());
    const DateC start = document.GetStartDate();
    struct Case {
        const char* what;
        DateC date;
        int expectedX;
    };
    const std::vector<Case> cases = {
        {"the first day", start, 0},
        {"before the roster", start.AddDays(-10), 0},
        {"day 10", start.AddDays(10), X(9)},
        {"the last day, as far as the surface goes", start.AddDays(kDays - 1), view.MaxScrollPosition().x()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.ScrollTo(200, 2 * H());
        view.GoToDate(c.date, false);
        EXPECT_EQ(view.ScrollPosition(), QPoint(c.expectedX, 2 * H()));
    }
    // The calls above passed false, which scrolls without setting a current date; the call below
    // passes true, which also sets the date and marks its column.
    EXPECT_FALSE(document.IsCurrentDateShown());
    view.GoToDate(start.AddDays(10), true);
    EXPECT_TRUE(document.IsCurrentDateShown());
    EXPECT_EQ(document.GetCurrentDate(), start.AddDays(10));
    EXPECT_EQ(view.Marks().dateColumn, view.Geometry().DateColumnRect(10, 1));
}

TEST_F(CKXViewGeometryTest, EnsureRowVisibleScrollsTheLeastButSendsTheEndsToTheEnds)
{
    // 10 rows of surface (8 lines), 4 in the window: at most 6 rows down.
    view.resize(20 * W(), 4 * H());
    ASSERT_EQ(view.MaxScrollPosition().y(), 6 * H());
    struct Case {
        const char* what;
        int fromRow;
        const char* person;
        int expectedRow;
    };
    // Ann is in row 2 and Eve in row 8, so the least scroll would give 2 and 5; as first and last
    // person they go to 0 and 6. Dan, in row 7, ends at 8 rows, which less the window's 4 gives 4.
    // From row 3 the window shows rows 3 to 6, so Cid in row 6 needs no move.
    const std::vector<Case> cases = {
        {"the first person goes to the very top", 5, "Ann", 0},
        {"the last person goes to the end", 0, "Eve", 6},
        {"a row below the window: its bottom meets the bottom edge", 0, "Dan", 4},
        {"a row above the window: its top meets the top edge", 6, "Bob", 3},
        {"a row in the window moves nothing", 3, "Cid", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.ScrollTo(5 * W(), c.fromRow * H());
        view.EnsureRowVisible(*Person(c.person));
        EXPECT_EQ(view.ScrollPosition(), QPoint(5 * W(), c.expectedRow * H()));
    }
}

// On the retired list the list's own last person goes to the end; the active
// list's last person (Eve, line 7) names nobody there, and a retired person
// on the same line number scrolls the least like any other.
TEST_F(CKXViewGeometryTest, EnsureRowVisibleOnTheRetiredListSendsItsOwnLastPersonToTheEnd)
{
    // Retired lines: 0 "Retired", 1-2 its people, 3 "Gone", 4-13 its people.
    RstrGroupC* gone = CKXDocTestAccess::AddGroup(
        document, "Gone", {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9", "G10"}, kDays, DayCodeC(2), true);
    // The new people need line numbers before the rows below are worked out from them.
    document.NumberLines();
    document.SetViewFlags(CKXDoc::kShowRetired);
    view.resize(20 * W(), 4 * H());
    const int maxY = view.MaxScrollPosition().y();
    // The end must lie beyond the least scroll for row 8; if the two met, the check could not tell
    // them apart.
    ASSERT_GT(maxY, 5 * H());
    RstrPersonC& onEvesLine = *gone->GetPeople().GetAt(3);
    ASSERT_EQ(document.GetPersonLine(onEvesLine), document.GetPersonLine(*Person("Eve")));

    view.ScrollTo(0, 0);
    view.EnsureRowVisible(onEvesLine);
    EXPECT_EQ(view.ScrollPosition().y(), 5 * H()) << "row 8's bottom meets the window's bottom";
    view.ScrollTo(0, 0);
    view.EnsureRowVisible(*gone->GetPeople().GetAt(9));
    EXPECT_EQ(view.ScrollPosition().y(), maxY);
}

TEST_F(CKXViewGeometryTest, InitialUpdateBringsTodayIntoViewAndMakesItCurrent)
{
    // Today is 5 June 2014, day 3 of the roster.
    view.resize(20 * W(), 4 * H());
    // Starts away from the expected place, so the check shows that the update scrolls.
    view.ScrollTo(500, 0);
    view.OnInitialUpdate();
    // Days count from 0, so today is day 3 and the day before it is at the left edge, as with
    // GoToDate.
    EXPECT_EQ(view.ScrollPosition().x(), X(2));
    EXPECT_TRUE(document.IsCurrentDateShown());
    EXPECT_EQ(document.GetCurrentDate(), DateC(2014, 6, 5));

    // A roster that does not hold today starts at its left end with no current date.
    CKXDoc later;
    later.SetStartDate(DateC(2015, 1, 1));
    later.SetDayCount(30);
    CKXView laterView(later);
    laterView.OnInitialUpdate();
    EXPECT_EQ(laterView.ScrollPosition(), QPoint(0, 0));
    EXPECT_FALSE(later.IsCurrentDateShown());
}

// A person the shown list does not hold gets no marks: a retired person's
// line number counts in the retired list, and read against the active list
// it would frame another person's row.
TEST_F(CKXViewGeometryTest, APersonOffTheShownListIsNotMarked)
{
    ASSERT_GT(document.GetRetiredGroups().GetCount(), 0);
    RstrPersonC& retired = *document.GetRetiredGroups().GetAt(0)->FindPerson("Red:Old");
    view.SelectCell(retired, document.GetStartDate());
    EXPECT_TRUE(view.Marks().selection.IsEmpty());
    EXPECT_TRUE(view.Marks().rowHighlight.IsEmpty());

    document.SetViewFlags(CKXDoc::kShowRetired);
    // The same person and date now get both marks, as the retired list is shown; the start date is
    // day 0, hence the first cell of the row.
    view.SelectCell(retired, document.GetStartDate());
    const int row = RosterGeometry::LineToRow(document.GetPersonLine(retired));
    EXPECT_EQ(view.Marks().rowHighlight, view.Geometry().RowHighlightRect(row));
    EXPECT_EQ(view.Marks().selection, view.Geometry().CellRect(0, row));
}

}  // namespace
}  // namespace korvex
