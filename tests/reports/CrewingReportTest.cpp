// The crewing reports against a small roster worked out by hand.

#include "reports/CrewingReport.h"

#include "model/ActivityTypeTable.h"
#include "model/CAbsentMarkerNote.h"
#include "model/CDatedText.h"
#include "model/CKXDoc.h"
#include "model/GradeRef.h"
#include "model/GradeTable.h"
#include "model/RstrPersonC.h"
#include "platform/Clock.h"
#include "reports/RtfReader.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

const DateC kStart(2014, 6, 2);
constexpr std::int32_t kDay = 3;  // Thursday 5 June 2014

// Red: Ann (Day 07-15), Bob (Night 23-07), Cid (Late 13-21);
// Blue: Dee (Day), Eve (Off). Ann is a Sergeant with a long full name,
// absent with a roster note on the day.
class CrewingReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pinned to the date that kDay names, so results don't depend on the day the tests run.
        // The clock is global, so TearDown has to take it out again.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
        test::ResetSharedState();
        // The last two numbers are the start hour and the length in hours: 23 and 8 make Night end
        // at 07:00 the next day. DayCodeC(1) to DayCodeC(4) below refer to these ids.
        ASSERT_TRUE(AddActivityType(test::MakeTimedActivityType(1, "Day", "D", 7, 8, false)));
        ASSERT_TRUE(AddActivityType(test::MakeTimedActivityType(2, "Night", "N", 23, 8, false)));
        ASSERT_TRUE(AddActivityType(test::MakeTimedActivityType(3, "Late", "LT", 13, 8, false)));
        ASSERT_TRUE(AddActivityType(test::MakeTimedActivityType(4, "Off", "OF", 0, 0, false)));
        ASSERT_TRUE(AddGrade("Senior Sergeant First Class", false));
        doc_.SetStartDate(kStart);
        doc_.SetDayCount(7);
        doc_.SetTitle("Hand roster");
        // Everyone gets Day on the seven days here, so Ann and Dee need nothing more; the people
        // who differ on kDay are changed afterwards.
        red_ = CKXDocTestAccess::AddGroup(doc_, "Red", {"Ann", "Bob", "Cid"}, 7, DayCodeC(1));
        blue_ = CKXDocTestAccess::AddGroup(doc_, "Blue", {"Dee", "Eve"}, 7, DayCodeC(1));
        PersonDaysTestAccess::SetDayCode(Person(red_, 1), DayCodeC(2), kDay);
        PersonDaysTestAccess::SetDayCode(Person(red_, 2), DayCodeC(3), kDay);
        PersonDaysTestAccess::SetDayCode(Person(blue_, 1), DayCodeC(4), kDay);
        RstrPersonC& ann = Person(red_, 0);
        ann.SetFullName("Annabel Katharina Oppenheimer");
        ann.SetGrade(GradeRef(0));
        // The marker covers kDay alone and gives the [A] column; the text note runs from day 0 to
        // day 3. Both must include day 3 to show in the report.
        ann.GetNotes().Add(std::make_unique<CAbsentMarkerNote>(kStart.AddDays(kDay), kStart.AddDays(kDay), ""));
        ann.GetNotes().Add(std::make_unique<CDatedText>(kStart, kStart.AddDays(kDay),
                                                        "Dentist appointment at nine"));
    }
    void TearDown() override
    {
        test::ResetSharedState();
        InstallClock(nullptr);
    }

    // People keep the order of the names given to AddGroup: 0 is Ann, 1 Bob and 2 Cid in Red.
    static RstrPersonC& Person(RstrGroupC* group, int index) { return *group->GetPeople().GetAt(index); }

    // The report's paragraphs as plain text without trailing blanks, up to
    // the footer.
    std::vector<std::string> Lines(const CrewingReport& report)
    {
        std::vector<std::string> lines;
        for (const RtfParagraphData& paragraph : ReadRtf(report.rtf).paragraphs) {
            std::string text = paragraph.Text();
            // In a paragraph of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so
            // the text becomes empty and is skipped below. Leading blanks stay, as the column
            // checks need them.
            text.erase(text.find_last_not_of(' ') + 1);
            if (text.rfind("Roster: ", 0) == 0)
                break;
            if (!text.empty())
                lines.push_back(text);
        }
        return lines;
    }

    CKXDoc doc_;
    RstrGroupC* red_ = nullptr;
    RstrGroupC* blue_ = nullptr;
};

// Long values are cut so the columns stay in place: the full name ends after 20 characters at
// "Annabel Katharina Op", the grade after 15 at "Senior Sergeant". Eve is listed although she is
// Off.
TEST_F(CrewingReportTest, DailyCrewingListsEveryGroupWorkingThatDayInFixedColumns)
{
    const std::optional<CrewingReport> report =
        CrewingReport::Build(doc_, Person(red_, 0), kStart.AddDays(kDay), CrewingReport::Kind::Daily);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->title, "Daily Crewing");
    EXPECT_EQ(Lines(*report), (std::vector<std::string> {
                                  "Crew for date: 05/06/2014",
                                  "Group Red",
                                  "    Annabel Katharina Op Senior Sergeant Day               [A]   Dentist appointment",
                                  "    Bob                                  Night              -",
                                  "    Cid                                  Late               -",
                                  "Group Blue",
                                  "    Dee                                  Day                -",
                                  "    Eve                                  Off                -",
                              }));
    EXPECT_NE(report->rtf.find("Hand roster"), std::string::npos) << "the footer names the roster";
}

// The shift comes from the person passed in: Ann works Day, 07:00 to 15:00. Cid's 13:00 to 21:00
// shares two hours with it, while Bob's Night starts eight hours after it ends.
TEST_F(CrewingReportTest, ShiftCrewingTakesTheSameCodeAndOverlappingShifts)
{
    const std::optional<CrewingReport> report =
        CrewingReport::Build(doc_, Person(red_, 0), kStart.AddDays(kDay), CrewingReport::Kind::Shift);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->title, "Shift Crewing");
    const std::vector<std::string> lines = Lines(*report);
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(lines[0], "Crew for shift: Day, date: 05/06/2014");
    EXPECT_EQ(lines[1], "Group Red");
    EXPECT_EQ(lines[2].substr(0, 24), "    Annabel Katharina Op");
    EXPECT_EQ(lines[3].substr(0, 7), "    Cid") << "Late overlaps Day; Night does not";
    EXPECT_EQ(lines[4], "Group Blue");
    EXPECT_EQ(lines[5].substr(0, 7), "    Dee") << "the same code; Eve is off";
}

// Dee's group is found through the person passed in. The four lines are the heading, the group and
// its two people, so Eve belongs to this crew though she is Off.
TEST_F(CrewingReportTest, GroupCrewingShowsOneGroupAndAnEmptyCrewGivesNoReport)
{
    const std::optional<CrewingReport> report =
        CrewingReport::Build(doc_, Person(blue_, 0), kStart.AddDays(kDay), CrewingReport::Kind::Group);
    ASSERT_TRUE(report.has_value());
    const std::vector<std::string> lines = Lines(*report);
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[1], "Group Blue");
    EXPECT_EQ(report->title, "Group Crewing");

    // Nobody counted that day.
    for (RstrGroupC* group : {red_, blue_}) {
        // Day is set with the not-counted flag for both groups on day 5. The roster still has
        // people but no crew, so Build gives an empty optional rather than bare headings.
        for (RstrPersonC* person : group->GetPeople())
            PersonDaysTestAccess::SetDayCode(*person, DayCodeC::FromActivity(GetActivityType(1), true), 5);
    }
    EXPECT_FALSE(CrewingReport::Build(doc_, Person(red_, 0), kStart.AddDays(5), CrewingReport::Kind::Daily));
    EXPECT_FALSE(CrewingReport::Build(doc_, Person(red_, 0), kStart.AddDays(9), CrewingReport::Kind::Daily))
        << "a date outside the roster";
}

TEST_F(CrewingReportTest, RosterTextIsEscapedForTheReport)
{
    // Braces and backslashes are control characters in RTF and would be lost from the text if
    // written raw. ReadRtf undoes the escapes, so the plain name is compared: 4 blanks and 13
    // characters make 17.
    Person(blue_, 0).SetFullName("{Dee} \\ Smith");
    const std::optional<CrewingReport> report =
        CrewingReport::Build(doc_, Person(blue_, 0), kStart.AddDays(kDay), CrewingReport::Kind::Group);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(Lines(*report)[2].substr(0, 17), "    {Dee} \\ Smith");
}

}  // namespace
}  // namespace korvex
