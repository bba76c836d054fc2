#include "model/WorkCountCache.h"

#include "engines/ActFilter.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "support/CKXDocTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace korvex {
namespace {

const DateC kStart(2014, 7, 1);
constexpr std::int32_t kDays = 20;

// Two groups of two people sharing one 8-day pattern in which only D and N
// are work: O is Off, L leave, S Standby, U Unavailable. Each line starts
// one day later in the pattern than the line before it.
class WorkCountCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetSharedState();
        AddType(1, "Day", "D", false);
        AddType(2, "Night", "N", false);
        AddType(3, "Off", "O", false);
        AddType(4, "Annual leave", "L", true);
        AddType(5, "Standby", "S", false);
        AddType(6, "Unavailable", "U", false);
        document.SetStartDate(kStart);
        document.SetDayCount(kDays);
        for (int g = 1; g <= 2; ++g) {
            RstrGroupC* group =
                CKXDocTestAccess::Groups(document).Add(std::make_unique<RstrGroupC>("G" + std::to_string(g)));
            for (int p = 1; p <= 2; ++p) {
                group->AddPerson(std::make_unique<RstrPersonC>(
                    group, "P" + std::to_string(g) + std::to_string(p), kStart, kDays));
            }
        }
        ApplyPattern("D D N O L S U D");
    }
    void TearDown() override
    {
        test::ResetSharedState();
    }

    static void AddType(std::int32_t id, const char* name, const char* code, bool leave)
    {
        ActivityType type(name);
        type.id = id;
        type.code = code;
        type.leave = leave;
        ASSERT_TRUE(AddActivityType(type));
    }

    void ApplyPattern(const char* pattern)
    {
        RstrTemplateC rosterTemplate;
        rosterTemplate.SetName("T");
        rosterTemplate.SetNumGroups(2);
        rosterTemplate.SetReplaceStrategy(RstrTemplateC::kWithinGroup);
        rosterTemplate.GetPattern(0)->pattern = pattern;
        rosterTemplate.GetPattern(0)->internalSkew = 1;
        document.ApplyTemplate(rosterTemplate);
    }

    CustomisationContext Context(std::int32_t group, std::int32_t line, std::int32_t day)
    {
        CustomisationContext context;
        context.symbol = "D";
        context.date = kStart.AddDays(day);
        context.groupNumber = group;
        context.lineNumber = line;
        context.document = &document;
        context.group = document.GetGroups().GetAt(group - 1);
        context.person = context.group->GetPeople().GetAt(line - 1);
        return context;
    }

    std::int32_t Work(std::int32_t group, std::int32_t line, std::int32_t day)
    {
        return CountWorkToDate(Context(group, line, day));
    }

    CKXDoc document;
    test::ScriptedUi ui;
};

TEST_F(WorkCountCacheTest, CountsWorkDaysBeforeTheDate)
{
    // Line 1 takes the pattern from its start: D D N O L S U D D D N ...
    // Line 2 one day later: D D D N O L S U D D D N ...
    struct Case {
        std::int32_t line;
        std::int32_t day;
        std::int32_t count;
    };
    const Case cases[] = {
        {1, 0, 0},   // nothing before the first day
        {1, 1, 1},
        {1, 3, 3},
        {1, 4, 3},   // after Off
        {1, 5, 3},   // after leave
        {1, 6, 3},   // after Standby
        {1, 7, 3},   // after Unavailable
        {1, 8, 4},
        {1, 16, 8},
        {2, 3, 3},
        {2, 4, 4},
        {2, 8, 4},
        {2, 9, 5},
        {1, -5, 0},            // before the roster
        {1, kDays, 11},        // the whole line
        {1, kDays + 100, 11},  // after the roster: still the whole line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + " day " + std::to_string(c.day));
        EXPECT_EQ(Work(1, c.line, c.day), c.count);
        EXPECT_EQ(Work(2, c.line, c.day), c.count) << "both groups share the pattern";
    }
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(WorkCountCacheTest, ScratchLineLeavesThePersonAlone)
{
    RstrPersonC* person = document.GetGroups().GetAt(0)->GetPeople().GetAt(0);
    const std::string before = person->GetDays().ToString();
    EXPECT_EQ(Work(1, 1, 10), 6);
    EXPECT_EQ(person->GetDays().ToString(), before);
}

TEST_F(WorkCountCacheTest, LinesAreKeptUntilTheCacheIsCleared)
{
    EXPECT_EQ(document.GetWorkCounts().GetLineCount(), 0u);
    Work(1, 1, 5);
    Work(1, 1, 12);
    EXPECT_EQ(document.GetWorkCounts().GetLineCount(), 1u);
    Work(1, 2, 5);
    Work(2, 1, 5);
    EXPECT_EQ(document.GetWorkCounts().GetLineCount(), 3u);
    document.GetWorkCounts().Clear();
    EXPECT_EQ(document.GetWorkCounts().GetLineCount(), 0u);

    // A new pattern is read once the cache is emptied (applying the
    // template empties it).
    EXPECT_EQ(Work(1, 1, 8), 4);
    ApplyPattern("D O");
    EXPECT_EQ(document.GetWorkCounts().GetLineCount(), 0u);
    EXPECT_EQ(Work(1, 1, 8), 4);
    EXPECT_EQ(Work(1, 1, 9), 5);
    EXPECT_EQ(Work(1, 2, 9), 4);
}

TEST_F(WorkCountCacheTest, WorkAndGsizeInACustomisation)
{
    document.SetPeoplePerGroup(2);
    ActFilter filter;
    ASSERT_EQ(filter.Parse("if ([%work mod 2] = 1) put N; if (%gsize = 2 and %work = 0) put O;"), ParseStatus::Compiled);
    struct Case {
        std::int32_t day;
        const char* result;
    };
    const Case cases[] = {
        {0, "O"},  // no work before
        {1, "N"},  // one day of work
        {2, "D"},  // two
        {3, "N"},
        {4, "N"},  // three, the Off day adds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        CustomisationContext context = Context(1, 1, c.day);
        EXPECT_EQ(filter.Apply(context), c.result);
    }
    CustomisationContext context = Context(2, 2, 2);
    ActFilter putWork;
    ASSERT_EQ(putWork.Parse("if (1 = 1) put %work;"), ParseStatus::Compiled);
    EXPECT_EQ(putWork.Apply(context), "2");
}

TEST_F(WorkCountCacheTest, NoDocumentOrPersonCountsNothing)
{
    CustomisationContext context = Context(1, 1, 10);
    context.person = nullptr;
    EXPECT_EQ(CountWorkToDate(context), 0);
    context = Context(1, 1, 10);
    context.document = nullptr;
    EXPECT_EQ(CountWorkToDate(context), 0);
    EXPECT_EQ(document.GetWorkCounts().GetLineCount(), 0u);
}

}  // namespace
}  // namespace korvex
