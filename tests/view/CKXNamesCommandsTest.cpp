/*
 * Drives the names pane as a user would, with mouse and key events sent straight to the widget,
 * and also calls its menu commands directly. A command may ask through the scripted UI port, whose
 * answers are queued beforehand, or open a dialog, which a driver object set up beforehand fills
 * in and closes. Results are read back from the document: the selection, the group names and the
 * order of the members in a group. Both kinds of script must be ready before the command starts,
 * because the command finishes before control returns to the test.
 */
#include "view/CKXNames.h"

#include "dialogs/CPersDets.h"
#include "dialogs/EffectiveDateField.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/UserRight.h"
#include "support/ModalDriver.h"
#include "support/ScriptedUi.h"
#include "view/CNameEdit.h"
#include "view/RosterViewFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <string>
#include <vector>

namespace korvex {
namespace {

using Names = std::vector<std::string>;
using test::Control;
using test::Entries;
using test::WhenDialogShows;

// Single-right masks, combined with | so that a test can grant exactly the rights it is about.
constexpr std::uint32_t kEdit = RightBits(UserRight::ChangeActivities);
constexpr std::uint32_t kDetails = RightBits(UserRight::ViewPersonnelDetails);
constexpr std::uint32_t kReports = RightBits(UserRight::AccessReports);
constexpr std::uint32_t kNotes = RightBits(UserRight::ViewNotes);


// The names pane alone over the fixture's roster: lines 0 "Red", 1 Ann,
// 2 Bob, 3 "Empty", 4 "Blue", 5 Cid, 6 Dan, 7 Eve.
class CKXNamesCommandsTest : public test::RosterViewFixture {
protected:
    // The pane is shown because Qt reports a child such as the rename editor as visible only while
    // its parents are visible too.
    CKXNamesCommandsTest() : names(document)
    {
        document.SetUserRights(kEdit | kDetails | kReports | kNotes);
        names.resize(300, 400);
        names.show();
    }

    // The middle of a display line's row.
    QPoint LinePoint(int line) const
    {
        // Lines and rows are numbered differently, so the line is converted first. With cells 8
        // wide and 16 high, the point lies 26 pixels from the left and 8 below the row's top.
        const int row = RosterGeometry::LineToRow(line);
        return QPoint(3 * names.Geometry().CellWidth() + 2, names.Geometry().RowTop(row) + names.Geometry().CellHeight() / 2);
    }
    // A press and release sent to the pane itself (no context menu pops up).
    void Click(int line, Qt::MouseButton button = Qt::LeftButton) { Press(line, button, line); }
    // Sends press, optional move and release synchronously, so the pane has handled the whole
    // gesture on return. The move is sent just for a drag, when the release line differs; it names
    // no changed button but reports the held one, as Qt does for real moves.
    void Press(int line, Qt::MouseButton button, int releaseLine)
    {
        const QPointF at(LinePoint(line));
        QMouseEvent press(QEvent::MouseButtonPress, at, names.mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(&names, &press);
        const QPointF to(LinePoint(releaseLine));
        if (releaseLine != line) {
            QMouseEvent move(QEvent::MouseMove, to, names.mapToGlobal(to), Qt::NoButton, button, Qt::NoModifier);
            QApplication::sendEvent(&names, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, to, names.mapToGlobal(to), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&names, &release);
    }
    // Names come in the group's own order, so comparing the list also checks where a person was
    // inserted.
    Names GroupMembers(const RstrGroupC& group) const
    {
        Names members;
        for (const RstrPersonC* person : group.GetPeople())
            members.push_back(person->GetName());
        return members;
    }

    // Declared before the pane, so the scripted port is in place when the pane is built and
    // outlives it on destruction.
    test::ScriptedUi ui;
    CKXNames names;
};

TEST_F(CKXNamesCommandsTest, AClickSelectsThePersonOrGroupOfItsRow)
{
    Click(2);
    EXPECT_EQ(document.GetSelectedPerson(), Person("Bob"));
    EXPECT_EQ(names.SelectedRowKind(), NamesRowKind::Person);
    EXPECT_FALSE(names.Highlight().IsEmpty());
    Click(4, Qt::RightButton);  // the right button selects too (and its menu is not opened here)
    EXPECT_EQ(document.GetSelectedPerson(), nullptr);
    EXPECT_EQ(document.GetSelectedGroup(), blue);
    EXPECT_EQ(names.SelectedRowKind(), NamesRowKind::Group);
    Click(20);
    EXPECT_EQ(document.GetSelectedGroup(), nullptr);
    EXPECT_EQ(names.SelectedRowKind(), NamesRowKind::None);
}

TEST_F(CKXNamesCommandsTest, UpAndDownWalkTheLinesWithinTheRoster)
{
    Click(7);  // Eve, the last person
    QTest::keyClick(&names, Qt::Key_Down);
    EXPECT_EQ(document.GetSelectedPerson(), Person("Eve"));
    QTest::keyClick(&names, Qt::Key_Up);
    EXPECT_EQ(document.GetSelectedPerson(), Person("Dan"));
    Click(1);
    QTest::keyClick(&names, Qt::Key_Up);
    EXPECT_EQ(document.GetSelectedGroup(), red);
    QTest::keyClick(&names, Qt::Key_Up);  // line 0 stays
    EXPECT_EQ(document.GetSelectedGroup(), red);
    QTest::keyClick(&names, Qt::Key_Down);
    EXPECT_EQ(document.GetSelectedPerson(), Person("Ann"));
}

// Entries are compared as text: "-" is a separator, and " (off)" marks a disabled entry. An empty
// list means that no menu entries are expected.
TEST_F(CKXNamesCommandsTest, EachContextMenuByTheRightsThatChooseIt)
{
    const Names editing = {"&Personal Details...", "-", "&Rename", "&Delete", "Re&tire", "-", "T&otals...",
                           "&Special Activities...", "Roster &Notes... (off)", "-", "Apply Pr&eferences"};
    struct Case {
        const char* name;
        std::uint32_t rights;
        int line;
        std::uint32_t view;
        Names entries;
    };
    // The edit right alone gives a person no menu, yet it is enough for a group. The personal
    // totals view drops the person's menu even with edit and details rights.
    const Case cases[] = {
        {"person, may edit", kEdit | kDetails | kReports, 1, CKXDoc::kShowActive, editing},
        {"person, may edit, no reports", kEdit | kDetails, 1, CKXDoc::kShowActive,
         {"&Personal Details...", "-", "&Rename", "&Delete", "Re&tire", "-", "T&otals... (off)",
          "&Special Activities... (off)", "Roster &Notes... (off)", "-", "Apply Pr&eferences"}},
        {"person, read only", kDetails | kNotes, 1, CKXDoc::kShowActive,
         {"&Personal Details...", "-", "&Special Activities... (off)", "Roster &Notes... (off)", "&Totals... (off)"}},
        {"person, reports only", kReports, 1, CKXDoc::kShowActive,
         {"&Personal Details... (off)", "-", "&Special Activities...", "Roster &Notes... (off)", "&Totals..."}},
        {"person, none of the three", kEdit, 1, CKXDoc::kShowActive, {}},
        {"person, personal totals", kEdit | kDetails, 1, CKXDoc::kShowActive | CKXDoc::kPersonalTotals, {}},
        {"retired person", kEdit | kDetails, 1, CKXDoc::kShowRetired, {"De&lete", "Reinstate"}},
        {"group", kEdit, 4, CKXDoc::kShowActive, {"&Rename", "-", "&Add New Member", "&Totals... (off)",
                                                  "Roster &Notes... (off)"}},
        {"group, read only", kDetails | kReports, 4, CKXDoc::kShowActive, {}},
        {"retired group", kEdit, 0, CKXDoc::kShowRetired, {"Enter Group &Details..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document.SetUserRights(c.rights);
        document.SetViewFlags(c.view);
        // Rights and view are set before the click, and the click before the menu is built, since
        // the menu depends on all three.
        Click(c.line, Qt::RightButton);
        // The temporary that owns the menu lives until the end of the full expression, long enough
        // for the entries to be read.
        EXPECT_EQ(Entries(names.ContextMenu().get()), c.entries);
    }
}

// A refused name leaves the editor open, so the same editor takes three tries in turn: a used
// name, a blank one and a free one.
TEST_F(CKXNamesCommandsTest, RenameInPlaceTakesAFreeNameOnEnter)
{
    Click(1);  // Ann
    names.BeginRename(false);
    CNameEdit* editor = names.RenameEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("Ann"));
    editor->setText(QStringLiteral("Bob"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Comparing the whole list also proves that one message was shown, not several.
    EXPECT_EQ(ui.Messages(), Names {"Name is already used for another person,please use another name."});
    EXPECT_TRUE(editor->isVisible()) << "open for correcting";
    editor->setText(QString());
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(ui.Messages().back(), "This field cannot be left blank");
    editor->setText(QStringLiteral("Anna"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(GroupMembers(*red), (Names {"Anna", "Bob"}));

    // Escape changes nothing; the unchanged name is taken without a test.
    Click(4);
    // The flag is true for renaming a group and false for a person. The editor pointer from the
    // first rename is used again, so the pane must keep one editor.
    names.BeginRename(true);
    editor->setText(QStringLiteral("Green"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(blue->GetName(), "Blue");
    names.BeginRename(true);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    // Still the two messages from the person's rename: neither Escape nor the unchanged name added
    // one.
    EXPECT_EQ(ui.Messages().size(), 2u);
}

// The drop position counts: released on Dan, Ann lands directly after him and before Eve. The move
// also clears the selection.
TEST_F(CKXNamesCommandsTest, DraggingAPersonOntoAnotherGroupMovesThemFromTheDateAsked)
{
    // Accepts the date prompt as it opens. It must exist before the drag, because the prompt opens
    // while the release event is being handled.
    WhenDialogShows drive([](QDialog& prompt) { prompt.accept(); });
    Press(1, Qt::LeftButton, 6);  // Ann onto Dan
    EXPECT_EQ(GroupMembers(*red), Names {"Bob"});
    EXPECT_EQ(GroupMembers(*blue), (Names {"Cid", "Dan", "Ann", "Eve"}));
    EXPECT_EQ(document.GetSelectedPerson(), nullptr);
    EXPECT_EQ(names.SelectedRowKind(), NamesRowKind::None);
}

// No dialog driver is set up, as both drags must end before a date is asked for.
TEST_F(CKXNamesCommandsTest, WithoutTheRightOrOntoAMemberOfTheSameNameNothingMoves)
{
    document.SetUserRights(kDetails);
    Press(1, Qt::LeftButton, 4);
    EXPECT_EQ(GroupMembers(*red), (Names {"Ann", "Bob"}));

    document.SetUserRights(kEdit);
    // Gives Blue a member called Ann, so that the name clash, not a missing right, stops the
    // second drag.
    Person("Cid")->SetName("Ann");
    Press(1, Qt::LeftButton, 4);
    // One message in the whole list shows that the first drag, without the edit right, was ignored
    // silently.
    EXPECT_EQ(ui.Messages(), Names {"A \"Ann\" is already a member of group \"Blue\"."});
    EXPECT_EQ(GroupMembers(*red), (Names {"Ann", "Bob"}));
    // Onto its own row nothing happens.
    Click(2);
    EXPECT_EQ(GroupMembers(*red), (Names {"Ann", "Bob"}));
}

TEST_F(CKXNamesCommandsTest, DeleteAsksAndClosesTheDetailsOfThePerson)
{
    Click(2);  // Bob
    names.OnPersonalDetails();
    ASSERT_NE(CPersDets::Shared(), nullptr);
    EXPECT_EQ(CPersDets::Shared()->Person(), Person("Bob"));
    // Each answer is queued just before its command: Cancel must leave Bob in the group, and Ok
    // must remove him.
    ui.Answer(Answer::Cancel);
    names.OnDeletePerson();
    EXPECT_EQ(GroupMembers(*red), (Names {"Ann", "Bob"}));
    ui.Answer(Answer::Ok);
    names.OnDeletePerson();
    EXPECT_EQ(ui.Log().back().text, "Are you sure that you wish to delete Bob? This will permanently remove all "
                                    "information about this person");
    EXPECT_EQ(GroupMembers(*red), Names {"Ann"});
    // The window stays open after the deletion but must let go of the person, or it would point at
    // one no longer in the roster.
    EXPECT_EQ(CPersDets::Shared()->Person(), nullptr) << "the window shows nobody";
    // Closes the shared window and handles the pending events while the pane and document still
    // exist.
    CPersDets::Shared()->reject();
    QApplication::processEvents();
}

// Ann makes a round trip. Retiring moves her to the retired group as "Red:Ann", the prefix being
// her old group's name; reinstating drops the prefix and appends her to the chosen group.
TEST_F(CKXNamesCommandsTest, RetireAndReinstateFromDatesOfTheRoster)
{
    Click(1);  // Ann
    ui.Answer(Answer::Ok);
    {
        // Dates are day first. 01/01/2016 lies after the roster's end, so accepting keeps the
        // dialog open; 10/06/2014 falls within 2 June to 31 July and closes it.
        WhenDialogShows drive([](QDialog& retire) {
            EXPECT_EQ(retire.windowTitle(), QStringLiteral("Retire"));
            auto* date = Control<QLineEdit>(retire, "date");
            EXPECT_EQ(date->text(), QStringLiteral("05/06/2014")) << "today";
            date->setText(QStringLiteral("01/01/2016"));
            retire.accept();
            EXPECT_TRUE(retire.isVisible()) << "after the roster";
            date->setText(QStringLiteral("10/06/2014"));
            retire.accept();
        });
        names.OnRetirePerson();
    }
    EXPECT_EQ(ui.Messages(), Names {"Please enter a date within the roster, 02/06/2014 to 31/07/2014."});
    EXPECT_EQ(GroupMembers(*red), Names {"Bob"});
    RstrGroupC& retired = *document.GetRetiredGroups().GetAt(0);
    EXPECT_EQ(GroupMembers(retired), (Names {"Red:Old", "Red:Older", "Red:Ann"}));

    // Into a group that is gone nothing happens, and it says so.
    document.SetViewFlags(CKXDoc::kShowRetired);
    // The view has switched to the retired people, so lines are numbered afresh: 0 is the group, 1
    // and 2 are Old and Older, and 3 is Ann.
    document.NumberLines();
    // After this, the prefix in "Red:Ann" matches no group, which is why the group list opens with
    // nothing chosen.
    red->SetName("Crimson");
    names.Refresh(UpdateHint::ViewChanged);
    Click(3);  // Red:Ann
    ASSERT_NE(document.GetSelectedPerson(), nullptr);
    EXPECT_EQ(document.GetSelectedPerson()->GetName(), "Red:Ann");
    ui.Answer(Answer::Ok);
    {
        WhenDialogShows drive([](QDialog& reinstate) {
            EXPECT_EQ(Control<QComboBox>(reinstate, "group")->currentIndex(), -1) << "Red is gone";
            reinstate.accept();  // no group chosen: stays open
            EXPECT_TRUE(reinstate.isVisible());
            Control<QComboBox>(reinstate, "group")->setCurrentIndex(2);  // Blue
            reinstate.accept();
        });
        names.OnReinstatePerson();
    }
    EXPECT_EQ(GroupMembers(*blue), (Names {"Cid", "Dan", "Eve", "Ann"}));
    EXPECT_EQ(GroupMembers(retired), (Names {"Red:Old", "Red:Older"}));
}

// Accepting adds the person under the edited name at the end of the group; rejecting leaves the
// four members as they were.
TEST_F(CKXNamesCommandsTest, AddNewMemberAddsThePersonWhenTheDetailsAreAccepted)
{
    Click(4);  // Blue
    {
        WhenDialogShows drive([](QDialog& details) {
            EXPECT_EQ(Control<QLineEdit>(details, "name")->text(), QStringLiteral("New-1"));
            Control<QLineEdit>(details, "name")->setText(QStringLiteral("Fay"));
            details.accept();
        });
        ui.Answer(Answer::No);  // "Apply Customisations?"
        names.AddMember();
    }
    EXPECT_EQ(GroupMembers(*blue), (Names {"Cid", "Dan", "Eve", "Fay"}));
    {
        // No answer is queued for this run: a question asked after a cancelled dialog would fail
        // the test.
        WhenDialogShows drive([](QDialog& details) { details.reject(); });
        names.AddMember();
    }
    EXPECT_EQ(GroupMembers(*blue).size(), 4u);
}

// Without a selected group the command ends with a message and opens no dialog, so the driver is
// set up after that first call.
TEST_F(CKXNamesCommandsTest, GroupDetailsRenameTheGroupThroughTheDocument)
{
    names.ShowGroupDetails();
    EXPECT_EQ(ui.Messages(), Names {"Please select a group first."});
    Click(4);
    WhenDialogShows drive([](QDialog& details) {
        auto* name = Control<QLineEdit>(details, "name");
        name->setText(QStringLiteral("Red"));
        details.accept();  // taken: asked again
        // The name is checked after this function returns, and the dialog is then shown again. The
        // zero timer fires in that second dialog's event loop; it looks the open dialog up afresh
        // instead of keeping a reference to the first.
        QTimer::singleShot(0, [] {
            if (QDialog* again = WhenDialogShows::OpenDialog()) {
                again->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Navy"));
                again->accept();
            }
        });
    });
    names.ShowGroupDetails();
    EXPECT_EQ(ui.Messages().back(), "Name is already used for another group,please use another name.");
    EXPECT_EQ(blue->GetName(), "Navy");
}

}  // namespace
}  // namespace korvex
