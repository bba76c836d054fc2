#include "model/RstrPersonC.h"

#include "model/ActivityTypeTable.h"
#include "model/CCustomDetailsNote.h"
#include "model/CDatedText.h"
#include "model/CLeaveNote.h"
#include "model/CWorkPrefs.h"
#include "model/GradeTable.h"
#include "model/RstrGroupC.h"
#include "platform/Archive.h"
#include "platform/Clock.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Names = std::vector<std::string>;

DateC March(int day) { return DateC(2024, 3, day); }

class RstrPersonCTest : public ::testing::Test {
protected:
    // The order of the AddGrade calls matters: A, B and C get the indices 0, 1 and 2 that the
    // tests use. The flag set for B lets its holder step up one grade. Night gets no display code,
    // which the day text test relies on.
    void SetUp() override
    {
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2024, 3, 10, 9, 0, 0}));
        SetUserDateStyle(kDateStyleDayMonthYear);
        test::ResetSharedState();
        AddGrade("A", false);
        AddGrade("B", true);
        AddGrade("C", false);
        ActivityType day("Day");
        day.id = 5;
        day.code = "D";
        day.displayCode = "DY";
        ASSERT_TRUE(AddActivityType(day));
        ActivityType night("Night");
        night.id = 6;
        night.code = "N";
        ASSERT_TRUE(AddActivityType(night));
    }
    void TearDown() override
    {
        InstallClock(nullptr);
        test::ResetSharedState();
    }

    // The search position is kept inside the notes, as FindNext takes no argument, so no other
    // search may run during the loop. The cast is sound because FindFirst asks for this one kind.
    // The notes keep ownership of the pointers returned.
    static std::vector<CWorkPrefs*> Prefs(RstrPersonC& person)
    {
        std::vector<CWorkPrefs*> found;
        CNotes& notes = person.GetNotes();
        for (CNote* note = notes.FindFirst(NoteKind::WorkPrefs); note != nullptr; note = notes.FindNext())
            found.push_back(static_cast<CWorkPrefs*>(note));
        return found;
    }

    test::ScriptedUi ui;
};

TEST_F(RstrPersonCTest, ConstructorsStartUngradedUnnumberedWithVoidDays)
{
    RstrPersonC empty;
    EXPECT_EQ(empty.GetName(), "");
    EXPECT_EQ(empty.GetDayCount(), 0);
    EXPECT_EQ(empty.GetGroup(), nullptr);
    EXPECT_EQ(empty.GetDisplayLine(), -1);
    EXPECT_FALSE(empty.GetGrade().IsGraded());

    RstrGroupC group("Crew");
    RstrPersonC person(&group, "Ann", March(1), 3);
    EXPECT_EQ(person.GetGroup(), &group);
    EXPECT_EQ(person.GetStartDate(), March(1));
    EXPECT_EQ(person.GetDayCount(), 3);
    EXPECT_TRUE(person.GetDayCode(2).IsVoid());
    // Unlike RstrDaysC::SetLength, a shorter length changes nothing here, so a person's days can't
    // be cut by this call.
    person.SetLength(2);
    EXPECT_EQ(person.GetDayCount(), 3) << "SetLength only lengthens";
    person.SetLength(5);
    EXPECT_EQ(person.GetDayCount(), 5);
}

TEST_F(RstrPersonCTest, DayTextsComeFromTheActivityTypes)
{
    RstrPersonC person(nullptr, "Ann", March(1), 4);
    PersonDaysTestAccess::SetDayCode(person, DayCodeC(5), 0);
    PersonDaysTestAccess::SetDayCode(person, DayCodeC(6), 1);
    // Id 42 names no type and gives empty text for all three questions. The void day 3 also has no
    // code, but it does have the name "Void", so the name tells the two apart.
    PersonDaysTestAccess::SetDayCode(person, DayCodeC(42), 2);
    struct Case {
        int day;
        const char* code;
        const char* display;
        const char* name;
    };
    const Case cases[] = {
        {0, "D", "DY", "Day"},
        {1, "N", "N", "Night"},  // no display code: the code
        {2, "", "", ""},         // an id that names no type
        {3, "", "", "Void"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(person.GetDayCodeText(c.day, false), c.code);
        EXPECT_EQ(person.GetDayCodeText(c.day, true), c.display);
        EXPECT_EQ(person.GetDayActivityName(c.day), c.name);
    }
}

TEST_F(RstrPersonCTest, CopyTakesNameGradeGroupLineDaysAndTotalsOnly)
{
    RstrGroupC group("Crew");
    RstrPersonC person(&group, "Ann", March(1), 3);
    PersonDaysTestAccess::SetDayCode(person, DayCodeC(5), 1);
    person.SetGrade(GradeRef(2));
    person.SetDisplayLine(7);
    person.SetFullName("Ann Smith");
    person.AddSkill("First aid");
    // Skills, carry-over, full name and notes are filled so that their absence from the copy means
    // something. The totals, kept per activity id, do have to arrive.
    person.GetCarryOver()[5] = 3;
    person.GetNotes().Add(std::make_unique<CDatedText>(March(1), March(1), "x"));
    person.GetCountTotals()[5].Set(ActivityCounts::kAllDays, 4);
    person.GetRateTotals()[5][10000].Set(ActivityCounts::kAllDays, 80000);

    const RstrPersonC copy(person);
    EXPECT_EQ(copy.GetTotal(5, ActivityCounts::kAllDays), 4);
    ASSERT_NE(copy.FindRateTotals(5), nullptr);
    EXPECT_EQ(copy.FindRateTotals(5)->at(10000).Get(ActivityCounts::kAllDays), 80000);
    EXPECT_EQ(copy.GetName(), "Ann");
    EXPECT_EQ(copy.GetGrade().GetIndex(), 2);
    EXPECT_EQ(copy.GetGroup(), &group);
    EXPECT_EQ(copy.GetDisplayLine(), 7);
    EXPECT_EQ(copy.GetDayCode(1), DayCodeC(5));
    EXPECT_EQ(copy.GetFullName(), "");
    EXPECT_TRUE(copy.GetSkills().empty());
    EXPECT_TRUE(copy.GetCarryOver().empty());
    EXPECT_EQ(copy.GetNotes().GetNoteCount(), 0);
}

TEST_F(RstrPersonCTest, SkillsFromTextAppendEveryNonEmptyName)
{
    struct Case {
        const char* text;
        Names expected;
    };
    // Braces and commas just separate names, and empty pieces between them are dropped, so
    // ",,{Welding}," yields one skill. "Held" is there beforehand to show that names are appended
    // and the old list is not replaced.
    const Case cases[] = {
        {"{First aid,Driving}", {"Held", "First aid", "Driving"}},
        {"{}", {"Held"}},
        {"", {"Held"}},
        {",,{Welding},", {"Held", "Welding"}},
        {"Radio", {"Held", "Radio"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RstrPersonC person;
        person.AddSkill("Held");
        person.SetSkillsFromString(c.text);
        EXPECT_EQ(person.GetSkills(), c.expected);
    }
}

TEST_F(RstrPersonCTest, SkillsStringAndQueries)
{
    RstrPersonC person;
    EXPECT_EQ(person.GetSkillsString(), "{}");
    // An empty list of required skills is met by anyone, even a person without skills.
    EXPECT_TRUE(person.HasSkills({}));
    person.SetSkills({"First aid", "Driving", "Radio"});
    EXPECT_EQ(person.GetSkillsString(), "{First aid,Driving,Radio}");
    EXPECT_TRUE(person.HasSkill("Driving"));
    EXPECT_FALSE(person.HasSkill("driving"));
    EXPECT_TRUE(person.HasSkills({"Radio", "First aid"}));
    EXPECT_FALSE(person.HasSkills({"Radio", "Welding"}));

    // Renaming removes the old name and adds the new one at the end, so "First Aid" moves from
    // first to last place. A skill the person doesn't hold is not renamed, and "Cutting" is not
    // added.
    person.RenameSkill("First aid", "First Aid");
    EXPECT_EQ(person.GetSkills(), (Names {"Driving", "Radio", "First Aid"}));
    person.RenameSkill("Welding", "Cutting");
    EXPECT_EQ(person.GetSkills(), (Names {"Driving", "Radio", "First Aid"}));

    RstrPersonC again;
    again.SetSkillsFromString(person.GetSkillsString());
    EXPECT_EQ(again.GetSkills(), person.GetSkills());
}

TEST_F(RstrPersonCTest, CanBeCoveredByChecksSkillsThenGrades)
{
    struct Case {
        const char* label;
        Names postSkills;
        int postGrade;
        Names otherSkills;
        int otherGrade;
        bool covered;
    };
    // A lower index is a higher grade, so a reliever normally needs an index no greater than the
    // post's. B (1) may also cover A (0) because of its step-up flag, while C (2) may not cover B.
    // An ungraded reliever has -1, which is below 2 as a number but still doesn't cover a post of
    // grade 2, so being ungraded has to be checked before comparing. A post that is itself
    // ungraded accepts any grade.
    const Case cases[] = {
        {"no skills, ungraded: anyone", {}, -1, {}, -1, true},
        {"no skills, ungraded: a graded one", {}, -1, {}, 2, true},
        {"graded post, ungraded reliever", {}, 2, {}, -1, false},
        {"same grade", {}, 1, {}, 1, true},
        {"higher grade covers lower", {}, 2, {}, 0, true},
        {"lower grade cannot cover", {}, 0, {}, 2, false},
        {"B steps up to A", {}, 0, {}, 1, true},
        {"C cannot step up to B", {}, 1, {}, 2, false},
        {"skills missing", {"Radio"}, -1, {}, 0, false},
        {"skills partly missing", {"Radio", "Driving"}, -1, {"Radio"}, 0, false},
        {"skills held, ungraded post", {"Radio"}, -1, {"Driving", "Radio"}, -1, true},
        {"skills held, grade too low", {"Radio"}, 0, {"Radio"}, 2, false},
        {"reliever's extra skills do not matter", {}, 1, {"Radio"}, 1, true},
        {"A cannot be covered by C", {}, 0, {}, 2, false},
        {"skills compare with letter case", {"Radio"}, -1, {"radio"}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RstrPersonC post;
        post.SetSkills(c.postSkills);
        post.SetGrade(GradeRef(c.postGrade));
        RstrPersonC other;
        other.SetSkills(c.otherSkills);
        other.SetGrade(GradeRef(c.otherGrade));
        EXPECT_EQ(post.CanBeCoveredBy(other), c.covered);
    }
}

TEST_F(RstrPersonCTest, LeaveFormNumberAndNoteTextOfTheFirstCoveringNote)
{
    RstrPersonC person;
    CNotes& notes = person.GetNotes();
    // Both texts cover 4 March, and the one added first wins. The leave note from 5 March on is
    // not a text, so 6 March has a form number but no note text.
    notes.Add(std::make_unique<CDatedText>(March(3), March(5), "course"));
    notes.Add(std::make_unique<CDatedText>(March(4), March(4), "second"));
    notes.Add(std::make_unique<CLeaveNote>(March(5), March(6), "LF-17"));
    notes.Add(std::make_unique<CCustomDetailsNote>());
    EXPECT_EQ(person.GetNoteText(March(4)), "course");
    EXPECT_EQ(person.GetNoteText(March(6)), "");
    EXPECT_EQ(person.GetLeaveFormNumber(March(6)), "LF-17");
    EXPECT_EQ(person.GetLeaveFormNumber(March(4)), "");
    EXPECT_EQ(person.GetLeaveFormNumber(March(7)), "");
    EXPECT_TRUE(person.HasNoteOnDay(March(3)));
    EXPECT_FALSE(person.HasNoteOnDay(March(2)));
}

TEST_F(RstrPersonCTest, WorkPreferencesTextOfBothKinds)
{
    RstrPersonC person;
    EXPECT_EQ(person.GetWorkPrefsString(), "0;");

    // This kind writes six fields: kind, text, first date, last date, weeks and byte value. The
    // holiday kind writes just its kind and text.
    auto repeating = std::make_unique<CWorkPrefs>(CWorkPrefs::kRepeatingDay);
    repeating->SetText("Fridays");
    repeating->SetFirstDate(March(1));
    repeating->SetHasLastDate(true);
    repeating->SetLastDate(DateC(2024, 12, 31));
    repeating->SetIntervalWeeks(2);
    repeating->SetByteValue(7);
    person.GetNotes().Add(std::move(repeating));
    // A note of another kind between two preferences must be neither written nor counted, so the
    // text begins with 3 and not 4.
    person.GetNotes().Add(std::make_unique<CDatedText>(March(1), March(1), "not a preference"));
    auto holidays = std::make_unique<CWorkPrefs>(CWorkPrefs::kStateHolidays);
    holidays->SetText("Unavailable: State Holidays");
    person.GetNotes().Add(std::move(holidays));
    auto open = std::make_unique<CWorkPrefs>(CWorkPrefs::kRepeatingDay);
    open->SetText("Once");
    // No last date is set, so its field is empty but its semicolons remain. Without them the weeks
    // would be taken for the last date.
    open->SetFirstDate(March(8));
    person.GetNotes().Add(std::move(open));

    const std::string text = person.GetWorkPrefsString();
    EXPECT_EQ(text,
              "3;{1;Fridays;01/03/2024;31/12/2024;2;7},{2;Unavailable: State Holidays},"
              "{1;Once;08/03/2024;;0;0}");

    RstrPersonC other;
    // Reading the text first has old preferences to remove, and the dated text next to them has to
    // stay.
    other.GetNotes().Add(std::make_unique<CWorkPrefs>(CWorkPrefs::kStateHolidays));  // replaced
    other.GetNotes().Add(std::make_unique<CDatedText>(March(2), March(2), "kept"));
    other.SetWorkPrefsFromString(text);
    // The text written again must be identical, which also shows that the order of the preferences
    // is kept.
    EXPECT_EQ(other.GetWorkPrefsString(), text);
    const std::vector<CWorkPrefs*> prefs = Prefs(other);
    ASSERT_EQ(prefs.size(), 3u);
    EXPECT_EQ(prefs[0]->GetFirstDate(), March(1));
    EXPECT_TRUE(prefs[0]->HasLastDate());
    EXPECT_EQ(prefs[0]->GetLastDate(), DateC(2024, 12, 31));
    EXPECT_EQ(prefs[0]->GetIntervalWeeks(), 2);
    EXPECT_EQ(prefs[0]->GetByteValue(), 7);
    EXPECT_EQ(prefs[1]->GetPrefKind(), CWorkPrefs::kStateHolidays);
    EXPECT_FALSE(prefs[2]->HasLastDate());
    EXPECT_TRUE(other.HasNoteOnDay(March(2)));
    EXPECT_EQ(other.GetNoteText(March(2)), "kept");
}

TEST_F(RstrPersonCTest, PreferenceDatesReadBackInEveryDateStyle)
{
    // Written in one style, read in another: the dates stay the dates.
    for (int written = 0; written <= 3; ++written) {
        for (int read = 0; read <= 3; ++read) {
            SCOPED_TRACE(std::to_string(written) + " to " + std::to_string(read));
            RstrPersonC person;
            auto pref = std::make_unique<CWorkPrefs>(CWorkPrefs::kRepeatingDay);
            pref->SetFirstDate(DateC(2014, 7, 7));
            pref->SetHasLastDate(true);
            pref->SetLastDate(DateC(9999, 12, 31));
            pref->SetIntervalWeeks(1);
            person.GetNotes().Add(std::move(pref));
            auto undated = std::make_unique<CWorkPrefs>(CWorkPrefs::kRepeatingDay);
            undated->SetFirstDate(DateC());
            person.GetNotes().Add(std::move(undated));
            SetUserDateStyle(written);
            const std::string text = person.GetWorkPrefsString();
            EXPECT_EQ(text, "2;{1;;07/07/2014;31/12/9999;1;0},{1;;;;0;0}");
            SetUserDateStyle(read);
            RstrPersonC other;
            ASSERT_TRUE(other.SetWorkPrefsFromString(text));
            const std::vector<CWorkPrefs*> prefs = Prefs(other);
            ASSERT_EQ(prefs.size(), 2u);
            EXPECT_EQ(prefs[0]->GetFirstDate(), DateC(2014, 7, 7));
            EXPECT_EQ(prefs[0]->GetLastDate(), DateC(9999, 12, 31));
            EXPECT_FALSE(prefs[1]->GetFirstDate().IsSet());
            EXPECT_FALSE(prefs[1]->HasLastDate());
            EXPECT_EQ(other.GetWorkPrefsString(), text);
        }
    }
    SetUserDateStyle(kDateStyleDayMonthYear);
}

TEST_F(RstrPersonCTest, PreferenceDateFieldsThatAreNoDateAreRefused)
{
    struct Case {
        const char* text;
        const char* bad;  // nullptr: read
        DateC first;
    };
    const Case cases[] = {
        {"1;{1;t;2024/03/01;;1;0}", nullptr, DateC(2024, 3, 1)},
        {"1;{1;t;20140707;;1;0}", nullptr, DateC(2014, 7, 7)},
        {"1;{1;t; 7/7/2014 ;;1;0}", nullptr, DateC(2014, 7, 7)},
        {"1;{1;t;28/02/0;;1;0}", "28/02/0", DateC()},
        {"1;{1;t;2147483647/01/2014;;1;0}", "2147483647/01/2014", DateC()},
        {"1;{1;t;31/02/2014;;1;0}", "31/02/2014", DateC()},
        {"1;{1;t;01/13/2014;;1;0}", "01/13/2014", DateC()},
        {"1;{1;t;01/03/14;;1;0}", "01/03/14", DateC()},
        {"1;{1;t;01//2014;;1;0}", "01//2014", DateC()},
        {"1;{1;t;Monday;;1;0}", "Monday", DateC()},
        {"1;{1;t;01/03/2024;20241301;1;0}", "20241301", DateC()},
        {"2;{2;kept},{1;t;01/03/2024;01/03/0000;1;0}", "01/03/0000", DateC()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RstrPersonC person;
        auto old = std::make_unique<CWorkPrefs>(CWorkPrefs::kStateHolidays);
        old->SetText("old");
        person.GetNotes().Add(std::move(old));
        std::string bad;
        const bool read = person.SetWorkPrefsFromString(c.text, &bad);
        const std::vector<CWorkPrefs*> prefs = Prefs(person);
        if (c.bad == nullptr) {
            EXPECT_TRUE(read);
            ASSERT_EQ(prefs.size(), 1u);
            EXPECT_EQ(prefs[0]->GetFirstDate(), c.first);
        } else {
            // Refused whole: the old preference stays.
            EXPECT_FALSE(read);
            EXPECT_EQ(bad, c.bad);
            EXPECT_EQ(person.GetWorkPrefsString(), "1;{2;old}");
        }
    }
}

TEST_F(RstrPersonCTest, ReadingPreferencesTextThatChangesNothingOrSkipsItems)
{
    struct Case {
        const char* text;
        std::string expected;
    };
    // A count that is missing, zero or negative leaves the old preferences alone, even if items
    // follow. A positive count removes them first, so "1;{7;odd;kind}" ends with none: the old one
    // is gone and the unknown kind is skipped. The count is an upper limit, and fewer items than
    // announced are accepted. A missing byte value reads as 0, and 999 is limited to 255; keeping
    // just its low byte would have given 231.
    const Case cases[] = {
        {"0;", "1;{2;old}"},
        {"0;{2;ignored}", "1;{2;old}"},
        {"", "1;{2;old}"},
        {"-1;{2;x}", "1;{2;old}"},
        {"1;{7;odd;kind}", "0;"},
        {"2;{7;odd},{2;new}", "1;{2;new}"},
        {"1;{2;first},{2;beyond the count}", "1;{2;first}"},
        {"3;{2;only one}", "1;{2;only one}"},
        {"1;{1;t;01/03/2024;;4}", "1;{1;t;01/03/2024;;4;0}"},
        {"1;{1;t;01/03/2024;;1;999}", "1;{1;t;01/03/2024;;1;255}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RstrPersonC person;
        auto old = std::make_unique<CWorkPrefs>(CWorkPrefs::kStateHolidays);
        old->SetText("old");
        person.GetNotes().Add(std::move(old));
        person.SetWorkPrefsFromString(c.text);
        EXPECT_EQ(person.GetWorkPrefsString(), c.expected);
    }
}

TEST_F(RstrPersonCTest, APreferenceTextCutShortGivesTheFieldsThatAreThere)
{
    RstrPersonC person;
    // Neither the closing brace nor the fields after the text are there. The item is still added,
    // with those fields unset or 0.
    person.SetWorkPrefsFromString("1;{1;cut");
    const std::vector<CWorkPrefs*> prefs = Prefs(person);
    ASSERT_EQ(prefs.size(), 1u);
    EXPECT_EQ(prefs[0]->GetText(), "cut");
    EXPECT_FALSE(prefs[0]->GetFirstDate().IsSet());
    EXPECT_FALSE(prefs[0]->HasLastDate());
    EXPECT_EQ(prefs[0]->GetIntervalWeeks(), 0);
}

// The bytes of a person record as a file of `version` holds it.
std::vector<std::uint8_t> PersonRecord(std::uint16_t version, const char* name = "  Ann Smith \t")
{
    Archive out;
    out.WriteString(name);
    out.WriteInt32(March(1).GetDayNumber());
    out.WriteWord(2);
    // Codes 5 and 6 both name types in the fixture's table, so these are normal days without an
    // activity count after them. Without the types, a reader would take the following bytes for
    // such a count.
    out.WriteByte(5);
    out.WriteByte(6);
    // The index of grade B, filed in four bytes.
    out.WriteInt32(1);
    if (version >= 0x105) {
        for (const char* text : {"Ann Maria Smith", "E-77", "1 High St", "555-1", "555-2"})
            out.WriteString(text);
    }
    if (version >= 0x108) {
        out.WriteWord(1);
        out.WriteWord(1);
        out.WriteInt32(March(3).GetDayNumber());
        out.WriteInt32(March(4).GetDayNumber());
        out.WriteString("LF-1");
    }
    if (version >= 0x307) {
        out.WriteString("NSW");
        out.WriteWord(1);
        out.WriteString("Shoe size");
        out.WriteString("42");
        out.WriteWord(2);
        out.WriteInt32(5);
        out.WriteInt32(3);
        out.WriteInt32(6);
        out.WriteInt32(-1);
    }
    if (version >= 0x310) {
        out.WriteWord(2);
        out.WriteString("Radio");
        out.WriteString("First aid");
    }
    return out.Bytes();
}

TEST_F(RstrPersonCTest, ReadsTheFieldsEachFileVersionHolds)
{
    // Includes 0x104 and 0x306, each just below a version that adds fields. A field read one
    // version too early would run past the end of the record or be filled from the wrong bytes.
    for (std::uint16_t version : {0x104, 0x105, 0x108, 0x306, 0x307, 0x310}) {
        SCOPED_TRACE(testing::Message() << std::hex << version);
        const std::vector<std::uint8_t> bytes = PersonRecord(version);
        Archive in(bytes);
        RstrPersonC person;
        person.Serialize(in, version);
        // Shows that the fields expected for the version took up the whole record.
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(person.GetName(), "Ann Smith");
        EXPECT_EQ(person.GetDayCount(), 2);
        EXPECT_EQ(person.GetDayCode(1), DayCodeC(6));
        EXPECT_EQ(person.GetGrade().GetIndex(), 1);
        EXPECT_EQ(person.GetCompanyId(), version >= 0x105 ? "E-77" : "");
        EXPECT_EQ(person.GetMobilePhone(), version >= 0x105 ? "555-2" : "");
        EXPECT_EQ(person.GetLeaveFormNumber(March(4)), version >= 0x108 ? "LF-1" : "");
        EXPECT_EQ(person.GetHolidayCalendar(), version >= 0x307 ? "NSW" : "");
        EXPECT_EQ(person.GetDetails().size(), version >= 0x307 ? 1u : 0u);
        EXPECT_EQ(person.GetCarryOver().size(), version >= 0x307 ? 2u : 0u);
        EXPECT_EQ(person.GetSkills(), (version >= 0x310 ? Names {"Radio", "First aid"} : Names {}));
    }
}

TEST_F(RstrPersonCTest, WritesEveryFieldWithTheNameStripped)
{
    // The blanks around the name must be missing from the record but stay in the object, so
    // Serialize has to strip a copy when writing.
    RstrPersonC person(nullptr, " Ann Smith  ", March(1), 2);
    PersonDaysTestAccess::SetDayCode(person, DayCodeC(5), 0);
    PersonDaysTestAccess::SetDayCode(person, DayCodeC(6), 1);
    person.SetGrade(GradeRef(1));
    person.SetFullName("Ann Maria Smith");
    person.SetCompanyId("E-77");
    person.SetAddress("1 High St");
    person.SetHomePhone("555-1");
    person.SetMobilePhone("555-2");
    person.GetNotes().Add(std::make_unique<CLeaveNote>(March(3), March(4), "LF-1"));
    person.SetHolidayCalendar("NSW");
    person.GetDetails()["Shoe size"] = "42";
    // Id 6 is entered before id 5, yet the expected record has 5 first: carry-over is filed by
    // ascending id and not in the order of entry.
    person.GetCarryOver()[6] = -1;
    person.GetCarryOver()[5] = 3;
    person.SetSkills({"Radio", "First aid"});

    Archive out;
    // Version 0 has no effect on the layout when writing; the result is the full 0x310 record.
    person.Serialize(out, 0);
    EXPECT_EQ(out.Bytes(), PersonRecord(0x310, "Ann Smith"));
    EXPECT_EQ(person.GetName(), " Ann Smith  ") << "the name in memory is left alone";

    Archive in(out.Bytes());
    RstrPersonC read;
    read.Serialize(in, 0x310);
    Archive again;
    // A second write after reading must give the same bytes, so no field is lost or changed on the
    // way through memory.
    read.Serialize(again, 0);
    EXPECT_EQ(again.Bytes(), out.Bytes());
}

TEST_F(RstrPersonCTest, AListTooLongForTheFileIsRefused)
{
    RstrPersonC person;
    // The number of skills is filed in two bytes, with 65535 as the limit. One more is accepted in
    // memory and refused when written, since a count cut to 0 would make the names after it
    // unreadable.
    std::vector<std::string> skills(0x10000, "s");
    person.SetSkills(skills);
    Archive out;
    EXPECT_THROW(person.Serialize(out, 0), ArchiveError);
}

}  // namespace
}  // namespace korvex
