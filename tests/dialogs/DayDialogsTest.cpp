// The dialogs of editing days, driven through their widgets: the roster
// note, leave form number, both formal change dialogs, the split-day pair,
// "Confirm Replacement" and "Choose Note".

#include "dialogs/CActChangeDetD.h"
#include "dialogs/CActSplitD.h"
#include "dialogs/CConfirmDlg.h"
#include "dialogs/CFormalChangeD.h"
#include "dialogs/CFormalChangeEditD.h"
#include "dialogs/CLeaveNoteDlg.h"
#include "dialogs/CNoteDlg.h"
#include "dialogs/FormalChangeFields.h"
#include "dialogs/FormalChangeHours.h"
#include "dialogs/NoteEndButtons.h"
#include "dialogs/NoteListChooserD.h"
#include "dialogs/QtDayDialogs.h"
#include "dialogs/RstrLDlg.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/ModalDriver.h"
#include "support/SharedTables.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

// Gives each test a clock standing at 9:30 on 5 June 2014 and a table of two types: D from 07:00
// to 15:00 and N from 22:00 to 06:00. The second one runs over midnight, which the split-day tests
// need.
class DayDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
        test::ResetSharedState();
        // The asserts stop a test whose table could not be filled; later tests dereference what
        // FindActivityTypeByCode returns without looking.
        ASSERT_TRUE(AddActivityType(test::MakeTimedActivityType(1, "Day", "D", 7, 8, false)));
        ASSERT_TRUE(AddActivityType(test::MakeTimedActivityType(2, "Night", "N", 22, 8, false)));
    }
    void TearDown() override
    {
        // Undoes SetUp, so that the fixed clock and the two types do not reach tests outside this
        // fixture.
        test::ResetSharedState();
        InstallClock(nullptr);
    }
};

// Which of Add, Change and Delete are offered and enabled.
std::string Offered(const NoteEndButtons& buttons)
{
    std::string text;
    for (QPushButton* button : {&buttons.AddButton(), &buttons.ChangeButton(), &buttons.DeleteButton()}) {
        // isHidden tells whether the button itself was hidden. isVisible would be false for every
        // button here, because most of these dialogs are never shown.
        if (button->isHidden())
            continue;
        // Plus means enabled and minus disabled, in the fixed order add, change, delete: "change-
        // delete+ " is a note that can be deleted but not changed.
        text += button->objectName().toStdString() + (button->isEnabled() ? "+ " : "- ");
    }
    return text;
}

// --- Roster note, leave form number ---------------------------------------------------

TEST_F(DayDialogsTest, NewRosterNoteCanBeAddedOnlyWithText)
{
    // The last argument says that no note exists yet, which leaves Add as the only button offered.
    CNoteDlg dialog(DateC(2014, 6, 3), DateC(2014, 6, 5), "", false);
    EXPECT_EQ(test::Control<QLineEdit>(dialog, "start")->text().toStdString(), "03/06/2014");
    EXPECT_EQ(test::Control<QLineEdit>(dialog, "end")->text().toStdString(), "05/06/2014");
    EXPECT_TRUE(test::Control<QLineEdit>(dialog, "start")->isReadOnly());
    EXPECT_EQ(Offered(dialog.Buttons()), "add- ");
    QTest::keyClicks(&dialog.NoteField(), "Training");
    EXPECT_EQ(Offered(dialog.Buttons()), "add+ ");
    // Emptying the field must disable Add again, so the button follows the text both ways and is
    // not just switched on by the first key.
    dialog.NoteField().clear();
    EXPECT_EQ(Offered(dialog.Buttons()), "add- ");
    QTest::keyClicks(&dialog.NoteField(), "Course");
    dialog.Buttons().AddButton().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Buttons().End(), NoteDialogEnd::Add);
    EXPECT_EQ(dialog.Text(), "Course");
}

TEST_F(DayDialogsTest, ExistingRosterNoteChangesWhileItHasTextAndCanAlwaysBeDeleted)
{
    CNoteDlg dialog(DateC(2014, 6, 3), DateC(2014, 6, 3), "Dentist", true);
    EXPECT_EQ(Offered(dialog.Buttons()), "change+ delete+ ");
    dialog.NoteField().clear();
    // Change needs text to write, Delete does not, so only Change goes grey.
    EXPECT_EQ(Offered(dialog.Buttons()), "change- delete+ ");
    dialog.Buttons().DeleteButton().click();
    EXPECT_EQ(dialog.Buttons().End(), NoteDialogEnd::Delete);
}

TEST_F(DayDialogsTest, EnterEndsTheNoteAndCtrlEnterStartsANewLine)
{
    CNoteDlg dialog(DateC(2014, 6, 3), DateC(2014, 6, 3), "", false);
    // Shown, because the test tells from isVisible whether a key ended the dialog.
    dialog.show();
    QTest::keyClick(&dialog.NoteField(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter on an empty note ends nothing";
    QTest::keyClicks(&dialog.NoteField(), "one");
    // Only plain Enter ends the dialog. With Ctrl it puts a line break into the text, which is why
    // the note comes back as two lines.
    QTest::keyClick(&dialog.NoteField(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(&dialog.NoteField(), "two");
    QTest::keyClick(&dialog.NoteField(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    // Enter ends the dialog the way its Add button would, as this is a new note.
    EXPECT_EQ(dialog.Buttons().End(), NoteDialogEnd::Add);
    EXPECT_EQ(dialog.Text(), "one\ntwo");
}

TEST_F(DayDialogsTest, LeaveNumberButtonsFollowTheNumberAndTheMode)
{
    struct Case {
        const char* what;
        std::string number;
        bool addOnly;
        std::string shown;
        std::string afterClearing;
    };
    const std::vector<Case> cases = {
        {"a new number", "", false, "add- ", "add- "},
        {"add-only mode offers Add alone", "", true, "add- ", "add- "},
        {"an existing number", "L-17", false, "change+ delete+ ", "change- delete+ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLeaveNoteDlg dialog(c.number, c.addOnly);
        EXPECT_EQ(Offered(dialog.Buttons()), c.shown);
        dialog.NumberField().clear();
        EXPECT_EQ(Offered(dialog.Buttons()), c.afterClearing);
    }
    // Add-only mode again, now with a number typed, to see that Add can be enabled there and that
    // its number is handed back.
    CLeaveNoteDlg dialog("", true);
    QTest::keyClicks(&dialog.NumberField(), "4711");
    EXPECT_EQ(Offered(dialog.Buttons()), "add+ ");
    dialog.Buttons().AddButton().click();
    EXPECT_EQ(dialog.Buttons().End(), NoteDialogEnd::Add);
    EXPECT_EQ(dialog.Number(), "4711");
}

// --- Formal changes ------------------------------------------------------------------

TEST(FormalChangeHoursTest, ShowsTwoDecimalsInSevenCharactersAndReadsTenThousandths)
{
    // Hours are kept in ten-thousandths: 10000 is 1.00 and -22500 is -2.25, each filled with
    // spaces on the left to seven characters.
    EXPECT_EQ(FormatHoursChange(10000), "   1.00");
    EXPECT_EQ(FormatHoursChange(-22500), "  -2.25");
    struct Case {
        const char* text;
        std::int32_t hours;
    };
    // Reading takes the leading number and drops what follows, so "2h" is 2 hours, and text
    // without a number gives 0. Digits past the fourth decimal are cut, not rounded: 0.00019 is
    // 1.9 ten-thousandths and gives 1. Values out of range stop at the limits of 32 bits.
    const std::vector<Case> cases = {
        {"1.5", 15000}, {"   1.00", 10000}, {"-2.25", -22500}, {"+3", 30000},
        {"2h", 20000},  {"abc", 0},         {"", 0},           {"0.00019", 1},
        {"1e300", 2147483647}, {"-1e300", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseHoursChange(c.text), c.hours) << c.text;
}

TEST_F(DayDialogsTest, FormalChangeOfADayEditEndsWithTheChosenOutcome)
{
    {
        // Cancel comes first, on a dialog with nothing edited: the reply is not accepted, and its
        // outcome is the same NoNote that the button of that name gives.
        CFormalChangeD dialog(10000, "");
        EXPECT_EQ(dialog.Fields().HoursField().text().toStdString(), "   1.00");
        test::Control<QPushButton>(dialog, "cancel")->click();
        EXPECT_FALSE(dialog.Reply().accepted);
        EXPECT_EQ(dialog.Reply().outcome, FormalChangeOutcome::NoNote);
        EXPECT_EQ(dialog.Reply().hoursChange, 10000) << "Cancel keeps the change as given";
    }
    struct Case {
        const char* button;
        FormalChangeOutcome outcome;
    };
    // The three buttons accept the dialog and differ only in the outcome; hours and comment come
    // back the same with each, even with noNote.
    for (const Case& c : {Case {"formalNote", FormalChangeOutcome::FormalNote},
                          Case {"rosterNote", FormalChangeOutcome::RosterNote},
                          Case {"noNote", FormalChangeOutcome::NoNote}}) {
        SCOPED_TRACE(c.button);
        // A new dialog for each button, since a click ends it and fixes its reply.
        CFormalChangeD dialog(10000, "");
        dialog.Fields().HoursField().setText(QStringLiteral("1.5"));
        QTest::keyClicks(&dialog.Fields().CommentField(), "Late start");
        test::Control<QPushButton>(dialog, c.button)->click();
        EXPECT_TRUE(dialog.Reply().accepted);
        EXPECT_EQ(dialog.Reply().outcome, c.outcome);
        EXPECT_EQ(dialog.Reply().hoursChange, 15000);
        EXPECT_EQ(dialog.Reply().comment, "Late start");
    }
}

TEST_F(DayDialogsTest, FormalChangeOfTheGridAddsOnlyWithACommentAndDeleteKeepsTheNote)
{
    CFormalChangeEditD fresh(80000, "", false);
    EXPECT_EQ(Offered(fresh.Buttons()), "add- ");
    QTest::keyClicks(&fresh.Fields().CommentField(), "Swap");
    EXPECT_EQ(Offered(fresh.Buttons()), "add+ ");
    // Unreadable hours do not hold up Add. They count as 0, as ParseHoursChange reads them, and
    // replace the 8.00 that the dialog opened with.
    fresh.Fields().HoursField().setText(QStringLiteral("not a number"));
    fresh.Buttons().AddButton().click();
    EXPECT_EQ(fresh.Reply().end, NoteDialogEnd::Add);
    EXPECT_EQ(fresh.Reply().hoursChange, 0);
    EXPECT_EQ(fresh.Reply().comment, "Swap");

    CFormalChangeEditD existing(15000, "Overtime", true);
    EXPECT_EQ(Offered(existing.Buttons()), "change+ delete+ ");
    existing.Fields().CommentField().clear();
    EXPECT_EQ(Offered(existing.Buttons()), "change- delete+ ");
    // Both fields are changed before Delete, so the reply shows whether the edits leaked out: it
    // must hold the 1.50 hours and the comment given at the start.
    existing.Fields().HoursField().setText(QStringLiteral("9"));
    existing.Buttons().DeleteButton().click();
    EXPECT_EQ(existing.Reply().end, NoteDialogEnd::Delete);
    EXPECT_EQ(existing.Reply().hoursChange, 15000) << "Delete writes nothing back";
    EXPECT_EQ(existing.Reply().comment, "Overtime");
}

// --- Split days -------------------------------------------------------------------------

TEST_F(DayDialogsTest, PieceTimesWorkOutTheDurationAndTheEndOnTheClock)
{
    CActChangeDetD dialog;
    dialog.show();
    // The last step depends on focus moving between fields, and focus events need an active
    // window.
    QApplication::setActiveWindow(&dialog);
    // Start 22:00 and end 06:00 span midnight: 8 hours.
    dialog.StartField().setText(QString());
    QTest::keyClicks(&dialog.StartField(), "22:00");
    dialog.EndField().setText(QString());
    QTest::keyClicks(&dialog.EndField(), "06:00");
    // From 22:00 to midnight is 2 hours and on to 06:00 another 6. A time worked out here has a
    // space in front, while times loaded from a type have a zero, as in "08:00".
    EXPECT_EQ(dialog.DurationField().text().toStdString(), " 8:00");
    // A duration of 10:00 from 20:00 ends at 6:00.
    dialog.StartField().setText(QStringLiteral("20:00"));
    dialog.DurationField().setText(QString());
    QTest::keyClicks(&dialog.DurationField(), "10:00");
    // 20:00 plus 10 hours is 30:00, which is 6:00 on the clock. Typing a duration moves the end
    // and leaves the start alone.
    EXPECT_EQ(dialog.EndField().text().toStdString(), " 6:00");
    // An unreadable start leaves the duration; leaving the field shows the
    // last valid start again.
    dialog.StartField().setFocus();
    dialog.StartField().setText(QString());
    QTest::keyClicks(&dialog.StartField(), "x");
    EXPECT_EQ(dialog.DurationField().text().toStdString(), "10:00");
    // Taking the focus to another field is what makes the start field drop the "x" and show 20:00.
    dialog.EndField().setFocus();
    EXPECT_EQ(dialog.StartField().text().toStdString(), "20:00");
}

TEST_F(DayDialogsTest, ChoosingAnActivityLoadsItsTimesAndTheLoadingReadsInHundredths)
{
    CActChangeDetD dialog;
    const int night = dialog.ActivityBox().findText(QStringLiteral("N"));
    ASSERT_GE(night, 0);
    dialog.ActivityBox().setCurrentIndex(night);
    // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so the test
    // sends it itself.
    emit dialog.ActivityBox().activated(night);
    EXPECT_EQ(dialog.StartField().text().toStdString(), "22:00");
    EXPECT_EQ(dialog.EndField().text().toStdString(), "06:00");
    EXPECT_EQ(dialog.DurationField().text().toStdString(), "08:00");
    // The loading is kept in hundredths and rounded: 1.505 is 150.5 hundredths and becomes 151. An
    // empty field reads as 0.
    for (const auto& [text, loading] : std::vector<std::pair<QString, std::int32_t>> {
             {QStringLiteral("1.5"), 150}, {QStringLiteral("2"), 200}, {QStringLiteral("1.505"), 151},
             {QString(), 0}}) {
        dialog.LoadingField().setText(text);
        EXPECT_EQ(dialog.GetActivity().loading, loading) << text.toStdString();
    }
    EXPECT_EQ(dialog.GetActivity().name, "Night");
    // A code that names no type comes back as typed, with the rest kept.
    dialog.ActivityBox().setEditText(QStringLiteral("ZZ"));
    // Only the code follows the typed text. Name and start remain those of N, the type loaded
    // last.
    const ActivityType piece = dialog.GetActivity();
    EXPECT_EQ(piece.code, "ZZ");
    EXPECT_EQ(piece.name, "Night");
    EXPECT_EQ(piece.startTime, TimeC(22, 0));
}

TEST_F(DayDialogsTest, SplitDayAddsChangesAndDeletesPiecesOnItsCopy)
{
    const std::vector<ActivityType> day = {*FindActivityTypeByCode("D")};
    CActSplitD dialog(day);
    QTreeWidget& list = dialog.PieceList();
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0).toStdString(), "D");
    EXPECT_EQ(list.topLevelItem(0)->text(1).toStdString(), "07:00");
    EXPECT_EQ(list.topLevelItem(0)->text(5).toStdString(), "100.00");

    std::vector<std::string> edited;
    // Takes the place of the nested dialog for one piece. It gets null for a new piece and the
    // selected piece for a change, notes which it was, and answers with N each time.
    dialog.SetPieceEditor([&](const ActivityType* piece) -> std::optional<ActivityType> {
        edited.push_back(piece != nullptr ? piece->code : "<new>");
        ActivityType result = *FindActivityTypeByCode("N");
        return result;
    });
    // Change and Delete with no row selected do nothing and ask nothing.
    dialog.OnChange();
    dialog.OnDelete();
    EXPECT_TRUE(edited.empty());
    EXPECT_EQ(dialog.Pieces().size(), 1U);

    // Adding needs no selection; the new piece goes to the end of the list.
    dialog.OnAdd();
    ASSERT_EQ(dialog.Pieces().size(), 2U);
    EXPECT_EQ(list.topLevelItem(1)->text(0).toStdString(), "N");
    list.topLevelItem(0)->setSelected(true);
    // The editor gets D and answers N, so the first row changes in place and both pieces are now
    // N.
    dialog.OnChange();
    EXPECT_EQ(dialog.Pieces()[0].code, "N");
    EXPECT_EQ(list.topLevelItem(0)->text(3).toStdString(), "08:00");
    // Nothing is selected anew, so this relies on the changed row still being selected.
    dialog.OnDelete();
    ASSERT_EQ(dialog.Pieces().size(), 1U);
    EXPECT_EQ(list.topLevelItemCount(), 1);
    // Two entries only: deleting never asks the editor, and neither did Change without a
    // selection.
    EXPECT_EQ(edited, (std::vector<std::string> {"<new>", "D"}));
}

TEST_F(DayDialogsTest, CancelledSplitDayHandsNothingBack)
{
    CKXDoc document;
    QtDayDialogs dialogs(document);
    // Has to be in place before EditDayActivities, which returns only once the dialog has ended.
    // The cast relies on the split-day dialog being the one that comes up.
    test::WhenDialogShows drive([](QDialog& dialog) {
        auto& split = static_cast<CActSplitD&>(dialog);
        split.SetPieceEditor([](const ActivityType*) { return *FindActivityTypeByCode("N"); });
        // A piece is added before the dialog is rejected, so that the empty result shows a dropped
        // edit and not just an untouched day.
        split.OnAdd();
        dialog.reject();
    });
    EXPECT_FALSE(dialogs.EditDayActivities({*FindActivityTypeByCode("D")}).has_value());
}

// --- Confirm Replacement, Choose Note ----------------------------------------------------

TEST_F(DayDialogsTest, ConfirmReplacementAnswersWithItsButton)
{
    struct Case {
        const char* button;
        ReplacementAnswer answer;
    };
    // Each button is tried on its own dialog, because the first click already settles the answer.
    for (const Case& c : {Case {"yes", ReplacementAnswer::Yes}, Case {"cancel", ReplacementAnswer::Cancel},
                          Case {"skip", ReplacementAnswer::Skip}, Case {"yesToAll", ReplacementAnswer::YesToAll}}) {
        CConfirmDlg dialog("Cannot find relief for Ann on date 05/06/2014");
        test::Control<QPushButton>(dialog, c.button)->click();
        EXPECT_EQ(dialog.Answer(), c.answer) << c.button;
    }
    CConfirmDlg dialog("x");
    // As the default button, yes is what Enter answers.
    EXPECT_TRUE(test::Control<QPushButton>(dialog, "yes")->isDefault());
}

TEST_F(DayDialogsTest, ChooseNoteListsSortedAndAnswersWithTheOfferedIndex)
{
    // Given out of order on purpose: sorted, "D-N" comes before "N-D", so the row in the list and
    // the index in this vector differ.
    const std::vector<std::string> notes = {"N-D (  -1.00) : b", "D-N (   1.00) : a"};
    {
        NoteListChooserD dialog(notes);
        ASSERT_EQ(dialog.NoteList().count(), 2);
        EXPECT_EQ(dialog.NoteList().item(0)->text().toStdString(), notes[1]);
        dialog.NoteList().item(1)->setSelected(true);
        test::Control<QPushButton>(dialog, "ok")->click();
        EXPECT_TRUE(dialog.Choice().accepted);
        // Row 1 of the list is notes[0]. The answer must be the position in the offered vector, or
        // the caller would act on the other note.
        EXPECT_EQ(dialog.Choice().index, std::optional<std::size_t>(0));
    }
    struct Case {
        const char* button;
        bool select;
        bool accepted;
    };
    // None of the three gives an index. OK with nothing selected is accepted like addNew, and
    // addNew ignores the selected row; only cancel is not accepted.
    for (const Case& c : {Case {"ok", false, true}, Case {"addNew", true, true}, Case {"cancel", true, false}}) {
        SCOPED_TRACE(c.button);
        NoteListChooserD dialog(notes);
        if (c.select)
            dialog.NoteList().item(0)->setSelected(true);
        test::Control<QPushButton>(dialog, c.button)->click();
        EXPECT_EQ(dialog.Choice().accepted, c.accepted);
        EXPECT_FALSE(dialog.Choice().index.has_value());
    }
}

TEST_F(DayDialogsTest, ThePortRunsTheNoteDialogModallyAndHandsItsTextBack)
{
    CKXDoc document;
    QtDayDialogs dialogs(document);
    // The steps run while EditRosterNote is waiting on its dialog. Clicking Add ends the dialog
    // and lets the call return with the reply.
    test::WhenDialogShows drive([](QDialog& dialog) {
        auto& note = static_cast<CNoteDlg&>(dialog);
        QTest::keyClicks(&note.NoteField(), "Sick");
        note.Buttons().AddButton().click();
    });
    const RosterNoteReply reply = dialogs.EditRosterNote(DateC(2014, 6, 3), DateC(2014, 6, 4), "", false);
    EXPECT_EQ(reply.end, NoteDialogEnd::Add);
    EXPECT_EQ(reply.text, "Sick");
}

// --- Change and revert --------------------------------------------------------------------

TEST_F(DayDialogsTest, ChangeDialogListsThePeopleAndHandsBackWhatWasPicked)
{
    CKXDoc document;
    // Two groups, so that the test can tell a person found by group and name from one found by
    // position.
    CKXDocTestAccess::AddGroup(document, "Red", {"Ann", "Bob"}, 10, DayCodeC(1));
    CKXDocTestAccess::AddGroup(document, "Blue", {"Cid"}, 10, DayCodeC(1));
    ActivityChangeForm form;
    form.groupName = "Red";
    form.personName = "Bob";
    form.startText = "03/06/2014";
    form.endText = "05/06/2014";
    form.typeName = "Night";
    RstrLDlg dialog(form, document);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Change Activity");
    QTreeWidget& tree = dialog.PeopleTree();
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(1)->child(0)->text(0).toStdString(), "Cid");
    // Bob is the second member of Red, so finding him current shows that the preset names were
    // looked up and not just the first person taken.
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0).toStdString(), "Bob");
    EXPECT_EQ(dialog.TypeBox().currentText().toStdString(), "Night");

    tree.setCurrentItem(tree.topLevelItem(1)->child(0));
    dialog.EndField().setText(QStringLiteral("09/06/2014"));
    dialog.ReliefBox().setChecked(true);
    ActivityChangeForm picked = dialog.Form();
    EXPECT_EQ(picked.groupName, "Blue");
    EXPECT_EQ(picked.personName, "Cid");
    // The start was not touched and comes back as preset, next to the new end.
    EXPECT_EQ(picked.startText, "03/06/2014");
    EXPECT_EQ(picked.endText, "09/06/2014");
    EXPECT_EQ(picked.typeName, "Night");
    EXPECT_TRUE(picked.automaticRelief);

    // A group item names no person; a type typed but not in the list is none.
    tree.setCurrentItem(tree.topLevelItem(0));
    dialog.TypeBox().setEditText(QStringLiteral("Nigh"));
    picked = dialog.Form();
    EXPECT_EQ(picked.groupName, "");
    // For a group's own row the form carries the group's name in personName and leaves groupName
    // empty, so a caller has to look at both.
    EXPECT_EQ(picked.personName, "Red");
    // "Nigh" is only the beginning of an entry. The name has to match in full, so a partial one is
    // not completed to Night.
    EXPECT_EQ(picked.typeName, "");
}

TEST_F(DayDialogsTest, RevertDialogDiffersOnlyInItsTitleAndEmptyNamesSelectNobody)
{
    CKXDoc document;
    CKXDocTestAccess::AddGroup(document, "Red", {"Ann"}, 10, DayCodeC(1));
    ActivityChangeForm form;
    form.revert = true;
    // Ann is in the document, but the form gives no group for her, and a person is preselected
    // only when both names fit.
    form.personName = "Ann";
    RstrLDlg dialog(form, document);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Revert Activity");
    EXPECT_TRUE(dialog.PeopleTree().selectedItems().isEmpty());
    EXPECT_EQ(dialog.Form().personName, "Ann") << "the names stay as preset until an item is picked";
    EXPECT_EQ(dialog.TypeBox().currentIndex(), 0) << "no preset type: the first entry";
}

}  // namespace
}  // namespace korvex
