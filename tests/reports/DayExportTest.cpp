/*
 * Exports a roster of 14 days to CSV, vCalendar and calendar CSV files and compares the written
 * bytes with texts worked out by hand. The fixture fills the shared activity table, sets the time
 * zone to Berlin and gives its people Off on the whole roster, so a test sets just the days it
 * needs. Tests then call a formatter directly, or ExportPersonalRoster, which picks the format
 * from the file name. Messages go to a scripted user interface, whose log shows what a failed
 * export reported. The activity table and the zone belong to the whole process, so both are put
 * back after a test.
 */
#include "reports/CKXDocCSVCalFormatter.h"
#include "reports/CKXDocCSVFormatter.h"
#include "reports/CKXDocVCALFormatter.h"
#include "reports/CalendarStamps.h"
#include "reports/ExportText.h"
#include "reports/PersonalRosterExport.h"

#include "model/ActivityTypeTable.h"
#include "model/CDatedText.h"
#include "model/CKXDoc.h"
#include "model/CLeaveNote.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "support/CKXDocTestAccess.h"
#include "support/FileSizeLimit.h"
#include "support/PersonDaysTestAccess.h"
#include "support/PythonCheck.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kOff = 1;
constexpr std::int32_t kDay = 2;
constexpr std::int32_t kOvertime = 3;
constexpr std::int32_t kNight = 4;
constexpr std::int32_t kLeave = 5;
constexpr std::int32_t kEarly = 6;

// Monday 24 March 2014; in Berlin summer time starts on Sunday 30 March
// (day 6) at 2:00, which becomes 3:00.
const DateC kStart(2014, 3, 24);
constexpr std::uint16_t kDays = 14;

// Fixes the time zone while it lives and puts the old one back.
class FixedTimeZone {
public:
    explicit FixedTimeZone(const char* zone)
    {
        // The old value is copied because setenv may overwrite the memory that getenv points to.
        // tzset afterwards makes the C library read the new zone.
        if (const char* old = std::getenv("TZ"); old != nullptr)
            old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~FixedTimeZone()
    {
        // No stored value means TZ was not set at all, which differs from an empty TZ, so the
        // variable is removed instead.
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    FixedTimeZone(const FixedTimeZone&) = delete;
    FixedTimeZone& operator=(const FixedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

// Void because ASSERT_TRUE returns from the function it stands in. A failed add ends this helper
// but not the constructor that called it; the test is marked as failed.
void AddType(std::int32_t id, const std::string& name, const std::string& code, TimeC start, TimeC end,
             const std::string& description, bool leave = false)
{
    ActivityType type(name, description);
    type.id = id;
    type.code = code;
    type.startTime = start;
    type.endTime = end;
    type.leave = leave;
    ASSERT_TRUE(AddActivityType(type));
}

class DayExportTest : public ::testing::Test {
protected:
    // The shared table may hold types from an earlier test, so it is emptied before the ids are
    // added. People come last, since AddPerson looks up Off for their days.
    DayExportTest()
    {
        test::ResetSharedState();
        AddType(kOff, "Off", "O", TimeC(0, 0), TimeC(0, 0), "Day off");
        AddType(kDay, "Day", "D", TimeC(7, 0), TimeC(15, 0), "Day shift");
        AddType(kOvertime, "Overtime", "OT", TimeC(15, 0), TimeC(19, 0), "Overtime");
        AddType(kNight, "Night", "N", TimeC(22, 0), TimeC(6, 0), "Night \"late\"");
        AddType(kLeave, "Leave", "L", TimeC(0, 0), TimeC(0, 0), "Annual leave", true);
        AddType(kEarly, "Early", "E", TimeC(2, 30), TimeC(5, 0), "Early");

        doc_.SetStartDate(kStart);
        doc_.SetDayCount(kDays);
        RstrGroupC* group = CKXDocTestAccess::Groups(doc_).Add(std::make_unique<RstrGroupC>("G"));
        ann_ = AddPerson(group, "Ann", "A\"1");
        bob_ = AddPerson(group, "Bob", "B2");
        // Cid stands in a retired group; the CSV test, which chooses no people, expects no row
        // with C3.
        RstrGroupC* retired = CKXDocTestAccess::RetiredGroups(doc_).Add(std::make_unique<RstrGroupC>("R"));
        AddPerson(retired, "Cid", "C3");
    }

    ~DayExportTest() override { test::ResetSharedState(); }

    RstrPersonC* AddPerson(RstrGroupC* group, const std::string& name, const std::string& companyId)
    {
        RstrPersonC* person = group->AddPerson(std::make_unique<RstrPersonC>(group, name, kStart, kDays));
        person->SetCompanyId(companyId);
        // Off on a day gives a CSV row but no calendar event, so days a test leaves alone stay out
        // of the calendar files.
        for (std::int32_t day = 0; day < kDays; ++day)
            Set(*person, day, kOff);
        return person;
    }

    static void Set(RstrPersonC& person, std::int32_t day, std::int32_t id, bool notCounted = false)
    {
        PersonDaysTestAccess::SetDayCode(person, DayCodeC::FromActivity(GetActivityType(id), notCounted), day);
    }

    // The day is cleared first, so the Off set by AddPerson does not stay beside the new
    // activities. The exports list them in the order of ids: {kLeave, kDay} gives the whole day
    // before the shift.
    static void Split(RstrPersonC& person, std::int32_t day, const std::vector<std::int32_t>& ids)
    {
        PersonDaysTestAccess::Days(person).ClearDayActivities(day);
        for (const std::int32_t id : ids)
            PersonDaysTestAccess::Days(person).AddDayActivity(day, *GetActivityType(id));
    }

    // Ann: day 0 Day with a note, day 1 Day and Overtime, day 2 Leave with a
    // leave form; Bob: day 0 Off, day 1 not counted, day 2 Night.
    void FillFirstDays()
    {
        Set(*ann_, 0, kDay);
        // Written raw, this note's second line would close the event early and leave a stray line
        // behind it; the vCalendar test relies on that.
        ann_->GetNotes().Add(std::make_unique<CDatedText>(kStart, kStart, "Bring keys\r\nEND:VEVENT"));
        Split(*ann_, 1, {kDay, kOvertime});
        Set(*ann_, 2, kLeave);
        ann_->GetNotes().Add(std::make_unique<CLeaveNote>(kStart.AddDays(2), kStart.AddDays(2), "LF-7"));
        Set(*bob_, 1, kDay, true);
        Set(*bob_, 2, kNight);
    }

    std::string File(const std::string& name) const { return test::ReadBytes(folder_.File(name)); }

    static bool IsReadOnly(const fs::path& file)
    {
        const fs::perms perms = fs::status(file).permissions();
        return (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
               fs::perms::none;
    }

    test::CleanEnvironment environment_;
    FixedTimeZone zone_ {"Europe/Berlin"};
    test::ScriptedUi ui_;
    test::TempFolder folder_;
    CKXDoc doc_;
    RstrPersonC* ann_ = nullptr;
    RstrPersonC* bob_ = nullptr;
};

TEST_F(DayExportTest, CsvWritesOneLinePerActivityWithQuotesDoubled)
{
    FillFirstDays();
    CKXDocCSVFormatter formatter(doc_);
    // The name has no suffix and gets .csv. The first of the three flags replaces an existing file
    // when true and appends when false.
    ASSERT_TRUE(formatter.Export(doc_, folder_.File("data"), kStart, kStart.AddDays(2), true, false, true));
    // Ann has four rows, as day 1 has two activities; Bob has two, as his uncounted day 1 gives
    // none. The last field carries the leave form number but not the dated note of day 0. The
    // quote in A"1 is doubled inside the quoted field.
    EXPECT_EQ(File("data.csv"),
              "\"A\"\"1\",\"20140324\",\"D\",\"0700\",\"1500\",\"\"\r\n"
              "\"A\"\"1\",\"20140325\",\"D\",\"0700\",\"1500\",\"\"\r\n"
              "\"A\"\"1\",\"20140325\",\"OT\",\"1500\",\"1900\",\"\"\r\n"
              "\"A\"\"1\",\"20140326\",\"L\",\"0000\",\"0000\",\"LF-7\"\r\n"
              "\"B2\",\"20140324\",\"O\",\"0000\",\"0000\",\"\"\r\n"
              "\"B2\",\"20140326\",\"N\",\"2200\",\"0600\",\"\"\r\n");
    EXPECT_TRUE(IsReadOnly(folder_.File("data.csv")));
    EXPECT_TRUE(ui_.Log().empty()) << "no message reports success";
}

TEST_F(DayExportTest, VcalendarEventsInUtcWithNotesKeptOnOneLine)
{
    FillFirstDays();
    CKXDocVCALFormatter formatter(doc_);
    ASSERT_TRUE(formatter.Export(doc_, folder_.File("cal.vcs"), kStart, kStart.AddDays(2), true, false, false));
    // Berlin is one hour ahead of UTC on these days: 07:00 becomes 06:00Z. Leave covers the whole
    // local day, from midnight to midnight, hence 23:00Z on the day before. Night ends at 06:00 on
    // the next day. The note's line break is written as a backslash and n, so END:VEVENT stays
    // inside DESCRIPTION.
    EXPECT_EQ(File("cal.vcs"),
              "BEGIN:VCALENDAR\r\nVERSION:1.0\r\n"
              "BEGIN:VEVENT\r\nDTSTART:20140324T060000Z\r\nDTEND:20140324T140000Z\r\n"
              "SUMMARY:Day shift\r\nDESCRIPTION:Bring keys\\nEND:VEVENT\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nDTSTART:20140325T060000Z\r\nDTEND:20140325T140000Z\r\n"
              "SUMMARY:Day shift\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nDTSTART:20140325T140000Z\r\nDTEND:20140325T180000Z\r\n"
              "SUMMARY:Overtime\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nDTSTART:20140325T230000Z\r\nDTEND:20140326T230000Z\r\n"
              "SUMMARY:Annual leave\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nDTSTART:20140326T210000Z\r\nDTEND:20140327T050000Z\r\n"
              "SUMMARY:Night \"late\"\r\nEND:VEVENT\r\n"
              "END:VCALENDAR\r\n");
}

TEST(VcalTextTest, EscapesWhatEndsAValueAndDeclaresUtf8)
{
    struct Case {
        const char* text;
        const char* property;
    };
    // CR LF counts as one break, as do a lone LF and a lone CR. A backslash in the text is
    // doubled, so a typed backslash and n differs from a real break. The charset is declared when
    // the text has letters outside ASCII.
    const std::vector<Case> cases = {
        {"plain", "SUMMARY:plain"},
        {"a, b; c", "SUMMARY:a\\, b\\; c"},
        {"back\\slash \\n", "SUMMARY:back\\\\slash \\\\n"},
        {"one\r\ntwo\nthree\rfour", "SUMMARY:one\\ntwo\\nthree\\nfour"},
        {"tab\there", "SUMMARY:tab here"},
        {"Caf\xC3\xA9", "SUMMARY;CHARSET=UTF-8:Caf\xC3\xA9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VcalTextProperty("SUMMARY", c.text), c.property) << c.text;
}

// Ann's note and activity description hold what vCalendar readers take as
// separators, escapes and line breaks, and letters outside ASCII; a real
// reader must give back the same texts.
TEST_F(DayExportTest, VcalendarReaderReadsBackTheNoteAndSummaryUnchanged)
{
    if (!test::PythonModuleAvailable("vobject"))
        GTEST_SKIP() << "python3-vobject is not installed: the vCalendar reader check cannot run";
    ActivityType* day = GetActivityType(kDay);
    // This changes the entry in the shared table itself; the fixture's destructor resets the table
    // for later tests.
    day->description = "Fr\xC3\xBCh, Tag; \xD0\x94\xD0\xB5\xD0\xBD\xD1\x8C";
    Set(*ann_, 0, kDay);
    // The text holds both a typed backslash and n, which must come back as typed, and a real CR
    // LF, which comes back as a single LF.
    const std::string note = "Keys, badge; radio \\n not a break\r\nsecond line";
    ann_->GetNotes().Add(std::make_unique<CDatedText>(kStart, kStart, note));
    CKXDocVCALFormatter formatter(doc_);
    const std::vector<const RstrPersonC*> people {ann_};
    formatter.SetChosenPeople(&people);
    ASSERT_TRUE(formatter.Export(doc_, folder_.File("read.vcs"), kStart, kStart, true, false, false));

    // Summary and description are separated by a zero byte, which neither contains, and written as
    // UTF-8 bytes so the console encoding plays no part.
    const std::string script =
        "import sys, vobject\n"
        "data = open(sys.argv[1], 'rb').read().decode('utf-8')\n"
        "event = vobject.readOne(data).vevent\n"
        "sys.stdout.buffer.write(event.summary.value.encode('utf-8') + b'\\0')\n"
        "sys.stdout.buffer.write(event.description.value.encode('utf-8'))\n";
    int status = 0;
    const std::string read = test::RunPythonScript(script, folder_.File("read.vcs"), status);
    ASSERT_EQ(status, 0) << read << File("read.vcs");
    // The one-character string is needed because a plain "\0" literal would end at once and add
    // nothing.
    EXPECT_EQ(read, day->description + std::string(1, '\0') + "Keys, badge; radio \\n not a break\nsecond line")
        << File("read.vcs");
}

TEST_F(DayExportTest, DaylightSavingChangeDayInBothCalendarFormats)
{
    Set(*ann_, 5, kNight);  // Saturday 22:00 CET to Sunday 6:00 CEST
    Set(*ann_, 6, kEarly);  // 2:30 does not exist on the Sunday: it is 3:30 CEST
    CKXDocVCALFormatter vcal(doc_);
    ASSERT_TRUE(vcal.Export(doc_, folder_.File("dst.vcs"), kStart.AddDays(5), kStart.AddDays(6), true, false, false));
    const std::string events = File("dst.vcs");
    // 22:00 CET is 21:00Z and 06:00 CEST is 04:00Z, so this night lasts seven hours. Early starts
    // at 03:30 CEST, which is 01:30Z, and ends at 05:00 CEST, which is 03:00Z.
    EXPECT_NE(events.find("DTSTART:20140329T210000Z\r\nDTEND:20140330T040000Z\r\n"), std::string::npos) << events;
    EXPECT_NE(events.find("DTSTART:20140330T013000Z\r\nDTEND:20140330T030000Z\r\n"), std::string::npos) << events;

    CKXDocCSVCalFormatter calendar(doc_);
    const std::vector<const RstrPersonC*> people {ann_};
    calendar.SetChosenPeople(&people);
    ASSERT_TRUE(
        calendar.Export(doc_, folder_.File("dst.csv"), kStart.AddDays(5), kStart.AddDays(6), true, false, false));
    EXPECT_EQ(File("dst.csv"),
              "\"Subject\",\"Start Date\",\"Start Time\",\"End Date\",\"End Time\",\"Description\","
              "\"All day event\",\"Show time as\"\r\n"
              "\"Night \"\"late\"\"\",\"2014/03/29\",\"22:00:00\",\"2014/03/30\",\"06:00:00\",\"\",\"False\",\"2\"\r\n"
              "\"Early\",\"2014/03/30\",\"03:30:00\",\"2014/03/30\",\"05:00:00\",\"\",\"False\",\"2\"\r\n");
}

TEST_F(DayExportTest, CalendarCsvWholeDayThenTimedActivityOnOneDay)
{
    Split(*ann_, 3, {kLeave, kDay});
    ann_->GetNotes().Add(std::make_unique<CDatedText>(kStart.AddDays(3), kStart.AddDays(3), "Say \"hi\""));
    const std::vector<const RstrPersonC*> people {ann_};
    // The suffix chooses the format whatever its case: .CSV gives calendar CSV. The flag false
    // writes one file for the people in the list; true writes one per person.
    ASSERT_TRUE(ExportPersonalRoster(doc_, folder_.File("mine.CSV"), kStart.AddDays(3), kStart.AddDays(4), false,
                                     people));
    // A whole-day entry ends at 00:00 on the next date and has True in the all-day column; the
    // timed shift ends on its own date. The day's note is repeated for both.
    EXPECT_EQ(File("mine.CSV"),
              "\"Subject\",\"Start Date\",\"Start Time\",\"End Date\",\"End Time\",\"Description\","
              "\"All day event\",\"Show time as\"\r\n"
              "\"Annual leave\",\"2014/03/27\",\"00:00:00\",\"2014/03/28\",\"00:00:00\",\"Say \"\"hi\"\"\",\"True\",\"3\"\r\n"
              "\"Day shift\",\"2014/03/27\",\"07:00:00\",\"2014/03/27\",\"15:00:00\",\"Say \"\"hi\"\"\",\"False\",\"2\"\r\n")
        << "day 4 is Off and gives no line";
    EXPECT_EQ(test::FolderEntries(folder_.Path()), (std::vector<std::string> {"mine.CSV"}))
        << "the path is used as given, without a second suffix";
}

struct SpanCase {
    const char* name;
    int startHour, startMinute, endHour, endMinute;
    std::int32_t endDay;  // days after the activity's day
    bool wholeDay;
};

TEST(ActivitySpanTest, EndOnTheSameOrTheNextDay)
{
    const DateC day(2014, 3, 24);
    // An end not later than the start falls on the next day: 22:00 to 6:00, but also 8:00 to 8:00,
    // a full 24 hours. An end of 24:00 stays on the activity's own day. Of these cases just 0:00
    // to 0:00 is taken as a whole day.
    const std::vector<SpanCase> cases = {
        {"night 22:00 to 6:00", 22, 0, 6, 0, 1, false},
        {"10:00 to 10:30", 10, 0, 10, 30, 0, false},
        {"8:00 to 8:00", 8, 0, 8, 0, 1, false},
        {"16:00 to 24:00", 16, 0, 24, 0, 0, false},
        {"whole day", 0, 0, 0, 0, 1, true},
        {"0:00 to 8:00", 0, 0, 8, 0, 0, false},
    };
    for (const SpanCase& c : cases) {
        const EventSpan span = ActivitySpan(day, c.startHour, c.startMinute, c.endHour, c.endMinute);
        EXPECT_EQ(span.start.date, day) << c.name;
        EXPECT_EQ(span.end.date, day.AddDays(c.endDay)) << c.name;
        EXPECT_EQ(span.wholeDay, c.wholeDay) << c.name;
    }
}

TEST(CalendarStampsTest, MidnightOfTheNextDayIsNormalised)
{
    // UTC makes the stamp equal to the local time, so the expected text shows just the step from
    // 24:00 on 31 December to 00:00 on 1 January.
    FixedTimeZone zone("UTC");
    const LocalMoment end {DateC(2014, 12, 31), 24, 0};
    EXPECT_EQ(FormatCalendarDate(end), "2015/01/01");
    EXPECT_EQ(FormatCalendarTime(end), "00:00:00");
    EXPECT_EQ(FormatUtcStamp(end), "20150101T000000Z");
}

TEST_F(DayExportTest, FilePerPersonWritesEachFileReadOnlyAndRunsAgain)
{
    Set(*ann_, 0, kDay);
    Set(*bob_, 0, kNight);
    const std::vector<const RstrPersonC*> people {ann_, bob_};
    // The second run meets the read-only files of the first and has to replace them without a
    // message.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(ExportPersonalRoster(doc_, folder_.File("cal.vcs"), kStart, kStart, true, people)) << run;
        EXPECT_TRUE(ui_.Log().empty()) << run;
    }
    EXPECT_EQ(test::FolderEntries(folder_.Path()), (std::vector<std::string> {"cal_Ann.vcs", "cal_Bob.vcs"}));
    EXPECT_EQ(File("cal_Ann.vcs"),
              "BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\nDTSTART:20140324T060000Z\r\n"
              "DTEND:20140324T140000Z\r\nSUMMARY:Day shift\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    EXPECT_EQ(File("cal_Bob.vcs"),
              "BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\nDTSTART:20140324T210000Z\r\n"
              "DTEND:20140325T050000Z\r\nSUMMARY:Night \"late\"\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    EXPECT_TRUE(IsReadOnly(folder_.File("cal_Ann.vcs")));
    EXPECT_TRUE(IsReadOnly(folder_.File("cal_Bob.vcs")));
}

TEST_F(DayExportTest, PersonFileNamesNeverLeaveTheChosenFolder)
{
    const fs::path inner = folder_.Path() / "out";
    fs::create_directory(inner);
    // Slashes and backslashes become underscores while dots stay, so "../escaped" turns into
    // ".._escaped", a plain name inside out.
    ann_->SetName("../escaped");
    bob_->SetName("a/b\\c");
    const std::vector<const RstrPersonC*> people {ann_, bob_};
    ASSERT_TRUE(ExportPersonalRoster(doc_, inner / "cal.vcs", kStart, kStart, true, people));
    EXPECT_EQ(test::FolderEntries(folder_.Path()), (std::vector<std::string> {"out"}));
    EXPECT_EQ(test::FolderEntries(inner), (std::vector<std::string> {"cal_.._escaped.vcs", "cal_a_b_c.vcs"}));
}

TEST_F(DayExportTest, AppendAddsRowsAfterTheOldOnesOfAReadOnlyFile)
{
    Set(*ann_, 0, kDay);
    const std::vector<const RstrPersonC*> people {ann_};
    CKXDocCSVFormatter formatter(doc_);
    formatter.SetChosenPeople(&people);
    ASSERT_TRUE(formatter.Export(doc_, folder_.File("a.csv"), kStart, kStart, true, false, true));
    ASSERT_TRUE(IsReadOnly(folder_.File("a.csv")));
    // Appending must work although the first export left the file read-only. Two rows in the file
    // show that the old content is kept.
    ASSERT_TRUE(formatter.Export(doc_, folder_.File("a.csv"), kStart, kStart, false, false, true));
    const std::string row = "\"A\"\"1\",\"20140324\",\"D\",\"0700\",\"1500\",\"\"\r\n";
    EXPECT_EQ(File("a.csv"), row + row);
    ASSERT_TRUE(formatter.Export(doc_, folder_.File("a.csv"), kStart, kStart, true, false, true));
    EXPECT_EQ(File("a.csv"), row) << "overwrite replaces";
}

TEST_F(DayExportTest, EmptyChosenListExportsOnlyTheCalendarFrame)
{
    const std::vector<const RstrPersonC*> nobody;
    // No event is due, yet the export succeeds and writes a complete calendar. A name without a
    // suffix gets .vcs.
    ASSERT_TRUE(ExportPersonalRoster(doc_, folder_.File("none"), kStart, kStart.AddDays(3), false, nobody));
    EXPECT_EQ(File("none.vcs"), "BEGIN:VCALENDAR\r\nVERSION:1.0\r\nEND:VCALENDAR\r\n");
}

// message gives the expected outcome as well: with text the export must fail, show exactly that
// text and leave no file.
struct DateCase {
    const char* name;
    DateC from;
    DateC last;
    const char* message;  // empty: the export runs
};

TEST_F(DayExportTest, DateChecksStopBeforeAnythingIsWritten)
{
    const DateC last = kStart.AddDays(kDays - 1);
    // The roster's first and last day are both allowed. Unset dates are reported as lying before
    // the roster, not as a wrong order.
    const std::vector<DateCase> cases = {
        {"one day", kStart.AddDays(3), kStart.AddDays(3), ""},
        {"whole roster", kStart, last, ""},
        {"from after last", kStart.AddDays(4), kStart.AddDays(3), "Start date must be before end date"},
        {"before the roster", kStart.SubtractDays(1), kStart, "Export start date cannot be before roster start dete"},
        {"both unset", DateC(), DateC(), "Export start date cannot be before roster start dete"},
        {"after the roster", kStart, last.AddDays(1), "Export End date cannot be after roster end date"},
    };
    for (const DateCase& c : cases) {
        ui_.Clear();
        // A file left by the previous case would make the exists check below meaningless.
        fs::remove_all(folder_.File("d.csv"));
        CKXDocCSVFormatter formatter(doc_);
        const bool ran = formatter.Export(doc_, folder_.File("d.csv"), c.from, c.last, true, false, true);
        const std::string message = c.message;
        EXPECT_EQ(ran, message.empty()) << c.name;
        EXPECT_EQ(fs::exists(folder_.File("d.csv")), message.empty()) << c.name;
        EXPECT_EQ(ui_.Messages(), message.empty() ? std::vector<std::string> {} : std::vector<std::string> {message})
            << c.name;
    }
}

TEST_F(DayExportTest, FilesThatCannotBeOpenedOrWrittenAreReported)
{
    const fs::path missing = folder_.Path() / "missing" / "x.csv";
    CKXDocCSVFormatter formatter(doc_);
    EXPECT_FALSE(formatter.Export(doc_, missing, kStart, kStart, true, false, true));
    EXPECT_EQ(ui_.Messages(), std::vector<std::string> {"Cannot open file " + missing.string()});

    ui_.Clear();
    // Fourteen rows of 40 bytes for Ann alone are 560 bytes, well past the limit of 100 set below.
    for (std::int32_t day = 0; day < kDays; ++day)
        Set(*ann_, day, kDay);
    // Starts as true so that only a false from Export passes the check; declared out here because
    // the limit ends with the block.
    bool ran = true;
    {
        test::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.Ok());
        ran = formatter.Export(doc_, folder_.File("big"), kStart, kStart.AddDays(kDays - 1), true, false, true);
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(ui_.Messages(), std::vector<std::string> {"Cannot export to " + folder_.File("big").string()})
        << "a failed write is never reported as success";
}

}  // namespace
}  // namespace korvex
