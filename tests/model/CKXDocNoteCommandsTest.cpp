// The grid's leave-note and formal change commands as document operations:
// what each asks, what it files, changes or removes, and the hint it sends.

#include "model/CKXDoc.h"

#include "model/ActivityTypeTable.h"
#include "model/CLeaveNote.h"
#include "model/CTrackedChangeNote.h"
#include "model/RstrPersonC.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TestRights.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

using test::ScriptedUi;

// Day 0 of the period. The tests name days by their distance from it, so day 2 is 3 June 2014.
const DateC kStart(2014, 6, 1);
constexpr std::int32_t kDays = 20;

DateC Day(std::int32_t index)
{
    return kStart.AddDays(index);
}

// Joins the kind and the text of each entry, so one comparison checks which dialogs appeared, in
// what order and what they showed.
std::vector<std::string> LogLines(const ScriptedUi& ui)
{
    std::vector<std::string> lines;
    for (const ScriptedUi::Entry& entry : ui.Log())
        lines.push_back(entry.kind + ": " + entry.text);
    return lines;
}

// Ann of group Red works Day shifts (07:00, 8 hours) over 20 days.
class CKXDocNoteCommandsTest : public ::testing::Test {
protected:
    // Also called by hand from inside a test, so it has to rebuild everything, including the
    // members that outlive a single pass.
    void SetUp() override
    {
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
        test::ResetSharedState();
        ASSERT_TRUE(AddActivityType(test::MakeTimedActivityType(1, "Day", "D", 7, 8, false)));
        ASSERT_TRUE(AddActivityType(test::MakeTimedActivityType(2, "Half", "H", 7, 4, false)));
        doc_ = std::make_unique<CKXDoc>();
        // Hints from an earlier pass would otherwise be counted in the next one.
        hints_.clear();
        doc_->SetUserRights(test::kMayEdit);
        doc_->SetStartDate(kStart);
        doc_->SetDayCount(kDays);
        RstrGroupC* red = CKXDocTestAccess::AddGroup(*doc_, "Red", {"Ann"}, kDays, DayCodeC(1));
        ann_ = red->GetPeople().GetAt(0);
        // Attached only after the period and the group are in place, so the hints recorded are
        // those of the command under test.
        doc_->AddObserver([this](UpdateHint hint, const CUpdates*) { hints_.push_back(hint); });
        // Building the document may have marked it as modified; from here on the flag speaks for
        // the command alone.
        doc_->SetModifiedFlag(false);
    }
    void TearDown() override
    {
        // The document goes first, while the shared tables and the clock it worked with are still
        // in place. The pointer to Ann is invalid from here until the next set-up.
        doc_.reset();
        test::ResetSharedState();
        InstallClock(nullptr);
    }

    // Files a note directly in Ann's list, without the command, so neither a hint nor the modified
    // flag results. The reference is taken before ownership moves to the list and stays valid as
    // long as the list keeps the note.
    CLeaveNote& AddLeave(std::int32_t first, std::int32_t last, const std::string& number)
    {
        auto note = std::make_unique<CLeaveNote>(Day(first), Day(last), number);
        CLeaveNote& added = *note;
        ann_->GetNotes().Add(std::move(note));
        return added;
    }

    // The leave notes as "<first day>-<last day>:<number>".
    std::vector<std::string> LeaveNotes()
    {
        std::vector<std::string> notes;
        // The search position is kept by the list itself, since FindNext takes no argument, so a
        // second search must not start inside this loop.
        for (CNote* note = ann_->GetNotes().FindFirst(NoteKind::LeaveNote); note != nullptr;
             note = ann_->GetNotes().FindNext()) {
            const auto& leave = static_cast<const CLeaveNote&>(*note);
            notes.push_back(std::to_string(leave.GetStartDate().DaysSince(kStart)) + "-" +
                            std::to_string(leave.GetEndDate().DaysSince(kStart)) + ":" + leave.GetText());
        }
        return notes;
    }

    // The formal changes as "<day> <old>-<new> <hours> <comment>".
    std::vector<std::string> FormalChanges()
    {
        std::vector<std::string> notes;
        for (CNote* note = ann_->GetNotes().FindFirst(NoteKind::TrackedChange); note != nullptr;
             note = ann_->GetNotes().FindNext()) {
            // The cast relies on the search above returning notes of the tracked change kind only.
            const auto& change = static_cast<const CTrackedChangeNote&>(*note);
            notes.push_back(std::to_string(change.GetDate().DaysSince(kStart)) + " " + change.GetOldActivities() +
                            "-" + change.GetNewActivities() + " " + std::to_string(change.GetHoursChange()) + " " +
                            change.GetComment());
        }
        return notes;
    }

    std::unique_ptr<CKXDoc> doc_;
    // Points into the document and does not own Ann.
    RstrPersonC* ann_ = nullptr;
    std::vector<UpdateHint> hints_;
};

TEST_F(CKXDocNoteCommandsTest, LeaveNoteCommandEditsTheExactNoteOrFilesANewOne)
{
    struct Case {
        const char* what;
        bool existing;
        LeaveNumberReply reply;
        std::vector<std::string> notes;
        bool changed;
    };
    // The replies to Cancel and Delete may carry a number too; the Cancel row with LF-7 shows that
    // it is ignored and LF-1 stays.
    const std::vector<Case> cases = {
        {"a new number is filed over the selection", false, {NoteDialogEnd::Add, "LF-9"}, {"3-5:LF-9"}, true},
        {"a new number cancelled", false, {NoteDialogEnd::Cancel, ""}, {}, false},
        {"the exact note changes its number", true, {NoteDialogEnd::Change, "LF-2"}, {"3-5:LF-2"}, true},
        {"the exact note is deleted", true, {NoteDialogEnd::Delete, "LF-1"}, {}, true},
        {"the exact note kept on Cancel", true, {NoteDialogEnd::Cancel, "LF-7"}, {"3-5:LF-1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run the set-up once, so each case first tears that down and
        // then starts with a fresh document, without notes from the case before.
        TearDown();
        SetUp();
        if (c.existing)
            AddLeave(3, 5, "LF-1");
        ScriptedUi ui;
        ui.ScriptLeaveNumber(c.reply);
        // Three days from day 3 cover days 3 to 5, exactly the range of the note filed above,
        // which is why that note is edited directly without a question.
        EXPECT_EQ(doc_->EditLeaveNote(*ann_, Day(3), 3), c.changed);
        EXPECT_EQ(LogLines(ui), std::vector<std::string> {c.existing ? "leavenumber: LF-1" : "leavenumber: "});
        EXPECT_EQ(LeaveNotes(), c.notes);
        EXPECT_EQ(doc_->IsModified(), c.changed);
        // The hint is sent even when the dialog is cancelled and the document stays unmodified.
        EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::DaysChanged}) << "hint 0 in every case";
    }
}

TEST_F(CKXDocNoteCommandsTest, LeaveNoteCoveringTheFirstDayIsOfferedForChangeOnly)
{
    // The note covers days 2 to 6 while the selection below runs from day 4 to day 8. They overlap
    // on the first selected day but are not the same range, so the command has to ask.
    AddLeave(2, 6, "LF-1");
    {
        ScriptedUi ui;
        ui.Answer(Answer::No);
        EXPECT_FALSE(doc_->EditLeaveNote(*ann_, Day(4), 5));
        // After No the question is the only entry, so the number dialog was never opened.
        EXPECT_EQ(LogLines(ui), std::vector<std::string> {
                                    "yesno: An existing leave note has been found for the dates 03/06/2014 to "
                                    "07/06/2014.You cannot add another number. Do you wish to change the existing "
                                    "number?"});
    }
    ScriptedUi ui;
    ui.Answer(Answer::Yes);
    ui.ScriptLeaveNumber({NoteDialogEnd::Change, "LF-3"});
    EXPECT_TRUE(doc_->EditLeaveNote(*ann_, Day(4), 5));
    // Only the number changes: the note keeps days 2 to 6 and is not stretched to the end of the
    // selection.
    EXPECT_EQ(LeaveNotes(), std::vector<std::string> {"2-6:LF-3"}) << "no second number over the same days";
}

TEST_F(CKXDocNoteCommandsTest, NoteCommandsNeedTheRightToChangeActivities)
{
    doc_->SetUserRights(0);
    ScriptedUi ui;
    EXPECT_FALSE(doc_->EditLeaveNote(*ann_, Day(3), 1));
    EXPECT_FALSE(doc_->EditFormalChangeNote(*ann_, Day(3)));
    // One message for each command and no dialog, as the right is checked before anything is
    // asked.
    EXPECT_EQ(ui.Messages(), (std::vector<std::string> {"Current user cannot change activities.",
                                                        "Current user cannot change activities."}));
    EXPECT_TRUE(LeaveNotes().empty());
    EXPECT_FALSE(doc_->IsModified());
}

TEST_F(CKXDocNoteCommandsTest, NewFormalChangeStartsFromTheDaysActivitiesAndIsFiledOnAdd)
{
    ScriptedUi ui;
    // Hours are counted in ten-thousandths, so 15000 is one and a half hours.
    ui.ScriptFormalChangeEdit({NoteDialogEnd::Add, 15000, "Stayed late"});
    EXPECT_TRUE(doc_->EditFormalChangeNote(*ann_, Day(2)));
    EXPECT_EQ(LogLines(ui), std::vector<std::string> {"formalchangeedit: 8.00 new: "});
    // The old activity D comes from Ann's shift on that day; nothing was entered for the new one,
    // so nothing follows the dash.
    EXPECT_EQ(FormalChanges(), std::vector<std::string> {"2 D- 15000 Stayed late"});
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::DaysChanged});

    // Cancel drops a new note.
    ScriptedUi again;
    // The day now has a formal change, so the chooser comes first. Accepting it without picking a
    // note asks for a new one.
    again.ScriptNoteChoice({true, std::nullopt});
    again.ScriptFormalChangeEdit({NoteDialogEnd::Cancel, 0, ""});
    EXPECT_FALSE(doc_->EditFormalChangeNote(*ann_, Day(2)));
    EXPECT_EQ(FormalChanges().size(), 1U);
}

TEST_F(CKXDocNoteCommandsTest, FormalChangesOfTheDayAreChosenThenChangedOrDeleted)
{
    // Two notes that differ only in their comment, so the results show which of them was picked.
    for (const char* comment : {"first", "second"}) {
        auto note = std::make_unique<CTrackedChangeNote>();
        note->SetDate(Day(4));
        note->SetOldActivities("D");
        note->SetNewActivities("H");
        note->SetHoursChange(-40000);
        note->SetComment(comment);
        ann_->GetNotes().Add(std::move(note));
    }
    {
        ScriptedUi ui;
        ui.ScriptNoteChoice({false, std::nullopt});
        EXPECT_FALSE(doc_->EditFormalChangeNote(*ann_, Day(4))) << "Cancel in the chooser ends the command";
        EXPECT_EQ(LogLines(ui), std::vector<std::string> {
                                    "choosenote: D-H (  -4.00) : first | D-H (  -4.00) : second"});
        // Leaving the chooser sends no hint, unlike cancelling the leave number dialog.
        EXPECT_TRUE(hints_.empty());
    }
    {
        ScriptedUi ui;
        // The choice is a zero-based position in the list offered, so 1 is the note with the
        // comment "second".
        ui.ScriptNoteChoice({true, 1});
        ui.ScriptFormalChangeEdit({NoteDialogEnd::Change, -20000, "shorter"});
        EXPECT_TRUE(doc_->EditFormalChangeNote(*ann_, Day(4)));
        // The last entry is the edit dialog, which opens with the values of the chosen note:
        // -40000 is shown as -4.00.
        EXPECT_EQ(ui.Log().back().text, "-4.00 existing: second");
    }
    {
        ScriptedUi ui;
        ui.ScriptNoteChoice({true, 0});
        ui.ScriptFormalChangeEdit({NoteDialogEnd::Delete, 0, ""});
        EXPECT_TRUE(doc_->EditFormalChangeNote(*ann_, Day(4)));
    }
    // The note at position 0 is gone. The other one has its new hours and comment but keeps its
    // activities D and H, which the dialog reply does not carry.
    EXPECT_EQ(FormalChanges(), std::vector<std::string> {"4 D-H -20000 shorter"});
}

}  // namespace
}  // namespace korvex
