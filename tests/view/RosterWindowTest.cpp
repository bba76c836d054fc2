// The roster window offscreen: which panes repaint what after each update
// hint (the paint events Qt delivers are recorded), the one vertical scroll
// position of names, grid and line totals, the header following the grid,
// and View > Line Totals adding and removing the third pane.

#include "view/RosterWindow.h"

#include "model/CIniFile.h"
#include "model/CShowItems.h"
#include "model/CUpdates.h"
#include "model/FontsAndColours.h"
#include "model/RstrPersonC.h"
#include "model/TimebaseC.h"
#include "model/TotalsItemSets.h"
#include "support/TestRights.h"
#include "view/CKXNames.h"
#include "view/CKXSummary.h"
#include "view/LineTotalsPainter.h"
#include "view/CKXView.h"
#include "view/TLView.h"
#include "RosterViewFixture.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace korvex {
namespace {

// The regions each watched widget painted since the last Clear.
class PaintRecorder : public QObject {
public:
    // Qt keeps one entry per filter object, so watching a widget twice does not record its paints
    // twice. A pane created later is unknown to the recorder until it is passed here.
    void Watch(QWidget* widget) { widget->installEventFilter(this); }
    void Clear() { painted_.clear(); }
    // A widget that painted nothing, or was never watched, gives an empty region, so a forgotten
    // Watch looks the same as no repaint.
    QRegion Painted(const QWidget* widget) const
    {
        const auto found = painted_.find(widget);
        return found == painted_.end() ? QRegion() : found->second;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Regions are added up because Qt may deliver several paint events to one widget between
        // two Clears.
        if (event->type() == QEvent::Paint)
            painted_[watched] += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets the event go on to the widget, which still paints itself; true
        // would swallow it.
        return false;
    }

private:
    // Keyed by QObject because that is what the event filter receives; the pointers are only
    // compared, never followed.
    std::map<const QObject*, QRegion> painted_;
};

enum class Repaint { None, Whole, Part };

const char* Name(Repaint repaint)
{
    switch (repaint) {
    case Repaint::None: return "nothing";
    case Repaint::Whole: return "the whole pane";
    case Repaint::Part: return "a part";
    }
    // Reached only for a value outside the enumerators; it gives every path a return value.
    return "?";
}

// The window over the fixture's document, shown with both kinds of totals. A repaint test calls
// Watch, brings the document to its starting state, calls Settle to drop the paints so far, makes
// the one change under test, runs processEvents so that Qt delivers the paints, and then compares
// the recorded regions. Leaving out the second processEvents would compare against paints that are
// still pending.
class RosterWindowTest : public test::RosterViewFixture {
protected:
    RosterWindowTest()
    {
        document.SetUserRights(test::kMayEdit);
        document.GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
        document.GetEntryPeriodLast() = TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays);
        CIniFile file(folder.File("items.env").string());
        // Two items in each list: they make the two column totals rows (10 and 11) and the two
        // line totals columns that the expected sizes and regions below count on.
        file.WriteString("ColTotals", "ShowItems", "Day:Off");
        file.WriteString("LineTotals", "ShowItems", "Day:Off");
        ColumnTotalsItems().Load(file, true);
        LineTotalsItems().Load(file, false);
        document.SetShowColumnTotals(true);
        // The window member was built from the document before this constructor body ran, so it
        // has to be told about the settings made above.
        document.UpdateAllViews(UpdateHint::DisplayChanged);
        window.resize(900, 300);
        window.SetLineTotalsShown(true);
        window.show();
        Settle();
    }

    void Settle()
    {
        // Pending paints are delivered first and then forgotten. In the other order they would
        // arrive after the Clear and be counted for the next change.
        QApplication::processEvents();
        recorder.Clear();
    }

    Repaint What(const QWidget& pane) const
    {
        const QRegion painted = recorder.Painted(&pane);
        if (painted.isEmpty())
            return Repaint::None;
        // QRegion::contains with a rectangle is already true when the two merely overlap, so the
        // subtraction decides. If the upper 50 of 100 pixel rows were painted, contains says true
        // but 50 rows are left over, which makes it Part.
        return painted.contains(pane.rect()) && QRegion(pane.rect()).subtracted(painted).isEmpty() ? Repaint::Whole
                                                                                                 : Repaint::Part;
    }

    // Needs the line totals to be shown, since LineTotals() is null without them and the recorder
    // uses the pointer at once.
    void Watch()
    {
        recorder.Watch(&window.Grid());
        recorder.Watch(&window.Header());
        recorder.Watch(&window.Names());
        recorder.Watch(window.LineTotals());
    }

    // Declared before the recorder, so the recorder is destroyed first; Qt drops a destroyed event
    // filter from the widgets it was watching.
    RosterWindow window {document};
    PaintRecorder recorder;
};

TEST_F(RosterWindowTest, EveryHintRepaintsItsPanes)
{
    Watch();
    constexpr Repaint N = Repaint::None;
    constexpr Repaint W = Repaint::Whole;
    struct Case {
        UpdateHint hint;
        Repaint grid, header, names, totals;
    };
    // Each row gives the hint and then grid, header, names and line totals. TotalsPeriod, for
    // example, is N, W, N, W: header and line totals repaint whole while grid and names stay
    // untouched. A Part result fails in either case.
    const std::vector<Case> cases = {
        {UpdateHint::DaysChanged, W, W, W, W},
        {UpdateHint::DisplayChanged, W, W, W, W},
        {UpdateHint::ReliefApplied, W, W, W, W},
        {UpdateHint::PeopleChanged, W, W, W, W},
        {UpdateHint::ViewChanged, W, W, W, W},
        {UpdateHint::TotalsPeriod, N, W, N, W},
        {UpdateHint::DetailsChanged, N, N, W, W},
        {UpdateHint::Selection, N, W, W, W},
        {UpdateHint::RosterRebuilt, W, W, W, W},
        {UpdateHint::NameFound, W, W, W, W},
        {UpdateHint::LayoutChanged, W, W, W, W},
        {UpdateHint::TotalsItems, W, W, W, W},
        {UpdateHint::CalendarOrLook, W, W, W, W},
        {UpdateHint::ReliefListsChanged, W, N, W, W},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hint " << static_cast<int>(c.hint));
        // Starts each hint from an empty record, so one hint's repaints cannot satisfy the next
        // one's expectation.
        Settle();
        // Sent without a list of cells, so even ReliefApplied repaints whole panes here; with a
        // CUpdates list the same hint repaints only the cells and rows concerned.
        document.UpdateAllViews(c.hint);
        QApplication::processEvents();
        EXPECT_EQ(What(window.Grid()), c.grid) << "grid repainted " << Name(What(window.Grid()));
        EXPECT_EQ(What(window.Header()), c.header) << "header repainted " << Name(What(window.Header()));
        EXPECT_EQ(What(window.Names()), c.names) << "names repainted " << Name(What(window.Names()));
        EXPECT_EQ(What(*window.LineTotals()), c.totals) << "line totals repainted " << Name(What(*window.LineTotals()));
    }
}

TEST_F(RosterWindowTest, ATypedCodeRepaintsItsCellsItsColumnTotalsAndItsPersonsLineTotalsOnly)
{
    Watch();
    CKXView& grid = window.Grid();
    const RosterGeometry& g = grid.Geometry();
    const int day = 5;
    RstrPersonC& bob = *Person("Bob");
    Settle();
    // No hint is sent by hand: the document's own notification after the edit has to bring about
    // the repaint.
    ASSERT_TRUE(document.SetDayActivity(bob, document.GetStartDate().AddDays(day), 1, DayCodeC(2)));
    QApplication::processEvents();

    // The cell and one day either side, on Bob's row and on the column
    // totals rows (8 lines: totals from row 10, two items).
    const int row = RosterGeometry::LineToRow(document.GetPersonLine(bob));
    const int left = g.DayBoxLeft(day - 1);
    const int right = g.DayBoxRight(day + 1);
    // The rectangle is built in surface coordinates, from the left of day 4 to the right of day 6,
    // and then moved to the pane by its scroll position. RowTop(row + 1) serves as the bottom of
    // the row.
    QRegion expected = grid.LogicalToClient({left, g.RowTop(row), right, g.RowTop(row + 1)});
    expected += grid.LogicalToClient({left, g.RowTop(10), right, g.RowTop(12)});
    // Qt never reports a paint outside the widget, so the parts of the expected region beyond the
    // pane have to be cut off before comparing.
    expected &= grid.rect();
    EXPECT_EQ(recorder.Painted(&grid), expected);

    CKXSummary& totals = *window.LineTotals();
    // The line totals repaint the person's full row and not single cells. The scroll is taken off
    // by hand, vertically only, as this pane has not been scrolled across here.
    const QRect bobRow(0, g.RowTop(row) - totals.Origin().y(), totals.ScrollSize().width(), g.CellHeight());
    EXPECT_EQ(recorder.Painted(&totals), QRegion(bobRow.intersected(totals.rect())));
    EXPECT_EQ(What(window.Header()), Repaint::None);
    EXPECT_EQ(What(window.Names()), Repaint::None);
}

TEST_F(RosterWindowTest, AReliefRepaintsBothPeoplesCellsAndRows)
{
    Watch();
    CKXView& grid = window.Grid();
    const RosterGeometry& g = grid.Geometry();
    RstrPersonC& ann = *Person("Ann");
    RstrPersonC& dan = *Person("Dan");
    CUpdates cells;
    // Day 8 for one day; with a day either side the repaint runs from day 7 to day 9.
    cells.Add(&ann, 8, 1);
    cells.Add(&dan, 8, 1);
    Settle();
    document.UpdateAllViews(UpdateHint::ReliefApplied, &cells);
    QApplication::processEvents();

    const int left = g.DayBoxLeft(7);
    const int right = g.DayBoxRight(9);
    QRegion expected;
    // Rows 2 and 7 are Ann's and Dan's, each one row high. Row 10 is the first column totals row,
    // and its rectangle runs to the top of row 12 to take in both items.
    for (const int row : {2, 7, 10})
        expected += grid.LogicalToClient({left, g.RowTop(row), right, g.RowTop(row == 10 ? 12 : row + 1)});
    EXPECT_EQ(recorder.Painted(&grid), expected & grid.rect()) << "Ann's and Dan's cells and the day's column totals";
    CKXSummary& totals = *window.LineTotals();
    QRegion rows;
    for (const int row : {2, 7})
        rows += QRect(0, g.RowTop(row) - totals.Origin().y(), totals.ScrollSize().width(), g.CellHeight());
    EXPECT_EQ(recorder.Painted(&totals), rows & totals.rect());
}

TEST_F(RosterWindowTest, TheNamesPaneMovesItsHighlightToTheSelectedPerson)
{
    Watch();
    CKXNames& names = window.Names();
    document.SelectPerson(Person("Ann"));
    Settle();
    // Kept as a copy, because after the next selection the pane reports only the new highlight and
    // the old one is needed for the expected region.
    const GridRect ann = names.Highlight();
    ASSERT_FALSE(ann.IsEmpty());
    EXPECT_EQ(ann.top, 2 * names.Geometry().CellHeight()) << "Ann's row";

    document.SelectPerson(Person("Cid"));
    QApplication::processEvents();
    const GridRect cid = names.Highlight();
    EXPECT_EQ(cid.top, 6 * names.Geometry().CellHeight()) << "Cid's row";
    // Right and bottom of a GridRect are exclusive, so the plain differences are the width and
    // height QRect wants. Subtracting the origin turns surface coordinates into client ones.
    const auto client = [&names](const GridRect& r) {
        return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top).translated(-names.Origin());
    };
    EXPECT_EQ(recorder.Painted(&names), (QRegion(client(ann)) + client(cid)) & names.rect())
        << "only the old and the new highlight";

    // Hints that change the rows forget the highlight and repaint everything.
    Settle();
    document.UpdateAllViews(UpdateHint::PeopleChanged);
    // Checked straight after the hint, before any paint is delivered: the handler itself has to
    // drop the highlight.
    EXPECT_TRUE(names.Highlight().IsEmpty());
}

TEST_F(RosterWindowTest, TheWheelScrollsTheRowOfPanes)
{
    // A low window, so that the surface is taller than the panes and there is something to scroll.
    window.resize(900, 200);
    Settle();
    CKXView& grid = window.Grid();
    const int h = grid.Geometry().CellHeight();
    // An angle delta of 120 is one notch of an ordinary wheel, and negative means down. One notch
    // moves three rows, or less if the end comes first, hence the min below.
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    // Sent to the names pane but checked on the grid: the wheel over one pane has to move them
    // all. sendEvent delivers at once, so no processEvents is needed.
    QApplication::sendEvent(&window.Names(), &down);
    EXPECT_EQ(grid.ScrollPosition().y(), std::min(3 * h, grid.MaxScrollPosition().y()));
    EXPECT_EQ(window.Names().Origin().y(), grid.ScrollPosition().y());
    QWheelEvent across(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier,
                       Qt::NoScrollPhase, false);
    QApplication::sendEvent(&grid, &across);
    // With Shift the same notch goes sideways, two days for each of the three steps, so six day
    // widths. There is no min here: the surface must be at least that much wider than the grid.
    EXPECT_EQ(grid.ScrollPosition().x(), 3 * 2 * grid.Geometry().DayWidth());
}

TEST_F(RosterWindowTest, SelectingAPersonRepaintsOnlyTheOldSelectionAndTheNewRowFrame)
{
    Watch();
    CKXView& grid = window.Grid();
    GridMarks marks;
    // Days 3 and 4 on row 2: the arguments are first day, days, first row and rows. The selection
    // is planted directly in the grid's marks, and the Settle below drops the repaint this causes.
    marks.selection = grid.Geometry().SelectionRect(3, 2, 2, 1);
    grid.SetMarks(marks);
    Settle();
    document.SelectPerson(Person("Dan"));
    QApplication::processEvents();
    const int danRow = RosterGeometry::LineToRow(document.GetPersonLine(*Person("Dan")));
    QRegion expected = grid.LogicalToClient(marks.selection);
    // The row highlight can reach past the pane's edges, so it is clipped to what Qt can report as
    // painted.
    expected += grid.LogicalToClient(grid.Geometry().RowHighlightRect(danRow)).intersected(grid.rect());
    EXPECT_EQ(recorder.Painted(&grid), expected);
    // Selecting a person also clears the grid's day selection, which is why its old rectangle is
    // part of the repaint.
    EXPECT_TRUE(grid.Marks().selection.IsEmpty());
}

// Hint 7 with a day range (the names pane's Tab): the selected person's
// first day alone is selected again.
TEST_F(RosterWindowTest, ASelectionHintWithDaysSelectsTheFirstDayAlone)
{
    CKXView& grid = window.Grid();
    RstrPersonC& bob = *Person("Bob");
    document.SelectPerson(&bob);
    document.SetSelectionDate(document.GetStartDate().AddDays(3));
    document.SetSelectionDays(4);
    document.SetSelectionPeople(2);
    // The hint's handling writes back to the document: the 4 days and 2 people set above come out
    // as 1 and 1, while person and date stay. The marks are then made from the reduced selection.
    document.UpdateAllViews(UpdateHint::Selection);
    EXPECT_EQ(document.GetSelectedPerson(), &bob);
    EXPECT_EQ(document.GetSelectionDate(), document.GetStartDate().AddDays(3));
    EXPECT_EQ(document.GetSelectionDays(), 1);
    EXPECT_EQ(document.GetSelectionPeople(), 1);
    const int row = RosterGeometry::LineToRow(document.GetPersonLine(bob));
    EXPECT_EQ(grid.Marks().selection, grid.Geometry().SelectionRect(3, 1, row, 1));
    EXPECT_EQ(grid.Marks().rowHighlight, grid.Geometry().RowHighlightRect(row));
}

TEST_F(RosterWindowTest, NamesGridAndLineTotalsShareOneVerticalPosition)
{
    window.resize(900, 200);
    Settle();
    CKXView& grid = window.Grid();
    QScrollBar& vertical = window.VerticalBar();
    // With nothing to scroll, every position below would be 0 and the comparisons would pass
    // without showing anything.
    ASSERT_GT(vertical.maximum(), 0);
    EXPECT_EQ(vertical.maximum(), grid.MaxScrollPosition().y());

    vertical.setValue(vertical.maximum());
    EXPECT_EQ(grid.ScrollPosition().y(), vertical.maximum());
    EXPECT_EQ(window.Names().Origin().y(), vertical.maximum());
    EXPECT_EQ(window.LineTotals()->Origin().y(), vertical.maximum());

    // The grid's own scrolls move the bar and the other panes.
    grid.EnsureRowVisible(*Person("Ann"));
    EXPECT_EQ(vertical.value(), 0);
    EXPECT_EQ(window.Names().Origin().y(), 0);
    EXPECT_EQ(window.LineTotals()->Origin().y(), 0);

    // The names pane's scroll to the found person scrolls the whole row.
    document.SelectPerson(Person("Eve"));
    document.UpdateAllViews(UpdateHint::NameFound);
    EXPECT_EQ(grid.ScrollPosition().y(), grid.MaxScrollPosition().y());
    EXPECT_EQ(window.Names().Origin().y(), grid.MaxScrollPosition().y());
}

// On the retired list a found person on the active list's last line number
// (Eve's, 7) is scrolled to like any other; the retired list's own last
// person goes to the end.
TEST_F(RosterWindowTest, AFoundRetiredPersonIsScrolledIntoViewNotPast)
{
    // Retired lines: 0 "Retired", 1-2 its people, 3 "Gone", 4-13 its people.
    RstrGroupC* gone = CKXDocTestAccess::AddGroup(
        document, "Gone", {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9", "G10"}, kDays, DayCodeC(2), true);
    // The new group's people need line numbers before GetPersonLine and the row geometry can be
    // used for them.
    document.NumberLines();
    document.SetViewFlags(CKXDoc::kShowRetired);
    window.resize(900, 200);
    Settle();
    CKXView& grid = window.Grid();
    RstrPersonC& onEvesLine = *gone->GetPeople().GetAt(3);
    ASSERT_EQ(document.GetPersonLine(onEvesLine), document.GetPersonLine(*Person("Eve")));
    const int row = RosterGeometry::LineToRow(document.GetPersonLine(onEvesLine));
    const int rowBottom = grid.Geometry().RowTop(row + 1);
    // Ensures that scrolling to the end and scrolling just far enough give different positions, so
    // the check below can tell them apart.
    ASSERT_LT(rowBottom, grid.MaxScrollPosition().y());

    document.SelectPerson(&onEvesLine);
    document.UpdateAllViews(UpdateHint::NameFound);
    EXPECT_EQ(window.Names().Origin().y(), rowBottom - window.Names().height()) << "its bottom meets the bottom edge";
    EXPECT_EQ(grid.ScrollPosition().y(), window.Names().Origin().y());

    document.SelectPerson(gone->GetPeople().GetAt(9));
    document.UpdateAllViews(UpdateHint::NameFound);
    EXPECT_EQ(grid.ScrollPosition().y(), grid.MaxScrollPosition().y());
}

TEST_F(RosterWindowTest, TheHeaderFollowsTheGridAndTheLineTotalsAcross)
{
    CKXView& grid = window.Grid();
    TLView& header = window.Header();
    EXPECT_EQ(header.GridLeft(), grid.x());
    EXPECT_EQ(header.GridWidth(), grid.width());
    window.HorizontalBar().setValue(3 * grid.Geometry().DayWidth());
    EXPECT_EQ(grid.ScrollPosition().x(), 3 * grid.Geometry().DayWidth());
    EXPECT_EQ(header.GridOffset(), grid.ScrollPosition().x());
    grid.GoToDate(document.GetStartDate().AddDays(20), false);
    // The grid puts the day before the requested one at its left edge: asking for day 20 gives the
    // position of day 19.
    EXPECT_EQ(header.GridOffset(), grid.Geometry().DayToX(19));
    EXPECT_EQ(window.HorizontalBar().value(), grid.Geometry().DayToX(19));

    // The line totals scroll across on their own; the header's part over
    // them follows.
    // A window whose grid gets nothing and whose line totals get 3 cells of their width.
    const int w = grid.Geometry().CellWidth();
    const int totalsWidth = window.LineTotals()->ScrollSize().width();
    // Beside the names this leaves the vertical bar and 3 cells. The pane gets those cells, and
    // the bar's range is the rest of the surface: a surface of 7 cells would give a maximum of 4.
    window.resize(window.Names().width() + window.VerticalBar().width() + 3 * w, 300);
    QScrollBar& across = window.LineTotalsBar();
    ASSERT_EQ(across.maximum(), totalsWidth - 3 * w);
    across.setValue(across.maximum());
    EXPECT_EQ(window.LineTotals()->Origin().x(), across.maximum());
    EXPECT_EQ(header.LineTotalsOffset(), across.maximum());
    EXPECT_EQ(grid.ScrollPosition().x(), grid.Geometry().DayToX(19)) << "the grid stays";
}

// Names, grid and line totals have surfaces of one height, with the column
// totals rows under the lines while they are shown; personal-totals mode
// gives the grid its own surface.
TEST_F(RosterWindowTest, ThePanesSurfacesFollowTheColumnTotalsAndTheMode)
{
    const int w = window.Grid().Geometry().CellWidth();
    const int h = window.Grid().Geometry().CellHeight();
    // A lambda, so that the three heights are read afresh after each change.
    const auto heights = [this] {
        return std::vector<int> {window.Grid().ScrollSize().height(), window.Names().ScrollSize().height(),
                                 window.LineTotals()->ScrollSize().height()};
    };
    // 8 lines, 2 margin rows, 2 column-totals items.
    EXPECT_EQ(heights(), std::vector<int>(3, 12 * h));
    EXPECT_EQ(window.Names().ScrollSize().width(), 20 * w);
    document.SetShowColumnTotals(false);
    document.UpdateAllViews(UpdateHint::DisplayChanged);
    EXPECT_EQ(heights(), std::vector<int>(3, 10 * h));
    EXPECT_EQ(window.VerticalBar().maximum(), window.Grid().MaxScrollPosition().y()) << "the bar follows";

    // Personal-totals mode: 56 cells wide, the larger of items + 9 and lines + 1 rows.
    document.SetViewFlags(CKXDoc::kShowActive | CKXDoc::kPersonalTotals);
    // SetViewFlags alone has to resize the surface, as no hint is sent here. The 8 lines make the
    // second term 9, which the items' term equals even with no item shown.
    EXPECT_EQ(window.Grid().ScrollSize(), QSize(56 * w, std::max(RosterTotalsItems().GetShownCount() + 9, 9) * h));
}

TEST_F(RosterWindowTest, LineTotalsComeAndGoWithTheirColumn)
{
    std::vector<UpdateHint> hints;
    document.AddObserver([&hints](UpdateHint hint, const CUpdates*) { hints.push_back(hint); });
    const int w = window.Grid().Geometry().CellWidth();
    const int names = 20 * w;
    const int bar = window.VerticalBar().width();
    ASSERT_NE(window.LineTotals(), nullptr);
    // Two items take 7 cells; the pane is as wide as the heading's period
    // with a cell to spare when that is wider, so the heading reads whole.
    const int heading = LineTotalsHeadingWidth(document, DisplayFonts());
    const int totals = window.LineTotals()->ScrollSize().width();
    // The two items' 7 cells are the least width; a long period in the heading widens the surface
    // beyond that.
    EXPECT_EQ(totals, std::max(7 * w, heading + w));
    // The grid gets 900 - names - the totals' width (at most a quarter) - 40.
    const int taken = std::min(900 / 4, totals);
    EXPECT_EQ(window.Grid().width(), 900 - names - taken - 40);
    EXPECT_EQ(window.LineTotals()->x(), window.Grid().x() + window.Grid().width());
    EXPECT_EQ(window.LineTotals()->width(), taken + 40 - bar);
    EXPECT_GE(window.LineTotals()->width(), heading);

    hints.clear();
    window.SetLineTotalsShown(false);
    EXPECT_EQ(window.LineTotals(), nullptr);
    EXPECT_FALSE(window.LineTotalsBar().isVisible());
    EXPECT_EQ(window.Grid().width(), 900 - names - bar) << "the grid takes the column's place";
    EXPECT_EQ(window.Header().GridWidth(), window.Grid().width());
    // Only the presence of the hint is checked; other hints may come with it.
    EXPECT_NE(std::find(hints.begin(), hints.end(), UpdateHint::LayoutChanged), hints.end());

    hints.clear();
    window.SetLineTotalsShown(true);
    // Asked for again, since the accessor gave null while the column was hidden.
    ASSERT_NE(window.LineTotals(), nullptr);
    // Qt does not show a child added to an already visible parent by itself, so the window has to
    // show the pane.
    EXPECT_TRUE(window.LineTotals()->isVisible());
    EXPECT_EQ(window.LineTotals()->Origin().y(), window.Grid().ScrollPosition().y());
    EXPECT_NE(std::find(hints.begin(), hints.end(), UpdateHint::LayoutChanged), hints.end());

    // A narrow window gives the grid nothing rather than a negative width.
    window.resize(names + 60, 300);
    EXPECT_EQ(window.Grid().width(), 0);
}

TEST_F(RosterWindowTest, TheNextPaneTakesTheFocusRoundTheRow)
{
    // QApplication::focusWidget reports a widget only in the active window.
    window.activateWindow();
    window.Grid().setFocus();
    ASSERT_TRUE(window.Grid().hasFocus());
    struct Step {
        bool lineTotals;
        const QWidget* expected;
    };
    // The line totals pointer is read here while the column is shown and is expected only by the
    // first step, before the column goes. The steps build on each other: each starts from the
    // focus the one before it left.
    const Step steps[] = {
        {true, window.LineTotals()},
        {true, &window.Names()},
        {true, &window.Grid()},
        // Without the line-totals column the grid's next is the names pane.
        {false, &window.Names()},
        {false, &window.Grid()},
    };
    for (const Step& step : steps) {
        // Switched only when the state differs, so steps with the same setting leave the panes and
        // the focus alone.
        if (window.IsLineTotalsShown() != step.lineTotals)
            window.SetLineTotalsShown(step.lineTotals);
        window.ActivateNextPane();
        EXPECT_EQ(QApplication::focusWidget(), step.expected)
            << "line totals " << (step.lineTotals ? "shown" : "hidden");
    }

    // From outside the row the focus goes to the grid.
    window.Header().setFocusPolicy(Qt::ClickFocus);
    window.Header().setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &window.Header());
    window.ActivateNextPane();
    EXPECT_EQ(QApplication::focusWidget(), &window.Grid());
}

// The panes paint through their painters at their scroll positions: a
// scrolled pane shows its surface moved by the scroll, and the header's days
// stand over the grid's.
TEST_F(RosterWindowTest, EachPanePaintsItsSurfaceAtItsScrollPosition)
{
    CKXView& grid = window.Grid();
    const RosterGeometry& g = grid.Geometry();
    const int h = g.CellHeight();
    // Low enough that the vertical scroll of one cell and 3 pixels is possible.
    window.resize(900, 260);
    Settle();
    // The comparison takes one image pixel for one widget pixel, so it depends on a device pixel
    // ratio of 1.
    const QImage before = window.grab().toImage();
    // The extra 5 and 3 pixels keep the position off the cell borders, so a pane that rounds its
    // scroll to whole cells is caught.
    const QPoint scroll(g.DayWidth() + 5, h + 3);
    grid.ScrollTo(scroll.x(), scroll.y());
    Settle();
    const QImage after = window.grab().toImage();

    // Every pixel of the pane at p after the scroll is the one at p + shift
    // before it, wherever both lie in the pane.
    const auto shiftedBy = [&](const QWidget& pane, const QPoint& shift) {
        int compared = 0;
        // Stops where p + shift would leave the pane: the strip that scrolled into view has no
        // counterpart in the earlier picture.
        for (int y = 0; y + shift.y() < pane.height(); ++y) {
            for (int x = 0; x + shift.x() < pane.width(); ++x) {
                const QPoint to = pane.mapTo(&window, QPoint(x, y));
                if (after.pixel(to) != before.pixel(to + shift))
                    return testing::AssertionFailure() << "differs at " << x << "," << y;
                ++compared;
            }
        }
        // A shift as large as the pane compares nothing and would otherwise count as a success.
        return compared > 0 ? testing::AssertionSuccess() : testing::AssertionFailure() << "nothing to compare";
    };
    EXPECT_TRUE(shiftedBy(grid, scroll));
    // Names and line totals share only the vertical position, so their sideways shift is 0
    // although the grid moved both ways.
    EXPECT_TRUE(shiftedBy(window.Names(), QPoint(0, scroll.y())));
    EXPECT_TRUE(shiftedBy(*window.LineTotals(), QPoint(0, scroll.y())));
    EXPECT_FALSE(shiftedBy(grid, QPoint(0, scroll.y()))) << "the check sees a wrong shift";

    // Day numbers: Saturday 7 June (day 5) in red over its grid column,
    // Wednesday 4 June (day 2) not.
    const TLView& header = window.Header();
    // The band takes its x from the grid's cell after the scroll and its y from the header's third
    // cell row, so red is found only if header and grid are aligned. One pixel is left out on each
    // side to avoid the neighbouring column's edge.
    const auto column = [&](int day) {
        const QRect box = grid.LogicalToClient(g.CellRect(day, 0));
        return QRect(grid.mapTo(&window, box.topLeft()).x() + 1, header.mapTo(&window, QPoint(0, 2 * h)).y(),
                     box.width() - 2, h);
    };
    const auto holdsRed = [&](const QRect& band) {
        // QRect's bottom and right are the last pixels inside, so the loops include them.
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                const QColor c = after.pixelColor(x, y);
                // A range rather than pure red, since smoothed text mixes its colour with the
                // background. White fails on green and blue.
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(holdsRed(column(5)));
    EXPECT_FALSE(holdsRed(column(2)));
}

TEST_F(RosterWindowTest, ASurfaceThatShrinksPullsTheRowOfPanesBackOntoIt)
{
    window.resize(900, 200);
    Settle();
    CKXView& grid = window.Grid();
    const int h = grid.Geometry().CellHeight();
    // Far beyond the surface on purpose: the grid has to stop at its maximum.
    grid.ScrollTo(0, 100000);
    const int bottom = grid.MaxScrollPosition().y();
    // More than two rows, so that the position expected after the shrink is still above 0 and not
    // merely the top.
    ASSERT_GT(bottom, 2 * h) << "the window shows less than the surface";
    ASSERT_EQ(grid.ScrollPosition().y(), bottom);
    document.SetShowColumnTotals(false);
    document.UpdateAllViews(UpdateHint::DisplayChanged);
    // Two column-totals rows fewer: the window ends where the surface now does.
    EXPECT_EQ(grid.MaxScrollPosition().y(), bottom - 2 * h);
    EXPECT_EQ(grid.ScrollPosition().y(), bottom - 2 * h);
    EXPECT_EQ(window.Names().Origin().y(), bottom - 2 * h) << "the names follow";
    EXPECT_EQ(window.VerticalBar().value(), bottom - 2 * h) << "the bar follows";
}

}  // namespace
}  // namespace korvex
