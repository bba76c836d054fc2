/*
 * Exercises a list that owns notes of several kinds and keeps a count of notes for each date.
 * Adding a note raises the counts of the dates it covers, and removing it lowers them and hands
 * ownership back. Lookups go by kind and date, and a walk with FindFirst and FindNext keeps its
 * position in the list itself. The second half writes lists to an archive and reads them back,
 * partly from bytes built by hand, to fix the file layout, its version differences and the
 * behaviour on damaged input.
 */
#include "model/CNotes.h"

#include "model/CAbsentMarkerNote.h"
#include "model/CCustomDetailsNote.h"
#include "model/CDatedText.h"
#include "model/CLeaveNote.h"
#include "model/CTrackedChangeNote.h"
#include "model/CWorkPrefs.h"
#include "platform/Archive.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Days of March 2024.
DateC March(int day) { return DateC(2024, 3, day); }

// A formal change has a single date and no range, so it counts on one day.
std::unique_ptr<CTrackedChangeNote> FormalChange(DateC date, std::string comment = {})
{
    auto note = std::make_unique<CTrackedChangeNote>();
    note->SetDate(date);
    note->SetComment(std::move(comment));
    return note;
}

class CNotesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Work preferences take their first date from today, so the clock is fixed at 10 March to
        // make that date predictable.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2024, 3, 10, 9, 0, 0}));
    }
    void TearDown() override { InstallClock(nullptr); }

    // The static overload also serves lists other than the fixture's, such as one just read from
    // an archive. Both ends are included, so 2 to 6 gives five counts.
    std::vector<int> CountsOfMarch(int from, int to) const { return CountsOfMarch(notes, from, to); }
    static std::vector<int> CountsOfMarch(const CNotes& list, int from, int to)
    {
        std::vector<int> counts;
        for (int day = from; day <= to; ++day)
            counts.push_back(list.GetCountOn(March(day)));
        return counts;
    }

    CNotes notes;
};

TEST_F(CNotesTest, CountsFollowOverlappingNotesAndTheirRemoval)
{
    CNote* roster = notes.Add(std::make_unique<CDatedText>(March(3), March(5), "course"));
    EXPECT_EQ(CountsOfMarch(2, 6), (std::vector<int> {0, 1, 1, 1, 0}));
    CNote* leave = notes.Add(std::make_unique<CLeaveNote>(March(5), March(6), "LF-17"));
    CNote* change = notes.Add(FormalChange(March(4)));
    // Custom details and work preferences join the list but never the date counts, even on 10
    // March, the date of the preference. The note that ends before it starts is accepted too and
    // covers no day. Hence six notes, of which three are counted.
    notes.Add(std::make_unique<CCustomDetailsNote>());
    notes.Add(std::make_unique<CWorkPrefs>(CWorkPrefs::kRepeatingDay));  // dated today, 10 March
    notes.Add(std::make_unique<CDatedText>(March(9), March(8), "end before start"));
    // Day 4 has the roster note and the change, day 5 the roster note and the leave, and day 6 the
    // leave alone.
    EXPECT_EQ(CountsOfMarch(2, 10), (std::vector<int> {0, 1, 2, 2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(notes.GetNoteCount(), 6);

    // Adding notes marks the list as changed, so the flag is cleared to show that Remove sets it
    // again.
    notes.SetChanged(false);
    std::unique_ptr<CNote> removed = notes.Remove(roster);
    EXPECT_EQ(removed.get(), roster) << "the note is handed back, not deleted";
    EXPECT_TRUE(notes.IsChanged());
    EXPECT_EQ(CountsOfMarch(2, 7), (std::vector<int> {0, 0, 1, 1, 1, 0}));

    // The returned owner is not kept, so the note is deleted at the end of this statement and the
    // pointer must not be used again.
    notes.Remove(change);
    EXPECT_FALSE(notes.HasNoteOn(March(4)));
    EXPECT_TRUE(notes.HasNoteOn(March(5)));
    notes.Remove(leave);
    EXPECT_EQ(CountsOfMarch(1, 10), std::vector<int>(10, 0));
}

// The list has to remember the dates it counted when the note was added. Here it counted days 3
// and 4; subtracting the note's present range, 3 to 20, would take days 5 to 20 below zero.
TEST_F(CNotesTest, RemoveSubtractsTheDatesCountedEvenWhenTheNoteWasChangedInPlace)
{
    auto* note = static_cast<CDatedText*>(notes.Add(std::make_unique<CDatedText>(March(3), March(4), "x")));
    note->SetEndDate(March(20));
    notes.Remove(note);
    EXPECT_EQ(CountsOfMarch(1, 21), std::vector<int>(21, 0));
}

TEST_F(CNotesTest, RemovingANoteNotInTheListChangesNothing)
{
    notes.Add(std::make_unique<CDatedText>(March(3), March(3), "x"));
    notes.SetChanged(false);
    // This note has the same dates and text as the one in the list, so the test shows that Remove
    // goes by identity, not by content. A match by content would hand out ownership of the wrong
    // object.
    CDatedText stranger(March(3), March(3), "x");
    EXPECT_EQ(notes.Remove(&stranger), nullptr);
    EXPECT_EQ(notes.Remove(nullptr), nullptr);
    EXPECT_FALSE(notes.IsChanged());
    EXPECT_EQ(notes.GetCountOn(March(3)), 1);
}

TEST_F(CNotesTest, AddRefusesNullAndRangesNoRosterCanHold)
{
    EXPECT_THROW(notes.Add(nullptr), std::invalid_argument);
    // The refusal has to come before anything is stored: afterwards the list is still empty and
    // unchanged. A range from 0 to 65535 is accepted below, while one up to 70000 is not.
    EXPECT_THROW(notes.Add(std::make_unique<CDatedText>(DateC(0), DateC(70000), "")), std::invalid_argument);
    EXPECT_EQ(notes.GetNoteCount(), 0);
    EXPECT_FALSE(notes.IsChanged());
    notes.Add(std::make_unique<CDatedText>(DateC(0), DateC(65535), ""));
    EXPECT_EQ(notes.GetCountOn(DateC(65535)), 1);
}

TEST_F(CNotesTest, FindExactMatchesByKind)
{
    // The roster note and the leave note have the same range on purpose, so a lookup that ignored
    // the kind could return the wrong one.
    notes.Add(std::make_unique<CDatedText>(March(3), March(5), "roster"));
    notes.Add(std::make_unique<CLeaveNote>(March(3), March(5), "leave"));
    notes.Add(std::make_unique<CAbsentMarkerNote>(March(7), March(7), ""));
    notes.Add(FormalChange(March(4), "change"));
    notes.Add(std::make_unique<CCustomDetailsNote>());
    notes.Add(std::make_unique<CWorkPrefs>(CWorkPrefs::kStateHolidays));
    struct Case {
        const char* label;
        int start;
        int end;
        NoteKind kind;
        bool found;
    };
    // A ranged note matches on both its dates, or when the search is for the single day it starts
    // on. For a note from 3 to 5, searching 3 to 5 or 3 to 3 finds it, while 4 to 4 and 3 to 4 do
    // not. A formal change needs both search dates equal to its own. The last row searches on the
    // preference's own first date and still finds nothing.
    const Case cases[] = {
        {"roster note, same range", 3, 5, NoteKind::RosterNote, true},
        {"roster note, one day on its start", 3, 3, NoteKind::RosterNote, true},
        {"roster note, one day inside", 4, 4, NoteKind::RosterNote, false},
        {"roster note, other end", 3, 4, NoteKind::RosterNote, false},
        {"leave note, same range", 3, 5, NoteKind::LeaveNote, true},
        {"leave note, one day on its start", 3, 3, NoteKind::LeaveNote, true},
        {"absence marker", 7, 7, NoteKind::AbsentMarker, true},
        {"absence marker, wider range", 7, 8, NoteKind::AbsentMarker, false},
        {"formal change on its date", 4, 4, NoteKind::TrackedChange, true},
        {"formal change, range from its date", 4, 5, NoteKind::TrackedChange, false},
        {"formal change, other date", 5, 5, NoteKind::TrackedChange, false},
        {"custom details never", 3, 5, NoteKind::CustomDetails, false},
        {"work preference never", 10, 10, NoteKind::WorkPrefs, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CNote* note = notes.FindExact(March(c.start), March(c.end), c.kind);
        EXPECT_EQ(note != nullptr, c.found);
        if (note != nullptr) {
            EXPECT_EQ(note->GetKind(), c.kind);
        }
    }
}

TEST_F(CNotesTest, FindCoveringAndGetCoveringByKind)
{
    CNote* first = notes.Add(std::make_unique<CDatedText>(March(3), March(5), "first"));
    notes.Add(std::make_unique<CLeaveNote>(March(4), March(4), "leave"));
    CNote* second = notes.Add(std::make_unique<CDatedText>(March(5), March(9), "second"));
    CNote* change = notes.Add(FormalChange(March(6)));
    CNote* marker = notes.Add(std::make_unique<CAbsentMarkerNote>(March(8), March(8), ""));
    notes.Add(std::make_unique<CWorkPrefs>(CWorkPrefs::kRepeatingDay));
    notes.Add(std::make_unique<CCustomDetailsNote>());

    // Both roster notes cover 5 March, and the one added first is returned. Callers that need
    // every match use GetCovering, which keeps the order of adding.
    EXPECT_EQ(notes.FindCovering(March(5), NoteKind::RosterNote), first);
    EXPECT_EQ(notes.FindCovering(March(6), NoteKind::RosterNote), second);
    EXPECT_EQ(notes.FindCovering(March(2), NoteKind::RosterNote), nullptr);
    // The leave note covers 4 March only, so the roster notes on the 5th must not be returned in
    // its place.
    EXPECT_EQ(notes.FindCovering(March(5), NoteKind::LeaveNote), nullptr);
    EXPECT_EQ(notes.FindCovering(March(6), NoteKind::TrackedChange), change);
    EXPECT_EQ(notes.FindCovering(March(7), NoteKind::TrackedChange), nullptr);
    EXPECT_EQ(notes.FindCovering(March(8), NoteKind::AbsentMarker), marker);
    // Work preferences and custom details are not found by date, although this preference is dated
    // 10 March.
    EXPECT_EQ(notes.FindCovering(March(10), NoteKind::WorkPrefs), nullptr);
    EXPECT_EQ(notes.FindCovering(March(10), NoteKind::CustomDetails), nullptr);

    EXPECT_EQ(notes.GetCovering(March(5), NoteKind::RosterNote), (std::vector<CNote*> {first, second}));
    EXPECT_TRUE(notes.GetCovering(March(1), NoteKind::RosterNote).empty());
}

TEST_F(CNotesTest, WalkGivesNotesOfOneKindAndSurvivesRemoval)
{
    notes.Add(std::make_unique<CDatedText>(March(1), March(1), "a"));
    notes.Add(std::make_unique<CLeaveNote>(March(1), March(1), "leave"));
    notes.Add(std::make_unique<CDatedText>(March(2), March(2), "b"));
    notes.Add(std::make_unique<CDatedText>(March(3), March(3), "c"));

    std::string walked;
    // The walk's position belongs to the list, so Remove has to keep it valid when the current
    // note goes. Otherwise b or c could be skipped after a removal, or a deleted note visited.
    for (CNote* note = notes.FindFirst(NoteKind::RosterNote); note != nullptr; note = notes.FindNext()) {
        const auto* text = static_cast<CDatedText*>(note);
        walked += text->GetText();
        // The text is compared before Remove, because the note is deleted as soon as the returned
        // owner is dropped.
        if (text->GetText() == "a" || text->GetText() == "b")
            notes.Remove(note);
    }
    EXPECT_EQ(walked, "abc");
    // The leave note and c are left; a and b were removed on the way.
    EXPECT_EQ(notes.GetNoteCount(), 2);
    // Asking again after the end of the walk still gives null and does not start over.
    EXPECT_EQ(notes.FindNext(), nullptr);
    EXPECT_EQ(notes.FindFirst(NoteKind::TrackedChange), nullptr);
}

TEST_F(CNotesTest, EveryKindRoundTripsThroughTheArchive)
{
    notes.Add(std::make_unique<CDatedText>(March(3), March(5), "roster"));
    notes.Add(std::make_unique<CLeaveNote>(March(4), March(6), "LF-9"));
    auto details = std::make_unique<CCustomDetailsNote>();
    // The values are set in the reverse of their name order, and the lookups below go by name.
    details->SetValue("custom2", "blue");
    details->SetValue("custom1", "red");
    notes.Add(std::move(details));
    auto change = FormalChange(March(7), "late");
    // A negative value here and 200 in the byte value below show that neither the sign nor the
    // upper half of the byte range is lost on the way through the archive.
    change->SetHoursChange(-25000);
    change->SetOldActivities("D,N");
    change->SetNewActivities("O");
    change->SetFiledValue(42);
    notes.Add(std::move(change));
    notes.Add(std::make_unique<CAbsentMarkerNote>(March(8), March(8), "sick"));
    auto prefs = std::make_unique<CWorkPrefs>(CWorkPrefs::kStateHolidays);
    prefs->SetText("Unavailable: State Holidays");
    prefs->SetHasLastDate(true);
    prefs->SetLastDate(March(30));
    prefs->SetIntervalWeeks(3);
    prefs->SetByteValue(200);
    prefs->SetTransientFlag(true);
    notes.Add(std::move(prefs));

    Archive out;
    // The 0 does not select an old layout when writing: the bytes are read back as version 0x310,
    // old activities included.
    notes.Serialize(out, 0);
    CNotes read;
    Archive in(out.Bytes());
    read.Serialize(in, 0x310);
    // Nothing may be left over, since a field read with the wrong size would leave bytes behind or
    // run out of them.
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_EQ(read.GetNoteCount(), 6);
    // The counts are not taken from the old list but must be built up again as the notes are read.
    EXPECT_EQ(CountsOfMarch(read, 1, 10), (std::vector<int> {0, 0, 1, 2, 2, 1, 1, 1, 0, 0}));

    const auto& roster = static_cast<const CDatedText&>(*read.GetAt(0));
    EXPECT_EQ(roster.GetKind(), NoteKind::RosterNote);
    EXPECT_EQ(roster.GetStartDate(), March(3));
    EXPECT_EQ(roster.GetEndDate(), March(5));
    EXPECT_EQ(roster.GetText(), "roster");
    EXPECT_EQ(static_cast<const CLeaveNote&>(*read.GetAt(1)).GetText(), "LF-9");
    const auto& readDetails = static_cast<const CCustomDetailsNote&>(*read.GetAt(2));
    EXPECT_EQ(readDetails.GetValues().size(), 2u);
    EXPECT_EQ(readDetails.GetValues().at("custom1"), "red");
    const auto& readChange = static_cast<const CTrackedChangeNote&>(*read.GetAt(3));
    EXPECT_EQ(readChange.GetDate(), March(7));
    EXPECT_EQ(readChange.GetHoursChange(), -25000);
    EXPECT_EQ(readChange.GetComment(), "late");
    EXPECT_EQ(readChange.GetOldActivities(), "D,N");
    EXPECT_EQ(readChange.GetNewActivities(), "O");
    EXPECT_EQ(readChange.GetFiledValue(), 42);
    const auto& readMarker = static_cast<const CAbsentMarkerNote&>(*read.GetAt(4));
    EXPECT_EQ(readMarker.GetKind(), NoteKind::AbsentMarker);
    EXPECT_EQ(readMarker.GetText(), "sick");
    const auto& readPrefs = static_cast<const CWorkPrefs&>(*read.GetAt(5));
    EXPECT_EQ(readPrefs.GetPrefKind(), CWorkPrefs::kStateHolidays);
    EXPECT_EQ(readPrefs.GetText(), "Unavailable: State Holidays");
    // The first date was never set explicitly; it is the fixed clock's 10 March.
    EXPECT_EQ(readPrefs.GetFirstDate(), March(10));
    EXPECT_TRUE(readPrefs.HasLastDate());
    EXPECT_EQ(readPrefs.GetLastDate(), March(30));
    EXPECT_EQ(readPrefs.GetIntervalWeeks(), 3);
    EXPECT_EQ(readPrefs.GetByteValue(), 200);
    EXPECT_FALSE(readPrefs.GetTransientFlag()) << "the flag is not filed";

    // Writing what was read gives the same bytes.
    Archive again;
    // Comparing the bytes also covers fields not checked one by one above, such as the dates of
    // the leave note. The transient flag differs between the two lists, so equal bytes show as
    // well that it is not written.
    read.Serialize(again, 0);
    EXPECT_EQ(again.Bytes(), out.Bytes());
}

TEST_F(CNotesTest, ARosterNoteIsFiledAsKindDatesAndText)
{
    // The start has four different bytes to reveal the byte order, and -1 shows that the end is
    // filed as a signed 32-bit value. As the end lies before the start, the range covers no day
    // and Add accepts it.
    notes.Add(std::make_unique<CDatedText>(DateC(0x01020304), DateC(-1), "ab"));
    Archive out;
    notes.Serialize(out, 0);
    // In order: the note count and the kind as 16-bit words, low byte first, the two dates with
    // four bytes each, then one length byte and the two characters.
    const Bytes expected = {1, 0, 0, 0, 4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF, 2, 'a', 'b'};
    EXPECT_EQ(out.Bytes(), expected);
}

// The notes of a file of the given version with one formal change.
Bytes FormalChangeFile(std::uint16_t version)
{
    // The record is written by hand, not by Serialize, so that old layouts can be built: count,
    // kind 3, date, change of hours, comment, activities and filed value.
    Archive out;
    out.WriteWord(1);
    out.WriteWord(3);
    out.WriteInt32(March(7).GetDayNumber());
    out.WriteInt32(15000);
    out.WriteString("comment");
    // The old activities come before the new ones and exist from version 0x303 on. A reader that
    // expected them in 0x302 would take the N for them and misread everything after it.
    if (version >= 0x303)
        out.WriteString("D");
    out.WriteString("N");
    out.WriteInt32(0);
    return out.Bytes();
}

TEST_F(CNotesTest, FormalChangesBeforeVersion303HaveNoOldActivities)
{
    struct Case {
        std::uint16_t version;
        const char* oldActivities;
    };
    // The versions on both sides of the boundary are tested, 0x302 and 0x303, and then a later
    // one.
    for (const Case& c : {Case {0x302, ""}, Case {0x303, "D"}, Case {0x310, "D"}}) {
        SCOPED_TRACE(c.version);
        const Bytes bytes = FormalChangeFile(c.version);
        Archive in(bytes);
        CNotes read;
        read.Serialize(in, c.version);
        EXPECT_EQ(in.Remaining(), 0u);
        ASSERT_EQ(read.GetNoteCount(), 1);
        const auto& change = static_cast<const CTrackedChangeNote&>(*read.GetAt(0));
        EXPECT_EQ(change.GetOldActivities(), c.oldActivities);
        EXPECT_EQ(change.GetNewActivities(), "N");
        EXPECT_EQ(change.GetComment(), "comment");
        EXPECT_TRUE(read.HasNoteOn(March(7)));
    }
}

TEST_F(CNotesTest, AKindNoNoteHasIsSkippedAfterItsKindWord)
{
    // Nothing is known about the content of such a record, so just its kind word is passed over
    // and the next word is read as the kind of the following note.
    for (const std::uint16_t odd : {std::uint16_t {6}, std::uint16_t {0xFFFF}}) {
        SCOPED_TRACE(odd);
        Archive out;
        // The count includes the odd entry, so a count of 3 yields two notes.
        out.WriteWord(3);
        out.WriteWord(0);
        DateC(March(2)).Serialize(out);
        DateC(March(3)).Serialize(out);
        out.WriteString("before");
        out.WriteWord(odd);
        out.WriteWord(1);
        DateC(March(5)).Serialize(out);
        DateC(March(5)).Serialize(out);
        out.WriteString("L-7");
        CNotes read;
        Archive in(out.Bytes());
        read.Serialize(in, 0x310);
        EXPECT_EQ(in.Remaining(), 0u);
        ASSERT_EQ(read.GetNoteCount(), 2);
        EXPECT_EQ(static_cast<CDatedText*>(read.GetAt(0))->GetText(), "before");
        EXPECT_EQ(read.GetAt(1)->GetKind(), NoteKind::LeaveNote);
        EXPECT_TRUE(read.HasNoteOn(March(5)));
    }
}

TEST_F(CNotesTest, ADamagedNoteListLeavesTheNotesAsTheyWere)
{
    notes.Add(std::make_unique<CDatedText>(March(1), March(1), "kept"));
    // The first note is well formed and the second takes the given values, so the failure comes
    // after one note has been read. That first note must not reach the list.
    auto build = [](std::uint16_t kind, std::int32_t start, std::int32_t end) {
        Archive out;
        out.WriteWord(2);
        out.WriteWord(0);
        DateC(March(2)).Serialize(out);
        DateC(March(2)).Serialize(out);
        out.WriteString("read first");
        out.WriteWord(kind);
        out.WriteInt32(start);
        out.WriteInt32(end);
        out.WriteString("second");
        return out.Bytes();
    };
    struct Case {
        const char* label;
        Bytes bytes;
    };
    // The second row ends inside the first note: count 2, kind 0, then two of the four bytes of
    // the start date.
    const Case cases[] = {
        {"a range of two billion days", build(1, 0, 2000000000)},
        {"cut short", Bytes {2, 0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Archive in(c.bytes);
        // Both failures must appear as ArchiveError, whereas Add itself reports an impossible
        // range as invalid_argument.
        EXPECT_THROW(notes.Serialize(in, 0x310), ArchiveError);
        ASSERT_EQ(notes.GetNoteCount(), 1);
        EXPECT_EQ(static_cast<CDatedText*>(notes.GetAt(0))->GetText(), "kept");
        EXPECT_TRUE(notes.HasNoteOn(March(1)));
        // The count for 2 March shows that the note read before the failure left no trace in the
        // date counts either.
        EXPECT_FALSE(notes.HasNoteOn(March(2)));
    }
}

}  // namespace
}  // namespace korvex
