/*
 * Checks the one-line description that CellStatusText builds for a grid cell. Whole strings are
 * compared, so the order of the parts and their separators are tested along with the words. The
 * first test runs a table in which a function per case changes the fixture before the text is
 * requested; the second looks at a logged relief from the reliever's side. The table's day numbers
 * count from 2 June 2014, so day 3 is 5 June.
 */
#include "view/CellStatusText.h"

#include "model/CAbsentMarkerNote.h"
#include "model/CDatedText.h"
#include "model/CLeaveNote.h"
#include "model/GradeTable.h"
#include "model/HolTab.h"
#include "model/ReliefLogC.h"
#include "model/relLogHdrC.h"
#include "support/PersonDaysTestAccess.h"
#include "view/GridTestRoster.h"

#include <functional>
#include <memory>

namespace korvex {
namespace {

class CellStatusTextTest : public test::GridTestRoster {};

TEST_F(CellStatusTextTest, DescribesTheCellUnderTheMouse)
{
    struct Case {
        const char* name;
        // Takes the fixture as an argument and captures nothing, so people and tables are looked
        // up when the case runs, after the reset in the loop below.
        std::function<void(CellStatusTextTest&)> arrange;
        bool onPersonRow;
        std::int32_t day;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a plain day names its type and times", [](CellStatusTextTest&) {}, true, 3, "Day ( 7:00-15:00)"},
        {"the void code",
         [](CellStatusTextTest& t) { PersonDaysTestAccess::SetDayCode(t.Ann(), DayCodeC(0), 3); }, true, 3, "Void"},
        {"a split day lists its pieces",
         [](CellStatusTextTest& t) {
             // A copy, so ending it at 11:00 leaves the shared type at 7:00-15:00 for the other
             // cases.
             ActivityType early = *GetActivityType(kDayId);
             early.endTime = TimeC(11, 0);
             ActivityType late = *GetActivityType(kNightId);
             PersonDaysTestAccess::Days(t.Ann()).AddDayActivity(3, early);
             PersonDaysTestAccess::Days(t.Ann()).AddDayActivity(3, late);
         },
         true, 3, "Day ( 7:00-11:00), Night (23:00- 7:00)"},
        {"a day not counted shows nothing of the person",
         [](CellStatusTextTest& t) {
             PersonDaysTestAccess::SetDayCode(t.Ann(), DayCodeC::FromActivity(GetActivityType(kDayId), true), 3);
             // The grade is there to be suppressed: a day not counted must give an empty text, not
             // "[Senior]".
             t.Ann().SetGrade(GradeRef(0));
             Grades().Add("Senior", false);
         },
         true, 3, ""},
        {"each kind of note covering the day, in their order",
         [](CellStatusTextTest& t) {
             CNotes& notes = t.Ann().GetNotes();
             // Added as absent, note, leave but expected as leave, note, absent, so the text does
             // not follow the order of adding. Day 3 is the first day of two of the ranges, which
             // shows that the first day is included.
             notes.Add(std::make_unique<CAbsentMarkerNote>(Day(3), Day(3), ""));
             notes.Add(std::make_unique<CDatedText>(Day(2), Day(4), "roster note"));
             notes.Add(std::make_unique<CLeaveNote>(Day(3), Day(5), "F-12"));
         },
         true, 3, "Day ( 7:00-15:00); Leave Note; Note; Absent"},
        {"a note beside the day adds nothing",
         [](CellStatusTextTest& t) {
             t.Ann().GetNotes().Add(std::make_unique<CDatedText>(Day(4), Day(5), "later"));
         },
         true, 3, "Day ( 7:00-15:00)"},
        {"grade and skills",
         [](CellStatusTextTest& t) {
             Grades().Add("Senior", false);
             t.Ann().SetGrade(GradeRef(0));
             t.Ann().SetSkills({"First aid", "Forklift"});
         },
         true, 3, "Day ( 7:00-15:00)[Senior]:First aid,Forklift"},
        {"skills without a grade", [](CellStatusTextTest& t) { t.Ann().SetSkills({"Forklift"}); }, true, 3,
         "Day ( 7:00-15:00):Forklift"},
        {"the reliever of a logged day and the person relieved",
         [](CellStatusTextTest& t) {
             auto header = std::make_unique<relLogHdrC>(t.Ann(), 3, std::string("tester"), 1);
             header->AddEntry(t.Code(kDayId), &t.Dee(), t.Code(kOffId));
             // The header is filled before this line because the move leaves the local pointer
             // null.
             t.Doc().GetReliefLog().Add(std::move(header));
         },
         true, 3, "Day ( 7:00-15:00); Rel by Dee"},
        {"holidays and outages after the person's part",
         [](CellStatusTextTest&) {
             HolidayTable().AddHoliday(2014, 6, 5, "Founders Day", "", true);
             HolidayTable().AddOutage(2014, 6, 5, 1, "Plant stop", "", true);
         },
         true, 3, "Day ( 7:00-15:00); Founders Day; Plant stop"},
        {"a heading row shows only the day's events",
         [](CellStatusTextTest&) { HolidayTable().AddHoliday(2014, 6, 5, "Founders Day", "", true); }, false, 3,
         "Founders Day"},
        {"a heading row on an ordinary day shows nothing", [](CellStatusTextTest&) {}, false, 3, ""},
        {"days before the first visible date are restricted, events still named",
         [](CellStatusTextTest& t) {
             t.Doc().SetHistoryWeeks(0);
             HolidayTable().AddHoliday(2014, 6, 3, "Old Day", "", true);
         },
         true, 1, "Data Restricted; Old Day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, not per case. The first TearDown here matches
        // that call, and the last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        c.arrange(*this);
        EXPECT_EQ(CellStatusText(Doc(), c.onPersonRow ? &Ann() : nullptr, Day(c.day)), c.expected);
    }
}

TEST_F(CellStatusTextTest, TheRelieverSeesWhomItRelieved)
{
    auto header = std::make_unique<relLogHdrC>(Ann(), 3, std::string("tester"), 1);
    header->AddEntry(Code(kDayId), &Bob(), Code(kOffId));
    Doc().GetReliefLog().Add(std::move(header));
    EXPECT_EQ(CellStatusText(Doc(), &Bob(), Day(3)), "Day ( 7:00-15:00); Relieving Ann");
    // The entry is for day 3 alone, so a day later nothing of the relief may remain.
    EXPECT_EQ(CellStatusText(Doc(), &Bob(), Day(4)), "Day ( 7:00-15:00)");
}

}  // namespace
}  // namespace korvex
