/*
 * Builds roster files in memory for a range of format versions, has a CKXDoc read them, and
 * compares the document with expected values, or compares the bytes it writes back with the bytes
 * it read. The sample roster builder supplies the input, an Archive carries it into Serialize, and
 * the check helpers walk the settings, pattern, people, notes and change log that come out. The
 * fixture shares one document, a scripted user interface and a folder with two environment files,
 * so tests that loop clear the messages or make fresh documents between rounds. The later tests
 * feed damaged, odd, too new or template-less input and check which error is raised, or that the
 * odd value survives a save.
 */
#include "model/CKXDoc.h"

#include "model/ActivityTypeTable.h"
#include "model/CCustomDetailsNote.h"
#include "model/CDatedText.h"
#include "model/CLeaveNote.h"
#include "model/CTrackedChangeNote.h"
#include "model/CWorkPrefs.h"
#include "model/EnvironmentFile.h"
#include "model/GradeRef.h"
#include "model/ReliefLogC.h"
#include "model/RosterFile.h"
#include "model/RstrGroupC.h"
#include "model/RstrPatternRec.h"
#include "model/RstrPersonC.h"
#include "platform/Archive.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "support/RosterBytes.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <fmt/printf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;
using test::kSampleStart;
using test::SampleRoster;

// CheckSettings expects this date in both lock-down fields when the file version holds no
// lock-down period.
const DateC kToday(2014, 6, 5);

// The index counts from zero, so in the seven-day sample Day(0) is the first day and Day(6) the
// last.
DateC Day(std::int32_t index)
{
    return kSampleStart.AddDays(index);
}

// Binary mode keeps line ends as they are in the text on every platform. The stream closes when it
// goes out of scope, so the file is complete once this returns.
void WriteText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

using test::CleanEnvironment;

// Members are built in the order they are declared, so the clean environment, the scripted
// interface and the folder exist before the document does.
class CKXDocSerializeTest : public ::testing::Test {
protected:
    CKXDocSerializeTest()
    {
        // The two environment files differ in the formal-change trigger, so
        // the document tells which one was read.
        WriteText(folder_.File("ward.env"), test::SampleEnvironment(1));
        WriteText(folder_.File("ward.rnv"), test::SampleEnvironment(2));
        // Observes doc_ alone; reads into a test's own local document leave hints_ untouched.
        doc_.AddObserver([this](UpdateHint hint, const CUpdates*) { hints_.push_back(hint); });
    }

    void Read(const std::vector<std::uint8_t>& bytes) { Read(doc_, bytes); }
    // The roster bytes come from memory and no test creates ward.ros. The path still matters,
    // because the environment files written by the constructor sit beside it under the same stem.
    void Read(CKXDoc& doc, const std::vector<std::uint8_t>& bytes)
    {
        Archive archive(bytes);
        doc.Serialize(archive, rosterPath_);
    }
    // An Archive built without bytes collects what Serialize stores, and no path is passed when
    // writing.
    static std::vector<std::uint8_t> Write(CKXDoc& doc)
    {
        Archive archive;
        doc.Serialize(archive);
        return archive.Bytes();
    }

    CleanEnvironment environment_;
    test::ScriptedUi ui_;
    test::TempFolder folder_;
    // Calls folder_ in its initializer, so it must stay declared after folder_.
    fs::path rosterPath_ = folder_.File("ward.ros");
    CKXDoc doc_;
    std::vector<UpdateHint> hints_;
};

// Does no range check of its own, so the group and person must exist. The reference points into
// the document's own list, and tests use it to change people in place.
RstrPersonC& PersonAt(const PtrArrayC<RstrGroupC>& list, std::int32_t group, std::int32_t person)
{
    return *list.GetAt(group)->GetPeople().GetAt(person);
}

// Gives one byte per day. A split day holds activities instead of a single code, so it is shown as
// the marker 0xEE. Ann's week, for example, comes out as 01 81 02 EE 03 83 01 when the 0x80 bit is
// kept.
std::vector<std::uint8_t> StoredCodes(const RstrPersonC& person)
{
    std::vector<std::uint8_t> codes;
    for (std::int32_t day = 0; day < person.GetDayCount(); ++day)
        codes.push_back(person.GetDays().IsSplitDay(day) ? 0xEE : person.GetDayCode(day).GetByte());
    return codes;
}

// What a file of one version holds besides the fields every version has.
struct VersionCase {
    const char* name;
    std::uint16_t version;
    // Decides what the sample builder files, while the answer below decides how the reader takes
    // it. The two must agree, or the fields after this one would be read out of step.
    bool externalGroupField;  // a 0x101 file: holds the external group size
    // Queued for version 0x101 alone; the Ok in the other rows is never handed to the interface.
    Answer answer;            // to "Interpret as 1.02?" (0x101 only)
    int environmentTrigger;   // 1: the "env" file was read, 2: the "rnv" file
    // Is 3 where the file holds the field. Without it the expected value is 4, the same as the
    // people per group.
    std::uint16_t externalGroupSize;
    // Stays 0 up to the 0x106 row and is 5 from 0x108 on.
    std::uint16_t valueB;
    std::uint16_t settingD;
    // True up to 0x106. It selects which of the two sets of expected values CheckPattern uses.
    bool legacyPattern;
    // Whether the 0x80 bit on a day code survives the read; true from 0x305 on.
    bool notCountedKept;
    bool details;
    bool notes;
    // Notes are read from 0x108 on, but the old activities of a tracked change are first expected
    // at 0x305. The 0x108 row therefore expects an empty text there.
    bool oldActivities;
    bool calendarAndMaps;
    bool skills;
    // When false, the totals cover the whole roster: its start date and 7 days, instead of Day(1)
    // and 5 days.
    bool totalsPeriod;
    bool legacyLog;
    bool bounds;
    bool boundDates;
    bool lockDown;
    // Does not simply appear at one version and stay: the rows expect 3 at 0x305, -1 at 0x308 and
    // 8 at 0x310.
    std::int32_t historyWeeks;
};

// Rows run from the oldest version to the newest. 0x101 is listed twice because one version number
// covers two layouts that are told apart by the user's answer. A new row must fill all columns in
// field order, since the initializers are positional and a shifted true or false would still
// compile.
const VersionCase kVersionCases[] = {
    // name            version ext    answer       env ext B  D  legacy kept  det    notes  oldAct cal    skills totals legLog bounds bDates lock   hist
    {"0x101 as 1.02", 0x101, true, Answer::Yes, 1, 3, 0, 1, true, false, false, false, false, false, false, false, true, false, false, false, -1},
    {"0x101 as 1.01", 0x101, false, Answer::No, 1, 4, 0, 1, true, false, false, false, false, false, false, false, true, false, false, false, -1},
    {"0x104", 0x104, true, Answer::Ok, 1, 3, 0, 7, true, false, false, false, false, false, false, true, true, false, false, false, -1},
    {"0x105", 0x105, true, Answer::Ok, 1, 3, 0, 7, true, false, true, false, false, false, false, true, true, false, false, false, -1},
    {"0x106", 0x106, true, Answer::Ok, 2, 3, 0, 7, true, false, true, false, false, false, false, true, true, false, false, false, -1},
    {"0x108", 0x108, true, Answer::Ok, 2, 3, 5, 7, false, false, true, true, false, false, false, true, true, false, false, false, -1},
    {"0x305", 0x305, true, Answer::Ok, 2, 3, 5, 7, false, true, true, true, true, false, false, true, false, false, false, false, 3},
    {"0x308", 0x308, true, Answer::Ok, 2, 3, 5, 7, false, true, true, true, true, true, false, true, false, true, true, true, -1},
    {"0x310", 0x310, true, Answer::Ok, 2, 3, 5, 7, false, true, true, true, true, true, true, true, false, true, true, true, 8},
};

void CheckSettings(const CKXDoc& doc, const VersionCase& c)
{
    // The document reports the current version whatever version was read, so this holds for the
    // oldest rows too.
    EXPECT_EQ(doc.GetFileVersion(), 0x310);
    EXPECT_EQ(doc.GetTemplateName(), "Std");
    EXPECT_EQ(doc.GetTitle(), "Ward 7");
    EXPECT_EQ(doc.GetStartDate(), kSampleStart);
    EXPECT_EQ(doc.GetDayCount(), 7);
    EXPECT_EQ(doc.GetValueA(), 12);
    EXPECT_EQ(doc.GetPeoplePerGroup(), 4);
    EXPECT_EQ(doc.GetPeoplePerExternalGroup(), c.externalGroupSize);
    EXPECT_EQ(doc.GetValueB(), c.valueB);
    EXPECT_EQ(doc.GetValuesC(), (std::array<std::uint16_t, 6> {11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(doc.GetSettingD(), c.settingD);
    EXPECT_EQ(doc.GetGroupFilter(), -1);
    EXPECT_EQ(doc.GetScaleTargets(), 1);
    // The targets come from the template; the file's count is skipped.
    EXPECT_EQ(doc.GetTargets().GetAll(), (std::map<std::int32_t, std::int32_t> {{1, 2}, {2, 1}}));
    EXPECT_EQ(doc.GetFormalChangeTrigger(), c.environmentTrigger);

    // A failed ASSERT leaves this helper but not the test that called it, so the later check
    // helpers still run. It comes first because the next lines index into the list.
    ASSERT_EQ(doc.GetShiftOffsets().GetCount(), 2);
    EXPECT_EQ(*doc.GetShiftOffsets().GetAt(0), ShiftOffsetC(9, DayCodeC(0x01)));
    EXPECT_EQ(*doc.GetShiftOffsets().GetAt(1), ShiftOffsetC(7, DayCodeC(0x02)));

    EXPECT_EQ(doc.GetTotalsStartDate(), c.totalsPeriod ? Day(1) : kSampleStart);
    EXPECT_EQ(doc.GetTotalsLength(), c.totalsPeriod ? 5 : 7);
    EXPECT_EQ(doc.GetHistoryWeeks(), c.historyWeeks);

    if (c.bounds) {
        EXPECT_EQ(doc.GetEntryPeriodFirst().kind, TimebaseC::kFixedDate);
        EXPECT_EQ(doc.GetEntryPeriodFirst().count, 0);
        EXPECT_EQ(doc.GetEntryPeriodLast().kind, TimebaseC::kToday);
        EXPECT_EQ(doc.GetEntryPeriodLast().count, -2);
        EXPECT_EQ(doc.GetEntryPeriodLast().unit, TimebaseC::kWeeks);
        EXPECT_EQ(doc.GetEntryPeriodFirst().date, c.boundDates ? Day(1) : kToday);
        // This bound is relative to today, by -2 weeks, yet its date is expected as filed. Working
        // it out from kToday would give 22 May 2014, not 1 July.
        EXPECT_EQ(doc.GetEntryPeriodLast().date, c.boundDates ? DateC(2014, 7, 1) : kToday);
    } else {
        EXPECT_EQ(doc.GetEntryPeriodFirst(), TimebaseC());
        EXPECT_EQ(doc.GetEntryPeriodLast(), TimebaseC());
    }
    EXPECT_EQ(doc.GetLockDownFlag(), c.lockDown ? 1U : 0U);
    EXPECT_EQ(doc.GetLockDownFirst(), c.lockDown ? Day(2) : kToday);
    EXPECT_EQ(doc.GetLockDownLast(), c.lockDown ? Day(4) : kToday);
}

// The two branches expect different values for whatever both check: group count 3 or 2, strategy 1
// or 2, cycle 28 or 14, skew 2 or 3. A read that takes the pattern from the wrong place therefore
// fails.
void CheckPattern(const CKXDoc& doc, const VersionCase& c)
{
    ASSERT_EQ(doc.GetPatternRecordCount(), 1);
    const RstrPatternRec& pattern = *doc.GetPatternRecord(0);
    EXPECT_EQ(doc.GetMultiPattern(), 0);
    EXPECT_EQ(pattern.startDay, 3);  // the template's, in every version
    if (!c.legacyPattern) {
        EXPECT_EQ(doc.GetGroupCount(), 3);
        EXPECT_EQ(doc.GetReliefStrategy(), 1);
        EXPECT_EQ(doc.GetMajorCycleLength(), 28);
        EXPECT_EQ(pattern.skew, 2);
        EXPECT_EQ(pattern.patternLine.ToString(), "D D N N O O O");
        return;
    }
    EXPECT_EQ(doc.GetGroupCount(), 2);
    EXPECT_EQ(doc.GetReliefStrategy(), 2);
    EXPECT_EQ(doc.GetMajorCycleLength(), 14);
    EXPECT_EQ(pattern.length, 7);
    EXPECT_EQ(pattern.skew, 3);
    std::vector<std::uint8_t> codes;
    // Compares the bytes of the line day by day: seven days, two of 0x01, two of 0x02 and three of
    // 0x03.
    for (std::int32_t day = 0; day < pattern.patternLine.GetDayCount(); ++day)
        codes.push_back(pattern.patternLine.GetCode(day).GetByte());
    EXPECT_EQ(codes, (std::vector<std::uint8_t> {0x01, 0x01, 0x02, 0x02, 0x03, 0x03, 0x03}));
    EXPECT_EQ((std::vector<std::uint16_t> {pattern.skip, pattern.skipStart, pattern.skipStep,
                                           pattern.standbySkip, pattern.standbyStart, pattern.standbyStep}),
              (std::vector<std::uint16_t> {1, 2, 3, 4, 5, 6}));
}

// Finds the notes by position and casts them without a runtime check, so the order in which the
// sample files its notes is a precondition. If that order changes, the indexes and casts here must
// change with it.
void CheckAnnsNotes(RstrPersonC& ann, const VersionCase& c)
{
    CNotes& notes = ann.GetNotes();
    if (!c.notes) {
        EXPECT_EQ(notes.GetNoteCount(), 0);
        return;
    }
    // Must stop here on a wrong count, because the lines below fetch indexes 0 to 5 without
    // looking again.
    ASSERT_EQ(notes.GetNoteCount(), 6);
    const auto& roster = static_cast<const CDatedText&>(*notes.GetAt(0));
    EXPECT_EQ(roster.GetKind(), NoteKind::RosterNote);
    EXPECT_EQ(roster.GetStartDate(), Day(1));
    EXPECT_EQ(roster.GetEndDate(), Day(2));
    EXPECT_EQ(roster.GetText(), "Course");
    const auto& leave = static_cast<const CLeaveNote&>(*notes.GetAt(1));
    EXPECT_EQ(leave.GetKind(), NoteKind::LeaveNote);
    EXPECT_EQ(leave.GetText(), "L123");
    const auto& custom = static_cast<const CCustomDetailsNote&>(*notes.GetAt(2));
    EXPECT_EQ(custom.GetValues().at("custom1"), "Blue");
    EXPECT_EQ(custom.GetValues().at("custom2"), "Tall");
    const auto& change = static_cast<const CTrackedChangeNote&>(*notes.GetAt(3));
    EXPECT_EQ(change.GetDate(), Day(4));
    EXPECT_EQ(change.GetHoursChange(), 15000);
    EXPECT_EQ(change.GetComment(), "Late start");
    EXPECT_EQ(change.GetOldActivities(), c.oldActivities ? "D" : "");
    EXPECT_EQ(change.GetNewActivities(), "N");
    EXPECT_EQ(change.GetFiledValue(), 9);
    const auto& absent = static_cast<const CDatedText&>(*notes.GetAt(4));
    EXPECT_EQ(absent.GetKind(), NoteKind::AbsentMarker);
    EXPECT_EQ(absent.GetText(), "Absent");
    const auto& prefs = static_cast<const CWorkPrefs&>(*notes.GetAt(5));
    EXPECT_EQ(prefs.GetPrefKind(), 1);
    EXPECT_EQ(prefs.GetText(), "Mondays");
    EXPECT_EQ(prefs.GetFirstDate(), Day(0));
    EXPECT_TRUE(prefs.HasLastDate());
    EXPECT_EQ(prefs.GetLastDate(), Day(6));
    EXPECT_EQ(prefs.GetIntervalWeeks(), 2);
    EXPECT_EQ(prefs.GetByteValue(), 4);
    // Day(2) is the end date of the roster note. Day(0) is the first date of the work preference
    // and still counts as having no note, so a preference does not mark its day.
    EXPECT_TRUE(ann.HasNoteOnDay(Day(2)));
    EXPECT_FALSE(ann.HasNoteOnDay(Day(0)));
}

// Takes the document by non-const reference because PersonAt and the notes check work on
// modifiable people.
void CheckPeople(CKXDoc& doc, const VersionCase& c)
{
    ASSERT_EQ(doc.GetGroups().GetCount(), 1);
    ASSERT_EQ(doc.GetRetiredGroups().GetCount(), 1);
    RstrGroupC& group = *doc.GetGroups().GetAt(0);
    EXPECT_EQ(group.GetName(), "A");
    ASSERT_EQ(group.GetPeople().GetCount(), 2);
    EXPECT_EQ(doc.GetRetiredGroups().GetAt(0)->GetName(), "Retired");

    RstrPersonC& ann = PersonAt(doc.GetGroups(), 0, 0);
    EXPECT_EQ(ann.GetName(), "Ann Smith");
    // The person's link back to the group must lead to the very object in the document's list, not
    // to an equal copy.
    EXPECT_EQ(ann.GetGroup(), &group);
    EXPECT_EQ(ann.GetStartDate(), kSampleStart);
    // Ann's days 1 and 5 are the ones filed with this bit. With it they read 0x81 and 0x83,
    // without it 0x01 and 0x03.
    const std::uint8_t notCounted = c.notCountedKept ? 0x80 : 0x00;
    EXPECT_EQ(StoredCodes(ann), (std::vector<std::uint8_t> {0x01, static_cast<std::uint8_t>(0x01 | notCounted),
                                                            0x02, 0xEE, 0x03,
                                                            static_cast<std::uint8_t>(0x03 | notCounted), 0x01}));
    // Day 3 is the one StoredCodes shows as 0xEE; its content is a list of pieces, here a single
    // one.
    const std::vector<ActivityType> pieces = ann.GetDays().GetDayActivities(3);
    ASSERT_EQ(pieces.size(), 1U);
    EXPECT_EQ(pieces[0].name, "Day");
    EXPECT_EQ(pieces[0].description, "Early");
    EXPECT_EQ(pieces[0].code, "D");  // taken from the activity type of the id
    EXPECT_EQ(pieces[0].loading, 15000);
    EXPECT_TRUE(pieces[0].leave);
    EXPECT_FALSE(pieces[0].paid);
    EXPECT_EQ(pieces[0].startTime.GetHour(), 6);
    EXPECT_EQ(pieces[0].endTime.GetHour(), 14);
    EXPECT_EQ(pieces[0].duration.GetHour(), 8);
    EXPECT_EQ(pieces[0].breakTime.GetMinute(), 30);
    EXPECT_EQ(ann.GetGrade().GetName(), "Senior");

    EXPECT_EQ(ann.GetFullName(), c.details ? "Ann Smith-Jones" : "");
    EXPECT_EQ(ann.GetCompanyId(), c.details ? "E17" : "");
    EXPECT_EQ(ann.GetAddress(), c.details ? "1 Main St" : "");
    EXPECT_EQ(ann.GetHomePhone(), c.details ? "555-1" : "");
    EXPECT_EQ(ann.GetMobilePhone(), c.details ? "555-2" : "");
    CheckAnnsNotes(ann, c);
    EXPECT_EQ(ann.GetHolidayCalendar(), c.calendarAndMaps ? "VIC" : "");
    using Details = std::map<std::string, std::string>;
    using Counts = std::map<std::int32_t, std::int32_t>;
    EXPECT_EQ(ann.GetDetails(), (c.calendarAndMaps ? Details {{"Badge", "42"}} : Details {}));
    EXPECT_EQ(ann.GetCarryOver(), (c.calendarAndMaps ? Counts {{1, 5}, {2, -1}} : Counts {}));
    EXPECT_EQ(ann.GetSkills(), c.skills ? (std::vector<std::string> {"First aid", "Driver"})
                                        : std::vector<std::string> {});

    const RstrPersonC& bob = PersonAt(doc.GetGroups(), 0, 1);
    EXPECT_EQ(bob.GetName(), "Bob");
    EXPECT_FALSE(bob.GetGrade().IsGraded());
    EXPECT_EQ(StoredCodes(bob), std::vector<std::uint8_t>(7, 0x02));
    const RstrPersonC& cy = PersonAt(doc.GetRetiredGroups(), 0, 0);
    EXPECT_EQ(cy.GetName(), "Cy");
    EXPECT_EQ(cy.GetGrade().GetName(), "Junior");
}

// The sample's two log forms name different users, "jo" in the current one and "admin" in the
// legacy one, so the wrong form cannot pass for the right one.
void CheckChangeLog(const CKXDoc& doc, const VersionCase& c)
{
    const ReliefLogC& log = doc.GetReliefLog();
    if (!c.legacyLog) {
        ASSERT_EQ(log.GetCount(), 1);
        const relLogHdrC& header = *log.GetAt(0);
        EXPECT_EQ(header.GetUser(), "jo");
        EXPECT_EQ(header.GetTime(), 1400000000);
        EXPECT_EQ(header.GetGroup(), "A");
        EXPECT_EQ(header.GetPerson(), "Ann Smith");
        EXPECT_EQ(header.GetFirstDay(), 2);
        ASSERT_EQ(header.GetEntryCount(), 2);
        EXPECT_EQ(header.GetEntries()[0].GetRelieverName(), "Bob");
        EXPECT_EQ(header.GetEntries()[0].GetRelieverCode().GetByte(), 0x02);
        return;
    }
    // One record per day, merged per run of days of one person.
    ASSERT_EQ(log.GetCount(), 2);
    EXPECT_EQ(log.GetAt(0)->GetUser(), "admin");
    EXPECT_EQ(log.GetAt(0)->GetPerson(), "Ann Smith");
    EXPECT_EQ(log.GetAt(0)->GetFirstDay(), 3);
    // Ann's records for days 3 and 4 become one header that starts at day 3 with two entries,
    // while Bob's record opens a header of its own.
    EXPECT_EQ(log.GetAt(0)->GetEntryCount(), 2);
    EXPECT_EQ(log.GetAt(1)->GetPerson(), "Bob");
    EXPECT_EQ(log.GetAt(1)->GetFirstDay(), 1);
}

// Reads all rows into the same document, so a value left over from the row before would show up as
// a mismatch in the next one.
TEST_F(CKXDocSerializeTest, ReadsEveryVersionFieldByField)
{
    for (const VersionCase& c : kVersionCases) {
        SCOPED_TRACE(c.name);
        CleanEnvironment environment;
        ui_.Clear();
        hints_.clear();
        doc_.ResetRoster();
        // Cleared again after ResetRoster, so hints sent by the reset cannot be taken for hints of
        // the read.
        hints_.clear();
        if (c.version == 0x101)
            ui_.Answer(c.answer);
        SampleRoster sample;
        sample.version = c.version;
        sample.externalGroupField = c.externalGroupField;
        // The checks below would make no sense on a half-read document, so an exception ends the
        // test here.
        ASSERT_NO_THROW(Read(test::BuildSampleRoster(sample)));

        CheckSettings(doc_, c);
        CheckPattern(doc_, c);
        CheckPeople(doc_, c);
        CheckChangeLog(doc_, c);

        // The read ends with the totals, the lines and hint 4.
        EXPECT_FALSE(PersonAt(doc_.GetGroups(), 0, 1).GetCountTotals().empty());
        EXPECT_EQ(PersonAt(doc_.GetGroups(), 0, 0).GetDisplayLine(), 1);
        EXPECT_EQ(doc_.GetSelectedPerson(), nullptr);
        ASSERT_FALSE(hints_.empty());
        EXPECT_EQ(hints_.back(), UpdateHint::ViewChanged);

        std::vector<std::string> expected;
        // The notice is expected for all versions below 0x310. %x prints the number in hexadecimal
        // without a prefix, so 0x108 appears as "108".
        if (c.version < 0x310)
            expected.push_back(fmt::sprintf(
                "This roster was saved with an earlier version of Korvex. The roster will be converted "
                "automatically to the new version when you save the roster. Old file version = %x, new "
                "version is 310",
                c.version));
        // The yes/no question is not among these messages, although the 0x101 rows raise one; it
        // is looked up in the log below.
        EXPECT_EQ(ui_.Messages(), expected);
        EXPECT_TRUE(ui_.AllAnswersUsed());
        if (c.version == 0x101) {
            const auto& log = ui_.Log();
            ASSERT_GE(log.size(), 2U);
            // The question is the second entry in the log, so something else is logged before it.
            // The size check above guards the index.
            EXPECT_EQ(log[1].kind, "yesno");
            EXPECT_EQ(log[1].text, "1.01 format roster. Interpret as 1.02?");
        }
    }
}

TEST_F(CKXDocSerializeTest, ReadingARosterRebuildsTheUnavailableDates)
{
    // Ann's fortnightly preference starts on the roster's first day; Bob has none.
    SampleRoster sample;
    sample.canonical = true;
    Read(test::BuildSampleRoster(sample));
    // With an interval of two weeks the next date would be Day(14), beyond the seven-day roster,
    // so exactly one date remains.
    EXPECT_EQ(PersonAt(doc_.GetGroups(), 0, 0).GetUnavailableDays().Dates(), std::vector<DateC> {kSampleStart});
    EXPECT_TRUE(PersonAt(doc_.GetGroups(), 0, 1).GetUnavailableDays().Empty());
}

TEST_F(CKXDocSerializeTest, WritingAReadRosterGivesItsBytesBackUnchanged)
{
    SampleRoster sample;
    // The byte-for-byte comparison below needs a sample laid out the way the writer lays it out,
    // which this flag asks for.
    sample.canonical = true;
    const std::vector<std::uint8_t> original = test::BuildSampleRoster(sample);
    Read(original);
    const std::vector<std::uint8_t> first = Write(doc_);
    EXPECT_EQ(first, original);

    // Repeats the round trip in a new document, so nothing kept in doc_ from the first read can
    // help the second.
    CKXDoc again;
    Read(again, first);
    EXPECT_EQ(Write(again), first);
}

TEST_F(CKXDocSerializeTest, AnOlderRosterIsWrittenInTheCurrentLayout)
{
    SampleRoster old;
    old.version = 0x108;
    Read(test::BuildSampleRoster(old));
    const std::vector<std::uint8_t> written = Write(doc_);
    ASSERT_GE(written.size(), 2U);
    // The version comes first in the file with its low byte leading, so 0x310 is filed as 10 03.
    EXPECT_EQ(written[0], 0x10);
    EXPECT_EQ(written[1], 0x03);

    CKXDoc current;
    // Drops the conversion notice of the first read. The empty list below then proves that the
    // rewritten file counts as current.
    ui_.Clear();
    Read(current, written);
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_EQ(PersonAt(current.GetGroups(), 0, 0).GetNotes().GetNoteCount(), 6);
    EXPECT_EQ(current.GetValueB(), 5);
    EXPECT_EQ(Write(current), written);
}

// The bytes of an archive string holding the text.
std::vector<std::uint8_t> StringBytes(std::string_view utf8)
{
    Archive archive;
    archive.WriteString(utf8);
    return archive.Bytes();
}

// An empty needle is found in any haystack that is not itself empty.
bool Contains(const std::vector<std::uint8_t>& haystack, const std::vector<std::uint8_t>& needle)
{
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

TEST_F(CKXDocSerializeTest, NamesKeepEveryCharacterInTheAnsiOrTheWideForm)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> expectedBytes;  // the name as filed
    };
    // The first name fits the Windows code page: a length byte of 12, then one byte per character,
    // with the euro sign as 0x80. The second does not fit, so it gets the prefix FF FE FF, a count
    // of 8 characters and two bytes for each, low byte first; U+0141 becomes 41 01.
    const Case cases[] = {
        {"Zo\xC3\xAB M\xC3\xBCller \xE2\x82\xAC",
         {12, 'Z', 'o', 0xEB, ' ', 'M', 0xFC, 'l', 'l', 'e', 'r', ' ', 0x80}},
        {"\xC5\x81ukasz \xE6\x9D\xB1",
         {0xFF, 0xFE, 0xFF, 8, 0x41, 0x01, 'u', 0, 'k', 0, 'a', 0, 's', 0, 'z', 0, ' ', 0, 0x71, 0x67}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleRoster sample;
        sample.canonical = true;
        Read(test::BuildSampleRoster(sample));
        PersonAt(doc_.GetGroups(), 0, 1).SetName(c.name);
        doc_.GetGroups().GetAt(0)->SetName(c.name);
        const std::vector<std::uint8_t> written = Write(doc_);
        // Pins down the string form by itself first, so a failure here points at the archive and
        // not at the roster layout.
        EXPECT_EQ(StringBytes(c.name), c.expectedBytes);
        EXPECT_TRUE(Contains(written, c.expectedBytes));

        CKXDoc again;
        Read(again, written);
        EXPECT_EQ(PersonAt(again.GetGroups(), 0, 1).GetName(), c.name);
        EXPECT_EQ(again.GetGroups().GetAt(0)->GetName(), c.name);
        EXPECT_EQ(Write(again), written);
    }
}

// Covers input whose structure cannot be followed to the end. The error must be ArchiveError, not
// the RosterRefusedError used for intact rosters that cannot be opened.
TEST_F(CKXDocSerializeTest, DamagedRostersAreRefusedAsDamaged)
{
    struct Case {
        const char* name;
        SampleRoster sample;
        std::size_t cut;       // bytes taken off the end
        bool extraByte;        // one byte appended
    };
    // Starts from the default sample and applies one change, so each of these cases differs from a
    // good roster in a single field.
    auto with = [](auto change) {
        SampleRoster sample;
        change(sample);
        return sample;
    };
    const Case cases[] = {
        {"negative split-day count", with([](SampleRoster& s) { s.splitCount = -1; }), 0, false},
        {"unknown note kind followed by data", with([](SampleRoster& s) { s.extraNoteKind = 6; }), 0,
         false},
        {"file ending early", SampleRoster(), 1, false},
        {"bytes after the roster", SampleRoster(), 0, true},
        {"version older than any environment file", with([](SampleRoster& s) { s.version = 0x100; }), 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CleanEnvironment environment;
        CKXDoc doc;
        std::vector<std::uint8_t> bytes = test::BuildSampleRoster(c.sample);
        // A cut of 0 leaves the bytes alone, and 1 removes the last byte. The reader must
        // therefore notice both a missing byte and, in the next step, a surplus one.
        bytes.resize(bytes.size() - c.cut);
        if (c.extraByte)
            bytes.push_back(0);
        EXPECT_THROW(Read(doc, bytes), ArchiveError);
    }
}

// The counterpart of the damaged cases: here the reader can still find where the next field
// starts. Note kind 6 shows the line between them, refused when data follows it and skipped when
// it stands alone.
TEST_F(CKXDocSerializeTest, OddValuesThatLeaveTheRestReadableOpenAndSaveBackUnchanged)
{
    struct Case {
        const char* name;
        SampleRoster sample;
        std::int32_t annGrade;  // as read
        // Stays 6 in the last case too, because the unknown note is left out instead of being
        // stored as a seventh.
        std::int32_t annNotes;
    };
    auto with = [](auto change) {
        SampleRoster sample;
        sample.canonical = true;
        change(sample);
        return sample;
    };
    const Case cases[] = {
        {"grade the environment lost", with([](SampleRoster& s) { s.annGrade = 2; }), 2, 6},
        {"negative grade other than -1", with([](SampleRoster& s) { s.annGrade = -2; }), -2, 6},
        {"note kind 6 with no data",
         with([](SampleRoster& s) {
             s.extraNoteKind = 6;
             s.extraNoteKindOnly = true;
         }),
         0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CleanEnvironment environment;
        CKXDoc doc;
        Read(doc, test::BuildSampleRoster(c.sample));
        const RstrPersonC& ann = PersonAt(doc.GetGroups(), 0, 0);
        EXPECT_EQ(ann.GetGrade().GetIndex(), c.annGrade);
        EXPECT_EQ(ann.GetNotes().GetNoteCount(), c.annNotes);
        // Grade 0 exists in the sample environment. The other indexes are kept as numbers but have
        // no name, and they neither cover a known grade nor are covered by one.
        if (c.annGrade != 0) {
            EXPECT_EQ(ann.GetGrade().GetName(), "");
            EXPECT_FALSE(GradeRef(0).CanCover(ann.GetGrade()));
            EXPECT_FALSE(ann.GetGrade().CanCover(GradeRef(1)));
        }
        // Saved back, the file differs only by the skipped note.
        SampleRoster expected = c.sample;
        // The skipped note cannot be written back, so it is taken out of the expected file. For
        // the two grade cases this changes nothing, and the odd grade must come back as it was.
        expected.extraNoteKind.reset();
        EXPECT_EQ(Write(doc), test::BuildSampleRoster(expected));
    }
}

TEST_F(CKXDocSerializeTest, ALegacyReliefStrategyAboveFourIsKeptAndFindsNobody)
{
    SampleRoster sample;
    // A version whose pattern settings, the strategy among them, are read in the legacy form.
    sample.version = 0x105;
    sample.legacyStrategy = 7;
    Read(test::BuildSampleRoster(sample));
    EXPECT_EQ(doc_.GetReliefStrategy(), 7);
    std::vector<RstrPersonC*> candidates;
    // Starts as true so that the check below proves the call itself sets it to false.
    bool listAll = true;
    EXPECT_EQ(doc_.FindReliefCandidates(PersonAt(doc_.GetGroups(), 0, 0), 0, candidates, listAll), 0);
    EXPECT_FALSE(listAll);
}

TEST_F(CKXDocSerializeTest, DetailsAndCustomKeysAreWrittenInWindows1252ByteOrder)
{
    SampleRoster sample;
    sample.canonical = true;
    Read(test::BuildSampleRoster(sample));
    RstrPersonC& bob = PersonAt(doc_.GetGroups(), 0, 1);
    // UTF-8 order would put U+00E9 (0xE9 in the code page) before U+20AC
    // (0x80) and U+0100 (not in the code page) between them.
    bob.GetDetails() = {{"\xC3\xA9", "e"}, {"\xE2\x82\xAC", "euro"}, {"\xC4\x80", "A"}, {"z", "z"}};
    auto note = std::make_unique<CCustomDetailsNote>();
    note->SetValue("\xC3\xA9", "1");
    note->SetValue("\xE2\x82\xAC", "2");
    bob.GetNotes().Add(std::move(note));
    const std::vector<std::uint8_t> written = Write(doc_);
    // Gives the offset of the first match, or written.size() when there is none.
    const auto at = [&written](std::vector<std::uint8_t> needle) {
        return std::search(written.begin(), written.end(), needle.begin(), needle.end()) - written.begin();
    };
    // Bob's note keys: 0x80 first, then 0xE9.
    const auto euroKey = at({1, 0x80, 1, '2'});
    const auto eKey = at({1, 0xE9, 1, '1'});
    EXPECT_LT(euroKey, eKey);
    // Bob's details: z, 0x80, 0xE9, then U+0100 in the wide form.
    const auto euro = at({1, 0x80, 4, 'e', 'u', 'r', 'o'});
    const auto e = at({1, 0xE9, 1, 'e'});
    const auto z = at({1, 'z', 1, 'z'});
    const auto wide = at({0xFF, 0xFE, 0xFF, 1, 0x00, 0x01});
    EXPECT_LT(z, euro);
    EXPECT_LT(euro, e);
    EXPECT_LT(e, wide);
    // Closes the chain z, euro, e, wide: if the last offset lies inside the file, the smaller ones
    // do as well, so all four needles were found.
    EXPECT_LT(static_cast<std::size_t>(wide), written.size());

    CKXDoc again;
    Read(again, written);
    EXPECT_EQ(Write(again), written);
}

TEST_F(CKXDocSerializeTest, ANewerVersionIsRefusedWithItsMessage)
{
    SampleRoster sample;
    std::vector<std::uint8_t> bytes = test::BuildSampleRoster(sample);
    // Changes the low byte of the version and leaves the high byte 0x03 in place; the rest of the
    // file remains a normal roster.
    bytes[0] = 0x11;  // 0x311
    EXPECT_THROW(Read(bytes), RosterRefusedError);
    EXPECT_EQ(ui_.Messages(), std::vector<std::string> {
                                  "This roster was saved with a newer, incompatible version of Korvex. You "
                                  "must upgrade Korvex to a newer version."});
}

TEST_F(CKXDocSerializeTest, ARosterWhoseTemplateItsEnvironmentLacksIsRefused)
{
    // Takes one version from either side of the change in pattern layout, since both need the
    // named template.
    for (const std::uint16_t version : {std::uint16_t {0x105}, std::uint16_t {0x310}}) {
        SCOPED_TRACE(version);
        ui_.Clear();
        SampleRoster sample;
        sample.version = version;
        sample.templateName = "Other";
        EXPECT_THROW(Read(test::BuildSampleRoster(sample)), RosterRefusedError);
        const std::vector<std::string> messages = ui_.Messages();
        ASSERT_FALSE(messages.empty());
        // Compares just the last message, because the 0x105 roster can bring up the conversion
        // notice before it.
        EXPECT_EQ(messages.back(), "Internal Error, cannot load template for roster");
    }
}

}  // namespace
}  // namespace korvex
