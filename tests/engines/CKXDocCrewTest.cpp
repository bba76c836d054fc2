#include "model/CKXDoc.h"

#include "engines/ActFilter.h"
#include "model/ActivityTypeTable.h"
#include "model/GradeTable.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

const DateC kStart(2014, 7, 1);
constexpr std::int32_t kDays = 7;

// One day of everybody in a small roster: one text per group, one code per
// person ("." for a void day), and the grade letter of each person ("-"
// for ungraded).
struct GroupDay {
    std::string codes;
    std::string grades;
};

class CKXDocCrewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetSharedState();
        AddType(1, "Day", "D");
        AddType(2, "Night", "N");
        AddType(3, "Off", "O");
        AddGrade("A", false);
        AddGrade("B", false);
        document.SetStartDate(kStart);
        document.SetDayCount(kDays);
    }
    void TearDown() override
    {
        test::ResetSharedState();
    }

    static void AddType(std::int32_t id, const char* name, const char* code)
    {
        ActivityType type(name);
        type.id = id;
        type.code = code;
        ASSERT_TRUE(AddActivityType(type));
    }

    // Groups holding, on day `day`, the codes and grades given.
    void Build(const std::vector<GroupDay>& groups, std::int32_t day = 0)
    {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            RstrGroupC* group =
                CKXDocTestAccess::Groups(document).Add(std::make_unique<RstrGroupC>("G" + std::to_string(g + 1)));
            const GroupDay& spec = groups[g];
            for (std::size_t p = 0; p < spec.codes.size(); ++p) {
                RstrPersonC* person = group->AddPerson(std::make_unique<RstrPersonC>(
                    group, "P" + std::to_string(g + 1) + std::to_string(p + 1), kStart, kDays));
                const ActivityType* type = FindActivityTypeByCode(std::string(1, spec.codes[p]));
                PersonDaysTestAccess::SetDayCode(*person, DayCodeC::FromActivity(type), day);
                const char grade = p < spec.grades.size() ? spec.grades[p] : '-';
                if (grade != '-') {
                    person->SetGrade(GradeRef(std::string(1, grade)));
                }
            }
        }
    }

    std::int32_t Crew(const char* code, std::int32_t group, std::int32_t line, std::int32_t cycle,
                      DateC date = kStart) const
    {
        return document.CountCrewBefore(code, date, group, line, cycle);
    }

    CKXDoc document;
    test::ScriptedUi ui;
};

TEST_F(CKXDocCrewTest, CrewCountsFromTheGroupOfTheCycle)
{
    // Three groups; in cycle 1 the walk starts at the second group.
    Build({{"NDN", ""}, {"DNN", ""}, {"NDD", ""}});
    struct Case {
        std::int32_t group;
        std::int32_t line;
        std::int32_t cycle;
        std::int32_t count;
    };
    const Case cases[] = {
        {1, 0, 1, 0},   // the start of the walk
        {1, 1, 1, 0},   // the first holder of N in the second group
        {1, 2, 1, 1},
        {2, 0, 1, 2},   // every holder of the second group
        {0, 0, 1, 3},   // a holder in the first group counts the second and third groups
        {0, 2, 1, 4},
        {0, 0, 0, 0},   // cycle 0 starts at the first group
        {1, 1, 0, 2},
        {2, 2, 0, 5},
        {1, 1, -1, 2},  // before the pattern starts: the first group
        {1, 1, 4, 0},   // cycle 4 of 3 groups: the second group again
        {0, 0, 2, 1},   // cycle 2: the third group first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group) + " line " + std::to_string(c.line) +
                     " cycle " + std::to_string(c.cycle));
        EXPECT_EQ(Crew("N", c.group, c.line, c.cycle), c.count);
    }
    EXPECT_EQ(Crew("D", 2, 0, 1), 1);
    EXPECT_EQ(Crew("n", 2, 0, 1), 0) << "codes compare case-sensitively";
    EXPECT_EQ(Crew("X", 2, 0, 1), 0);
}

TEST_F(CKXDocCrewTest, CrewReadsOnlyTheDayOfTheDate)
{
    Build({{"NN", ""}, {"NN", ""}}, 3);
    EXPECT_EQ(Crew("N", 1, 1, 0, kStart.AddDays(3)), 3);
    EXPECT_EQ(Crew("N", 1, 1, 0, kStart.AddDays(2)), 0);
    EXPECT_EQ(Crew("N", 1, 1, 0, kStart.AddDays(-1)), 0);
    EXPECT_EQ(Crew("N", 1, 1, 0, kStart.AddDays(kDays + 5)), 0);
    EXPECT_EQ(Crew("N", 1, 1, 0, DateC()), 0);
}

TEST_F(CKXDocCrewTest, DaysWithoutAnActivityTypeHoldNoCode)
{
    Build({{"N.N", ""}, {"NN", ""}});
    RstrPersonC* person = document.GetGroups().GetAt(0)->GetPeople().GetAt(1);
    EXPECT_EQ(Crew("N", 1, 0, 0), 2);
    PersonDaysTestAccess::SetDayCode(*person, DayCodeC(50), 0);  // an id no type has
    EXPECT_EQ(Crew("N", 1, 0, 0), 2);
    PersonDaysTestAccess::SetDayCode(*person, DayCodeC::FromActivity(FindActivityTypeByCode("N")), 0);
    EXPECT_EQ(Crew("N", 1, 0, 0), 3);
}

TEST_F(CKXDocCrewTest, WalkEndsAfterOneRoundWhenThePlaceIsNotInTheRoster)
{
    Build({{"NDN", ""}, {"DNN", ""}, {"", ""}, {"NDD", ""}});
    // Every holder is counted once, whichever group the walk starts at.
    struct Case {
        std::int32_t group;
        std::int32_t line;
        std::int32_t cycle;
        std::int32_t count;
    };
    const Case cases[] = {
        {7, 0, 0, 5},   // no such group
        {-1, 0, 1, 5},
        {0, 3, 0, 5},   // no such line: the walk passes the group and goes on
        {1, -1, 2, 5},
        {2, 0, 3, 5},   // a group without people
        {0, 0, 0x7FFFFFFF, 1},  // starts at the fourth group, then reaches the place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group) + " line " + std::to_string(c.line));
        EXPECT_EQ(Crew("N", c.group, c.line, c.cycle), c.count);
    }
    CKXDoc empty;
    EXPECT_EQ(empty.CountCrewBefore("N", kStart, 0, 0, 1), 0);
    EXPECT_EQ(empty.CountCrewWithGradeBefore("N", "A", kStart, 0, 0, 1), 0);
}

TEST_F(CKXDocCrewTest, GcrewCountsOnlyTheExactGrade)
{
    Build({{"NNNN", "AB-A"}, {"NNDN", "BAAA"}});
    // From the first group: N of grade A before the last person of group 2.
    EXPECT_EQ(document.CountCrewWithGradeBefore("N", "A", kStart, 1, 3, 0), 3);
    EXPECT_EQ(document.CountCrewWithGradeBefore("N", "B", kStart, 1, 3, 0), 2);
    EXPECT_EQ(document.CountCrewWithGradeBefore("D", "A", kStart, 1, 3, 0), 1);
    EXPECT_EQ(document.CountCrewWithGradeBefore("N", "a", kStart, 1, 3, 0), 0);
    EXPECT_EQ(document.CountCrewWithGradeBefore("N", "C", kStart, 1, 3, 0), 0);
    // crew counts the ungraded third person of group 1, gcrew never does.
    EXPECT_EQ(document.CountCrewBefore("N", kStart, 1, 0, 0), 4);
    // Cycle 1 starts at the second group.
    EXPECT_EQ(document.CountCrewWithGradeBefore("N", "A", kStart, 0, 3, 1), 3);
}

TEST_F(CKXDocCrewTest, CustomisationReadsCrewAndGcrew)
{
    Build({{"NDN", "AAB"}, {"DNN", "ABA"}, {"NDD", "BBB"}});
    RstrGroupC* second = document.GetGroups().GetAt(1);
    CustomisationContext context;
    context.date = kStart;
    context.document = &document;
    context.groupNumber = 2;
    context.cycle = 1;
    context.group = second;

    ActFilter filter;
    ASSERT_EQ(filter.Parse("if (crew(N) = 0) put FIRST; if (%sym = N) put crew(N);"), ParseStatus::Compiled);
    // Line 2 is the first holder of N in the group the walk starts at.
    const char* expected[] = {"FIRST", "FIRST", "1"};
    for (std::int32_t line = 1; line <= 3; ++line) {
        SCOPED_TRACE(line);
        context.lineNumber = line;
        context.person = second->GetPeople().GetAt(line - 1);
        context.symbol = std::string(1, "DNN"[line - 1]);
        EXPECT_EQ(filter.Apply(context), expected[line - 1]);
    }
    ActFilter graded;
    ASSERT_EQ(graded.Parse("if (1 = 1) put gcrew(N, A);"), ParseStatus::Compiled);
    context.groupNumber = 1;
    context.lineNumber = 3;
    context.symbol = "N";
    // Groups 2 and 3 come first in cycle 1: N of grade A in group 2, line 3
    // and in group 1, line 1.
    EXPECT_EQ(graded.Apply(context), "2");
    EXPECT_TRUE(ui.Messages().empty());
}

}  // namespace
}  // namespace korvex
