/*
 * Writes activity totals and activities files from a roster of 28 days, reads them back and checks
 * the counts, days, messages and change log. A second roster from MakeRoster, built like the
 * first, serves as the target of the round trips. Other tests import texts written by hand to fix
 * what is skipped, what is refused and that a refused file changes nothing. The activity types
 * have to exist before a roster is built, since the days refer to them by id. The last test writes
 * export settings to an ini file and reads them again.
 */
#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "reports/ExportSettings.h"
#include "model/CKXDoc.h"
#include "model/ReliefLogC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/TimebaseC.h"
#include "model/UserRight.h"
#include "model/relLogHdrC.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "support/TestRights.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;

// The ids leave a gap before Night, so an id can differ from the type's place in the list. A
// hand-written totals file below calls Night 2, which is the id of Day Shift here.
constexpr std::int32_t kOffId = 1;
constexpr std::int32_t kDayId = 2;
constexpr std::int32_t kLeaveId = 3;
constexpr std::int32_t kNightId = 7;
const DateC kStart(2014, 6, 2);  // a Monday; today is 5 June 2014
constexpr std::int32_t kDays = 28;

// Names a file must carry whole: a comma, quotes and a backslash, letters
// beyond Latin-1, a colon, and 200 characters.
const std::string kQuoted = "Smith, \"Jo\" \\ O'Neil";
const std::string kGreek = "\xCE\x91\xCE\xBB\xCE\xBA\xCE\xB7\xCF\x83\xCF\x84\xCE\xB9\xCF\x82";
// The colon also separates the fields of an activities file, so a reader has to cope with it
// inside a name.
const std::string kColon = "Lee: night";
const std::string kLong = std::string(200, 'x');

// A roster of 28 days: group Ward with four people of awkward names, group
// Desk with Ann; everybody Off; editing allowed over the whole roster.
class ExchangeFilesTest : public ::testing::Test {
protected:
    ExchangeFilesTest()
    {
        relLogHdrC::SetLoggedInUser("tester");
        test::AddTestActivityType(kOffId, "Off", "O");
        test::AddTestActivityType(kDayId, "Day Shift", "D");
        test::AddTestActivityType(kLeaveId, "Leave", "L", true);
        test::AddTestActivityType(kNightId, "Night", "N");
        // The roster comes after the types, because filling its days looks up Off by id.
        doc_ = MakeRoster();
    }
    ~ExchangeFilesTest() override { relLogHdrC::SetLoggedInUser(""); }

    static std::unique_ptr<CKXDoc> MakeRoster()
    {
        auto doc = std::make_unique<CKXDoc>();
        doc->SetUserRights(test::kMayEdit);
        doc->SetStartDate(kStart);
        doc->SetDayCount(kDays);
        // The entry period spans the whole roster, so an import is not stopped by it unless a test
        // narrows the period.
        doc->GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
        doc->GetEntryPeriodLast() = TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays);
        RstrGroupC* ward = CKXDocTestAccess::Groups(*doc).Add(std::make_unique<RstrGroupC>("Ward"));
        for (const std::string& name : {kQuoted, kGreek, kColon, kLong})
            AddPerson(*ward, name);
        RstrGroupC* desk = CKXDocTestAccess::Groups(*doc).Add(std::make_unique<RstrGroupC>("Desk"));
        AddPerson(*desk, "Ann");
        doc->SetTotalsPeriod(kStart, kStart.AddDays(kDays - 1));
        // Cleared last, as the changes above may have set it; a later IsModified then speaks for
        // the import.
        doc->SetModifiedFlag(false);
        return doc;
    }

    static void AddPerson(RstrGroupC& group, const std::string& name)
    {
        RstrPersonC* person = group.AddPerson(std::make_unique<RstrPersonC>(&group, name, kStart, kDays));
        for (std::int32_t day = 0; day < kDays; ++day)
            Set(*person, day, kOffId);
    }

    static void Set(RstrPersonC& person, std::int32_t day, std::int32_t id)
    {
        PersonDaysTestAccess::SetDayCode(person, DayCodeC::FromActivity(GetActivityType(id)), day);
    }

    // The result of the search is dereferenced at once, so the name has to be in the roster.
    static RstrPersonC& Person(CKXDoc& doc, const std::string& name) { return *doc.FindPersonByName(name); }

    // The codes O, D, L and N have one letter, so position 4 in the string is day 4.
    static std::string Codes(const RstrPersonC& person)
    {
        std::string codes;
        for (std::int32_t day = 0; day < person.GetDayCount(); ++day)
            codes += person.GetDayCodeText(day, false);
        return codes;
    }

    // Every person's days, for "nothing changed" checks.
    static std::vector<std::string> AllCodes(const CKXDoc& doc)
    {
        // People come in group order, Ward before Desk, which makes lists from two rosters
        // comparable item by item.
        std::vector<std::string> all;
        for (const RstrGroupC* group : doc.GetGroups()) {
            for (const RstrPersonC* person : group->GetPeople())
                all.push_back(Codes(*person));
        }
        return all;
    }

    // Ann: Day Shift on days 0-4, Leave on days 10 and 11; the Greek name
    // works Nights on days 20-22; the long name Day Shift on day 27.
    void FillDays()
    {
        for (std::int32_t day = 0; day < 5; ++day)
            Set(Person(*doc_, "Ann"), day, kDayId);
        Set(Person(*doc_, "Ann"), 10, kLeaveId);
        Set(Person(*doc_, "Ann"), 11, kLeaveId);
        for (std::int32_t day = 20; day < 23; ++day)
            Set(Person(*doc_, kGreek), day, kNightId);
        Set(Person(*doc_, kLong), 27, kDayId);
    }

    fs::path Write(const std::string& name, const std::string& text)
    {
        test::WriteBytes(folder_.File(name), text);
        return folder_.File(name);
    }

    test::CleanEnvironment environment_;
    test::ScriptedUi ui_;
    test::TempFolder folder_;
    std::unique_ptr<CKXDoc> doc_;
};

// --- Activity totals file -------------------------------------------------------

TEST_F(ExchangeFilesTest, TotalsFileListsTheTypesAndEveryPersonEvenWithoutCounts)
{
    FillDays();
    // The second argument of the export decides about carried-over counts: with true Ann's four
    // Leave appear as 3=4, although the seven days hold none. With false and zero days her line
    // below has just the name.
    Person(*doc_, "Ann").GetCarryOver() = {{kLeaveId, 4}};
    ASSERT_TRUE(doc_->ExportActivityTotals(folder_.File("t.txt"), true, kStart, 7));
    EXPECT_TRUE(ui_.Log().empty());
    const std::string text = test::ReadBytes(folder_.File("t.txt"));
    EXPECT_NE(text.find("# for period 02/06/2014 to 08/06/2014\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# Generated on 05/06/2014  9:30\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n\"1=Off\",\"2=Day Shift\",\"3=Leave\",\"7=Night\"\r\n"), std::string::npos) << text;
    // Seven days of Ann: five Day Shift, two Off, and the carried-over leave.
    EXPECT_NE(text.find("\r\n\"Ann\",\"1=2\",\"2=5\",\"3=4\"\r\n"), std::string::npos) << text;
    // Inside the quotes a quote and a backslash get a backslash in front; the comma needs nothing.
    // Seven Off days give 1=7.
    EXPECT_NE(text.find("\r\n\"Smith, \\\"Jo\\\" \\\\ O'Neil\",\"1=7\"\r\n"), std::string::npos) << text;

    ASSERT_TRUE(doc_->ExportActivityTotals(folder_.File("none.txt"), false, kStart, 0));
    const std::string none = test::ReadBytes(folder_.File("none.txt"));
    EXPECT_NE(none.find("\r\n\"Ann\"\r\n"), std::string::npos) << "a person without counts keeps the name:\n" << none;
}

TEST_F(ExchangeFilesTest, TotalsRoundTripIntoAnotherRosterGivesTheSameCarryOverCounts)
{
    FillDays();
    ASSERT_TRUE(doc_->ExportActivityTotals(folder_.File("t.txt"), false, kStart, kDays));

    std::unique_ptr<CKXDoc> next = MakeRoster();
    // The import replaces a count instead of adding to it: 99 Off must become 21, from 28 days
    // less 5 Day Shift and 2 Leave.
    Person(*next, "Ann").GetCarryOver() = {{kOffId, 99}};
    std::vector<UpdateHint> hints;
    // Observers are told once for the file, not once per person; the five people here would
    // otherwise give five hints.
    next->AddObserver([&hints](UpdateHint hint, const CUpdates*) { hints.push_back(hint); });
    ASSERT_TRUE(next->ImportActivityTotals(folder_.File("t.txt")));
    EXPECT_TRUE(ui_.Log().empty());
    for (const std::string& name : {kQuoted, kGreek, kColon, kLong, std::string("Ann")}) {
        const auto expected = Person(*doc_, name).CalcTotalsWithCarryOver(kStart, kDays, false, kStart);
        EXPECT_EQ(Person(*next, name).GetCarryOver(), expected) << name;
    }
    EXPECT_EQ(Person(*next, "Ann").GetCarryOver(), (std::map<std::int32_t, std::int32_t> {{1, 21}, {2, 5}, {3, 2}}));
    EXPECT_TRUE(next->IsModified());
    EXPECT_EQ(hints, std::vector<UpdateHint> {UpdateHint::DaysChanged});

    // Read again: the same counts, and nothing left to change.
    next->SetModifiedFlag(false);
    ASSERT_TRUE(next->ImportActivityTotals(folder_.File("t.txt")));
    EXPECT_FALSE(next->IsModified());
    EXPECT_EQ(Person(*next, "Ann").GetCarryOver(), (std::map<std::int32_t, std::int32_t> {{1, 21}, {2, 5}, {3, 2}}));
}

TEST_F(ExchangeFilesTest, TotalsImportMatchesTypesByNameAndNamesWhatItCannotFindOnce)
{
    // The first list maps the file's ids to names, and the names to ids here: 2=3 for Ann becomes
    // three Nights under id 7, and the later 2=9 is dropped. Day.1 is looked up as Day, without
    // the dot and what follows. Unknown types and people are reported once and skipped, and the
    // import still succeeds.
    const fs::path file = Write("t.txt",
                                "# Activity totals export for roster x.ros\r\n"
                                "\"1=Off\",\"2=Night\",\"5=Gone\",\"6=Day.1\"\r\n"
                                "\"Ann\",\"2=3\",\"1=4\",\"2=9\",\"5=1\"\r\n"
                                "\"Zed\",\"1=1\"\r\n"
                                "\"Zed\",\"1=2\"\r\n"
                                "\r\n");
    Person(*doc_, kGreek).GetCarryOver() = {{kDayId, 8}};
    ASSERT_TRUE(doc_->ImportActivityTotals(file));
    // Night is id 2 in the file and 7 here; the first count of a type stays.
    EXPECT_EQ(Person(*doc_, "Ann").GetCarryOver(), (std::map<std::int32_t, std::int32_t> {{kOffId, 4}, {kNightId, 3}}));
    EXPECT_EQ(Person(*doc_, kGreek).GetCarryOver(), (std::map<std::int32_t, std::int32_t> {{kDayId, 8}}))
        << "people without a line keep their counts";
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string> {
                                  "No match found for Gone, totals will not be loaded for this activity.",
                                  "No match found for Day, totals will not be loaded for this activity.",
                                  "No match found for Zed, totals will not be loaded for this person.",
                              }));
}

// An empty messages list stands for an error that names the faulty line; otherwise the list must
// match exactly.
struct RefusedImport {
    const char* name;
    std::string file;
    std::uint32_t rights;
    std::vector<std::string> messages;
};

TEST_F(ExchangeFilesTest, RefusedTotalsImportChangesNothing)
{
    const std::string list = "\"1=Off\",\"2=Day Shift\"\r\n";
    const std::vector<RefusedImport> cases = {
        {"a count that is not a number", list + "\"Ann\",\"1=4\"\r\n\"Desk\",\"1=x\"\r\n", test::kMayEdit, {}},
        {"text outside the quotes", list + "\"Ann\",\"1=4\"\r\nAnn,1=4\r\n", test::kMayEdit, {}},
        {"without the right", list + "\"Ann\",\"1=4\"\r\n", 0, {"Current user cannot change activities."}},
    };
    for (const RefusedImport& c : cases) {
        ui_.Clear();
        doc_->SetUserRights(c.rights);
        doc_->SetModifiedFlag(false);
        // Set anew for each case, so that a case can't pass or fail on what the one before left.
        Person(*doc_, "Ann").GetCarryOver() = {{kDayId, 1}};
        EXPECT_FALSE(doc_->ImportActivityTotals(Write("bad.txt", c.file))) << c.name;
        EXPECT_EQ(Person(*doc_, "Ann").GetCarryOver(), (std::map<std::int32_t, std::int32_t> {{kDayId, 1}})) << c.name;
        EXPECT_FALSE(doc_->IsModified()) << c.name;
        ASSERT_EQ(ui_.Messages().size(), 1u) << c.name;
        if (c.messages.empty())
            EXPECT_NE(ui_.Messages()[0].find("line 3"), std::string::npos) << ui_.Messages()[0];
        else
            EXPECT_EQ(ui_.Messages(), c.messages) << c.name;
    }
}

TEST_F(ExchangeFilesTest, TotalsImportIsRefusedDuringALockDown)
{
    // The user keeps the right to edit; the lock over the whole roster is enough to refuse the
    // import.
    doc_->SetLockDownFlag(1);
    doc_->SetLockDownDates(kStart, kStart.AddDays(kDays - 1));
    EXPECT_FALSE(doc_->ImportActivityTotals(Write("t.txt", "\"1=Off\"\r\n\"Ann\",\"1=4\"\r\n")));
    EXPECT_TRUE(Person(*doc_, "Ann").GetCarryOver().empty());
    EXPECT_EQ(ui_.Messages(), std::vector<std::string> {"Roster is locked for change."});
}

TEST_F(ExchangeFilesTest, TotalsFileMessagesForMissingFiles)
{
    EXPECT_FALSE(doc_->ExportActivityTotals({}, false, kStart, 1));
    EXPECT_FALSE(doc_->ImportActivityTotals({}));
    // The folder "no" does not exist, so neither creating nor opening the file can work. An empty
    // path is refused with a message of its own.
    const fs::path missing = folder_.Path() / "no" / "t.txt";
    EXPECT_FALSE(doc_->ExportActivityTotals(missing, false, kStart, 1));
    EXPECT_FALSE(doc_->ImportActivityTotals(missing));
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string> {
                                  "No file specified.",
                                  "No file specified.",
                                  "Cannot create baseline totals file: " + missing.string() + ".",
                                  "Cannot open baseline totals file: " + missing.string() + ".",
                              }));
}

// --- Activities file ------------------------------------------------------------

TEST_F(ExchangeFilesTest, ActivitiesFileListsTheChosenDaysOfEveryPerson)
{
    FillDays();
    const std::vector<DayCodeC> leave {DayCodeC::FromActivity(GetActivityType(kLeaveId))};
    ASSERT_TRUE(doc_->ExportActivities(folder_.File("a.csv"), kStart, kDays, leave));
    const std::string text = test::ReadBytes(folder_.File("a.csv"));
    // A row is group, person, day and activity name, split by colons. The day counts from the
    // period's start: 10 is 12 June. Comparing starts at "# Period", leaving the lines before it
    // out.
    EXPECT_EQ(text.substr(text.find("# Period")),
              "# Period 2014/06/02 for 28 days\r\n# Generated on 05/06/2014  9:30\r\n"
              "Desk:Ann:10:Leave\r\nDesk:Ann:11:Leave\r\n");
}

TEST_F(ExchangeFilesTest, ActivitiesRoundTripIntoAnotherRosterGivesTheSameDays)
{
    FillDays();
    std::vector<DayCodeC> all;
    for (const std::int32_t id : {kOffId, kDayId, kLeaveId, kNightId})
        all.push_back(DayCodeC::FromActivity(GetActivityType(id)));
    ASSERT_TRUE(doc_->ExportActivities(folder_.File("a.csv"), kStart, kDays, all));

    std::unique_ptr<CKXDoc> next = MakeRoster();
    for (const RstrGroupC* group : next->GetGroups()) {
        for (RstrPersonC* person : group->GetPeople()) {
            // Leave on each day makes the target differ from the file except on Ann's days 10 and
            // 11. The four people of Ward give one run of 28 days apiece, Ann the runs 0 to 9 and
            // 12 to 27: six log headers.
            for (std::int32_t day = 0; day < kDays; ++day)
                Set(*person, day, kLeaveId);
        }
    }
    ASSERT_TRUE(next->ImportActivitiesFile(folder_.File("a.csv")));
    EXPECT_TRUE(ui_.Log().empty());
    EXPECT_EQ(AllCodes(*next), AllCodes(*doc_));
    EXPECT_TRUE(next->IsModified());
    // One change-log header per run of changed days of a person: Ann's
    // leave was there already, so hers are two.
    EXPECT_EQ(next->GetReliefLog().GetCount(), 6);
}

TEST_F(ExchangeFilesTest, ActivitiesImportWritesOnlyWhatTheFileNamesAndLogsEachRun)
{
    // Days 28 and -1 lie outside 0 to 27 and are skipped without a message, as is the activity
    // null. Ann is in Desk, so Ward:Ann counts as unknown; Zoe has two rows but is named once. In
    // the last row the first field is the group and the last two are day and activity, so the name
    // between keeps its colon.
    const fs::path file = Write("a.csv",
                                "# Activities export for roster x.ros\r\n"
                                "# Period 2014/06/02 for 28 days\r\n"
                                "Desk:Ann:3:Day Shift\r\n"
                                "Desk:Ann:4:Night\r\n"
                                "Desk:Ann:9:Leave\r\n"
                                "Desk:Ann:28:Leave\r\n"
                                "Desk:Ann:-1:Leave\r\n"
                                "Desk:Ann:12:null\r\n"
                                "Ward:Ann:5:Leave\r\n"
                                "Desk:Zoe:5:Leave\r\n"
                                "Desk:Zoe:6:Leave\r\n"
                                "Ward:Lee: night:1:Night\n");
    ASSERT_TRUE(doc_->ImportActivitiesFile(file));
    // Positions 3, 4 and 9 hold D, N and L; the other days keep Off.
    EXPECT_EQ(Codes(Person(*doc_, "Ann")), "OOODNOOOOLOOOOOOOOOOOOOOOOOO");
    EXPECT_EQ(Codes(Person(*doc_, kColon)), "ONOOOOOOOOOOOOOOOOOOOOOOOOOO");
    EXPECT_EQ(ui_.Messages(), std::vector<std::string> {"These people are not in the roster; their activities "
                                                        "were not imported: Ward:Ann; Desk:Zoe"});
    // Ann's days 3-4 and day 9 are two runs; the colon name one.
    EXPECT_EQ(doc_->GetReliefLog().GetCount(), 3);
}

TEST_F(ExchangeFilesTest, RefusedActivitiesImportChangesNothing)
{
    const std::string header = "# Activities export for roster x.ros\r\n# Period 2014/06/02 for 28 days\r\n";
    const std::string good = "Desk:Ann:3:Day Shift\r\n";
    const std::vector<RefusedImport> cases = {
        {"no period line", "# Activities export\r\n" + good, test::kMayEdit,
         {"Input file corrupt, cannot get start date."}},
        {"an unknown activity", header + good + "Desk:Ann:4:Nights\r\n", test::kMayEdit, {}},
        {"a day that is not a number", header + good + "Desk:Ann:x:Night\r\n", test::kMayEdit, {}},
        {"too few fields", header + good + "Desk:Ann\r\n", test::kMayEdit, {}},
        {"without the right", header + good, kAllUserRights & ~test::kMayEdit,
         {"Current user cannot change activities."}},
    };
    // Taken once before the loop, so a change by one case also shows in those after it.
    const std::vector<std::string> before = AllCodes(*doc_);
    for (const RefusedImport& c : cases) {
        ui_.Clear();
        doc_->SetUserRights(c.rights);
        doc_->SetModifiedFlag(false);
        EXPECT_FALSE(doc_->ImportActivitiesFile(Write("bad.csv", c.file))) << c.name;
        EXPECT_EQ(AllCodes(*doc_), before) << c.name;
        EXPECT_FALSE(doc_->IsModified()) << c.name;
        EXPECT_EQ(doc_->GetReliefLog().GetCount(), 0) << c.name;
        ASSERT_EQ(ui_.Messages().size(), 1u) << c.name;
        if (c.messages.empty())
            EXPECT_NE(ui_.Messages()[0].find("line 4: "), std::string::npos) << ui_.Messages()[0];
        else
            EXPECT_EQ(ui_.Messages(), c.messages) << c.name;
    }
}

TEST_F(ExchangeFilesTest, ActivitiesImportOutsideTheAllowedPeriodAsksOrRefusesOnce)
{
    doc_->GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
    // Editing is allowed from the start to day 5. Day 3 of the file would be permitted, but days
    // 20 and 21 are not, so the whole file is refused with one message.
    doc_->GetEntryPeriodLast() = TimebaseC(TimebaseC::kStartOfRoster, 5, TimebaseC::kDays);
    const fs::path file = Write("a.csv",
                                "# Period 2014/06/02 for 28 days\r\n"
                                "Desk:Ann:3:Night\r\nDesk:Ann:20:Night\r\nWard:Lee: night:21:Night\r\n");
    EXPECT_FALSE(doc_->ImportActivitiesFile(file));
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].rfind("The roster cannot be changed in period", 0), 0u) << ui_.Messages()[0];
    EXPECT_EQ(Codes(Person(*doc_, "Ann")), std::string(kDays, 'O'));

    ui_.Clear();
    // With this further right the refusal turns into a question. Two rows lie outside the period,
    // so asking per row would show as a second entry in the log.
    doc_->SetUserRights(test::kMayEdit | RightBits(UserRight::ChangeRestrictedPeriods));
    ui_.Answer(Answer::Yes);
    EXPECT_TRUE(doc_->ImportActivitiesFile(file));
    EXPECT_TRUE(ui_.AllAnswersUsed()) << "one question for the whole file";
    EXPECT_EQ(ui_.Log().size(), 1u);
    EXPECT_EQ(Person(*doc_, "Ann").GetDayCodeText(20, false), "N");
}

// --- Remembered export settings -------------------------------------------------

TEST_F(ExchangeFilesTest, ExportSettingsReadBackAsWritten)
{
    CIniFile file(folder_.File("ward.rnv").string());
    // The Greek name and the empty end date must survive the ini file; an empty date has to come
    // back empty, not as some default.
    const CalendarExportSettings calendar {{"Anna Berg", kGreek, "Bertil Dahl the longer named"}, "01/06/2014",
                                           "", true, "/out/cal.vcs"};
    calendar.Write(file);
    const CalendarExportSettings read = CalendarExportSettings::Read(file);
    EXPECT_EQ(read.names, calendar.names);
    EXPECT_EQ(read.startDate, "01/06/2014");
    EXPECT_EQ(read.endDate, "");
    EXPECT_TRUE(read.filePerPerson);
    EXPECT_EQ(read.fileName, "/out/cal.vcs");

    ActivityExportSettings activity;
    activity.csv = true;
    activity.includeShiftTotals = true;
    activity.fileName = "/out/data";
    activity.Write(file);
    const ActivityExportSettings back = ActivityExportSettings::Read(file);
    EXPECT_TRUE(back.csv);
    EXPECT_FALSE(back.html);
    EXPECT_FALSE(back.append);
    EXPECT_TRUE(back.includeShiftTotals);
    EXPECT_EQ(back.fileName, "/out/data");
    // Flags are kept as text, with 1 for true; html and append, not set above, read back as false.
    EXPECT_EQ(file.GetString("ActivityExport", "CSV"), "1");
}

}  // namespace
}  // namespace korvex
