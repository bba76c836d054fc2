// The bundled sample environment's template, generated into a roster and
// checked day by day against a table worked out by hand from its patterns.

#include "model/CKXDoc.h"

#include "engines/ActFilter.h"
#include "engines/SampleRoster.h"
#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/EnvironmentFile.h"
#include "model/GradeTable.h"
#include "model/HolTab.h"
#include "model/RosterFile.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/SkillList.h"
#include "model/TemplateList.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "support/TestRights.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace korvex {
namespace {

// Monday 7 July 2014: the template's start day (Monday) falls on day 0.
const DateC kStart(2014, 7, 7);
constexpr std::int32_t kDays = 14;

class SampleRosterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 7, 1, 9, 0, 0}));
        ResetShared();
        LoadEnvironment(CIniFile(KORVEX_TEST_DATA_DIR "/sample.env"));
    }

    void TearDown() override
    {
        ResetShared();
        InstallClock(nullptr);
    }

    static void ResetShared()
    {
        test::ResetSharedState();
    }

    // Three groups of four people, as the template's group size says.
    void BuildGroups()
    {
        for (int g = 1; g <= 3; ++g) {
            RstrGroupC* group =
                CKXDocTestAccess::Groups(document).Add(std::make_unique<RstrGroupC>("Crew " + std::to_string(g)));
            for (int p = 1; p <= 4; ++p)
                group->AddPerson(std::make_unique<RstrPersonC>(
                    group, "Person " + std::to_string(g) + std::to_string(p), kStart, 0));
        }
    }

    std::string Days(std::int32_t group, std::int32_t line) const
    {
        const RstrPersonC& person = *document.GetGroups().GetAt(group)->GetPeople().GetAt(line);
        std::string text;
        for (std::int32_t day = 0; day < person.GetDayCount(); ++day)
            text += person.GetDayCodeText(day, false);
        return text;
    }

    test::ScriptedUi ui;
    CKXDoc document;
};

TEST_F(SampleRosterTest, StandardTemplateGeneratesTheExpectedRoster)
{
    // Tuesday 8 July is a public holiday: crew 1's rule turns its day shifts off.
    HolidayTable().AddHoliday(2014, 7, 8, "Founders day", "", true);
    const RstrTemplateC* standard = FindTemplate("Standard");
    ASSERT_NE(standard, nullptr);
    document.SetStartDate(kStart);
    document.SetDayCount(kDays);
    document.ApplyTemplate(*standard);
    BuildGroups();
    ASSERT_TRUE(document.GenerateRange(0, kDays));

    // Each group has its own 14-day pattern; lines are 7 days apart
    // (internal skew 7), so lines 0 and 2, and 1 and 3, share positions.
    // Crew 1 keeps standby on line 0 only in cycle 0 (standby skipping).
    const char* expected[3][4] = {
        // M T W T F S S M T W T F S S
        {"DONNOOSDDNNOOO", "DONNOOODDNNOOO", "DONNOOODDNNOOO", "DONNOOODDNNOOO"},
        {"NNOODDDOONNSOO", "OONNSOONNOODDD", "NNOODDDOONNSOO", "OONNSOONNOODDD"},
        {"OODDNNOOSDDNNO", "OSDDNNOOODDNNO", "OODDNNOOSDDNNO", "OSDDNNOOODDNNO"},
    };
    for (std::int32_t g = 0; g < 3; ++g) {
        for (std::int32_t e = 0; e < 4; ++e) {
            SCOPED_TRACE("crew " + std::to_string(g + 1) + " line " + std::to_string(e + 1));
            EXPECT_EQ(Days(g, e), expected[g][e]);
        }
    }
    EXPECT_TRUE(ui.Log().empty()) << "the sample generates without a message";
}

TEST_F(SampleRosterTest, TheSampleHoldsTodayAndAPlannerMayChangeAndSaveAnyDayOfIt)
{
    struct Case {
        const char* name;
        LocalDateTime now;
        DateC start;  // the Monday four weeks before the current week's
    };
    const Case cases[] = {
        {"a Tuesday", {2027, 1, 5, 9, 0, 0}, DateC(2026, 12, 7)},
        {"a Monday", {2027, 1, 4, 9, 0, 0}, DateC(2026, 12, 7)},
        {"a Sunday", {2027, 1, 10, 23, 0, 0}, DateC(2026, 12, 7)},
        {"a leap day", {2028, 2, 29, 9, 0, 0}, DateC(2028, 1, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallClock(std::make_unique<FixedClock>(c.now));
        const DateC today = DateC::Today();
        const DateC start = SampleRosterStart(today);
        EXPECT_EQ(start, c.start);

        CKXDoc sample;
        ASSERT_EQ(BuildSampleRoster(sample, start, kSampleRosterDays), "");
        EXPECT_EQ(sample.GetStartDate(), start);
        EXPECT_EQ(sample.GetTemplateName(), "Standard");
        const DateC last = start.AddDays(kSampleRosterDays - 1);
        EXPECT_LT(today, last);

        DateC first;
        DateC end;
        sample.GetEditPeriod(first, end);
        EXPECT_EQ(first, start);
        EXPECT_EQ(end, start.AddDays(kSampleRosterDays));
        sample.GetTotalsPeriod(first, end);
        EXPECT_EQ(first, start);
        EXPECT_EQ(end, last);

        // The start-up planner types a code into the first, today's and the
        // last day, saves and opens the roster again: no question, no message.
        sample.SetUserRights(test::kMayEdit | RightBits(UserRight::NotReadOnly));
        RstrPersonC& anna = *sample.GetGroups().GetAt(0)->GetPeople().GetAt(0);
        const std::int32_t todayIndex = today.DaysSince(start);
        const char* typed = anna.GetDayCodeText(todayIndex, false) == "D" ? "O" : "D";
        const ActivityType* type = FindActivityTypeByCode(typed);
        ASSERT_NE(type, nullptr);
        // Opening a roster replaces the activity types: the id is kept.
        const std::int32_t typeId = type->id;
        const DayCodeC code = DayCodeC::FromActivity(type);
        for (const DateC& day : {start, today, last})
            EXPECT_TRUE(sample.SetDayActivity(anna, day, 1, code)) << day.GetText();
        EXPECT_GE(anna.GetTotal(typeId, ActivityCounts::kAllDays), 3);

        test::TempFolder folder;
        ASSERT_TRUE(SaveRosterFile(sample, folder.File("Sample.ros")));
        CKXDoc reopened;
        ASSERT_TRUE(OpenRosterFile(reopened, folder.File("Sample.ros")));
        const RstrPersonC& read = *reopened.GetGroups().GetAt(0)->GetPeople().GetAt(0);
        EXPECT_EQ(read.GetDayCodeText(todayIndex, false), typed);
        EXPECT_EQ(read.GetTotal(typeId, ActivityCounts::kAllDays), anna.GetTotal(typeId, ActivityCounts::kAllDays));
        EXPECT_TRUE(ui.Log().empty()) << "no question, no message";
    }
}

}  // namespace
}  // namespace korvex
