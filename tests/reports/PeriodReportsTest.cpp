/*
 * Builds the leave, absentee and formal change reports from a small test roster and compares their
 * text line by line. A test fills the roster, calls BuildReport for a span of days, and has
 * ReportTestRoster::Lines turn the RTF into plain lines; Body then strips heading and footer so
 * that only the roster's own content is compared. Days are given as offsets from 02/06/2014, so
 * Day(13) is 15/06/2014. The formal change tests share one set of changes added in their fixture's
 * constructor.
 */
#include "reports/AbsenteeReport.h"
#include "reports/FormalChangeReport.h"
#include "reports/LeaveReport.h"

#include "reports/ReportTestRoster.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using Lines = std::vector<std::string>;
using test::ReportTestRoster;

// A constant, so the tests hold only while the reports see this roster name, date and time.
const std::string kFooter = "Roster: Report roster, date: 05/06/2014  9:30";

// The lines of a report after its heading and period lines, up to the
// footer: what the roster gives. "*** No items to report ***" stands in the
// footer's empty paragraph.
Lines Body(const std::string& rtf, std::size_t headerLines)
{
    Lines lines = ReportTestRoster::Lines(rtf);
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. The test goes
    // on after a failure, so the check below must return before the iterators could run past the
    // end.
    EXPECT_GE(lines.size(), headerLines + 2) << rtf;
    if (lines.size() < headerLines + 2)
        return {};
    EXPECT_EQ(lines.back(), kFooter);
    lines.pop_back();
    // The paragraph before the footer is dropped only when empty; otherwise it holds the no-items
    // text, which callers compare as a body line.
    if (lines.back().empty())
        lines.pop_back();
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(headerLines), lines.end());
}

std::string Rule()
{
    // Sixty copies of one three-byte UTF-8 character: 60 characters, but 180 bytes.
    std::string rule;
    for (int i = 0; i < 60; ++i)
        rule += "\xE2\x80\x94";
    return rule;
}

class PeriodReportsTest : public ::testing::Test {
protected:
    test::CleanEnvironment environment_;
    test::ScriptedUi ui_;
    ReportTestRoster roster_;
    // Must stay below roster_, since members are initialised in the order they are declared and
    // this one refers into it.
    CKXDoc& doc_ = roster_.doc;
    const DateC first_ = ReportTestRoster::Day(0);
    const DateC last_ = ReportTestRoster::Day(13);
};

TEST_F(PeriodReportsTest, LeaveReportHeaderNamesTheModeAndPeriod)
{
    roster_.FillLeave();
    const Lines lines = ReportTestRoster::Lines(LeaveReport::BuildReport(doc_, LeaveReport::Mode::Approved, first_, last_));
    ASSERT_GE(lines.size(), 5u);
    // The blank line after the title and the one closing the heading count too, which is where the
    // 5 passed to Body comes from.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5),
              (Lines {"Approved leave report", "", "Report period 02/06/2014 to 15/06/2014", "Report date: 05/06/2014",
                      ""}));
}

struct LeaveCase {
    const char* name;
    LeaveReport::Mode mode;
    std::int32_t first;
    std::int32_t last;
    Lines body;
};

TEST_F(PeriodReportsTest, LeaveReportLinesByModeAndPeriod)
{
    roster_.FillLeave();
    // Offsets 3, 4 and 12 stand for 05/06, 06/06 and 14/06. Starting at 3 shortens Bob's first
    // stretch to 05/06 alone, while Ann's note keeps its full dates 03/06 to 12/06. Bob's
    // stretches 04 to 05 and 06 to 07 stay separate lines although their days adjoin. Group B has
    // nothing to report, so its heading is missing as well.
    const std::vector<LeaveCase> cases = {
        {"all leave", LeaveReport::Mode::All, 0, 13,
         {"A", "  Ann", "    03/06/2014  12/06/2014  LF-1", "    13/06/2014  13/06/2014  *No leave form", "  Bob",
          "    04/06/2014  05/06/2014  *No leave form", "    06/06/2014  07/06/2014  *No leave form",
          "    11/06/2014  11/06/2014  *No leave form number"}},
        {"approved: only numbered notes", LeaveReport::Mode::Approved, 0, 13,
         {"A", "  Ann", "    03/06/2014  12/06/2014  LF-1"}},
        {"unapproved: no note or no number", LeaveReport::Mode::Unapproved, 0, 13,
         {"A", "  Ann", "    13/06/2014  13/06/2014  *No leave form", "  Bob",
          "    04/06/2014  05/06/2014  *No leave form", "    06/06/2014  07/06/2014  *No leave form",
          "    11/06/2014  11/06/2014  *No leave form number"}},
        // The walk meets Ann's note on its third day and goes on after the
        // note's last day, so the sick day after it is still reported; a
        // stretch is measured from the first day of the period.
        {"period starting inside a note", LeaveReport::Mode::All, 3, 13,
         {"A", "  Ann", "    03/06/2014  12/06/2014  LF-1", "    13/06/2014  13/06/2014  *No leave form", "  Bob",
          "    05/06/2014  05/06/2014  *No leave form", "    06/06/2014  07/06/2014  *No leave form",
          "    11/06/2014  11/06/2014  *No leave form number"}},
        // A stretch that begins in the period is written whole.
        {"period ending inside a stretch", LeaveReport::Mode::Unapproved, 0, 4,
         {"A", "  Bob", "    04/06/2014  05/06/2014  *No leave form", "    06/06/2014  07/06/2014  *No leave form"}},
        {"period with the last days only", LeaveReport::Mode::All, 12, 13, {"*** No items to report ***"}},
    };
    for (const LeaveCase& c : cases) {
        const std::string rtf =
            LeaveReport::BuildReport(doc_, c.mode, ReportTestRoster::Day(c.first), ReportTestRoster::Day(c.last));
        EXPECT_EQ(Body(rtf, 5), c.body) << c.name;
    }
}

TEST_F(PeriodReportsTest, LeaveNamesAndNumbersAreEscaped)
{
    roster_.FillLeave();
    roster_.a->SetName("{A}");
    // FillLeave has to run first, as it gives Ann the note whose text is replaced here.
    static_cast<CLeaveNote*>(roster_.ann->GetNotes().FindFirst(NoteKind::LeaveNote))->SetText("LF\\1 \xC3\xA9");
    const std::string rtf = LeaveReport::BuildReport(doc_, LeaveReport::Mode::Approved, first_, last_);
    EXPECT_NE(rtf.find("\\{A\\}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("LF\\\\1 \\u233?"), std::string::npos) << rtf;
    EXPECT_EQ(Body(rtf, 5), (Lines {"{A}", "  Ann", "    03/06/2014  12/06/2014  LF\\1 \xC3\xA9"}));
}

TEST_F(PeriodReportsTest, AbsenteeReportOneLinePerCountedMarkedDay)
{
    ReportTestRoster::AddAbsence(*roster_.ann, 0, 2);
    // The last argument makes the day one that does not count, so the absence added on it next
    // must stay out of the report.
    ReportTestRoster::Set(*roster_.bob, 7, 7, ReportTestRoster::kDay, true);
    ReportTestRoster::AddAbsence(*roster_.bob, 7, 7);
    ReportTestRoster::AddAbsence(*roster_.cid, 13, 13);
    const std::string rtf = AbsenteeReport::BuildReport(doc_, first_, last_);
    const Lines lines = ReportTestRoster::Lines(rtf);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5),
              (Lines {"Absentee Report", "", "Report period 02/06/2014 to 15/06/2014", "Report date 05/06/2014", ""}));
    // Ann's absence covers offsets 0 to 2 and gives three lines, all with the date on which the
    // absence starts rather than the day itself.
    EXPECT_EQ(Body(rtf, 5), (Lines {"A", "  Ann", "    02/06/2014  Absent", "    02/06/2014  Absent",
                                   "    02/06/2014  Absent", "B", "  Cid", "    15/06/2014  Absent"}))
        << "Bob's marker lies on a day not counted";

    // Only the second day of Ann's absence is in this period: one line, still dated 02/06.
    EXPECT_EQ(Body(AbsenteeReport::BuildReport(doc_, ReportTestRoster::Day(1), ReportTestRoster::Day(1)), 5),
              (Lines {"A", "  Ann", "    02/06/2014  Absent"}));
    EXPECT_EQ(Body(AbsenteeReport::BuildReport(doc_, ReportTestRoster::Day(3), ReportTestRoster::Day(12)), 5),
              (Lines {"*** No items to report ***"}));
}

class FormalChangeReportTest : public PeriodReportsTest {
protected:
    // GoogleTest builds a new fixture for each test, so a change that one test adds does not reach
    // the next.
    FormalChangeReportTest()
    {
        // Amounts are in ten-thousandths: -25000 prints as -2.50 and 12500 as 1.25. The 40000 on
        // Bob's uncounted day must appear neither in his lines nor in a sum.
        ReportTestRoster::AddFormalChange(*roster_.ann, 0, -25000, "D", "O", "Sent home, early");
        ReportTestRoster::AddFormalChange(*roster_.ann, 4, 0, "D", "D", "");
        ReportTestRoster::AddFormalChange(*roster_.bob, 5, 80000, "O", "DAYSHIFT", "Called in", 1);
        ReportTestRoster::Set(*roster_.bob, 7, 7, ReportTestRoster::kDay, true);
        ReportTestRoster::AddFormalChange(*roster_.bob, 7, 40000, "O", "D", "not counted");
        ReportTestRoster::AddFormalChange(*roster_.cid, 2, 12500, "O", "D", "");
    }

    static Lines AnnLines()
    {
        // Negative amounts stand in a column left of the others, and a zero goes with the positive
        // ones. The change of zero is still listed.
        return {"  Ann",
                "   02/06/2014   D      O        -2.50         Sent home, early",
                "   06/06/2014   D      D                0.00  ",
                Rule(),
                "       Plus :                           0.00",
                "       Minus:                   -2.50",
                "       Total:                                   -2.50",
                Rule()};
    }
    static Lines BobLines()
    {
        // DAYSHIFT is cut to six characters to keep the columns. The asterisk belongs to the one
        // change added with a trailing 1.
        return {"  Bob",
                "   07/06/2014   O      DAYSHI           8.00  *Called in",
                Rule(),
                "       Plus :                           8.00",
                "       Minus:                    0.00",
                "       Total:                                    8.00",
                Rule()};
    }
};

TEST_F(FormalChangeReportTest, RosterScopeListsEveryGroupWithSumsAndGrandTotal)
{
    const std::string rtf = FormalChangeReport::BuildReport(doc_, FormalChangeReport::Scope::Roster, first_, last_);
    const Lines lines = ReportTestRoster::Lines(rtf);
    ASSERT_GE(lines.size(), 8u);
    // The grand total stands in the heading, before the persons: -2.50 + 0.00 + 8.00 + 1.25 =
    // 6.75. With the scope and total lines the heading is 8 lines long.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 8),
              (Lines {"Formal Change Report", "", "Report scope: Roster", "Report period 02/06/2014 to 15/06/2014",
                      "Report date: 05/06/2014", "", "     Total:    6.75", ""}));
    Lines expected {"A"};
    for (const Lines& part : {AnnLines(), BobLines()})
        expected.insert(expected.end(), part.begin(), part.end());
    for (const char* line : {"B", "  Cid", "   04/06/2014   O      D                1.25  "})
        expected.emplace_back(line);
    expected.push_back(Rule());
    for (const char* line : {"       Plus :                           1.25", "       Minus:                    0.00",
                             "       Total:                                    1.25"})
        expected.emplace_back(line);
    expected.push_back(Rule());
    EXPECT_EQ(Body(rtf, 8), expected);
}

TEST_F(FormalChangeReportTest, ScopesFollowTheSelection)
{
    struct Case {
        const char* name;
        FormalChangeReport::Scope scope;
        RstrPersonC* person;
        RstrGroupC* group;
        const char* scopeLine;
        const char* total;
        std::size_t bodyLines;
    };
    // Body counts are one heading line plus 8 lines for Ann and 7 each for Bob and Cid; the final
    // 1 is the no-items line. Group scope takes the group of the selected person when a person is
    // selected, and the selected group otherwise.
    const std::vector<Case> cases = {
        {"person", FormalChangeReport::Scope::Person, roster_.bob, nullptr, "Report scope: Person Bob",
         "     Total:    8.00", 1 + 7},
        {"group of the selected person", FormalChangeReport::Scope::Group, roster_.cid, nullptr,
         "Report scope: Group B", "     Total:    1.25", 1 + 7},
        {"selected group", FormalChangeReport::Scope::Group, nullptr, roster_.a, "Report scope: Group A",
         "     Total:    5.50", 1 + 8 + 7},
        {"person scope, nobody selected", FormalChangeReport::Scope::Person, nullptr, nullptr,
         "Report scope: Person ", "     Total:    0.00", 1},
    };
    for (const Case& c : cases) {
        // Called for null too, so that the person of the previous row does not stay selected.
        doc_.SelectPerson(c.person);
        if (c.group != nullptr)
            doc_.SelectGroup(c.group);
        const std::string rtf = FormalChangeReport::BuildReport(doc_, c.scope, first_, last_);
        const Lines lines = ReportTestRoster::Lines(rtf);
        ASSERT_GE(lines.size(), 8u) << c.name;
        EXPECT_EQ(lines[2], c.scopeLine) << c.name;
        EXPECT_EQ(lines[6], c.total) << c.name;
        EXPECT_EQ(Body(rtf, 8).size(), c.bodyLines) << c.name;
    }
    // Relies on the last row of the table having left nobody selected.
    EXPECT_EQ(Body(FormalChangeReport::BuildReport(doc_, FormalChangeReport::Scope::Person, first_, last_), 8),
              (Lines {"*** No items to report ***"}));
}

TEST_F(FormalChangeReportTest, GrandTotalTooWideForSevenPlacesIsWrittenWhole)
{
    ReportTestRoster::AddFormalChange(*roster_.dan, 1, 123456789, "O", "D", "");
    const Lines lines = ReportTestRoster::Lines(
        FormalChangeReport::BuildReport(doc_, FormalChangeReport::Scope::Roster, first_, last_));
    ASSERT_GE(lines.size(), 7u);
    // 12345.6789 + 6.75 = 12352.4289, rounded to 12352.43. That is eight characters for a field of
    // seven, so the line grows instead of losing a digit.
    EXPECT_EQ(lines[6], "     Total: 12352.43");
}

}  // namespace
}  // namespace korvex
