// The built-in functions of the relief selector language on a small roster:
// two groups, a candidate X whose line each case writes, and the absent
// person A.

#include "engines/SelectorFunctionTable.h"

#include "engines/ASExprNode.h"
#include "engines/ASFnNode.h"
#include "engines/ActSelector.h"
#include "engines/SelectorContext.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/GradeTable.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

// Every date in the tests is an offset from this day, so day 4 is 6 June and day 9 is 11 June.
const DateC kStart(2014, 6, 2);  // a Monday; today is 5 June 2014 (day 3)
// Valid day indexes are 0 to 13. The line strings hold fourteen letters to match, because SetLine
// writes one day per letter and leaves days past the end of a shorter string as they were.
constexpr std::int32_t kDays = 14;

// Types made without times, such as Off and Standby, keep default TimeC values. Leave is marked by
// its own flag: Annual leave has an eight-hour duration like the shifts, yet the cases expect it
// not to count as work.
ActivityType MakeType(std::int32_t id, const std::string& name, const std::string& code, TimeC start = {},
                      TimeC end = {}, TimeC duration = {}, bool leave = false)
{
    ActivityType type(name);
    type.id = id;
    type.code = code;
    type.startTime = start;
    type.endTime = end;
    type.duration = duration;
    type.leave = leave;
    return type;
}

// Each test gets a new two-group document and its own type and grade tables. Tests write a line
// with SetLine, describe the absence with Context and read one function's result with Call, so a
// function is examined alone and not through a whole selection of candidates.
class SelectorFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The activity types and grades go into tables that live outside the fixture, so the
        // shared state is reset before they are filled again.
        test::ResetSharedState();
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
        ASSERT_TRUE(AddActivityType(MakeType(1, "Day", "D", TimeC(7, 0), TimeC(15, 0), TimeC(8, 0))));
        // Night ends on the day after it starts. The hours cases rely on this: a night on day 3
        // ends at 06:00 on day 4.
        ASSERT_TRUE(AddActivityType(MakeType(2, "Night", "N", TimeC(22, 0), TimeC(6, 0), TimeC(8, 0))));
        ASSERT_TRUE(AddActivityType(MakeType(3, "Off", "O")));
        ASSERT_TRUE(AddActivityType(MakeType(4, "Standby", "S")));
        ASSERT_TRUE(AddActivityType(MakeType(5, "Annual leave", "L", {}, {}, TimeC(8, 0), true)));
        // The code differs from Day's only in case, which lets the counting cases show that 'd'
        // and 'D' are separate codes.
        ASSERT_TRUE(AddActivityType(MakeType(6, "Late", "d", TimeC(13, 0), TimeC(21, 0), TimeC(8, 0))));
        // Both grades are added with the same flag, so only name and order tell them apart. The
        // qualification cases expect Senior to cover Junior and not the reverse; keep this order.
        ASSERT_TRUE(AddGrade("Senior", false));
        ASSERT_TRUE(AddGrade("Junior", false));
        document = std::make_unique<CKXDoc>();
        document->SetStartDate(kStart);
        document->SetDayCount(kDays);
        // Zero means no long cycle, in which case the least and most work functions look at the
        // whole roster. The cycle test sets its own length for each window.
        document->SetMajorCycleLength(0);
        // G1: A (absent), X, Y, Z; G2: W.
        for (const auto& [groupName, names] :
             std::vector<std::pair<std::string, std::vector<std::string>>> {{"G1", {"A", "X", "Y", "Z"}},
                                                                            {"G2", {"W"}}}) {
            RstrGroupC* group = CKXDocTestAccess::Groups(*document).Add(std::make_unique<RstrGroupC>(groupName));
            for (const std::string& name : names)
                group->AddPerson(std::make_unique<RstrPersonC>(group, name, kStart, kDays));
        }
        // A works all fourteen days, more than anyone else in the cycle test, so counting the
        // absent person by mistake would change who has the most work there.
        SetLine(Person("A"), "DDDDDDDDDDDDDD");
    }

    void TearDown() override
    {
        // The document is released before the tables are reset, so its days do not outlive the
        // activity types they were made from.
        document.reset();
        InstallClock(nullptr);
        test::ResetSharedState();
    }

    // Names are unique across both groups, so the first match is the right one. An unknown name
    // throws, which ends the test as a failure instead of handing back a null reference.
    RstrPersonC& Person(const std::string& name)
    {
        for (RstrGroupC* group : document->GetGroups())
            for (RstrPersonC* person : group->GetPeople())
                if (person->GetName() == name)
                    return *person;
        throw std::logic_error("no person " + name);
    }

    // One letter per day: an activity code, "." a void day, "*" a split day
    // of a Day and a Night piece, "#" a Day not counted (bit 7 set).
    static void SetLine(RstrPersonC& person, const std::string& letters)
    {
        for (std::size_t day = 0; day < letters.size(); ++day) {
            const auto index = static_cast<std::int32_t>(day);
            const char letter = letters[day];
            if (letter == '.') {
                PersonDaysTestAccess::SetDayCode(person, DayCodeC::Void(), index);
            } else if (letter == '*') {
                // The order of the two calls matters: Day must be the first piece, since
                // Activity() is expected to show 'D' for a split day and CountInPeriod to count it
                // as D.
                PersonDaysTestAccess::Days(person).AddDayActivity(index, *FindActivityTypeByCode("D"));
                PersonDaysTestAccess::Days(person).AddDayActivity(index, *FindActivityTypeByCode("N"));
            } else if (letter == '#') {
                // The flag does not affect all counts alike. WorkInPeriod(0,7) over "DLSO.dN#"
                // gives 4, from D, d, N and this flagged day, while the cycle test counts W's
                // "SSDDD#O" as 3 and leaves the flagged day out.
                PersonDaysTestAccess::SetDayCode(person, DayCodeC::FromActivity(FindActivityTypeByCode("D"), true),
                                                 index);
            } else {
                PersonDaysTestAccess::SetDayCode(
                    person, DayCodeC::FromActivity(FindActivityTypeByCode(std::string(1, letter))), index);
            }
        }
    }

    // A context for testing `candidate` for A's day `day`, relieving `code`.
    SelectorContext Context(const std::string& candidate, std::int32_t day, const std::string& code = "D")
    {
        // The context points into the fixture's document and persons, so it must not be used after
        // the document is released. The absent person is A in every context, and the text and the
        // day code are both taken from the same relieved code.
        SelectorContext context;
        context.document = document.get();
        context.groups = &document->GetGroups();
        context.date = kStart.AddDays(day);
        context.codeText = code;
        context.code = DayCodeC::FromActivity(FindActivityTypeByCode(code));
        context.absent = &Person("A");
        context.candidate = &Person(candidate);
        return context;
    }

    // The value of one call, written as text ('x' for a text, yes or no).
    static std::string Call(const std::string& call, const SelectorContext& context)
    {
        // A selector is a condition, so the call is completed with " = 0" to make it compile. Only
        // the left side of that comparison is evaluated afterwards, so the zero has no influence
        // on the result, even for a text or yes/no function.
        ActSelector selector;
        EXPECT_TRUE(selector.IsValid(call + " = 0")) << call;
        const auto* root = static_cast<const ASExprNode*>(selector.GetRoot());
        // This text equals no expected value, so a call that does not compile fails its case
        // without dereferencing the null root.
        if (root == nullptr)
            return "no compile";
        // The node is reached through the selector, which therefore stays in scope until the value
        // has been taken.
        const SelValue value = root->GetLeft()->Evaluate(context);
        switch (value.type) {
        case SelValueType::Number:
            return fmt::format("{}", value.number);
        case SelValueType::Text:
            // The quotes keep an empty text, written as '', apart from "none", and a text of
            // digits apart from a number.
            return "'" + value.text + "'";
        case SelValueType::YesNo:
            return value.yes ? "yes" : "no";
        default:
            return "none";
        }
    }

    test::ScriptedUi ui;
    std::unique_ptr<CKXDoc> document;
};

// One call on X's line. The value is spelled the way Call writes it, so texts carry their quotes.
struct Case {
    const char* name;
    const char* line;  // X's days
    std::int32_t day;  // the relieved day
    // The code of the shift to be covered, which may differ from the letter X has on that day.
    const char* relieved;
    const char* call;
    const char* value;
};

// Window offsets count from the relieved day, include both ends and are clipped to the roster.
// CountInPeriod('D',-7,-1) on day 8 covers days 1 to 7 and gives 7; on day 3 only days 0 to 2
// remain and it gives 3. CountInPeriod('N',0,20) on day 10 covers days 10 to 13 and gives 4.
TEST_F(SelectorFunctionsTest, DaysActivitiesAndCounts)
{
    // DaysOffBefore walks back from the day before the relieved one and never looks at day 0:
    // "OOOD" on day 3 gives 2, for days 2 and 1. DaysOffAfter does reach the last day, so days 12
    // and 13 give 2 from day 11. Void days are treated differently by function: IsOff says yes to
    // one, but OffInPeriod skips it, so "OO.OSLO" holds 4 off days, and it ends a run of days off.
    const Case cases[] = {
        {"the day's code", "DDNO..........", 2, "D", "Activity()", "'N'"},
        {"a void day has no code", "DDNO..........", 5, "D", "Activity()", "''"},
        {"a split day shows its first piece", "DD*O..........", 2, "D", "Activity()", "'D'"},
        {"another day", "DDNO..........", 2, "D", "ActivityOnDay(1)", "'O'"},
        {"a day before the roster", "DDNO..........", 2, "D", "ActivityOnDay(-5)", "''"},
        {"a day after the roster", "DDNO.........D", 13, "D", "ActivityOnDay(1)", "''"},
        {"a day offset given as text", "DDNO..........", 2, "D", "ActivityOnDay('-2')", "'D'"},
        {"three days before", "DDDDODN.......", 5, "D", "CountInDaysBefore('D',3)", "2"},
        {"more days before than the roster holds", "DDDOD.........", 3, "D", "CountInDaysBefore('D',10)", "3"},
        {"no days before", "DDDOD.........", 3, "D", "CountInDaysBefore('D',0)", "0"},
        {"a code no type has never matches a void day", "D.D.D.........", 5, "D",
         "CountInDaysBefore('Q',5)", "0"},
        {"the seven days before", "DDDDDDDDDDDDDD", 8, "D", "CountInPeriod('D',-7,-1)", "7"},
        {"a window reaching before the first day", "DDDDDDDDDDDDDD", 3, "D", "CountInPeriod('D',-7,-1)", "3"},
        {"codes compare with case", "dDdDdDdDdDdDdD", 8, "D", "CountInPeriod('d',-7,-1)", "3"},
        {"a window reaching after the last day", "NNNNNNNNNNNNNN", 10, "D", "CountInPeriod('N',0,20)", "4"},
        {"an empty window", "NNNNNNNNNNNNNN", 10, "D", "CountInPeriod('N',2,1)", "0"},
        {"a split day counts as its first piece", "*N*N..........", 4, "D", "CountInPeriod('D',-4,0)", "2"},
        {"work: leave, standby, off and void are no work", "DLSO.dN#......", 0, "D", "WorkInPeriod(0,7)", "4"},
        {"off days: only the Off type", "OO.OSLOO......", 3, "D", "OffInPeriod(-3,3)", "4"},
        {"days off before: back to day 1 at most", "OOOD..........", 3, "D", "DaysOffBefore()", "2"},
        {"days off before on the second day", "OD............", 1, "D", "DaysOffBefore()", "0"},
        {"days off before on the first day", "DD............", 0, "D", "DaysOffBefore()", "0"},
        {"days off before: a void day stops the run", "DD.OOD........", 5, "D", "DaysOffBefore()", "2"},
        {"days off before: leave and standby are days off", "DLSD..........", 3, "D", "DaysOffBefore()", "2"},
        {"days off after", "DOOOD.........", 0, "D", "DaysOffAfter()", "3"},
        {"days off after, up to the last day", "DDDDDDDDDDDOOO", 11, "D", "DaysOffAfter()", "2"},
        {"days off after: a void day stops the run", "DOO.O.........", 0, "D", "DaysOffAfter()", "2"},
        {"the next work", "DOOND.........", 0, "D", "NextActivity()", "'N'"},
        {"no next work: a void day stops the walk", "DOO.N.........", 0, "D", "NextActivity()", "''"},
        {"no next work up to the last day", "DDDDDDDDDDDOOO", 11, "D", "NextActivity()", "''"},
        {"work day", "DOLS.N........", 0, "D", "IsWork()", "yes"},
        {"off day", "DOLS.N........", 1, "D", "IsOff()", "yes"},
        {"leave is neither off nor work", "DOLS.N........", 2, "D", "IsOff()", "no"},
        {"leave is no work", "DOLS.N........", 2, "D", "IsWork()", "no"},
        {"standby is not off", "DOLS.N........", 3, "D", "IsOff()", "no"},
        {"a void day is off", "DOLS.N........", 4, "D", "IsOff()", "yes"},
        {"a void day is no work", "DOLS.N........", 4, "D", "IsWork()", "no"},
        {"same group", "OOOOOOOOOOOOOO", 0, "D", "IsSameGroup()", "yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLine(Person("X"), c.line);
        EXPECT_EQ(Call(c.call, Context("X", c.day, c.relieved)), c.value);
    }
    // W is the only person outside A's group, and the table above tests X alone, so the negative
    // answer needs its own call.
    EXPECT_EQ(Call("IsSameGroup()", Context("W", 0)), "no");
    // Days outside the roster, empty windows and unknown codes must all give a plain value without
    // a message to the user.
    EXPECT_TRUE(ui.Messages().empty());
}

// The gap is measured from the relieved shift's times, not from X's own code on that day. With Day
// relieved on day 13, where X has O, HoursOffAfter runs from 15:00 to the midnight that ends the
// roster and gives 9.
TEST_F(SelectorFunctionsTest, HoursOffAroundTheRelievedActivity)
{
    // For a night relieved on day 3, the gap runs from 06:00 on day 4 to 07:00 on day 5: 25 hours.
    // A void day acts as work at 00:00: after a day shift on day 4, a void day 6 gives 9 + 24 =
    // 33. Going back, day 0 is not examined and its 00:00 is the limit, so "OOOD" on day 3 gives 3
    // × 24 + 7 = 79.
    const Case cases[] = {
        // A night shift 22:00-06:00 relieved, a free day, a day shift at 07:00.
        {"the worked night shift", "DDDNOD........", 3, "N", "HoursOffAfter()", "25"},
        {"a day shift, then a night shift", "DDDDDDN.......", 5, "D", "HoursOffAfter()", "31"},
        {"the next day's day shift", "DDDDDDD.......", 5, "D", "HoursOffAfter()", "16"},
        {"a void day stops the walk (its start is 00:00)", "DDDDDO.D......", 4, "D", "HoursOffAfter()", "33"},
        {"the last day: the next work starts at the roster's edge", "DDDDDDDDDDDDDO", 13, "D",
         "HoursOffAfter()", "9"},
        {"after a night shift, a free day, a day shift", "NOD...........", 2, "D", "HoursOffBefore()", "25"},
        {"after yesterday's day shift", "DDD...........", 1, "D", "HoursOffBefore()", "16"},
        {"a night shift after a day shift", "DN............", 1, "N", "HoursOffBefore()", "31"},
        {"a void day stops the walk (its end is 00:00)", "D.OD..........", 3, "D", "HoursOffBefore()", "55"},
        {"the first day: the last work ended at the roster's edge", "DDD...........", 0, "N",
         "HoursOffBefore()", "22"},
        {"off back to the first day, which is never examined", "OOOD..........", 3, "D",
         "HoursOffBefore()", "79"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLine(Person("X"), c.line);
        EXPECT_EQ(Call(c.call, Context("X", c.day, c.relieved)), c.value);
    }
}

TEST_F(SelectorFunctionsTest, AvailabilityQualificationAndPlaceInCycle)
{
    RstrPersonC& absent = Person("A");
    RstrPersonC& x = Person("X");
    // Unavailability is kept by date, here 6 June. The check on day 5 shows that the neighbouring
    // day is unaffected.
    x.GetUnavailableDays().Insert(kStart.AddDays(4));
    EXPECT_EQ(Call("CanWork()", Context("X", 4)), "no");
    EXPECT_EQ(Call("CanWork()", Context("X", 5)), "yes");

    struct Qualification {
        const char* name;
        std::vector<std::string> absentSkills;
        std::vector<std::string> candidateSkills;
        std::string absentGrade;  // empty: ungraded
        std::string candidateGrade;
        const char* value;
    };
    // The candidate needs each skill of the absent person and may have more. With grades, an
    // ungraded candidate does not cover a graded absence, and a graded one must stand at least as
    // high in the cases shown.
    const Qualification qualifications[] = {
        {"nobody has skills or grades", {}, {}, "", "", "yes"},
        {"every skill of the absent person", {"First aid"}, {"Driver", "First aid"}, "", "", "yes"},
        {"a missing skill", {"First aid", "Driver"}, {"First aid"}, "", "", "no"},
        {"an ungraded candidate for a graded absence", {}, {}, "Junior", "", "no"},
        {"a higher grade covers a lower one", {}, {}, "Junior", "Senior", "yes"},
        {"a lower grade does not cover a higher one", {}, {}, "Senior", "Junior", "no"},
    };
    for (const Qualification& q : qualifications) {
        SCOPED_TRACE(q.name);
        // Skills and grades of both persons are set in each round, empty ones included, so nothing
        // carries over from the previous case.
        absent.SetSkills(q.absentSkills);
        x.SetSkills(q.candidateSkills);
        absent.SetGrade(q.absentGrade.empty() ? GradeRef() : GradeRef(q.absentGrade));
        x.SetGrade(q.candidateGrade.empty() ? GradeRef() : GradeRef(q.candidateGrade));
        EXPECT_EQ(Call("Qualified()", Context("X", 0)), q.value);
    }

    // One pattern of seven days: the place in it, from 1.
    RstrTemplateC week;
    week.SetName("Week");
    week.SetNumGroups(2);
    // The pattern has to exist before its text can be filled in through GetPattern(0).
    week.SetPatternCount(1, false);
    week.GetPattern(0)->pattern = "D D D D D O O";
    document->ApplyTemplate(week);
    // Days 0, 3 and 6 lie in the first pass through the pattern; 7 and 9 check the wrap. Day 9 has
    // position 9 % 7 = 2, so DayInCycle() returns 3.
    for (const std::int32_t day : {0, 3, 6, 7, 9}) {
        SCOPED_TRACE(day);
        std::int32_t cycle = 0;
        std::int32_t position = 0;
        document->GetPatternPosition(&x, kStart.AddDays(day), cycle, position);
        // GetPatternPosition counts from 0 and DayInCycle() from 1, hence the added one in the
        // next check. X is the second person of the group and still starts at position 0.
        EXPECT_EQ(position, day % 7);
        EXPECT_EQ(Call("DayInCycle()", Context("X", day)), std::to_string(day % 7 + 1));
    }
}

TEST_F(SelectorFunctionsTest, LeastAndMostWorkInTheCurrentCycle)
{
    // Work days in the first seven days: A 7 (left out), X 2, Y 4, Z 2, W 3.
    // After day 7 X works every day, so a window reaching further would
    // make X the busiest.
    SetLine(Person("X"), "DOOODOODDDDDDD");
    // Y's single D on day 7 ties with X's in the eight-day roster, where that day is the whole
    // second cycle.
    SetLine(Person("Y"), "DDNNOOODOOOOOO");
    SetLine(Person("Z"), "OOOLLDd.......");
    SetLine(Person("W"), "SSDDD#OOOOOOOO");  // day 5 is not counted
    // The window follows from today's date and the cycle length, clipped to the roster. An empty
    // candidates list means that everyone except the absent person is compared.
    struct Window {
        const char* name;
        std::uint16_t cycle;  // long-cycle length
        DateC today;
        std::uint16_t days;   // roster length
        std::vector<std::string> candidates;  // the final selector's survivors
        const char* least;    // who are least, in group order
        const char* most;
    };
    // With today on 10 June, day 8, the window is days 7 to 13: X has 7 work days, Y 1, Z and W
    // none, so "ZW" are least and X is most. Over the whole roster X has 9, Y 5, W 3 and Z 2. On
    // 30 May, three days before the start, the first cycle is still used, giving the same answer
    // as 5 June.
    const Window windows[] = {
        {"the cycle that holds today", 7, DateC(2014, 6, 5), kDays, {}, "XZ", "Y"},
        {"compared with the survivors only", 7, DateC(2014, 6, 5), kDays, {"X", "W"}, "X", "W"},
        {"the second cycle", 7, DateC(2014, 6, 10), kDays, {}, "ZW", "X"},
        // An eight-day roster: the second cycle holds day 7 alone.
        {"the cycle clipped at the roster's end", 7, DateC(2014, 6, 11), 8, {}, "ZW", "XY"},
        {"no long cycle: the whole roster", 0, DateC(2014, 6, 5), kDays, {}, "Z", "X"},
        // Today a whole cycle or more before the roster: the window lies
        // before the first day and holds nothing, so everybody ties.
        {"today long before the roster", 7, DateC(2014, 5, 20), kDays, {}, "XYZW", "XYZW"},
        {"today a few days before the roster", 7, DateC(2014, 5, 30), kDays, {}, "XZ", "Y"},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        InstallClock(std::make_unique<FixedClock>(
            LocalDateTime {w.today.GetYear(), w.today.GetMonth(), w.today.GetDay(), 12, 0, 0}));
        document->SetMajorCycleLength(w.cycle);
        // The eight-day case shortens the roster and the next one restores it. That next case
        // needs X's days 8 to 13 intact: without them X would have 3 work days against Y's 5 and
        // would not be the busiest.
        document->SetDayCount(w.days);
        std::string least;
        std::string most;
        for (const char* name : {"X", "Y", "Z", "W"}) {
            // The relieved day stays at 2 throughout, which shows that the cycle is chosen by
            // today's date and not by the day being covered.
            SelectorContext context = Context(name, 2);
            std::vector<RstrPersonC*> survivors;
            for (const std::string& survivor : w.candidates)
                survivors.push_back(&Person(survivor));
            context.SetCandidates(survivors);
            // Someone outside the survivors is not asked, since the expected strings name
            // survivors only. With X and W left, X's 2 days are least and W's 3 are most, although
            // Y has 4.
            if (!w.candidates.empty() && std::find(w.candidates.begin(), w.candidates.end(), name) == w.candidates.end())
                continue;
            // Ties are kept: each person equal to the lowest count answers yes, so X and Z with 2
            // days each give "XZ". The loop order fixes the order of the letters.
            if (Call("HasLeastInCycle()", context) == "yes")
                least += name;
            if (Call("HasMostInCycle()", context) == "yes")
                most += name;
        }
        EXPECT_EQ(least, w.least);
        EXPECT_EQ(most, w.most);
    }
}

TEST_F(SelectorFunctionsTest, TheTableDeclaresEveryFunction)
{
    struct Declared {
        const char* name;
        const char* description;
        SelValueType result;
        // In this table it is true for exactly the functions that return a number; text and yes/no
        // results are not ordered.
        bool ordered;
        std::vector<std::string> params;
    };
    // Rows are compared by index, so their order must match the function table's. A new function
    // needs a row at the same place here.
    const Declared declared[] = {
        {"Qualified", "qualified", SelValueType::YesNo, false, {}},
        {"Activity", "activity on day", SelValueType::Text, false, {}},
        {"ActivityOnDay", "activity on other day", SelValueType::Text, false, {"Day"}},
        {"DayInCycle", "where in cycle", SelValueType::Number, true, {}},
        {"CountInDaysBefore", "activity count in previous days", SelValueType::Number, true, {"Activity", "No of days"}},
        {"CountInPeriod", "activity count in period", SelValueType::Number, true,
         {"Activity", "Start day offset", "End day offset"}},
        {"WorkInPeriod", "work count in period", SelValueType::Number, true, {"Start day offset", "End day offset"}},
        {"OffInPeriod", "off count in period", SelValueType::Number, true, {"Start day offset", "End day offset"}},
        {"DaysOffBefore", "days off previous", SelValueType::Number, true, {}},
        {"DaysOffAfter", "days off following", SelValueType::Number, true, {}},
        {"HoursOffBefore", "hours off previous", SelValueType::Number, true, {}},
        {"HoursOffAfter", "hours off following", SelValueType::Number, true, {}},
        {"NextActivity", "next work activity", SelValueType::Text, false, {}},
        {"CanWork", "available", SelValueType::YesNo, false, {}},
        {"HasLeastInCycle", "least work in cycle", SelValueType::YesNo, false, {}},
        {"HasMostInCycle", "most work in cycle", SelValueType::YesNo, false, {}},
        {"IsWork", "work day", SelValueType::YesNo, false, {}},
        {"IsOff", "off day", SelValueType::YesNo, false, {}},
        {"IsSameGroup", "same group", SelValueType::YesNo, false, {}},
    };
    // This has to stop the test on a mismatch, because the loop below indexes the function table
    // up to the length of the declared list.
    ASSERT_EQ(SelectorFunctionTable().size(), std::size(declared));
    for (std::size_t i = 0; i < std::size(declared); ++i) {
        const Declared& d = declared[i];
        SCOPED_TRACE(d.name);
        const SelFunctionDef& function = SelectorFunctionTable()[i];
        // Comparing addresses shows that the lookup by name returns the table's own entry, and
        // that no earlier entry answers to the same name.
        EXPECT_EQ(&function, FindSelectorFunction(d.name));
        EXPECT_EQ(function.description, d.description);
        EXPECT_EQ(function.resultType, d.result);
        EXPECT_EQ(function.ordered, d.ordered);
        std::vector<std::string> params;
        for (const SelParamDef& param : function.params)
            params.push_back(param.name);
        EXPECT_EQ(params, d.params);
        // A function node knows its result type from the name alone, before any parameters are
        // attached.
        EXPECT_EQ(ASFnNode(d.name).GetValueType(), d.result);
    }
    // Function names are matched with case: "IsOff" is in the table, "isoff" is not found and
    // gives null.
    EXPECT_EQ(FindSelectorFunction("isoff"), nullptr);
}

}  // namespace
}  // namespace korvex
