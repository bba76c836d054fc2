/*
 * Checks a cap on how many graded people hold one activity code on a day, where the holders beyond
 * the maximum get a replacement code. The fixture fills the shared activity and grade tables, and
 * each roster is then built from short strings with one letter per day. Most tests run Customise
 * on that roster directly, while the last one reaches it through template generation. Rosters are
 * compared as strings too, one per person in group order, so an expected value also shows who gave
 * a day up. Parameter parsing and the ordering of the counts are tested without a roster.
 */
#include "engines/CCustOverflow.h"

#include "engines/ActFilter.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/GradeTable.h"
#include "model/HolTab.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/TemplateList.h"
#include "platform/Clock.h"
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

const DateC kStart(2014, 7, 2);

// One person: the grade letter ("-" for ungraded) and one code per day.
struct PersonSpec {
    const char* grade;
    // The length is also the person's day count, so "NND" gives three days and "" gives a person
    // with none. Codes have to be single letters here, because each character is looked up by
    // itself.
    const char* days;
};

// Activity types and grades live in shared state outside the document, so they are reset both
// before and after each test to keep one test's entries out of the next.
class CCustOverflowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
        ResetShared();
        AddType(1, "Day", "D");
        AddType(2, "Night", "N");
        AddType(3, "Off", "O");
        AddType(4, "Rest", "R");
        AddGrade("A", false);
        AddGrade("B", false);
        document = std::make_unique<CKXDoc>();
        document->SetStartDate(kStart);
    }

    void TearDown() override
    {
        // The document goes first, while the tables that its people's codes and grades refer to
        // are still filled.
        document.reset();
        ResetShared();
        InstallClock(nullptr);
    }

    static void ResetShared() { test::ResetSharedState(); }

    static void AddType(std::int32_t id, const char* name, const char* code)
    {
        test::AddTestActivityType(id, name, code);
    }

    // Active groups of the people given; person names are P<group><line>.
    void Build(const std::vector<std::vector<PersonSpec>>& groups)
    {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            RstrGroupC* group =
                CKXDocTestAccess::Groups(*document).Add(std::make_unique<RstrGroupC>("G" + std::to_string(g + 1)));
            for (std::size_t p = 0; p < groups[g].size(); ++p) {
                const PersonSpec& spec = groups[g][p];
                const std::string days = spec.days;
                RstrPersonC* person = group->AddPerson(std::make_unique<RstrPersonC>(
                    group, "P" + std::to_string(g + 1) + std::to_string(p + 1), kStart,
                    static_cast<std::int32_t>(days.size())));
                for (std::size_t day = 0; day < days.size(); ++day) {
                    const ActivityType* type = FindActivityTypeByCode(std::string(1, days[day]));
                    PersonDaysTestAccess::SetDayCode(*person, DayCodeC::FromActivity(type),
                                                     static_cast<std::int32_t>(day));
                }
                // The dash leaves the grade unset rather than looking up a grade of that name,
                // which gives the ungraded holders the tests need.
                if (std::string(spec.grade) != "-") {
                    person->SetGrade(GradeRef(std::string_view(spec.grade)));
                }
            }
        }
    }

    // Pattern record 0 of this length sets the cycle of the counts.
    void SetCycleLength(std::int32_t length)
    {
        RstrTemplateC rosterTemplate;
        std::string pattern;
        for (std::int32_t i = 0; i < length; ++i) {
            // Codes are separated by spaces, so a length of 3 gives "D D D". Just the number of
            // codes matters to the callers: they fill the days through Build and never generate
            // from this pattern.
            pattern += i == 0 ? "D" : " D";
        }
        rosterTemplate.GetPattern(0)->pattern = pattern;
        document->ApplyTemplate(rosterTemplate);
    }

    // Every person's days, one code per day ("." void), person by person.
    std::vector<std::string> AllDays() const
    {
        std::vector<std::string> result;
        for (const RstrGroupC* group : document->GetGroups()) {
            for (const RstrPersonC* person : group->GetPeople()) {
                std::string text;
                for (std::int32_t day = 0; day < person->GetDayCount(); ++day) {
                    const DayCodeC code = person->GetDayCode(day);
                    const ActivityType* type = code.GetActivityType();
                    // The void test comes before the type test, so a void day shows as "." and "?"
                    // is left for a day that is not void but has no activity type.
                    text += code.IsVoid() ? "." : type == nullptr ? "?" : type->code;
                }
                result.push_back(text);
            }
        }
        return result;
    }

    test::ScriptedUi ui;
    std::unique_ptr<CKXDoc> document;
};

TEST_F(CCustOverflowTest, HoldersBeyondTheMaximumGiveTheirDaysUp)
{
    struct Case {
        const char* what;
        std::vector<std::vector<PersonSpec>> groups;
        const char* replacement;
        std::int32_t maximum;
        std::int32_t first;
        std::int32_t count;
        std::vector<std::string> expected;
    };
    // In the first case six graded holders face a maximum of 2: the first turn leaves 4, the next
    // two leave 3 and then 2. In the second, day 0 has three holders for two places, so the turn
    // stops after the first A and the B keeps the night. In the third, the first person gives up
    // both days in the range, days 1 and 2.
    const std::vector<Case> cases = {
        // Five grade-A holders and one grade-B holder with room for two: the
        // first turn takes the first A and the B, the next two turns one A
        // each; the ungraded holder neither counts nor moves.
        {"one holder per grade in turn",
         {{{"A", "N"}, {"B", "N"}, {"A", "N"}}, {{"A", "N"}, {"A", "D"}, {"A", "N"}, {"A", "N"}, {"-", "N"}}},
         "R", 2, 0, 1, {"R", "R", "R", "R", "D", "N", "N", "N"}},
        {"days within the maximum are left alone",
         {{{"A", "NNN"}, {"A", "NND"}, {"B", "NDD"}}}, "R", 2, 0, 3, {"RNN", "NND", "NDD"}},
        {"only the range is capped", {{{"A", "NNNN"}, {"A", "NNNN"}}}, "R", 1, 1, 2, {"NRRN", "NNNN"}},
        {"a replacement that names no type gives the void code", {{{"A", "N"}, {"A", "N"}}}, "Q", 1, 0, 1,
         {".", "N"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One document serves all the cases, so the previous roster has to go before Build appends
        // groups; AllDays would otherwise list the earlier people as well.
        document->ResetRoster();
        document->SetStartDate(kStart);
        Build(c.groups);
        CCustOverflow("N", c.replacement, c.maximum).Customise(*document, c.first, c.count);
        EXPECT_EQ(AllDays(), c.expected);
    }
}

TEST_F(CCustOverflowTest, WithoutGradesNothingChanges)
{
    Build({{{"-", "N"}, {"-", "N"}}});
    // The table is emptied after Build and before the run. Without grades there are no turns to
    // take, so the nights stay even with a maximum of 0.
    ClearGrades();
    CCustOverflow("N", "R", 0).Customise(*document, 0, 1);
    const std::vector<std::string> expected = {"N", "N"};
    EXPECT_EQ(AllDays(), expected);
}

TEST_F(CCustOverflowTest, CycleBoundaryPutsTheMostFrequentHoldersFirst)
{
    // A two-day cycle: on days 0-2 the first person gives the night up; at
    // the boundary after day 2 the others have held it most often, so on
    // day 3 the second person gives it up.
    SetCycleLength(2);
    Build({{{"A", "NNNN"}, {"A", "NNNN"}, {"A", "NNNN"}}});
    // Over days 0 and 1 the first person has held no nights and the other two have held two each.
    // The tie keeps roster order, so the second person is ahead of the third on day 3.
    CCustOverflow("N", "R", 2).Customise(*document, 0, 4);
    const std::vector<std::string> expected = {"RRRN", "NNNR", "NNNN"};
    EXPECT_EQ(AllDays(), expected);

    // The boundary after day 2 counts days 0 and 1 only: the third person's
    // night on day 2 does not yet put them first.
    document->ResetRoster();
    document->SetStartDate(kStart);
    SetCycleLength(2);
    // On day 2 just two people hold the night, so nobody gives it up. Had that day been counted,
    // the totals would be 1, 2 and 3 and the third person would lose day 3; without it they are 0,
    // 2 and 2.
    Build({{{"A", "NNNN"}, {"A", "NNDN"}, {"A", "NNNN"}}});
    CCustOverflow("N", "R", 2).Customise(*document, 0, 4);
    const std::vector<std::string> counted = {"RRNN", "NNDR", "NNNN"};
    EXPECT_EQ(AllDays(), counted);

    // The higher count sorts first. Equal counts must compare false, as a strict ordering for a
    // sort requires.
    EXPECT_TRUE(CompareOverflowCounts({nullptr, 3, 0}, {nullptr, 1, 0}));
    EXPECT_FALSE(CompareOverflowCounts({nullptr, 1, 0}, {nullptr, 3, 0}));
    EXPECT_FALSE(CompareOverflowCounts({nullptr, 2, 0}, {nullptr, 2, 0}));
}

TEST_F(CCustOverflowTest, SplitDaysHoldNoCode)
{
    Build({{{"A", "N"}, {"A", "N"}}});
    RstrPersonC& first = *document->GetGroups().GetAt(0)->GetPeople().GetAt(0);
    PersonDaysTestAccess::Days(first).AddDayActivity(0, *FindActivityTypeByCode("N"));
    // With a maximum of 0 any counted holder loses the day, so the first person keeping the split
    // day shows that it was not taken as a holder of N.
    CCustOverflow("N", "R", 0).Customise(*document, 0, 1);
    EXPECT_TRUE(first.GetDays().IsSplitDay(0)) << "the split day keeps its pieces";
    EXPECT_EQ(AllDays()[1], "R");
}

TEST_F(CCustOverflowTest, ParametersReadTwoCodesAndAMaximum)
{
    struct Case {
        const char* text;
        const char* overflow;
        const char* replacement;
        std::int32_t maximum;
    };
    // Both codes must be non-empty and a number must follow the second colon. Blanks before the
    // number and text after it are accepted, and so is a negative number. A text that fails yields
    // two empty codes and 0, with no part of it kept: "N:R" does not leave N behind.
    const Case cases[] = {
        {"N:R:2", "N", "R", 2},
        {"NIGHT:REST: 12 trailing", "NIGHT", "REST", 12},
        {"ABCDEFGHIJK:R:-1", "ABCDEFGHIJK", "R", -1},
        {"ABCDEFGHIJKL:R:1", "", "", 0},  // a code longer than 11 characters
        {"N:R", "", "", 0},
        {"N:R:", "", "", 0},
        {"N::2", "", "", 0},
        {":R:2", "", "", 0},
        {"N:R:x", "", "", 0},
        {"", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CCustOverflow overflow = CCustOverflow::FromParameters(c.text);
        EXPECT_EQ(overflow.GetOverflowCode(), c.overflow);
        EXPECT_EQ(overflow.GetReplacementCode(), c.replacement);
        EXPECT_EQ(overflow.GetMaximum(), c.maximum);
    }
}

TEST_F(CCustOverflowTest, GenerationRunsItOnlyForOnePatternForAll)
{
    for (const bool multiPattern : {false, true}) {
        SCOPED_TRACE(multiPattern ? "one pattern per group" : "one pattern for all");
        document->ResetRoster();
        document->SetStartDate(kStart);
        // The people start with no days; SetDayCount and GenerateRange supply them below, so the
        // codes compared come from the pattern.
        Build({{{"A", ""}, {"A", ""}, {"B", ""}}});
        RstrTemplateC rosterTemplate;
        rosterTemplate.SetNumGroups(1);
        rosterTemplate.SetMultiPattern(multiPattern);
        rosterTemplate.SetPatternCount(1, false);
        RstrPatternC& pattern = *rosterTemplate.GetPattern(0);
        pattern.pattern = "N N D";
        pattern.specialCustomisation = 1;
        pattern.specialCustomisationParams = "N:R:1";
        document->ApplyTemplate(rosterTemplate);
        document->SetDayCount(3);
        ASSERT_TRUE(document->GenerateRange(0, 3));
        // Days 0 and 1 have three holders and a maximum of 1. A single turn takes the first A and
        // the B, which leaves the second A with the night; day 2 has no N to cap.
        const std::vector<std::string> capped = {"RRD", "NND", "RRD"};
        const std::vector<std::string> plain = {"NND", "NND", "NND"};
        EXPECT_EQ(AllDays(), multiPattern ? plain : capped);
    }
}

}  // namespace
}  // namespace korvex
