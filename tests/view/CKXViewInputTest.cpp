/*
 * Drives the roster grid with synthetic key, mouse, timer and focus events, then checks the
 * document's selection and day codes, the marks the grid draws and the record F4 repeats. A
 * fixture puts the grid in a shown window; its helpers turn a person and a day index into a click
 * point, and the document's selection into a short text to compare. Keys go to the in-place editor
 * while it is visible and to the grid otherwise, so a test can open the editor and finish in it
 * with the same calls. Refusals are seen through a beep counter and a scripted user interface.
 * Table-driven tests run their cases on one roster and window, so a pass has to undo what an
 * earlier one changed. A derived fixture adds a relief run that is paused on a choice.
 */
#include "view/CKXView.h"

#include "model/GradeRef.h"
#include "model/GradeTable.h"
#include "model/ReliefLogC.h"
#include "model/RstrTemplateC.h"
#include "model/relLogEntC.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ReliefOffers.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "view/GridTestRoster.h"
#include "view/PaneTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace korvex {
namespace {

// The grid in a main window beside a line edit (something else that takes
// the focus), on the small test roster in real screen fonts.
class CKXViewInputTest : public test::GridTestRoster {
public:
    void SetUp() override
    {
        // The base fixture comes first because it supplies the document the grid is built on.
        GridTestRoster::SetUp();
        test::UseScreenTestFonts(folder_);
        ui_ = std::make_unique<test::ScriptedUi>();

        frame_ = std::make_unique<QMainWindow>();
        auto* central = new QWidget(frame_.get());
        auto* layout = new QVBoxLayout(central);
        other_ = new QLineEdit(central);
        view_ = new CKXView(Doc(), central);
        layout->addWidget(other_);
        layout->addWidget(view_, 1);
        frame_->setCentralWidget(central);
        frame_->resize(900, 400);
        // The window has to be shown: a child widget reports isVisible() as true only when its
        // ancestors are visible, and many checks below ask that of the editor.
        frame_->show();
        view_->setFocus();
    }

    void TearDown() override
    {
        // The window goes first, and the grid with it, because the grid works on the document that
        // the base fixture tears down last.
        frame_.reset();
        ui_.reset();
        GridTestRoster::TearDown();
    }

    // The centre of a person's day cell in the grid's widget coordinates.
    QPoint CellPoint(const RstrPersonC& person, std::int32_t day) const
    {
        // Goes from person to line, to row, to the cell's logical rectangle, to widget
        // coordinates. The last step depends on the scroll position, so a point is good only until
        // the grid scrolls; work it out again after that.
        const int row = RosterGeometry::LineToRow(Doc().GetPersonLine(person));
        return view_->LogicalToClient(view_->Geometry().CellRect(day, row)).center();
    }
    CKXDoc& Doc() const { return *doc_; }

    // A move with the left button held (or not) delivered to the grid.
    void MoveTo(const QPoint& point, bool buttonHeld)
    {
        // Qt reports a move with no causing button; the buttons being held travel in the separate
        // buttons argument, which is how a drag differs from a plain hover.
        const Qt::MouseButtons buttons = buttonHeld ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent move(QEvent::MouseMove, point, view_->mapToGlobal(point), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view_, &move);
    }

    // Sets the selection by a direct call instead of by input, so a test's starting point does not
    // depend on the key or mouse handling it checks. Select(Ann(), 2, 2, 3) covers days 2 and 3
    // for Ann and the two people after her.
    void Select(RstrPersonC& person, std::int32_t day, std::int32_t days = 1, std::int32_t people = 1)
    {
        view_->SetSelection(&person, Day(day), days, people);
    }

    // The selection as "<person> <first day index> <days>x<people>".
    std::string SelectionText() const
    {
        const RstrPersonC* person = Doc().GetSelectedPerson();
        if (person == nullptr)
            return "none";
        // Days are counted from the roster's start, so "Bob 5 3x1" is days 5, 6 and 7 of Bob
        // alone. A person can be selected with no days, which reads "Bob 5 0x1"; "none" means that
        // there is no person at all.
        return person->GetName() + " " + std::to_string(Doc().GetSelectionDate().DaysSince(Start())) + " " +
               std::to_string(Doc().GetSelectionDays()) + "x" + std::to_string(Doc().GetSelectionPeople());
    }

    // Overwrites one day with a code made from the Day type but flagged, which the selection tests
    // use as a day an unshifted arrow may not land on.
    void NotCounted(RstrPersonC& person, std::int32_t day)
    {
        PersonDaysTestAccess::SetDayCode(person, DayCodeC::FromActivity(GetActivityType(kDayId), true), day);
    }

    // Where typed keys go: the editor while it is open, else the grid.
    QWidget* FocusTarget() const
    {
        // The editor pointer stays null until typing has first opened it, and afterwards the
        // editor may exist but be hidden, so both are tested. The cast gives the two branches of
        // the conditional a common pointer type.
        CIPEdit* editor = view_->ActivityEditor();
        return editor != nullptr && editor->isVisible() ? static_cast<QWidget*>(editor) : view_;
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The target is looked up again for each key, so in Char('D') followed by Key(Tab) the
        // letter goes to the grid and the Tab to the editor it opened. The click is sent straight
        // to that widget, whatever the window system thinks has the focus.
        QTest::keyClick(FocusTarget(), key, modifiers);
    }
    void Char(char c) { QTest::keyClick(FocusTarget(), c); }

    test::TempFolder folder_;
    std::unique_ptr<test::ScriptedUi> ui_;
    std::unique_ptr<QMainWindow> frame_;
    // This pointer and view_ are children of the frame's central widget and are deleted with it;
    // neither may be used after frame_ is reset.
    QLineEdit* other_ = nullptr;
    CKXView* view_ = nullptr;
};

// --- Keys ------------------------------------------------------------------------

TEST_F(CKXViewInputTest, KeysMoveAndStretchTheSelection)
{
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    // The arrange step sets the starting selection, the keys are pressed in order, and the outcome
    // is compared in the form SelectionText() gives.
    struct Case {
        const char* name;
        std::function<void(CKXViewInputTest&)> arrange;
        std::vector<Press> keys;
        std::string expected;
    };
    // Takes a pointer to the member function that returns the person, so the person is looked up
    // on the running fixture when the case is arranged. The inner lambda copies its captures
    // because it outlives this call's parameters.
    const auto select = [](RstrPersonC& (GridTestRoster::*who)(), std::int32_t day, std::int32_t days = 1) {
        return [=](CKXViewInputTest& t) { t.Select((t.*who)(), day, days); };
    };
    // The roster has 14 days, 0 to 13. Right from a range starting on day 5 and 3 days long lands
    // on 5 + 3 = 8, and Shift+End from day 5 gives 14 - 5 = 9 days. Unshifted keys collapse a
    // range to one day, while shifted ones keep the first day and change the length, down to 0.
    const std::vector<Case> cases = {
        {"Left selects the day before", select(&GridTestRoster::Bob, 5), {{Qt::Key_Left}}, "Bob 4 1x1"},
        {"Left on the first day stays", select(&GridTestRoster::Bob, 0), {{Qt::Key_Left}}, "Bob 0 1x1"},
        {"Shift+Left on one day leaves no range", select(&GridTestRoster::Bob, 5),
         {{Qt::Key_Left, Qt::ShiftModifier}}, "Bob 5 0x1"},
        {"then Shift+Right starts from the first date again", select(&GridTestRoster::Bob, 5),
         {{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}}, "Bob 5 1x1"},
        {"Right selects the day after the range", select(&GridTestRoster::Bob, 5, 3), {{Qt::Key_Right}}, "Bob 8 1x1"},
        {"Right onto a day not counted is refused",
         [](CKXViewInputTest& t) {
             t.NotCounted(t.Bob(), 6);
             t.Select(t.Bob(), 5);
         },
         {{Qt::Key_Right}}, "Bob 5 1x1"},
        {"Shift+Right over a day not counted stretches from a counted first day",
         [](CKXViewInputTest& t) {
             // Day 6 lies inside the stretched range, yet both presses succeed and the length goes
             // from 1 to 3; what counts is the first day, 5, which is a counted one.
             t.NotCounted(t.Bob(), 6);
             t.Select(t.Bob(), 5);
         },
         {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}}, "Bob 5 3x1"},
        {"Right at the roster's last day stays", select(&GridTestRoster::Bob, kDays - 1), {{Qt::Key_Right}},
         "Bob 13 1x1"},
        {"Down skips the group heading", select(&GridTestRoster::Cid, 5), {{Qt::Key_Down}}, "Dee 5 1x1"},
        {"Up skips it the other way", select(&GridTestRoster::Dee, 5), {{Qt::Key_Up}}, "Cid 5 1x1"},
        {"Up from the first person stays", select(&GridTestRoster::Ann, 5), {{Qt::Key_Up}}, "Ann 5 1x1"},
        {"Down onto a day not counted is refused",
         [](CKXViewInputTest& t) {
             // The flagged day belongs to Dee, whom the move would reach, not to Cid, whom it
             // leaves: the target cell decides.
             t.NotCounted(t.Dee(), 5);
             t.Select(t.Cid(), 5);
         },
         {{Qt::Key_Down}}, "Cid 5 1x1"},
        {"Home selects the first day", select(&GridTestRoster::Bob, 5, 3), {{Qt::Key_Home}}, "Bob 0 1x1"},
        {"End selects the last day", select(&GridTestRoster::Bob, 5, 3), {{Qt::Key_End}}, "Bob 13 1x1"},
        {"Shift+End stretches to the last day", select(&GridTestRoster::Bob, 5, 3),
         {{Qt::Key_End, Qt::ShiftModifier}}, "Bob 5 9x1"},
        {"an arrow with nobody selected picks the first person's first day", [](CKXViewInputTest&) {},
         {{Qt::Key_Right}}, "Ann 0 1x1"},
        {"End with nobody selected does the same", [](CKXViewInputTest&) {}, {{Qt::Key_End}}, "Ann 0 1x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with nobody selected and plain Day codes throughout, since earlier
        // cases leave a selection and days that are not counted. The cases that expect "Ann 0 1x1"
        // rely on the empty selection.
        view_->SetSelection(nullptr, Start(), 0, 1);
        for (RstrPersonC* person : {&Ann(), &Bob(), &Cid(), &Dee(), &Eve()})
            for (std::int32_t day = 0; day < kDays; ++day)
                PersonDaysTestAccess::SetDayCode(*person, Code(kDayId), day);
        c.arrange(*this);
        for (const Press& press : c.keys)
            Key(press.key, press.modifiers);
        EXPECT_EQ(SelectionText(), c.expected);
    }
}

TEST_F(CKXViewInputTest, TheMarksFollowTheSelection)
{
    // Right collapses days 5 to 7 into day 8, so the selection mark should be one day wide and one
    // person high, while the row highlight follows Bob's row.
    Select(Bob(), 5, 3);
    Key(Qt::Key_Right);
    const int row = RosterGeometry::LineToRow(Doc().GetPersonLine(Bob()));
    EXPECT_EQ(view_->Marks().selection, view_->Geometry().SelectionRect(8, 1, row, 1));
    EXPECT_EQ(view_->Marks().rowHighlight, view_->Geometry().RowHighlightRect(row));
    view_->ClearSelection();
    EXPECT_TRUE(view_->Marks().selection.IsEmpty());
    EXPECT_TRUE(view_->Marks().rowHighlight.IsEmpty());
    EXPECT_EQ(Doc().GetSelectedPerson(), nullptr);
}

TEST_F(CKXViewInputTest, ThePersonAnotherPaneSelectsTakesTheRowFrame)
{
    Select(Bob(), 5, 3);
    // The selection is made through the document, as another pane would do it, and not through the
    // grid. The grid must drop its range of days and still frame the new person's row.
    Doc().SelectPerson(&Dee());
    EXPECT_TRUE(view_->Marks().selection.IsEmpty());
    EXPECT_EQ(view_->Marks().rowHighlight,
              view_->Geometry().RowHighlightRect(RosterGeometry::LineToRow(Doc().GetPersonLine(Dee()))));
    Doc().SelectPerson(nullptr);
    EXPECT_TRUE(view_->Marks().rowHighlight.IsEmpty()) << "no person, no frame";
}

// Both lists number their lines from 0: Bob (active line 2) and Pat (retired
// line 2) share a line number. A person selected on the other list, or in a
// group the filter hides, is not on the screen and counts as nobody.
TEST_F(CKXViewInputTest, ASelectedPersonOffTheShownListCountsAsNobody)
{
    RstrGroupC* old = CKXDocTestAccess::AddGroup(Doc(), "Old", {"Ola", "Pat"}, kDays, Code(kDayId), true);
    Doc().NumberLines();
    RstrPersonC& pat = Member(old, 1);
    // The test rests on this clash: a grid that looked up the selected person by line number alone
    // would take Pat's row for Bob's.
    ASSERT_EQ(Doc().GetPersonLine(pat), Doc().GetPersonLine(Bob()));

    struct Case {
        const char* name;
        std::uint32_t viewFlags;
        std::int32_t groupFilter;
        RstrPersonC* firstShown;
    };
    // A group filter of -1 shows all groups, while 1 leaves the second group, whose first person
    // is Dee. Each case names the person the next arrow key should pick.
    const std::vector<Case> cases = {
        {"the retired list shown", CKXDoc::kShowRetired, -1, &Member(old, 0)},
        {"Bob's group filtered out", CKXDoc::kShowActive, 1, &Dee()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings Bob back on the screen and types an N for him, so that a repeat record exists. F4
        // further down then has something to repeat, and its beep can be put down to the hidden
        // person.
        Doc().SetViewFlags(CKXDoc::kShowActive);
        Doc().SetGroupFilter(-1);
        Select(Bob(), 5);
        Char('N');
        Key(Qt::Key_Return);
        ASSERT_EQ(CodeAt(Bob(), 5), "N");
        // Day 6 still holds D, and it is selected while Bob is shown; the list or filter changes
        // only afterwards, leaving the document with a selected person who is off the screen.
        Select(Bob(), 6);
        Doc().SetViewFlags(c.viewFlags);
        Doc().SetGroupFilter(c.groupFilter);

        beeps_ = 0;
        Key(Qt::Key_F4);
        Char('N');
        EXPECT_EQ(CodeAt(Bob(), 6), "D") << "nothing changes a person off the screen";
        // One beep for F4 and one for the typed letter.
        EXPECT_EQ(beeps_, 2);
        EXPECT_FALSE(view_->ActivityEditor()->isVisible());

        Key(Qt::Key_Right);
        EXPECT_EQ(SelectionText(), c.firstShown->GetName() + " 0 1x1") << "as with nobody selected";
        const int row = RosterGeometry::LineToRow(Doc().GetPersonLine(*c.firstShown));
        EXPECT_EQ(view_->Marks().rowHighlight, view_->Geometry().RowHighlightRect(row));
    }
}

TEST_F(CKXViewInputTest, TabAndBacktabMoveTheCurrentDateAndKeepTheFocus)
{
    // The current date goes from day 12 to 13 to 14, one past the last roster day, and a third Tab
    // leaves it there.
    view_->SetCurrentDate(Day(kDays - 2));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Doc().GetCurrentDate(), Day(kDays)) << "the day after the last day can become current";
    Key(Qt::Key_Tab);
    EXPECT_EQ(Doc().GetCurrentDate(), Day(kDays));
    // Shift with Tab can reach a widget as a Backtab key or as a Tab key with the Shift modifier,
    // so both forms are tried and each must step back one day.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Doc().GetCurrentDate(), Day(kDays - 1));
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Doc().GetCurrentDate(), Day(kDays - 2));
    // Qt normally uses Tab to move the focus, and the line edit beside the grid could take it, so
    // the grid has to handle these keys itself.
    EXPECT_EQ(frame_->focusWidget(), view_) << "the focus chain never took the key";
    EXPECT_EQ(view_->Marks().dateColumn, view_->Geometry().DateColumnRect(kDays - 2, 1));

    view_->SetCurrentDate(Day(1));
    // The first press reaches day 0 and the second has nowhere to go.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Doc().GetCurrentDate(), Day(0));
}

// --- Mouse -----------------------------------------------------------------------

TEST_F(CKXViewInputTest, DraggingFromTheFirstGroupIntoTheSecondSelectsTheRestOfTheFirst)
{
    // The press anchors the selection at Bob, day 2. Dragging to Eve, day 4, gives days 2 to 4,
    // which is 3, but only Bob and Cid, because the range stops at the end of the group where it
    // began. Moving back to Cid, day 3, shrinks it to 2 days.
    QTest::mousePress(view_, Qt::LeftButton, Qt::NoModifier, CellPoint(Bob(), 2));
    EXPECT_EQ(SelectionText(), "Bob 2 1x1");
    EXPECT_EQ(Doc().GetCurrentDate(), Day(2));
    EXPECT_EQ(view_->GetMouseMode(), CKXView::MouseMode::Selecting);
    QTest::mouseMove(view_, CellPoint(Eve(), 4));
    EXPECT_EQ(SelectionText(), "Bob 2 3x2");
    QTest::mouseMove(view_, CellPoint(Cid(), 3));
    EXPECT_EQ(SelectionText(), "Bob 2 2x2");
    QTest::mouseRelease(view_, Qt::LeftButton, Qt::NoModifier, CellPoint(Cid(), 3));
    EXPECT_EQ(view_->GetMouseMode(), CKXView::MouseMode::Idle);
    MoveTo(CellPoint(Eve(), 6), false);
    EXPECT_EQ(SelectionText(), "Bob 2 2x2") << "no button, no change";
}

TEST_F(CKXViewInputTest, ShiftClickStretchesAndAPressAboveTheLinesMovesTheDateColumn)
{
    // The plain click sets the anchor at Ann, day 1; the Shift+click then takes in days 1 to 4 and
    // the rows from Ann to Bob, which reads 4x2.
    QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, CellPoint(Ann(), 1));
    QTest::mouseClick(view_, Qt::LeftButton, Qt::ShiftModifier, CellPoint(Bob(), 4));
    EXPECT_EQ(SelectionText(), "Ann 1 4x2");

    // Row 0 holds nobody: the press sets the current date, the drag moves the frame.
    const QPoint top(CellPoint(Ann(), 6).x(), view_->Geometry().CellHeight() / 2);
    QTest::mousePress(view_, Qt::LeftButton, Qt::NoModifier, top);
    EXPECT_EQ(view_->GetMouseMode(), CKXView::MouseMode::DateColumn);
    EXPECT_EQ(Doc().GetCurrentDate(), Day(6));
    // While dragging, only the drawn column moves to day 9; the document's current date stays at
    // day 6, where the press was. The selection of people and days is left alone throughout.
    QTest::mouseMove(view_, QPoint(CellPoint(Ann(), 9).x(), top.y()));
    EXPECT_EQ(view_->Marks().dateColumn, view_->Geometry().DateColumnRect(9, 1));
    EXPECT_EQ(Doc().GetCurrentDate(), Day(6));
    QTest::mouseRelease(view_, Qt::LeftButton, Qt::NoModifier, top);
    EXPECT_EQ(SelectionText(), "Ann 1 4x2");
}

TEST_F(CKXViewInputTest, APressOnAVoidDayOrBeforeTheVisibleHistoryStartsNothing)
{
    // A press on a void day still makes day 3 the current date, but it selects nobody, starts no
    // drag and leaves no scroll timer running.
    PersonDaysTestAccess::SetDayCode(Ann(), DayCodeC::Void(), 3);
    QTest::mousePress(view_, Qt::LeftButton, Qt::NoModifier, CellPoint(Ann(), 3));
    EXPECT_EQ(view_->GetMouseMode(), CKXView::MouseMode::Idle);
    EXPECT_EQ(SelectionText(), "none");
    EXPECT_EQ(Doc().GetCurrentDate(), Day(3));
    QTest::mouseRelease(view_, Qt::LeftButton, Qt::NoModifier, CellPoint(Ann(), 3));
    EXPECT_FALSE(view_->IsAutoScrolling());
}

TEST_F(CKXViewInputTest, AutoScrollRunsWhileTheButtonIsHeldAndStopsOnReleaseAndFocusLoss)
{
    // A narrow window gives the grid room to scroll sideways. The events are processed at once so
    // that the layout has its new size before the scroll range is read.
    frame_->resize(300, 400);
    QApplication::processEvents();
    ASSERT_GT(view_->MaxScrollPosition().x(), 0) << "the roster is wider than the window";
    // The two ways a drag may end. The focus event is sent directly to the grid, so the test does
    // not depend on another window really becoming active.
    const std::vector<std::function<void(CKXViewInputTest&)>> stops = {
        [](CKXViewInputTest& t) { QTest::mouseRelease(t.view_, Qt::LeftButton, Qt::NoModifier, QPoint(t.view_->width() + 20, 40)); },
        [](CKXViewInputTest& t) {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(t.view_, &out);
        },
    };
    for (std::size_t i = 0; i < stops.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "release" : "focus loss");
        // The previous pass left the grid scrolled. Going back to the origin puts Ann's day 1 in
        // view again before its click point is worked out.
        view_->ScrollTo(0, 0);
        QTest::mousePress(view_, Qt::LeftButton, Qt::NoModifier, CellPoint(Ann(), 1));
        ASSERT_TRUE(view_->IsAutoScrolling());
        // A point 20 pixels past the right edge, on Ann's own row, so the scroll can only lengthen
        // the range of days.
        const QPoint outside(view_->width() + 20, CellPoint(Ann(), 1).y());
        QTest::mouseMove(view_, outside);
        const int before = view_->ScrollPosition().x();
        const std::int32_t daysBefore = Doc().GetSelectionDays();
        // Delivers one timer tick by hand instead of waiting for a real one. It has to carry the
        // grid's own timer id, and the id is read while the timer is running.
        QTimerEvent tick(view_->AutoScrollTimerId());
        QApplication::sendEvent(view_, &tick);
        EXPECT_GT(view_->ScrollPosition().x(), before);
        EXPECT_GT(Doc().GetSelectionDays(), daysBefore) << "the selection follows the scroll";
        stops[i](*this);
        EXPECT_FALSE(view_->IsAutoScrolling());
        EXPECT_EQ(view_->GetMouseMode(), CKXView::MouseMode::Idle);
    }
}

TEST_F(CKXViewInputTest, TheStatusBarDescribesTheCellUnderTheMouse)
{
    Grades().Add("Senior", false);
    // The grade added just above is number 0, which this reference points at; its name is what
    // appears in the square brackets of the message.
    Bob().SetGrade(GradeRef(0));
    MoveTo(CellPoint(Bob(), 3), false);
    EXPECT_EQ(frame_->statusBar()->currentMessage().toStdString(), "Day ( 7:00-15:00)[Senior]");
    // Two pixels from the top is inside row 0, which holds no person, so the earlier message must
    // be cleared and not left standing.
    MoveTo(QPoint(CellPoint(Bob(), 3).x(), 2), false);
    EXPECT_EQ(frame_->statusBar()->currentMessage().toStdString(), "");
}

// --- Typing and the editor -----------------------------------------------------------

TEST_F(CKXViewInputTest, TypingIsRefusedWithABeepWhenItCannotChangeDays)
{
    struct Case {
        const char* name;
        std::function<void(CKXViewInputTest&)> arrange;
    };
    const std::vector<Case> cases = {
        {"nobody selected", [](CKXViewInputTest& t) { t.view_->SetSelection(nullptr, Start(), 0, 1); }},
        {"no right to change activities", [](CKXViewInputTest& t) { t.Doc().SetUserRights(0); }},
        {"personal totals shown",
         [](CKXViewInputTest& t) { t.Doc().SetViewFlags(CKXDoc::kShowActive | CKXDoc::kPersonalTotals); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the rights and the view that the cases take away, and selects a day that could
        // be typed on. After that, the case's own arrangement is the one reason for a refusal.
        Doc().SetUserRights(test::kMayEdit);
        Doc().SetViewFlags(CKXDoc::kShowActive);
        Select(Bob(), 3);
        beeps_ = 0;
        c.arrange(*this);
        Char('D');
        EXPECT_EQ(beeps_, 1);
        // Both states count as closed: the editor is created on demand and hidden after use, so it
        // may not exist yet.
        EXPECT_TRUE(view_->ActivityEditor() == nullptr || !view_->ActivityEditor()->isVisible());
    }
}

TEST_F(CKXViewInputTest, ACharacterNoCodeBeginsWithBeepsAndOpensNothing)
{
    // No activity code begins with X. The editor is not even created, hence the check for a null
    // pointer and not just for a hidden widget.
    Select(Bob(), 3);
    Char('X');
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(view_->ActivityEditor(), nullptr);
    EXPECT_EQ(CodeAt(Bob(), 3), "D");
}

TEST_F(CKXViewInputTest, TheEditorCompletesWithTabAndShowsEachTypesName)
{
    // Three codes begin with D, so the typed letter stays as it is and Tab steps through D, DA and
    // DN before wrapping to D. The first Tab gives D itself, because the cycle starts at the first
    // match.
    Select(Bob(), 3, 2);
    Char('D');
    ASSERT_NE(view_->ActivityEditor(), nullptr);
    EXPECT_TRUE(view_->ActivityEditor()->isVisible());
    EXPECT_EQ(view_->ActivityEditor()->text().toStdString(), "D");
    const QRect selection = view_->LogicalToClient(view_->Marks().selection);
    // The editor covers the selected cells and reaches 24 pixels beyond their right edge.
    EXPECT_EQ(view_->ActivityEditor()->geometry(), selection.adjusted(0, 0, 24, 0));
    std::vector<std::string> shown;
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        Key(Qt::Key_Tab);
        shown.push_back(view_->ActivityEditor()->text().toStdString());
        names.push_back(frame_->statusBar()->currentMessage().toStdString());
    }
    EXPECT_EQ(shown, (std::vector<std::string> {"D", "DA", "DN", "D"}));
    EXPECT_EQ(names, (std::vector<std::string> {"Day", "Day A", "Day Night", "Day"}));
    // The fifth Tab moves on from D to DA, and Return writes that to the two selected days, 3 and
    // 4; day 5 keeps its D.
    Key(Qt::Key_Tab);
    Key(Qt::Key_Return);
    EXPECT_EQ(CodeAt(Bob(), 3) + " " + CodeAt(Bob(), 4) + " " + CodeAt(Bob(), 5), "DA DA D");
    EXPECT_FALSE(view_->ActivityEditor()->isVisible());
    EXPECT_EQ(frame_->focusWidget(), view_);
    ASSERT_TRUE(view_->GetRepeatAction().has_value());
    // The record holds the type's id, the first date and the number of days.
    EXPECT_EQ(*view_->GetRepeatAction(), RepeatAction::TypedActivity(kDayAId, Day(3), 2));
}

TEST_F(CKXViewInputTest, TheOnlyCodeForACharacterOpensFilledAndEnterAppliesIt)
{
    Select(Cid(), 7);
    Char('O');
    EXPECT_EQ(view_->ActivityEditor()->text().toStdString(), "OF");
    // Key_Enter is the keypad key, which Qt keeps apart from the Key_Return used in the other
    // tests; both must apply the code.
    Key(Qt::Key_Enter);
    EXPECT_EQ(CodeAt(Cid(), 7), "OF");
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(CKXViewInputTest, EnterOnAnIncompleteCodeChangesNothingAndKeepsTheRepeatRecord)
{
    // Two codes now begin with S and neither is S itself, so the typed letter is neither completed
    // nor a code in its own right.
    AddType(7, "Standby", "SB", 7, 8);
    AddType(8, "Standby Night", "SN", 19, 8);
    Select(Ann(), 1);
    Char('N');
    Key(Qt::Key_Return);
    // Copies the record of the N typed for Ann, so that the two attempts that follow can be
    // compared with it.
    const std::optional<RepeatAction> recorded = view_->GetRepeatAction();
    ASSERT_TRUE(recorded.has_value());

    Select(Bob(), 3);
    Char('S');
    EXPECT_EQ(view_->ActivityEditor()->text().toStdString(), "S");
    Key(Qt::Key_Return);
    EXPECT_EQ(CodeAt(Bob(), 3), "D");
    EXPECT_FALSE(view_->ActivityEditor()->isVisible());
    EXPECT_EQ(view_->GetRepeatAction(), recorded);

    // Bob's day 4 holds D already, so the code alone could not tell Escape from Return; the
    // unchanged record can, since applying D would have replaced it.
    Select(Bob(), 4);
    Char('D');
    Key(Qt::Key_Escape);
    EXPECT_EQ(CodeAt(Bob(), 4), "D");
    EXPECT_FALSE(view_->ActivityEditor()->isVisible());
    EXPECT_EQ(view_->GetRepeatAction(), recorded);
}

TEST_F(CKXViewInputTest, EnterInALockedPeriodRecordsNothing)
{
    Doc().SetLockDownFlag(1);
    // The lock runs from day 0 to day 13, so Bob's day 3 falls inside it. The attempt ends in one
    // message, and as no day changed, F4 gets nothing to repeat.
    Doc().SetLockDownDates(Day(0), Day(kDays - 1));
    Select(Bob(), 3);
    Char('N');
    Key(Qt::Key_Return);
    EXPECT_EQ(CodeAt(Bob(), 3), "D");
    EXPECT_FALSE(view_->GetRepeatAction().has_value());
    EXPECT_EQ(ui_->Messages(), (std::vector<std::string> {"Roster is locked for change."}));
}

TEST_F(CKXViewInputTest, AClickInTheGridDropsWhatWasTyped)
{
    Select(Bob(), 3);
    Char('D');
    // The click both discards the pending text and acts as an ordinary click, selecting the cell
    // it hits.
    QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, CellPoint(Dee(), 5));
    EXPECT_FALSE(view_->ActivityEditor()->isVisible());
    EXPECT_EQ(CodeAt(Bob(), 3), "D");
    EXPECT_EQ(SelectionText(), "Dee 5 1x1");
}

// The editor covers the selection's cells: when the rows or their measures
// change under it, another pane moves the selection, or the roster is
// emptied, it goes, the focus back on the grid.
TEST_F(CKXViewInputTest, TheEditorClosesWhenTheRowsUnderItChange)
{
    struct Case {
        const char* name;
        std::function<void(CKXViewInputTest&)> change;
    };
    // Some changes are bare update hints sent to the views and others are real document calls.
    // Emptying the roster must stay last, because the next pass would want to select Bob again.
    const std::vector<Case> cases = {
        {"the font size", [](CKXViewInputTest& t) { t.Doc().UpdateAllViews(UpdateHint::DisplayChanged); }},
        {"people moved", [](CKXViewInputTest& t) { t.Doc().UpdateAllViews(UpdateHint::PeopleChanged); }},
        {"the group filter", [](CKXViewInputTest& t) { t.Doc().SetGroupFilter(1); }},
        {"the totals items", [](CKXViewInputTest& t) { t.Doc().UpdateAllViews(UpdateHint::TotalsItems); }},
        {"another pane selecting a person", [](CKXViewInputTest& t) { t.Doc().SelectPerson(&t.Dee()); }},
        {"the roster emptied", [](CKXViewInputTest& t) { t.Doc().ResetRoster(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(Bob(), 3);
        Char('D');
        ASSERT_TRUE(view_->ActivityEditor()->isVisible());
        c.change(*this);
        EXPECT_FALSE(view_->ActivityEditor()->isVisible());
        EXPECT_EQ(frame_->focusWidget(), view_);
        // With the filter left on the second group, Bob would be hidden and the next case could
        // not open the editor.
        Doc().SetGroupFilter(-1);
    }
}

// The editor sits over the selection's cells, and scrolls with them.
TEST_F(CKXViewInputTest, TheEditorScrollsWithTheCellsItCovers)
{
    // The window is made small enough to need scrolling in both directions, which the two
    // assertions confirm.
    frame_->resize(160, 140);
    QApplication::processEvents();
    ASSERT_GT(view_->MaxScrollPosition().x(), 0);
    ASSERT_GT(view_->MaxScrollPosition().y(), 0);
    Select(Bob(), 3);
    Char('D');
    const QPoint before = view_->ActivityEditor()->pos();
    ASSERT_EQ(before, view_->LogicalToClient(view_->Marks().selection).topLeft());
    view_->ScrollBy(CKXView::ScrollStep::LineRight);
    view_->ScrollBy(CKXView::ScrollStep::LineDown);
    ASSERT_NE(view_->ScrollPosition(), QPoint(0, 0));
    EXPECT_EQ(view_->ActivityEditor()->pos(), view_->LogicalToClient(view_->Marks().selection).topLeft());
    // Subtracting the whole scroll position works because the grid was still at (0, 0) when the
    // first position was taken.
    EXPECT_EQ(view_->ActivityEditor()->pos(), before - view_->ScrollPosition());
}

// --- Replace and F4 ---------------------------------------------------------------------

TEST_F(CKXViewInputTest, ReplaceSetsEverySelectedPersonAndF4RepeatsItElsewhere)
{
    // Covers days 2 and 3 for Ann, Bob and Cid. The text of days 1 to 4 then reads DNND, whose
    // outer letters show that nothing spilled over the edges.
    Select(Ann(), 2, 2, 3);
    // A replace command's number is the first number plus the type's id, which is how the handler
    // knows the type.
    EXPECT_TRUE(view_->OnCommand(CKXView::kReplaceCommandFirst + kNightId, 0));
    for (RstrPersonC* person : {&Ann(), &Bob(), &Cid()})
        EXPECT_EQ(CodeAt(*person, 1) + CodeAt(*person, 2) + CodeAt(*person, 3) + CodeAt(*person, 4), "DNND")
            << person->GetName();
    // The block holds one entry for each of the three people, and its first code is the Day that
    // the replacement overwrote.
    ASSERT_EQ(Doc().GetBlock().size(), 3u) << "the replaced days are kept as Cut keeps them";
    EXPECT_EQ(Doc().GetBlock()[0].GetCode(0), Code(kDayId));

    // F4 takes its extent from the present selection, one day of one person, and not from the two
    // days and three people of the original command. Dee's neighbouring days and Eve's row below
    // stay as they were.
    Select(Dee(), 6);
    Key(Qt::Key_F4);
    EXPECT_EQ(CodeAt(Dee(), 5) + CodeAt(Dee(), 6) + CodeAt(Dee(), 7), "DND");
    EXPECT_EQ(CodeAt(Eve(), 6), "D");
}

TEST_F(CKXViewInputTest, ReplaceWithoutSelectedDaysAsksForThem)
{
    // A selection of 0 days gives the command nothing to work on, so it asks and leaves no repeat
    // record. The number just below the first replace command returns false, as it is not one of
    // them.
    view_->SetSelection(nullptr, Start(), 0, 1);
    view_->OnCommand(CKXView::kReplaceCommandFirst + kNightId, 0);
    EXPECT_EQ(ui_->Messages(), (std::vector<std::string> {"Please select a date, or range of dates first."}));
    EXPECT_FALSE(view_->GetRepeatAction().has_value());
    EXPECT_FALSE(view_->OnCommand(CKXView::kReplaceCommandFirst - 1, 0));
}

TEST_F(CKXViewInputTest, TheReplaceMenuListsEveryTypeByItsText)
{
    AddType(9, "Day", "D", 7, 8);  // the same text as type 1: one item, the later type
    QMenu menu;
    view_->AddReplaceItems(menu);
    std::vector<std::string> texts;
    for (QAction* action : menu.actions())
        texts.push_back(action->text().toStdString());
    // Items are sorted by their text, not by id. The first is therefore "Day (D)", and triggering
    // it must run the command of type 9.
    EXPECT_EQ(texts, (std::vector<std::string> {"Day (D)", "Day A (DA)", "Day Night (DN)", "Leave (L)",
                                                "Night (N)", "Off (OF)"}));
    Select(Eve(), 2);
    menu.actions()[0]->trigger();
    EXPECT_EQ(*view_->GetRepeatAction(), RepeatAction::Command(CKXView::kReplaceCommandFirst + 9, 0));
}

TEST_F(CKXViewInputTest, F4NeedsTheRightsATypedCodeNeeds)
{
    // Makes the repeat record once, before the loop; the passes share it, and a refused repeat
    // must not wear it out.
    Select(Ann(), 1);
    Char('N');
    Key(Qt::Key_Return);
    ASSERT_EQ(CodeAt(Ann(), 1), "N");
    struct Case {
        const char* name;
        std::function<void(CKXViewInputTest&)> arrange;
        bool repeats;
    };
    const std::vector<Case> cases = {
        {"with the right", [](CKXViewInputTest&) {}, true},
        {"without the right to change activities", [](CKXViewInputTest& t) { t.Doc().SetUserRights(0); }, false},
        {"in the retired list", [](CKXViewInputTest& t) { t.Doc().SetViewFlags(CKXDoc::kShowRetired); }, false},
        {"with personal totals shown",
         [](CKXViewInputTest& t) { t.Doc().SetViewFlags(CKXDoc::kShowActive | CKXDoc::kPersonalTotals); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc().SetUserRights(test::kMayEdit);
        Doc().SetViewFlags(CKXDoc::kShowActive);
        // Puts the document back on the active list and renumbers its lines, then restores Bob's
        // D, which the first case turned into N.
        Doc().NumberLines();
        PersonDaysTestAccess::SetDayCode(Bob(), Code(kDayId), 5);
        Select(Bob(), 5);
        beeps_ = 0;
        c.arrange(*this);
        view_->RepeatLastCommand();
        EXPECT_EQ(CodeAt(Bob(), 5), c.repeats ? "N" : "D");
        EXPECT_EQ(beeps_, c.repeats ? 0 : 1);
    }
}

TEST_F(CKXViewInputTest, TheRepeatRecordKeepsTheTypeByIdAndIsForgottenWhenTheRosterEmpties)
{
    Select(Ann(), 1);
    Char('N');
    Key(Qt::Key_Return);
    // The environment dialogs rebuild the types: the record still finds its type.
    ActivityType night = *GetActivityType(kNightId);
    // The night type was copied by value above, since clearing the table removes the original. It
    // returns after Day alone, so a record that kept a position or a pointer in place of the id
    // would not find it.
    ClearActivityTypes();
    AddType(kDayId, "Day", "D", 7, 8);
    ASSERT_TRUE(AddActivityType(night));
    Select(Bob(), 2);
    Key(Qt::Key_F4);
    EXPECT_EQ(CodeAt(Bob(), 2), "N");

    Doc().ResetRoster();
    EXPECT_FALSE(view_->GetRepeatAction().has_value());
}

// --- A relief run waiting for a choice ---------------------------------------------------

// Ann's leave on day 2 waits for a choice between Dee and Eve.
class CKXViewReliefRunTest : public CKXViewInputTest {
protected:
    void SetUp() override
    {
        // The order matters: the window first, then the rules and the free days of Dee and Eve,
        // then the offer, and the run last, since it stops on that offer.
        CKXViewInputTest::SetUp();
        GetActivityType(kDayId)->reliefSelector = "Nearest";
        Doc().SetReliefStrategy(RstrTemplateC::kByActivity);
        PersonDaysTestAccess::SetDayCode(Dee(), Code(kOffId), 2);
        PersonDaysTestAccess::SetDayCode(Eve(), Code(kOffId), 2);
        offers_ = std::make_unique<test::ReliefOffers>(Doc());
        // The observer reads offers_ through the fixture each time it is notified, so the object
        // is created before the observer is added and before the run sends updates.
        Doc().AddObserver([this](UpdateHint hint, const CUpdates*) { offers_->Observe(hint); });
        offers_->Offer(2, {&Dee(), &Eve()});
        Doc().QueueAbsenceDays(Ann(), {Day(2)}, Code(kLeaveId));
        Doc().StartReliefRun();
        ASSERT_TRUE(Doc().HasPendingRelief());
        // Bob's day 5 has nothing to do with the waiting day, so the tests can tell whether the
        // run's handling disturbs the selection or the current date.
        Select(Bob(), 5);
        view_->SetCurrentDate(Day(5));
    }

    std::unique_ptr<test::ReliefOffers> offers_;
};

TEST_F(CKXViewReliefRunTest, EscAnsweredNoKeepsTheRun)
{
    // The answer is queued beforehand because the question comes up while the key press is still
    // being handled.
    ui_->Answer(Answer::No);
    Key(Qt::Key_Escape);
    ASSERT_EQ(ui_->Log().size(), 1u);
    EXPECT_EQ(ui_->Log()[0].text, "Do you wish to cancel applying further reliefs?");
    EXPECT_TRUE(Doc().HasPendingRelief());
    EXPECT_TRUE(Doc().IsInReliefList(&Dee(), Day(2), true));
    EXPECT_EQ(SelectionText(), "Bob 5 1x1");
}

TEST_F(CKXViewReliefRunTest, EscAnsweredYesAbandonsTheRunAndClearsTheSelection)
{
    // Yes ends the run and also clears the selection and the current date's column, so the grid
    // shows no marks from before.
    ui_->Answer(Answer::Yes);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Doc().HasPendingRelief());
    EXPECT_EQ(SelectionText(), "none");
    EXPECT_FALSE(Doc().IsCurrentDateShown());
    EXPECT_TRUE(view_->Marks().dateColumn.IsEmpty());
    EXPECT_EQ(CodeAt(Ann(), 2), "D") << "the waiting day stays as it was";
}

TEST_F(CKXViewReliefRunTest, WhileTheRunWaitsOnlyACandidateClickActs)
{
    Char('N');
    EXPECT_EQ(beeps_, 1) << "typing waits for the run";
    // Cid on day 4 is not on offer, so the click neither selects the cell nor starts a drag.
    QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, CellPoint(Cid(), 4));
    EXPECT_EQ(SelectionText(), "Bob 5 1x1");
    EXPECT_FALSE(view_->IsAutoScrolling());

    // Eve on day 2 is one of the two candidates. Clicking her cell answers the run: Ann's leave is
    // written and the relief log names Eve.
    QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, CellPoint(Eve(), 2));
    EXPECT_FALSE(Doc().HasPendingRelief());
    EXPECT_EQ(CodeAt(Ann(), 2), "L");
    const relLogEntC* entry = Doc().GetReliefLog().FindEntry(Ann(), 2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetRelieverName(), "Eve");
}

}  // namespace
}  // namespace korvex
