// The grid's context menus and their commands, the Change and Revert
// driver, the clipboard commands, dragging days and the relief markers,
// through the real grid widget offscreen.

#include "view/CKXView.h"

#include "model/CAbsentMarkerNote.h"
#include "model/CDatedText.h"
#include "model/CNotes.h"
#include "model/ReliefLogC.h"
#include "model/RstrTemplateC.h"
#include "reports/CCrewDispD.h"
#include "support/ModalDriver.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ReliefOffers.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "view/GridTestRoster.h"
#include "view/PaneTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

using test::Entries;

// Each mask is a single right, so the cases below can combine them with | and pass the result
// straight to SetUserRights.
constexpr std::uint32_t kRightReports = RightBits(UserRight::AccessReports);
constexpr std::uint32_t kRightViewNotes = RightBits(UserRight::ViewNotes);
constexpr std::uint32_t kRightAllowNote = RightBits(UserRight::AllowRosterNote);


// Finds a menu entry by the command number kept in its data rather than by its text. Only the top
// level is searched, so entries inside the Replace submenu are not found. An action without data
// reads as 0, so 0 is no use as a search key.
QAction* EntryFor(QMenu& menu, int command)
{
    for (QAction* action : menu.actions()) {
        if (action->data().toInt() == command)
            return action;
    }
    // A null here means the entry is not on this menu at all, which is different from an entry
    // that is there but disabled.
    return nullptr;
}

// Puts a real grid view on the roster document inside a shown main window, with every dialog and
// message answered by a script. Tests act through mouse events, key presses or OnCommand, then
// read the document, the view's marks and the script's log. The document and the people come from
// the base fixture, which therefore has to be set up first and torn down last.
class CKXViewCommandsTest : public test::GridTestRoster {
public:
    void SetUp() override
    {
        GridTestRoster::SetUp();
        // The fonts are in place before the view is built, so the cell sizes it works out do not
        // rest on the fonts of the machine.
        test::UseScreenTestFonts(folder_);
        ui_ = std::make_unique<test::ScriptedUi>();
        frame_ = std::make_unique<QMainWindow>();
        // The frame is the view's parent and owns it, so view_ is a plain pointer that nothing
        // here deletes.
        view_ = new CKXView(Doc(), frame_.get());
        frame_->setCentralWidget(view_);
        frame_->resize(900, 400);
        frame_->show();
        view_->setFocus();
    }
    void TearDown() override
    {
        // The view refers to the document, so it has to go before the base class tears its part
        // down. Leaving this to the member destructors would be too late, since they run only
        // after TearDown has finished.
        frame_.reset();
        ui_.reset();
        GridTestRoster::TearDown();
    }

    CKXDoc& Doc() const { return *doc_; }
    // Goes from person to line, from line to grid row, then from the logical cell rectangle to
    // client coordinates. The answer holds only for the current line numbers and scroll position,
    // so work it out again after either changes.
    QPoint CellPoint(const RstrPersonC& person, std::int32_t day) const
    {
        const int row = RosterGeometry::LineToRow(Doc().GetPersonLine(person));
        return view_->LogicalToClient(view_->Geometry().CellRect(day, row)).center();
    }
    // Selects from a day counted from the roster's start, 0 being the first. Passing 0 for days
    // selects the person without any days, which the revert test relies on.
    void Select(RstrPersonC& person, std::int32_t day, std::int32_t days = 1, std::int32_t people = 1)
    {
        view_->SetSelection(&person, Day(day), days, people);
    }
    // Gives name, first day, then days x people: three days of Dee from day 2 read "Dee 2 3x1".
    // Without a selected person the answer is "none".
    std::string SelectionText() const
    {
        const RstrPersonC* person = Doc().GetSelectedPerson();
        if (person == nullptr)
            return "none";
        return person->GetName() + " " + std::to_string(Doc().GetSelectionDate().DaysSince(Start())) + " " +
               std::to_string(Doc().GetSelectionDays()) + "x" + std::to_string(Doc().GetSelectionPeople());
    }
    // The codes of days first..last of the person, joined by blanks.
    std::string Codes(const RstrPersonC& person, std::int32_t first, std::int32_t last) const
    {
        std::string codes;
        for (std::int32_t day = first; day <= last; ++day)
            codes += (codes.empty() ? "" : " ") + CodeAt(person, day);
        return codes;
    }
    // Dialogs and messages share one log, so comparing these lines checks their order against each
    // other as well as their wording.
    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> lines;
        for (const test::ScriptedUi::Entry& entry : ui_->Log())
            lines.push_back(entry.kind + ": " + entry.text);
        return lines;
    }
    // Sends the event synchronously, so its effects can be checked as soon as this returns, and a
    // menu opened by it blocks here until it closes.
    void Mouse(QEvent::Type type, Qt::MouseButton button, const QPoint& point, Qt::KeyboardModifiers modifiers)
    {
        // Qt reports the buttons still held after the event: a press includes its own button, a
        // release no longer does.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, point, view_->mapToGlobal(point), button, held, modifiers);
        QApplication::sendEvent(view_, &event);
    }
    // Control is held for the press and the move, which makes this a drag and not a new selection.
    // The modifiers at the release are separate because they decide between moving and exchanging.
    void Drag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers atRelease)
    {
        Mouse(QEvent::MouseButtonPress, Qt::LeftButton, from, Qt::ControlModifier);
        // Built by hand because a move has no button that caused it, only a held one; Mouse would
        // name the left button as the cause.
        QMouseEvent move(QEvent::MouseMove, to, view_->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::ControlModifier);
        QApplication::sendEvent(view_, &move);
        Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, to, atRelease);
    }

    test::TempFolder folder_;
    std::unique_ptr<test::ScriptedUi> ui_;
    std::unique_ptr<QMainWindow> frame_;
    // Valid only between SetUp and TearDown, as it dies with frame_.
    CKXView* view_ = nullptr;
};

// --- Context menus ----------------------------------------------------------------------

TEST_F(CKXViewCommandsTest, TheRightsAndTheViewChooseTheContextMenu)
{
    // The lists are compared whole, so an entry that is added, dropped or out of order fails the
    // case.
    const std::vector<std::string> full = {
        "&Replace", "&Change...", "Re&vert...", "-", "&Shift Crewing...", "&Daily Crewing...",
        "&Group Crewing ...", "-", "Mark As Absent", "Roster &Note...", "&Leave Note...", "&Formal Change Note..."};
    const std::vector<std::string> crewing = {"&Shift Crewing...", "&Daily Crewing...", "&Group Crewing ..."};
    // Either note right adds the same single entry after the crewing ones, so both cases share
    // this list.
    std::vector<std::string> crewingAndNote = crewing;
    crewingAndNote.push_back("Add &Note...");
    struct Case {
        const char* what;
        std::uint32_t rights;
        std::uint32_t view;
        int people;
        std::vector<std::string> entries;
    };
    // The first two cases differ only in the number of people, and the retired list stays empty
    // even with the change right. Personal totals gives its own two entries with no rights at all.
    const std::vector<Case> cases = {
        {"change right, one person", test::kMayEdit, CKXDoc::kShowActive, 1, full},
        {"change right, two people: Replace only", test::kMayEdit, CKXDoc::kShowActive, 2, {"&Replace"}},
        {"reports and view notes", kRightReports | kRightViewNotes, CKXDoc::kShowActive, 1, crewingAndNote},
        {"reports and allow notes", kRightReports | kRightAllowNote, CKXDoc::kShowActive, 1, crewingAndNote},
        {"reports alone", kRightReports, CKXDoc::kShowActive, 1, crewing},
        {"view notes alone", kRightViewNotes, CKXDoc::kShowActive, 1, {"Add &Note..."}},
        {"no right", 0, CKXDoc::kShowActive, 1, {}},
        {"the retired list", test::kMayEdit, CKXDoc::kShowRetired, 1, {}},
        {"personal totals", 0, CKXDoc::kShowActive | CKXDoc::kPersonalTotals, 1,
         {"Totals Items...", "Totals Period..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left the retired list or the totals on, so the selection and
        // the point are always taken in the plain active list. Only then is the view under test
        // switched on, with the same point in each case.
        Doc().SetViewFlags(CKXDoc::kShowActive);
        Doc().SetUserRights(c.rights);
        Select(Ann(), 3, 2, c.people);
        const QPoint point = CellPoint(Ann(), 3);
        Doc().SetViewFlags(c.view);
        const std::unique_ptr<QMenu> menu = view_->BuildContextMenu(point);
        EXPECT_EQ(Entries(menu.get()), c.entries);
    }
}

// The marker covers days 2 and 3 while days 3 and 4 are selected, so a marker over part of the
// selection is enough to tick the entry here.
TEST_F(CKXViewCommandsTest, TheDayMenuMarksAnAbsenceAndOffersTheLeaveNoteOnlyForAvailableDays)
{
    Select(Ann(), 3, 2);
    Ann().GetNotes().Add(std::make_unique<CAbsentMarkerNote>(Day(2), Day(3), ""));
    std::unique_ptr<QMenu> menu = view_->BuildContextMenu(CellPoint(Ann(), 3));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(EntryFor(*menu, CKXView::kCommandMarkAbsent)->isChecked());
    EXPECT_TRUE(EntryFor(*menu, CKXView::kCommandLeaveNote)->isEnabled());
    // A day of the range that is Unavailable leave gives no leave note.
    ActivityType unavailable = test::MakeTimedActivityType(7, "Unavailable", "U", 0, 0, true);
    // Code(7) below needs this type in the table, so a failed insertion stops the test.
    ASSERT_TRUE(AddActivityType(unavailable));
    // Day 4 is the second selected day, while the menu is asked for on day 3. The entry must
    // therefore look at the whole range and not just at the clicked cell.
    PersonDaysTestAccess::SetDayCode(Ann(), Code(7), 4);
    // The ticks and enabled states are fixed when a menu is built, so the changed day shows only
    // in a new one.
    menu = view_->BuildContextMenu(CellPoint(Ann(), 3));
    EXPECT_FALSE(EntryFor(*menu, CKXView::kCommandLeaveNote)->isEnabled());
    QMenu* replace = menu->actions().front()->menu();
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(Entries(replace).front(), "Day (D)");
}

// Plays a right click in its parts: the context menu event and the press first, then the release
// that opens the menu.
TEST_F(CKXViewCommandsTest, TheMenuOpensOnTheButtonsReleaseAndNotBeforeTheFirstVisibleDay)
{
    Select(Ann(), 3);
    std::vector<std::string> shown;
    // Runs from a timer while the menu is open, notes its first entry and closes it. Closing is
    // what lets the release event return.
    const auto watch = [&shown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown.push_back(menu->actions().front()->text().toStdString());
            menu->close();
        }
    };
    QContextMenuEvent press(QContextMenuEvent::Mouse, CellPoint(Ann(), 3), view_->mapToGlobal(CellPoint(Ann(), 3)));
    QApplication::sendEvent(view_, &press);
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, CellPoint(Ann(), 3), Qt::NoModifier);
    EXPECT_TRUE(shown.empty());
    // Queued before the release is sent, because that call does not come back while the menu is
    // open; the timer fires in the menu's own event loop.
    QTimer::singleShot(0, watch);
    // A fallback that closes whatever popup is still open after three seconds, so a missed menu
    // fails the test and does not hang it. It captures nothing and may fire after the test has
    // ended.
    QTimer::singleShot(3000, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton, CellPoint(Ann(), 3), Qt::NoModifier);
    EXPECT_EQ(shown, std::vector<std::string> {"&Replace"});

    // Days before the first visible date (a history limit of one week
    // without the right to see them) open nothing.
    Doc().SetHistoryWeeks(0);
    // The answer is a null pointer and not an empty menu, so callers have to test for it before
    // use.
    EXPECT_EQ(view_->BuildContextMenu(CellPoint(Ann(), 1)), nullptr);
}

// --- Commands ------------------------------------------------------------------------

TEST_F(CKXViewCommandsTest, CommandsOnDaysNeedASelectedRangeAndChangeNeedsOneDay)
{
    // Two selected days are one too many for splitting, which gives the first message. With no
    // selection, each of the five commands in the loop gives the other message, making six in all.
    Select(Ann(), 3, 2);
    view_->OnCommand(CKXView::kCommandSplitDay, 0);
    view_->ClearSelection();
    for (const int command : {CKXView::kCommandShiftCrewing, CKXView::kCommandMarkAbsent, CKXView::kCommandRosterNote,
                              CKXView::kCommandLeaveNote, CKXView::kCommandFormalChange})
        EXPECT_TRUE(view_->OnCommand(command, 0));
    EXPECT_EQ(ui_->Messages(), (std::vector<std::string> {
                                   "For this operation, a single activity should be selected.",
                                   "Please select a date, or range of dates first.",
                                   "Please select a date, or range of dates first.",
                                   "Please select a date, or range of dates first.",
                                   "Please select a date, or range of dates first.",
                                   "Please select a date, or range of dates first."}));
    // The result tells whether the number is a known command, not whether it did its work: the
    // refused commands above still answer true.
    EXPECT_FALSE(view_->OnCommand(12345, 0));
}

// Mark As Absent works as a switch: the first call adds the marker, the second takes it away.
// Neither call leaves a line in the log, which is why only the three note dialogs appear there.
TEST_F(CKXViewCommandsTest, TheDayCommandsRunTheirDocumentOperations)
{
    Select(Ann(), 3, 2);
    view_->OnCommand(CKXView::kCommandMarkAbsent, 0);
    EXPECT_NE(Ann().GetNotes().FindCovering(Day(3), NoteKind::AbsentMarker), nullptr);
    view_->OnCommand(CKXView::kCommandMarkAbsent, 0);
    EXPECT_EQ(Ann().GetNotes().FindCovering(Day(3), NoteKind::AbsentMarker), nullptr);

    // The answers are queued before the commands run, since each command opens its dialog and
    // reads the answer within the call.
    ui_->ScriptRosterNote({NoteDialogEnd::Add, "Course"});
    ui_->ScriptLeaveNumber({NoteDialogEnd::Add, "LF-1"});
    ui_->ScriptFormalChangeEdit({NoteDialogEnd::Add, 10000, "Late"});
    view_->OnCommand(CKXView::kCommandRosterNote, 0);
    view_->OnCommand(CKXView::kCommandLeaveNote, 0);
    view_->OnCommand(CKXView::kCommandFormalChange, 0);
    EXPECT_EQ(LogLines(), (std::vector<std::string> {"rosternote: 05/06/2014 - 06/06/2014 new: ",
                                                     "leavenumber: ", "formalchangeedit: 8.00 new: "}));
    // Both notes must span exactly days 3 and 4, the whole selection, not just the first day.
    EXPECT_NE(Ann().GetNotes().FindExact(Day(3), Day(4), NoteKind::RosterNote), nullptr);
    EXPECT_NE(Ann().GetNotes().FindExact(Day(3), Day(4), NoteKind::LeaveNote), nullptr);
    EXPECT_NE(Ann().GetNotes().FindCovering(Day(3), NoteKind::TrackedChange), nullptr);
}

// Group crewing is limited to the group of the selected person: Ann is in Red, so Red is listed
// and Blue is not.
TEST_F(CKXViewCommandsTest, CrewingShowsItsReportWindowAndNothingForAnEmptyCrew)
{
    Select(Ann(), 3);
    std::string title;
    std::string text;
    {
        // The driver acts while OnCommand is still inside the modal dialog. Title and text are
        // copied out before accept, and the inner block ends the driver before the later command,
        // which should open no window.
        test::WhenDialogShows drive([&](QDialog& dialog) {
            title = dialog.windowTitle().toStdString();
            text = static_cast<CCrewDispD&>(dialog).ReportView().toPlainText().toStdString();
            dialog.accept();
        });
        view_->OnCommand(CKXView::kCommandGroupCrewing, 0);
    }
    EXPECT_EQ(title, "Group Crewing");
    EXPECT_NE(text.find("Crew for date: 05/06/2014"), std::string::npos) << text;
    EXPECT_NE(text.find("Group Red"), std::string::npos);
    EXPECT_EQ(text.find("Group Blue"), std::string::npos);

    // Nobody counted that day: no window.
    for (RstrPersonC* person : {&Ann(), &Bob(), &Cid(), &Dee(), &Eve()})
        PersonDaysTestAccess::SetDayCode(*person, DayCodeC::FromActivity(GetActivityType(kDayId), true), 6);
    Select(Ann(), 6);
    view_->OnCommand(CKXView::kCommandDailyCrewing, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// --- Change and Revert --------------------------------------------------------------------

TEST_F(CKXViewCommandsTest, ChangeDialogIsPrefilledAndAskedAgainUntilItsFieldsPass)
{
    // Each scripted step mends the previous fault and brings in the next, so one run meets five
    // messages in turn. Six dialogs and five messages make the eleven log lines.
    Select(Ann(), 3, 2);
    // Wraps a change of the form in a script that answers true, which is OK; a script that answers
    // false cancels the dialog.
    const auto edit = [](std::function<void(ActivityChangeForm&)> change) {
        return [change](ActivityChangeForm& form) {
            change(form);
            return true;
        };
    };
    ui_->ScriptActivityChange(edit([](ActivityChangeForm& form) { form.groupName.clear(); }));
    ui_->ScriptActivityChange(edit([](ActivityChangeForm& form) {
        form.groupName = "Red";
        form.personName = "Zed";
    }));
    // Only the person and the start are set, as the form keeps what was entered before: group Red
    // from the step above is still there, and the log shows it.
    ui_->ScriptActivityChange(edit([](ActivityChangeForm& form) {
        form.personName = "Bob";
        form.startText = "xx";
    }));
    // Both dates can be read but are the wrong way round, so this reaches the order check and not
    // the date check.
    ui_->ScriptActivityChange(edit([](ActivityChangeForm& form) {
        form.startText = "09/06/2014";
        form.endText = "08/06/2014";
    }));
    ui_->ScriptActivityChange(edit([](ActivityChangeForm& form) {
        form.endText = "10/06/2014";
        form.typeName.clear();  // typed, not picked
    }));
    ui_->ScriptActivityChange(edit([](ActivityChangeForm& form) { form.typeName = "Night"; }));
    view_->OnCommand(CKXView::kCommandChangeActivity, 0);
    // A dialog line shows the form as it opened, before its script ran. Zed, entered in the second
    // dialog, is therefore seen first in the line of the third.
    EXPECT_EQ(LogLines(), (std::vector<std::string> {
                              "activitychange: Change Activity: Red/Ann 05/06/2014 - 06/06/2014 ",
                              "message: Please specify a group name in the \"Group\" field.",
                              "activitychange: Change Activity: /Ann 05/06/2014 - 06/06/2014 ",
                              "message: There is no person Zed in group Red.",
                              "activitychange: Change Activity: Red/Zed 05/06/2014 - 06/06/2014 ",
                              "message: Invalid start date was specified.",
                              "activitychange: Change Activity: Red/Bob xx - 06/06/2014 ",
                              "message: The start date must be before the end date.",
                              "activitychange: Change Activity: Red/Bob 09/06/2014 - 08/06/2014 ",
                              "message: Please choose an activity from the \"Type\" list.",
                              "activitychange: Change Activity: Red/Bob 09/06/2014 - 10/06/2014 "}));
    // 09/06/2014 is day 7 and 10/06/2014 day 8, so days 6 and 9 show that nothing spilled over
    // either end. Ann, who was selected, keeps her days because the form's person counts and not
    // the selection.
    EXPECT_EQ(Codes(Bob(), 6, 9), "D N N D");
    EXPECT_EQ(Codes(Ann(), 3, 4), "D D");
}

TEST_F(CKXViewCommandsTest, ARefusedPeriodEndsTheChangeAndNobodySelectedStartsOnToday)
{
    // Only the first week may be changed.
    Doc().GetEntryPeriodLast() = TimebaseC(TimebaseC::kStartOfRoster, 7, TimebaseC::kDays);
    // 10/06/2014 and 11/06/2014 are days 8 and 9, past the last day that may be changed. Every
    // field is valid by itself, so only the period can be refused.
    ui_->ScriptActivityChange([](ActivityChangeForm& form) {
        form.groupName = "Blue";
        form.personName = "Eve";
        form.startText = "10/06/2014";
        form.endText = "11/06/2014";
        form.typeName = "Night";
        return true;
    });
    view_->OnCommand(CKXView::kCommandChangeActivity, 0);
    // One dialog and one message: unlike a bad field, a refused period does not bring the form
    // back. The size is asserted because the next lines index the log.
    ASSERT_EQ(ui_->Log().size(), 2U) << "the dialog is not shown again";
    EXPECT_EQ(ui_->Log()[0].text, "Change Activity: / 05/06/2014 - 05/06/2014 ");
    EXPECT_EQ(ui_->Log()[1].kind, "message");
    EXPECT_EQ(Codes(Eve(), 8, 9), "D D");
}

// First makes a change that can be undone, then reverts it; the assertion on N N keeps a revert
// that did nothing from passing.
TEST_F(CKXViewCommandsTest, RevertUndoesASelectedRangeAtOnceAndAsksOnlyForAPerson)
{
    Select(Ann(), 3, 2);
    ui_->ScriptActivityChange([](ActivityChangeForm& form) {
        form.typeName = "Night";
        return true;
    });
    view_->OnCommand(CKXView::kCommandChangeActivity, 0);
    ASSERT_EQ(Codes(Ann(), 3, 4), "N N");
    // Selected again so that the revert does not hang on whatever selection the change left
    // behind.
    Select(Ann(), 3, 2);
    view_->OnCommand(CKXView::kCommandRevert, 0);
    EXPECT_EQ(Codes(Ann(), 3, 4), "D D");
    // The one entry is the earlier Change dialog, so the revert neither asked nor reported
    // anything.
    EXPECT_EQ(ui_->Log().size(), 1U) << "no dialog for a selected range";

    // A person without days: the revert dialog.
    Select(Bob(), 3, 0);
    // Answering false cancels, as only the prefilled fields matter here.
    ui_->ScriptActivityChange([](ActivityChangeForm&) { return false; });
    view_->OnCommand(CKXView::kCommandRevert, 0);
    EXPECT_EQ(ui_->Log().back().text, "Revert Activity: Red/Bob 05/06/2014 - 05/06/2014 ");
    // Without the right nothing is asked.
    Doc().SetUserRights(0);
    view_->OnCommand(CKXView::kCommandRevert, 0);
    view_->OnCommand(CKXView::kCommandChangeActivity, 0);
    // Still the two dialogs from before: without the right both commands stop without even a
    // message.
    EXPECT_EQ(ui_->Log().size(), 2U);
}

// --- Clipboard --------------------------------------------------------------------------

TEST_F(CKXViewCommandsTest, CutCopyAndPasteWorkOnTheActiveListAndOnlyCopyOnTheRetired)
{
    // Gives Ann D N D on days 2 to 4, a pattern that shows whether the days are pasted in order.
    PersonDaysTestAccess::SetDayCode(Ann(), Code(kNightId), 3);
    Select(Ann(), 2, 3);
    view_->CopySelection();
    // Only one day is selected, yet three are written: the length of a paste comes from the
    // buffer.
    Select(Dee(), 5);
    view_->PasteSelection();
    EXPECT_EQ(Codes(Dee(), 5, 7), "D N D");
    Select(Ann(), 3, 1);
    view_->CutSelection();
    EXPECT_EQ(CodeAt(Ann(), 3), "OF");
    Select(Eve(), 0);
    // Eve gets the N that Cut took from Ann, so Cut fills the buffer as well as clearing the day.
    view_->PasteSelection();
    EXPECT_EQ(CodeAt(Eve(), 0), "N");

    // Without the right Cut and Paste change nothing.
    Doc().SetUserRights(0);
    Select(Bob(), 0);
    view_->CutSelection();
    view_->PasteSelection();
    EXPECT_EQ(CodeAt(Bob(), 0), "D");
    EXPECT_EQ(ui_->Messages(), (std::vector<std::string> {"Current user cannot change activities.",
                                                         "Current user cannot change activities."}));
    // Given back so that what follows is refused because of the retired list and not for want of
    // the right.
    Doc().SetUserRights(test::kMayEdit);

    // The retired list: Copy fills the buffer, Cut and Paste do nothing.
    RstrGroupC* retired = CKXDocTestAccess::AddGroup(Doc(), "Retired", {"Red:Old"}, kDays, Code(kOffId), true);
    // The new group's lines need numbers before one of its people can be selected by line.
    Doc().NumberLines();
    Doc().SetViewFlags(CKXDoc::kShowRetired);
    RstrPersonC& old = *retired->GetPeople().GetAt(0);
    view_->SetSelection(&old, Day(1), 2, 1);
    view_->CutSelection();
    view_->PasteSelection();
    EXPECT_EQ(Codes(old, 1, 2), "OF OF");
    view_->CopySelection();
    Doc().SetViewFlags(CKXDoc::kShowActive);
    Select(Bob(), 8);
    view_->PasteSelection();
    // Bob's days were D, so OF OF can only come from the copy made on the retired list.
    EXPECT_EQ(Codes(Bob(), 8, 9), "OF OF");
}

// --- Drag and drop ------------------------------------------------------------------------

TEST_F(CKXViewCommandsTest, DraggingMovesOrWithShiftExchangesTheSelectedPersonsDays)
{
    // The last three fields are the codes of Ann and Dee on days 2 to 4 and the selection after
    // the drop.
    struct Case {
        const char* what;
        std::uint32_t rights;
        Qt::KeyboardModifiers atRelease;
        std::string ann;
        std::string dee;
        std::string selection;
    };
    const std::vector<Case> cases = {
        {"a move leaves the days blank", test::kMayEdit, Qt::ControlModifier, "? ? ?", "N N N", "Dee 2 3x1"},
        {"Shift at the release exchanges", test::kMayEdit, Qt::ControlModifier | Qt::ShiftModifier, "OF OF OF",
         "N N N", "Dee 2 3x1"},
        {"without the right nothing moves", 0, Qt::ControlModifier, "N N N", "OF OF OF", "Ann 2 3x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes these days, so both people are set back to N and OF before the next
        // one.
        for (std::int32_t day = 2; day <= 4; ++day) {
            PersonDaysTestAccess::SetDayCode(Ann(), Code(kNightId), day);
            PersonDaysTestAccess::SetDayCode(Dee(), Code(kOffId), day);
        }
        Doc().SetUserRights(c.rights);
        Select(Ann(), 2, 3);
        // The drag takes hold of day 3, the middle of the selection, and still carries all three
        // days, landing on the same days of the other person.
        Drag(CellPoint(Ann(), 3), CellPoint(Dee(), 3), c.atRelease);
        EXPECT_EQ(Codes(Ann(), 2, 4), c.ann);
        EXPECT_EQ(Codes(Dee(), 2, 4), c.dee);
        EXPECT_EQ(SelectionText(), c.selection);
        // Checked in the refused case too: a drop that changes nothing must still end the drag and
        // remove its frame.
        EXPECT_TRUE(view_->Marks().dragFrame.IsEmpty());
        EXPECT_FALSE(view_->IsDragging());
    }
}

// Stops between press and release to look at the frame, which the finished drags above no longer
// show.
TEST_F(CKXViewCommandsTest, TheDragFrameFollowsThePersonUnderTheMouse)
{
    Select(Ann(), 2, 3);
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, CellPoint(Ann(), 3), Qt::ControlModifier);
    ASSERT_TRUE(view_->IsDragging());
    EXPECT_EQ(SelectionText(), "none") << "the drag clears the selection";
    const int annRow = RosterGeometry::LineToRow(Doc().GetPersonLine(Ann()));
    EXPECT_EQ(view_->Marks().dragFrame, view_->Geometry().SelectionRect(2, 3, annRow, 1));
    // Day 9 is well away from the dragged days, so a frame that followed the mouse sideways would
    // fail the check.
    QMouseEvent move(QEvent::MouseMove, CellPoint(Eve(), 9), view_->mapToGlobal(CellPoint(Eve(), 9)), Qt::NoButton,
                     Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(view_, &move);
    const int eveRow = RosterGeometry::LineToRow(Doc().GetPersonLine(Eve()));
    EXPECT_EQ(view_->Marks().dragFrame, view_->Geometry().SelectionRect(2, 3, eveRow, 1))
        << "the frame keeps the dragged days, on the row under the mouse";
}

// --- F4 and the hints ------------------------------------------------------------------

TEST_F(CKXViewCommandsTest, HintsThatClearTheMarksLeaveF4NothingToActOn)
{
    // Gives F4 a command to repeat, replacing with Night, and proves it worked. Each hint must
    // then clear Bob's selection; had it stayed, F4 would turn his D into N.
    Select(Ann(), 3);
    // Replace commands are numbered from kReplaceCommandFirst by adding the id of the activity
    // type.
    view_->OnCommand(CKXView::kReplaceCommandFirst + kNightId, 0);
    ASSERT_EQ(CodeAt(Ann(), 3), "N");
    for (const UpdateHint hint : {UpdateHint::DisplayChanged, UpdateHint::PeopleChanged, UpdateHint::ViewChanged,
                                  UpdateHint::TotalsItems, UpdateHint::CalendarOrLook}) {
        Select(Bob(), 5);
        Doc().UpdateAllViews(hint);
        EXPECT_TRUE(view_->Marks().selection.IsEmpty());
        view_->RepeatLastCommand();
        EXPECT_EQ(CodeAt(Bob(), 5), "D") << static_cast<int>(hint);
    }
}

TEST_F(CKXViewCommandsTest, F4DoesNotRepeatACommandThatChangedNothing)
{
    // Day Night asks for a roster note the user must give: cancelled, the
    // command changed nothing.
    GetActivityType(kDayNightId)->needLeaveNote = true;
    // The type's flag and this user right are set together, so that replacing with Day Night asks
    // for a note.
    Doc().SetUserRights(test::kMayEdit | RightBits(UserRight::MandatoryRosterNote));
    Select(Ann(), 3);
    // Two answers are queued, one for the note dialog and one for a message box, and both cancel.
    ui_->ScriptRosterNote({NoteDialogEnd::Cancel, ""});
    ui_->Answer(Answer::Cancel);
    view_->OnCommand(CKXView::kReplaceCommandFirst + kDayNightId, 0);
    EXPECT_EQ(CodeAt(Ann(), 3), "D");
    // No action is stored at all, so F4 has nothing to run, whatever is selected later.
    EXPECT_FALSE(view_->GetRepeatAction().has_value());
}

// --- Relief markers -------------------------------------------------------------------------

// Ann's leave on days 2 and 3: day 2 has Dee alone (applied), day 3 waits
// for a choice between Dee and Eve.
class CKXViewMarkersTest : public CKXViewCommandsTest {
protected:
    // Runs the relief search as far as it goes without the user, so each test begins with one day
    // settled and one waiting.
    void SetUp() override
    {
        CKXViewCommandsTest::SetUp();
        GetActivityType(kDayId)->reliefSelector = "Nearest";
        Doc().SetReliefStrategy(RstrTemplateC::kByActivity);
        for (std::int32_t day : {2, 3}) {
            PersonDaysTestAccess::SetDayCode(Dee(), Code(kOffId), day);
            PersonDaysTestAccess::SetDayCode(Eve(), Code(kOffId), day);
        }
        GetActivityType(kDayId)->reliefActivityCode = "D";
        offers_ = std::make_unique<test::ReliefOffers>(Doc());
        // The observer reaches offers_ through this, so the object has to exist before the run
        // starts sending hints.
        Doc().AddObserver([this](UpdateHint hint, const CUpdates*) { offers_->Observe(hint); });
        // The offers are laid out before the run starts: a single candidate for day 2, two for day
        // 3.
        offers_->Offer(2, {&Dee()});
        offers_->Offer(3, {&Dee(), &Eve()});
        Doc().QueueAbsenceDays(Ann(), {Day(2), Day(3)}, Code(kLeaveId));
        Doc().StartReliefRun();
    }

    // Draws the view afresh on each call, so it sees the current markers. It reads the image at
    // widget coordinates, which takes one image pixel per widget unit.
    QColor CellColour(const RstrPersonC& person, std::int32_t day)
    {
        const QImage image = view_->grab().toImage();
        const QRect cell = view_->LogicalToClient(view_->Geometry().CellRect(
            day, RosterGeometry::LineToRow(Doc().GetPersonLine(person))));
        // A corner of the day box, away from the centred code.
        return image.pixelColor(cell.left() + 2, cell.bottom() - 1);
    }

    std::unique_ptr<test::ReliefOffers> offers_;
};

// The three markers are Dee on day 2 and Dee and Eve on day 3. Eve was not offered for day 2, so
// that cell must not be red although she is off then too.
TEST_F(CKXViewMarkersTest, CandidatesShowRedHandledDaysGreenAndTheAbsentDayIsSelected)
{
    ASSERT_EQ(view_->Markers().size(), 3U);
    EXPECT_EQ(CellColour(Dee(), 2), QColor(0, 255, 0));
    EXPECT_EQ(CellColour(Dee(), 3), QColor(255, 0, 0));
    EXPECT_EQ(CellColour(Eve(), 3), QColor(255, 0, 0));
    EXPECT_NE(CellColour(Eve(), 2), QColor(255, 0, 0));
    EXPECT_EQ(SelectionText(), "Ann 3 1x1");
}

// Clicking Eve's marked cell settles day 3: Ann gets her leave code and the log names Eve as the
// reliever. Markers of handled days may remain, but none for a candidate.
TEST_F(CKXViewMarkersTest, AClickOnACandidateChoosesItAndEscClearsTheColours)
{
    QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, CellPoint(Eve(), 3));
    EXPECT_EQ(CodeAt(Ann(), 3), "L");
    EXPECT_EQ(Doc().GetReliefLog().FindEntry(Ann(), 3)->GetRelieverName(), "Eve");
    EXPECT_TRUE(view_->Markers().empty() ||
                std::none_of(view_->Markers().begin(), view_->Markers().end(),
                             [](const GridMarker& marker) { return marker.kind == GridMarker::Kind::Candidate; }));
}

TEST_F(CKXViewMarkersTest, AbandoningTheRunTakesTheColoursAway)
{
    // Queued before the key press, because abandoning the run asks for confirmation within that
    // call.
    ui_->Answer(Answer::Yes);
    QTest::keyClick(view_, Qt::Key_Escape);
    EXPECT_TRUE(view_->Markers().empty());
    EXPECT_NE(CellColour(Dee(), 3), QColor(255, 0, 0));
    // The mark of day 2 goes as well, although that day had already been settled.
    EXPECT_NE(CellColour(Dee(), 2), QColor(0, 255, 0));
}

// Markers point at people directly, so one left behind would outlive the person it points to.
// Dee's markers have to stay.
TEST_F(CKXViewMarkersTest, APersonLeavingTheRosterLeavesTheMarkers)
{
    const RstrPersonC* eve = &Eve();
    // Holding the removed person keeps the address valid and unused by another object while the
    // markers are compared with it.
    std::unique_ptr<RstrPersonC> gone = Doc().RemovePerson(Eve());
    ASSERT_EQ(gone.get(), eve);
    EXPECT_FALSE(view_->Markers().empty()) << "the others stay marked";
    for (const GridMarker& marker : view_->Markers())
        EXPECT_NE(marker.person, gone.get());
}

}  // namespace
}  // namespace korvex
