/*
 * Tests how the document edits one person's days and the notes that go with them. A change enters
 * through CKXDoc, which asks the user where needed, stores day codes and notes in the person and,
 * in most of these calls, tells its observers. ScriptedUi plays the user: replies are queued
 * before the call, and the log shows what was asked and in which order. PersonDaysTestAccess sets
 * up days without passing through the document, so such preparation brings no questions. Tests
 * with several blocks carry notes and days from one block into the next.
 */
#include "model/CKXDoc.h"

#include "model/ActivityTypeTable.h"
#include "model/CAbsentMarkerNote.h"
#include "model/CDatedText.h"
#include "model/CLeaveNote.h"
#include "model/CPresentationSettings.h"
#include "model/CTrackedChangeNote.h"
#include "model/HolTab.h"
#include "model/ReliefLogC.h"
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
#include <utility>
#include <vector>

namespace korvex {
namespace {

using test::ScriptedUi;

// The roster runs 30 days from Sunday 1 June 2014; today is day 4.
const DateC kStart(2014, 6, 1);
constexpr std::int32_t kRosterDays = 30;

constexpr std::int32_t kDayId = 1;
constexpr std::int32_t kOffId = 2;
constexpr std::int32_t kLongId = 3;     // change-tracked, 10:30 hours
constexpr std::int32_t kEveningId = 4;  // change-tracked
constexpr std::int32_t kNoteId = 5;     // asks for a roster note

// Index 0 is the first roster day, so Day(2) is 03/06/2014 and Day(29) the last day. Day(30) is
// the first one outside.
DateC Day(std::int32_t index)
{
    return kStart.AddDays(index);
}

// The end time is derived, so the three times agree: Long starts at 7:00, runs 10:30 and ends at
// 17:30. The type is only built here; the caller adds it to the table.
ActivityType MakeType(std::int32_t id, const std::string& name, const std::string& code, int startHour,
                      int hours, int minutes, bool tracked)
{
    ActivityType type(name);
    type.id = id;
    type.code = code;
    type.startTime = TimeC(static_cast<std::uint8_t>(startHour), 0);
    type.duration = TimeC(static_cast<std::uint8_t>(hours), static_cast<std::uint8_t>(minutes));
    type.endTime = type.startTime.Add(type.duration);
    type.formalChangeTracked = tracked;
    return type;
}

DayCodeC Code(std::int32_t id)
{
    return DayCodeC::FromActivity(GetActivityType(id));
}

// Turns each log entry into "kind: text" in the order asked, so that one comparison covers both
// wording and order.
std::vector<std::string> LogLines(const ScriptedUi& ui)
{
    std::vector<std::string> lines;
    for (const ScriptedUi::Entry& entry : ui.Log())
        lines.push_back(entry.kind + ": " + entry.text);
    return lines;
}

// The roster notes of the person as "<start> - <end>: <text>".
std::vector<std::string> RosterNotes(RstrPersonC& person)
{
    std::vector<std::string> notes;
    // FindNext takes no arguments: the list itself remembers the kind and the position, so nothing
    // in this loop may start another search on it.
    for (CNote* note = person.GetNotes().FindFirst(NoteKind::RosterNote); note != nullptr;
         note = person.GetNotes().FindNext()) {
        const auto& dated = static_cast<const CDatedText&>(*note);
        notes.push_back(dated.GetStartDate().GetText() + " - " + dated.GetEndDate().GetText() + ": " +
                        dated.GetText());
    }
    return notes;
}

RosterNoteReply NoteEnd(NoteDialogEnd end, std::string text = {})
{
    return RosterNoteReply {end, std::move(text)};
}

// One person, Ann, in group Red, working Day shifts over a 30-day roster
// that may be edited throughout.
class CKXDocDayNotesTest : public ::testing::Test {
protected:
    // The order matters: the types must be in the table before Code looks them up, and the person
    // is built to the same start and length as the roster. Some tests call TearDown and SetUp
    // again to get a fresh person for each case.
    void SetUp() override
    {
        // The tests must not depend on the real date, so time stands at 5 June 2014, 9:30.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
        ResetProcessTables();
        AddActivityType(MakeType(kDayId, "Day", "D", 7, 8, 0, false));
        AddActivityType(MakeType(kOffId, "Off", "O", 0, 0, 0, false));
        AddActivityType(MakeType(kLongId, "Long", "X", 7, 10, 30, true));
        AddActivityType(MakeType(kEveningId, "Evening", "E", 15, 8, 0, true));
        ActivityType noted = MakeType(kNoteId, "Course", "C", 9, 6, 0, false);
        // Despite its name, this flag is what makes RequireRosterNote ask for a roster note.
        noted.needLeaveNote = true;
        AddActivityType(noted);

        doc_ = std::make_unique<CKXDoc>();
        doc_->SetUserRights(test::kMayEdit);
        doc_->SetStartDate(kStart);
        doc_->SetDayCount(kRosterDays);
        // Opens the whole roster for entry; a test that needs a refusal narrows the last day.
        doc_->GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
        doc_->GetEntryPeriodLast() = TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays);
        RstrGroupC* red = CKXDocTestAccess::Groups(*doc_).Add(std::make_unique<RstrGroupC>("Red"));
        ann_ = red->AddPerson(std::make_unique<RstrPersonC>(red, "Ann", kStart, kRosterDays));
        for (std::int32_t day = 0; day < kRosterDays; ++day)
            PersonDaysTestAccess::SetDayCode(*ann_, Code(kDayId), day);
        doc_->SetTotalsPeriod(kStart, Day(kRosterDays - 1));
        // Added after the days are filled, so hints_ holds only what a test itself causes.
        doc_->AddObserver([this](UpdateHint hint, const CUpdates*) { hints_.push_back(hint); });
        doc_->SetModifiedFlag(false);
    }

    // The document goes first, while the tables and clock it was built with still stand. ann_
    // points to nothing valid until SetUp runs again, and hints_ is emptied so that a repeated
    // SetUp starts from none.
    void TearDown() override
    {
        doc_.reset();
        hints_.clear();
        ResetProcessTables();
        InstallClock(nullptr);
    }

    static void ResetProcessTables()
    {
        test::ResetSharedState();
    }

    // Puts the note straight into the person's list, without a dialog or a hint to the views. Both
    // days are included.
    void AddRosterNote(std::int32_t first, std::int32_t last, const std::string& text)
    {
        ann_->GetNotes().Add(std::make_unique<CDatedText>(Day(first), Day(last), text));
    }

    std::unique_ptr<CKXDoc> doc_;
    // Owned by the document through its group, so valid only as long as doc_.
    RstrPersonC* ann_ = nullptr;
    std::vector<UpdateHint> hints_;
};

// --- Absence markers ------------------------------------------------------------

TEST_F(CKXDocDayNotesTest, ToggleAbsentMarkerAddsOnceAndRemovesACoveringMarker)
{
    // The result says whether anything changed: the second call finds the day marked already, adds
    // no second marker and sends no second hint.
    EXPECT_TRUE(doc_->ToggleAbsentMarker(*ann_, Day(3), true));
    EXPECT_FALSE(doc_->ToggleAbsentMarker(*ann_, Day(3), true));
    CNotes& notes = ann_->GetNotes();
    ASSERT_EQ(notes.GetNoteCount(), 1);
    const auto& marker = static_cast<const CAbsentMarkerNote&>(*notes.GetAt(0));
    EXPECT_EQ(marker.GetKind(), NoteKind::AbsentMarker);
    EXPECT_EQ(marker.GetStartDate(), Day(3));
    EXPECT_EQ(marker.GetEndDate(), Day(3));
    EXPECT_EQ(marker.GetText(), "");
    EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::DaysChanged});
    EXPECT_TRUE(doc_->IsModified());

    // A marker over several days goes when any of its days is toggled off.
    notes.Add(std::make_unique<CAbsentMarkerNote>(Day(10), Day(14), ""));
    // Day 12 lies inside the marker for days 10 to 14. The marker is removed whole, not split or
    // shortened, so day 10 is no longer covered either.
    EXPECT_TRUE(doc_->ToggleAbsentMarker(*ann_, Day(12), false));
    EXPECT_EQ(notes.FindCovering(Day(10), NoteKind::AbsentMarker), nullptr);
    EXPECT_FALSE(notes.HasNoteOn(Day(12)));

    hints_.clear();
    doc_->SetModifiedFlag(false);
    EXPECT_FALSE(doc_->ToggleAbsentMarker(*ann_, Day(20), false));
    EXPECT_TRUE(hints_.empty());
    EXPECT_FALSE(doc_->IsModified());
}

// --- Roster notes -------------------------------------------------------------------

TEST_F(CKXDocDayNotesTest, RequiredNoteIsAskedUntilGivenOrGivenUp)
{
    const std::string dialog = "rosternote: 03/06/2014 - 05/06/2014 new: ";
    const std::string demand = "okcancel: A Note must be entered.";
    struct Case {
        const char* name;
        std::vector<RosterNoteReply> dialogs;
        std::vector<Answer> answers;
        bool given;
        std::vector<std::string> log;
        std::vector<std::string> notes;
    };
    // The asking ends in two ways: an Add with some text files the note, or Cancel on the demand
    // gives up. Cancel in the dialog and an empty Add both lead to the demand, and OK there opens
    // the dialog again.
    const Case cases[] = {
        {"added at once", {NoteEnd(NoteDialogEnd::Add, "course")}, {}, true, {dialog}, {"03/06/2014 - 05/06/2014: course"}},
        {"cancelled, then added",
         {NoteEnd(NoteDialogEnd::Cancel), NoteEnd(NoteDialogEnd::Add, "course")},
         {Answer::Ok},
         true,
         {dialog, demand, dialog},
         {"03/06/2014 - 05/06/2014: course"}},
        {"added empty, then given up", {NoteEnd(NoteDialogEnd::Add)}, {Answer::Cancel}, false, {dialog, demand}, {}},
        {"cancelled and given up", {NoteEnd(NoteDialogEnd::Cancel)}, {Answer::Cancel}, false, {dialog, demand}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A note filed in one case would be found as an existing one in the next, so each case
        // gets a new document and person.
        TearDown();
        SetUp();
        ScriptedUi ui;
        for (const RosterNoteReply& reply : c.dialogs)
            ui.ScriptRosterNote(reply);
        for (Answer answer : c.answers)
            ui.Answer(answer);

        EXPECT_EQ(doc_->AddNote(*ann_, Day(2), 3, true), c.given);
        EXPECT_EQ(LogLines(ui), c.log);
        EXPECT_EQ(RosterNotes(*ann_), c.notes);
        EXPECT_EQ(doc_->IsModified(), c.given);
        // The views are told in every case.
        EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::DaysChanged});
        EXPECT_TRUE(ui.AllAnswersUsed());
        EXPECT_TRUE(ui.AllDialogsUsed());
    }
}

TEST_F(CKXDocDayNotesTest, RequiredNoteShowsWhatWasTypedAgain)
{
    ScriptedUi ui;
    // Change does not file a new note. It leads to the demand as if no note were given, but the
    // typed text is kept for the next dialog.
    ui.ScriptRosterNote(NoteEnd(NoteDialogEnd::Change, "half typed"));
    ui.Answer(Answer::Ok);
    ui.ScriptRosterNote(NoteEnd(NoteDialogEnd::Add, "done"));
    EXPECT_TRUE(doc_->AddNote(*ann_, Day(4), 1, true));
    EXPECT_EQ(LogLines(ui), (std::vector<std::string> {"rosternote: 05/06/2014 - 05/06/2014 new: ",
                                                       "okcancel: A Note must be entered.",
                                                       "rosternote: 05/06/2014 - 05/06/2014 new: half typed"}));
    EXPECT_EQ(RosterNotes(*ann_), std::vector<std::string> {"05/06/2014 - 05/06/2014: done"});
}

TEST_F(CKXDocDayNotesTest, NoteOfExactlyTheRangeIsChangedOrDeleted)
{
    {
        SCOPED_TRACE("change");
        ScriptedUi ui;
        // The note spans just the days asked for, 2 to 4, so AddNote opens it without a question
        // and shows it as existing.
        AddRosterNote(2, 4, "old");
        ui.ScriptRosterNote(NoteEnd(NoteDialogEnd::Change, "new"));
        EXPECT_TRUE(doc_->AddNote(*ann_, Day(2), 3, false));
        EXPECT_EQ(LogLines(ui), std::vector<std::string> {"rosternote: 03/06/2014 - 05/06/2014 existing: old"});
        EXPECT_EQ(RosterNotes(*ann_), std::vector<std::string> {"03/06/2014 - 05/06/2014: new"});
        EXPECT_TRUE(ann_->GetNotes().IsChanged());
        EXPECT_TRUE(doc_->IsModified());
    }
    {
        SCOPED_TRACE("delete");
        ScriptedUi ui;
        ui.ScriptRosterNote(NoteEnd(NoteDialogEnd::Delete, "new"));
        EXPECT_TRUE(doc_->AddNote(*ann_, Day(2), 3, false));
        EXPECT_TRUE(RosterNotes(*ann_).empty());
        EXPECT_FALSE(ann_->GetNotes().HasNoteOn(Day(3)));
    }
    {
        SCOPED_TRACE("cancel");
        ScriptedUi ui;
        AddRosterNote(2, 4, "kept");
        doc_->SetModifiedFlag(false);
        ui.ScriptRosterNote(NoteEnd(NoteDialogEnd::Cancel));
        // As no note is required, Cancel still returns true: the caller may go on.
        EXPECT_TRUE(doc_->AddNote(*ann_, Day(2), 3, false));
        EXPECT_EQ(RosterNotes(*ann_), std::vector<std::string> {"03/06/2014 - 05/06/2014: kept"});
        EXPECT_FALSE(doc_->IsModified());
    }
    // One hint for each AddNote call, the cancelled one included.
    EXPECT_EQ(hints_, (std::vector<UpdateHint> {UpdateHint::DaysChanged, UpdateHint::DaysChanged, UpdateHint::DaysChanged}));
}

TEST_F(CKXDocDayNotesTest, CoveringNoteIsOfferedForEditing)
{
    const std::string question =
        "yesno: An existing note has been found for the dates 05/06/2014 to 08/06/2014.Do you wish to edit this "
        "note instead?";
    {
        SCOPED_TRACE("Yes edits that note");
        ScriptedUi ui;
        AddRosterNote(4, 7, "training");
        ui.Answer(Answer::Yes);
        ui.ScriptRosterNote(NoteEnd(NoteDialogEnd::Change, "training moved"));
        // The four days asked for are 2 to 5 and the note covers 4 to 7, so they overlap without
        // matching. In that case the user chooses, and Yes opens the note with its own dates, not
        // the requested ones.
        EXPECT_TRUE(doc_->AddNote(*ann_, Day(2), 4, false));
        EXPECT_EQ(LogLines(ui), (std::vector<std::string> {
                                    question, "rosternote: 05/06/2014 - 08/06/2014 existing: training"}));
        EXPECT_EQ(RosterNotes(*ann_), std::vector<std::string> {"05/06/2014 - 08/06/2014: training moved"});
    }
    {
        SCOPED_TRACE("No asks for a new note over the range");
        ScriptedUi ui;
        // After No the old note stays and the new one covers the requested days 2 to 5, so the two
        // overlap from then on.
        ui.Answer(Answer::No);
        ui.ScriptRosterNote(NoteEnd(NoteDialogEnd::Add, "swap"));
        EXPECT_TRUE(doc_->AddNote(*ann_, Day(2), 4, false));
        EXPECT_EQ(LogLines(ui), (std::vector<std::string> {question, "rosternote: 03/06/2014 - 06/06/2014 new: "}));
        EXPECT_EQ(RosterNotes(*ann_), (std::vector<std::string> {"05/06/2014 - 08/06/2014: training moved",
                                                                "03/06/2014 - 06/06/2014: swap"}));
    }
    {
        SCOPED_TRACE("no note near: a new one, or nothing on Cancel");
        ScriptedUi ui;
        ui.ScriptRosterNote(NoteEnd(NoteDialogEnd::Cancel));
        // No note touches days 20 and 21, so no question comes first. With required off, a
        // cancelled dialog is no failure.
        EXPECT_TRUE(doc_->AddNote(*ann_, Day(20), 2, false));
        EXPECT_EQ(LogLines(ui), std::vector<std::string> {"rosternote: 21/06/2014 - 22/06/2014 new: "});
        EXPECT_EQ(RosterNotes(*ann_).size(), 2u);
    }
}

TEST_F(CKXDocDayNotesTest, RequireRosterNoteAsksOnlyForNotedTypesWithTheRight)
{
    struct Case {
        const char* name;
        std::int32_t typeId;
        std::uint32_t rights;
        bool asked;
    };
    // Both conditions are needed, the flag on the type and the right of the user, so each is left
    // out once.
    const Case cases[] = {
        {"noted type, right", kNoteId, CKXDoc::kRightMandatoryRosterNote, true},
        {"noted type, no right", kNoteId, 0, false},
        {"plain type, right", kDayId, CKXDoc::kRightMandatoryRosterNote, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        doc_->SetUserRights(c.rights | test::kMayEdit);
        if (c.asked) {
            ui.ScriptRosterNote(NoteEnd(NoteDialogEnd::Cancel));
            ui.Answer(Answer::Cancel);
        }
        // Asked: the required note is given up, so the edit may not go on.
        EXPECT_EQ(doc_->RequireRosterNote(Code(c.typeId), *ann_, 9, 2), !c.asked);
        if (c.asked) {
            ASSERT_FALSE(ui.Log().empty());
            EXPECT_EQ(LogLines(ui).front(), "rosternote: 10/06/2014 - 11/06/2014 new: ");
        } else {
            EXPECT_TRUE(ui.Log().empty());
        }
    }
}

// --- Leave form numbers ---------------------------------------------------------------

TEST_F(CKXDocDayNotesTest, LeaveNoteIsAskedUntilANumberIsGiven)
{
    const std::string dialog = "leavenumber:  (add only)";
    const std::string demand = "okcancel: A leave note must be entered.";
    struct Case {
        const char* name;
        std::vector<LeaveNumberReply> dialogs;
        std::vector<Answer> answers;
        bool filed;
        std::vector<std::string> log;
    };
    // An empty number brings a plain message and the dialog again, with no choice; only Cancel in
    // the dialog leads to the question that lets the user give up.
    const Case cases[] = {
        {"number given", {{NoteDialogEnd::Add, "LF-17"}}, {}, true, {dialog}},
        {"empty number, then given",
         {{NoteDialogEnd::Add, ""}, {NoteDialogEnd::Add, "LF-17"}},
         {},
         true,
         {dialog, "message: A leave note must be entered.", dialog}},
        {"cancelled, OK, then given",
         {{NoteDialogEnd::Cancel, ""}, {NoteDialogEnd::Add, "LF-17"}},
         {Answer::Ok},
         true,
         {dialog, demand, dialog}},
        {"cancelled and given up", {{NoteDialogEnd::Cancel, ""}}, {Answer::Cancel}, false, {dialog, demand}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ScriptedUi ui;
        for (const LeaveNumberReply& reply : c.dialogs)
            ui.ScriptLeaveNumber(reply);
        for (Answer answer : c.answers)
            ui.Answer(answer);

        EXPECT_EQ(doc_->AddLeaveNote(*ann_, Day(6), 3), c.filed);
        EXPECT_EQ(LogLines(ui), c.log);
        CNote* note = ann_->GetNotes().FindFirst(NoteKind::LeaveNote);
        if (c.filed) {
            ASSERT_NE(note, nullptr);
            const auto& leave = static_cast<const CLeaveNote&>(*note);
            EXPECT_EQ(leave.GetStartDate(), Day(6));
            EXPECT_EQ(leave.GetEndDate(), Day(8));
            EXPECT_EQ(leave.GetText(), "LF-17");
            EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::DaysChanged});
        } else {
            EXPECT_EQ(note, nullptr);
            // Unlike AddNote, giving up here sends no hint.
            EXPECT_TRUE(hints_.empty());
        }
        EXPECT_EQ(doc_->IsModified(), c.filed);
        EXPECT_TRUE(ui.AllDialogsUsed());
    }
}

// --- Formal changes ---------------------------------------------------------------------

TEST_F(CKXDocDayNotesTest, FormalChangeTriggerDecidesWhenToAsk)
{
    // The trigger picks which side must be tracked: 0 the new type, 1 the old one, 2 either. The
    // other values tried, 3 and -1, do not ask even between two tracked types.
    struct Case {
        std::int32_t trigger;
        std::int32_t oldId;
        std::int32_t newId;
        bool asks;
    };
    // Long and Evening are tracked, Day and Off are not.
    const Case cases[] = {
        {0, kDayId, kLongId, true},   {0, kLongId, kDayId, false}, {0, kDayId, kOffId, false},
        {1, kLongId, kDayId, true},   {1, kDayId, kLongId, false}, {2, kLongId, kDayId, true},
        {2, kDayId, kLongId, true},   {2, kLongId, kEveningId, true}, {2, kDayId, kOffId, false},
        {3, kLongId, kEveningId, false}, {-1, kLongId, kEveningId, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "trigger " << c.trigger << ": " << c.oldId << " to " << c.newId);
        ScriptedUi ui;
        doc_->SetFormalChangeTrigger(c.trigger);
        // Puts the old type back without asking, so the cases can share one document. The replies
        // choose no note, so none piles up.
        PersonDaysTestAccess::SetDayCode(*ann_, Code(c.oldId), 5);
        if (c.asks)
            ui.ScriptFormalChange({true, FormalChangeOutcome::NoNote, 0, ""});

        EXPECT_TRUE(doc_->ChangeDayCode(*ann_, Code(c.newId), 5));
        EXPECT_EQ(ann_->GetDayCode(5), Code(c.newId));
        EXPECT_EQ(ui.Log().size(), c.asks ? 1u : 0u);
        EXPECT_TRUE(ui.AllDialogsUsed());
        EXPECT_EQ(ann_->GetNotes().GetNoteCount(), 0);
    }
}

TEST_F(CKXDocDayNotesTest, FormalChangeOutcomesFileTheirNote)
{
    doc_->SetFormalChangeTrigger(2);
    {
        SCOPED_TRACE("formal note");
        ScriptedUi ui;
        // Day (8:00) to Long (10:30): 2.5 hours more.
        ui.ScriptFormalChange({true, FormalChangeOutcome::FormalNote, 20000, "two more hours"});
        EXPECT_TRUE(doc_->ChangeDayCode(*ann_, Code(kLongId), 5));
        // The dialog proposes 2.50, but the note takes the user's figure. Two hours are 20000, at
        // 10000 to the hour.
        EXPECT_EQ(LogLines(ui), std::vector<std::string> {"formalchange: 2.50: "});
        CNote* note = ann_->GetNotes().FindFirst(NoteKind::TrackedChange);
        ASSERT_NE(note, nullptr);
        const auto& change = static_cast<const CTrackedChangeNote&>(*note);
        EXPECT_EQ(change.GetDate(), Day(5));
        EXPECT_EQ(change.GetHoursChange(), 20000);  // as the user left it
        EXPECT_EQ(change.GetComment(), "two more hours");
        EXPECT_EQ(change.GetOldActivities(), "D");
        EXPECT_EQ(change.GetNewActivities(), "X");
        EXPECT_TRUE(doc_->IsModified());
    }
    {
        SCOPED_TRACE("roster note");
        ScriptedUi ui;
        // This outcome files an ordinary roster note for the one day, taking the comment as its
        // text; no second dialog opens.
        ui.ScriptFormalChange({true, FormalChangeOutcome::RosterNote, 0, "swapped with Bob"});
        EXPECT_TRUE(doc_->ChangeDayCode(*ann_, Code(kEveningId), 7));
        EXPECT_EQ(RosterNotes(*ann_), std::vector<std::string> {"08/06/2014 - 08/06/2014: swapped with Bob"});
        EXPECT_TRUE(ui.AllDialogsUsed());
    }
    {
        SCOPED_TRACE("no note");
        ScriptedUi ui;
        // The day still changes but the comment is dropped, so the count stays at the two notes
        // filed above.
        ui.ScriptFormalChange({true, FormalChangeOutcome::NoNote, 0, "ignored"});
        EXPECT_TRUE(doc_->ChangeDayCode(*ann_, Code(kEveningId), 9));
        EXPECT_EQ(ann_->GetNotes().GetNoteCount(), 2);
        EXPECT_EQ(ann_->GetDayCode(9), Code(kEveningId));
        EXPECT_TRUE(ui.AllDialogsUsed());
    }
    {
        SCOPED_TRACE("cancel");
        ScriptedUi ui;
        // A false first field is Cancel. It wins over the outcome beside it: the day keeps its
        // code and no note is filed.
        ui.ScriptFormalChange({false, FormalChangeOutcome::FormalNote, 0, "dropped"});
        EXPECT_FALSE(doc_->ChangeDayCode(*ann_, Code(kEveningId), 10));
        EXPECT_EQ(ann_->GetDayCode(10), Code(kDayId));
        EXPECT_EQ(ann_->GetNotes().GetNoteCount(), 2);
        EXPECT_TRUE(ui.AllDialogsUsed());
    }
}

TEST_F(CKXDocDayNotesTest, ADayOutsideTheLineIsNeitherChangedNorRecorded)
{
    ScriptedUi ui;
    doc_->SetFormalChangeTrigger(2);  // would ask for every tracked change
    // One before the first day, one past the last, and far past it. The range is checked ahead of
    // the formal change, as the empty log shows.
    for (const std::int32_t day : {-1, ann_->GetDayCount(), ann_->GetDayCount() + 40}) {
        SCOPED_TRACE(day);
        EXPECT_FALSE(doc_->ChangeDayCode(*ann_, Code(kLongId), day));
    }
    EXPECT_TRUE(ui.Log().empty());
    EXPECT_EQ(ann_->GetNotes().GetNoteCount(), 0);
    EXPECT_FALSE(doc_->IsModified());
}

TEST_F(CKXDocDayNotesTest, NoFormalChangeIsAskedWhileWorkPreferencesApply)
{
    ScriptedUi ui;
    doc_->SetFormalChangeTrigger(2);
    // Outranks the trigger: the change from Day to Long would otherwise ask, and it still goes
    // through.
    doc_->SetNoFormalChangePrompt(true);
    EXPECT_TRUE(doc_->ChangeDayCode(*ann_, Code(kLongId), 5));
    EXPECT_EQ(ann_->GetDayCode(5), Code(kLongId));
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(CKXDocDayNotesTest, ChangeDayCodeLeavesTotalsHintsAndTheChangeLogToItsCaller)
{
    ScriptedUi ui;
    const std::int32_t daysBefore = ann_->GetTotal(kDayId, 7);
    // Only the stored code changes, so a caller has to see to the totals, the hint to the views,
    // the modified flag and the log. SplitDayActivity, by contrast, recalculates totals and sends
    // the hint itself.
    EXPECT_TRUE(doc_->ChangeDayCode(*ann_, Code(kOffId), 3));
    EXPECT_EQ(ann_->GetDayCode(3), Code(kOffId));
    EXPECT_EQ(ann_->GetTotal(kDayId, 7), daysBefore);
    EXPECT_TRUE(hints_.empty());
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_TRUE(doc_->GetReliefLog().IsEmpty());
}

TEST_F(CKXDocDayNotesTest, ChangeDayCodeOverASplitDayReplacesItsPieces)
{
    ScriptedUi ui;
    doc_->SetFormalChangeTrigger(1);
    // The first piece takes the place of the whole-day code, which is why the old activities read
    // D,E and not D,D,E.
    PersonDaysTestAccess::Days(*ann_).AddDayActivity(5, *GetActivityType(kDayId));
    PersonDaysTestAccess::Days(*ann_).AddDayActivity(5, *GetActivityType(kEveningId));
    ui.ScriptFormalChange({true, FormalChangeOutcome::FormalNote, -80000, "evening dropped"});
    // A split day already reports the code of its first piece, Day, yet the call is not taken as
    // no change: the pieces go and one whole Day remains.
    EXPECT_TRUE(doc_->ChangeDayCode(*ann_, Code(kDayId), 5));
    // Both pieces were the old activities: 16 hours down to 8.
    EXPECT_EQ(LogLines(ui), std::vector<std::string> {"formalchange: -8.00: "});
    const auto& change =
        static_cast<const CTrackedChangeNote&>(*ann_->GetNotes().FindFirst(NoteKind::TrackedChange));
    EXPECT_EQ(change.GetOldActivities(), "D,E");
    EXPECT_EQ(change.GetNewActivities(), "D");
    EXPECT_FALSE(ann_->GetDays().IsSplitDay(5));
    EXPECT_EQ(ann_->GetDays().GetDayActivities(5).size(), 1u);
}

// --- Split days --------------------------------------------------------------------------

ActivityType Piece(std::int32_t id, int startHour, int hours)
{
    // Copies the table entry and changes only its times, so a piece with the type's own hours
    // equals the type. Piece(kEveningId, 15, 8) is such a one; with 16 and 4 it is not.
    ActivityType piece = *GetActivityType(id);
    piece.startTime = TimeC(static_cast<std::uint8_t>(startHour), 0);
    piece.duration = TimeC(static_cast<std::uint8_t>(hours), 0);
    piece.endTime = piece.startTime.Add(piece.duration);
    return piece;
}

TEST_F(CKXDocDayNotesTest, SplitDayStoresTheEditedPieces)
{
    struct Case {
        const char* name;
        std::vector<ActivityType> pieces;
        DayCodeC code;  // GetDayCode afterwards
        bool split;
        std::size_t activities;
    };
    // A single piece that equals its type is stored as a plain day code; with other times it stays
    // a split of one. The reported code is that of the first piece, and an empty list leaves Off.
    // The pieces are copies, so they outlast the table reset in the loop.
    const Case cases[] = {
        {"two pieces", {Piece(kDayId, 7, 4), Piece(kEveningId, 15, 4)}, Code(kDayId), true, 2},
        {"one piece equal to its type", {Piece(kEveningId, 15, 8)}, Code(kEveningId), false, 1},
        {"one piece of other times", {Piece(kEveningId, 16, 4)}, Code(kEveningId), true, 1},
        {"no pieces", {}, Code(kOffId), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ScriptedUi ui;
        doc_->SetFormalChangeTrigger(-1);
        ui.ScriptDayActivities(c.pieces);
        ASSERT_TRUE(doc_->SplitDayActivity(*ann_, Day(5)));
        EXPECT_EQ(LogLines(ui), std::vector<std::string> {"dayactivities: D"});
        EXPECT_EQ(ann_->GetDayCode(5), c.code);
        EXPECT_EQ(ann_->GetDays().IsSplitDay(5), c.split);
        const std::vector<ActivityType> stored = ann_->GetDays().GetDayActivities(5);
        ASSERT_EQ(stored.size(), c.activities);
        if (c.split) {
            EXPECT_EQ(stored, c.pieces);
        }
        EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::DaysChanged});
        EXPECT_TRUE(doc_->IsModified());
    }
}

TEST_F(CKXDocDayNotesTest, SplitDayRecalculatesTotalsAndKeepsTheSplitWhenTheFormalChangeIsCancelled)
{
    ScriptedUi ui;
    doc_->SetFormalChangeTrigger(0);
    ui.ScriptDayActivities(std::vector<ActivityType> {Piece(kDayId, 7, 4), Piece(kEveningId, 15, 4)});
    // Trigger 0 asks because the new pieces include Evening. The pieces stay stored when this
    // question is cancelled, whereas in ChangeDayCode a Cancel refuses the whole change.
    ui.ScriptFormalChange({false, FormalChangeOutcome::NoNote, 0, ""});
    ASSERT_TRUE(doc_->SplitDayActivity(*ann_, Day(5)));
    // Day 8:00 became 4:00 of Day and 4:00 of Evening.
    EXPECT_EQ(LogLines(ui), (std::vector<std::string> {"dayactivities: D", "formalchange: 0.00: "}));
    EXPECT_TRUE(ann_->GetDays().IsSplitDay(5));
    // These totals count the days on which a type occurs: day 5 still has a Day piece, so Day
    // stays at 30 while Evening gains one.
    EXPECT_EQ(ann_->GetTotal(kEveningId, 7), 1);
    EXPECT_EQ(ann_->GetTotal(kDayId, 7), kRosterDays);
}

TEST_F(CKXDocDayNotesTest, SplitDayChangesNothingWhenCancelledOrRefused)
{
    {
        SCOPED_TRACE("cancelled");
        ScriptedUi ui;
        PersonDaysTestAccess::Days(*ann_).AddDayActivity(5, Piece(kDayId, 7, 4));
        PersonDaysTestAccess::Days(*ann_).AddDayActivity(5, Piece(kEveningId, 15, 4));
        // No value means the editor was cancelled. That differs from an empty list, which is
        // accepted and leaves the day Off.
        ui.ScriptDayActivities(std::nullopt);
        EXPECT_FALSE(doc_->SplitDayActivity(*ann_, Day(5)));
        EXPECT_EQ(LogLines(ui), std::vector<std::string> {"dayactivities: D,E"});
        EXPECT_EQ(ann_->GetDays().GetDayActivities(5).size(), 2u);
        EXPECT_TRUE(hints_.empty());
        EXPECT_FALSE(doc_->IsModified());
    }
    {
        SCOPED_TRACE("outside the allowed period");
        ScriptedUi ui;
        TimebaseC last(TimebaseC::kFixedDate, 0, TimebaseC::kDays);
        // Entry now ends on day 3, 4 June, so day 5 is refused with a message and the editor does
        // not open.
        last.date = Day(3);
        doc_->GetEntryPeriodLast() = last;
        EXPECT_FALSE(doc_->SplitDayActivity(*ann_, Day(5)));
        EXPECT_EQ(LogLines(ui), std::vector<std::string> {
                                    "message: The roster cannot be changed in period from start of roster to 04/06/2014"});
        EXPECT_EQ(ann_->GetDays().GetDayActivities(5).size(), 2u);
    }
    {
        SCOPED_TRACE("outside the roster");
        ScriptedUi ui;
        // Day 30 is the first past the roster. It is also past the entry period set above, yet no
        // message comes, so the roster's bounds are checked first.
        EXPECT_FALSE(doc_->SplitDayActivity(*ann_, Day(kRosterDays)));
        EXPECT_TRUE(ui.Log().empty());
    }
}

}  // namespace
}  // namespace korvex
