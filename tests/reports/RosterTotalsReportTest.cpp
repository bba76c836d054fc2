/*
 * Checks the roster totals report, partly against stored RTF files byte for byte and partly by
 * searching for single pieces of the text. The fixture builds a 28-day roster with two active
 * groups and one retired one and stores the first week as the totals period; tests that need the
 * current cycle empty that period and set the clock. A report takes its scope as a whole-roster
 * flag, a group and a person, and the last test follows such a scope when its target leaves the
 * roster. Types and the items shown are shared state, so they are cleared before and after each
 * test.
 */
#include "reports/RosterTotalsReport.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/CShowItems.h"
#include "model/RstrGroupC.h"
#include "model/RstrPatternC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/TotalsItemSets.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

constexpr std::int32_t kOff = 1;
constexpr std::int32_t kDay = 2;
constexpr std::int32_t kNight = 3;
constexpr std::int32_t kLong = 4;

// Monday 14 July 2014, 28 days; major cycle 14, the groups' pattern 7 days.
const DateC kStart(2014, 7, 14);
constexpr std::uint16_t kDays = 28;

// Reads bytes, so line ends and blanks in the stored file count in the comparison.
std::string Expected(const std::string& name)
{
    return test::ReadBytes(std::string(KORVEX_TEST_DATA_DIR) + "/reports/" + name);
}

// The loading is in hundredths of a percent: 10000 is 100 % and 15000 is 150 %.
void AddType(std::int32_t id, const std::string& name, const std::string& code, TimeC duration,
             std::int32_t loading)
{
    ActivityType type(name);
    type.id = id;
    type.code = code;
    type.duration = duration;
    type.loading = loading;
    // A failed ASSERT leaves this function only, and the caller goes on with the type missing. It
    // also requires the function to return void.
    ASSERT_TRUE(AddActivityType(type));
}

// One pattern of 7 days shared by two groups in a major cycle of 14 days. The skew moves the
// second group's 7-day cycle, as the cases of GroupFormOfTheCurrentCycle show.
RstrTemplateC WeekTemplate(std::int32_t skew)
{
    RstrTemplateC result;
    result.SetName("Week");
    result.SetNumGroups(2);
    result.SetMultiPattern(false);
    result.SetMajorCycleLength(14);
    // Creates the pattern that GetPattern(0) returns below, so it has to come first.
    result.SetPatternCount(1, false);
    result.GetPattern(0)->pattern = "D D O O O O O";
    result.GetPattern(0)->korvexSkew = skew;
    return result;
}

class RosterTotalsReportTest : public ::testing::Test {
protected:
    RosterTotalsReportTest()
    {
        test::ResetSharedState();
        ClearTotalsItems();
        AddType(kOff, "Off", "O", TimeC(0, 0), 10000);
        AddType(kDay, "Day", "D", TimeC(8, 0), 10000);
        AddType(kNight, "Night", "N", TimeC(10, 0), 15000);
        AddType(kLong, "Very long name type", "V", TimeC(1, 30), 500);  // 5 %
        // The types are registered before this, and their names are then used to switch three of
        // them on; Off is not among them.
        RosterTotalsItems().Load(CIniFile(), false);
        for (const char* name : {"Day", "Night", "Very long name type"})
            RosterTotalsItems().SetShown(name, true);

        doc_.SetTitle("Totals roster");
        doc_.SetStartDate(kStart);
        doc_.ApplyTemplate(WeekTemplate(0));
        doc_.SetDayCount(kDays);
        g1_ = CKXDocTestAccess::Groups(doc_).Add(std::make_unique<RstrGroupC>("G1"));
        g2_ = CKXDocTestAccess::Groups(doc_).Add(std::make_unique<RstrGroupC>("G2"));
        ann_ = AddPerson(g1_, "Ann", {{0, kDay}, {1, kDay}, {2, kLong}, {5, kNight}});
        // Day 7 is Monday 21 July: outside the stored first week, but inside the 14-day cycle. A
        // total that counts it under the stored period has used the wrong days.
        bob_ = AddPerson(g1_, "Bob", {{0, kDay}, {7, kDay}});
        cid_ = AddPerson(g2_, "Cid", {{6, kNight}});
        // Kept in a list apart from the active groups, so Dan's night must be missing from the
        // active roster's totals.
        RstrGroupC* retired = CKXDocTestAccess::RetiredGroups(doc_).Add(std::make_unique<RstrGroupC>("R"));
        AddPerson(retired, "Dan", {{0, kNight}});
        // The first week, stored: Monday 14 to Sunday 20 July.
        doc_.SetTotalsPeriod(kStart, kStart.AddDays(6));
    }

    ~RosterTotalsReportTest() override
    {
        ClearTotalsItems();
        test::ResetSharedState();
    }

    // Fills the whole roster with Off and then overwrites the given pairs of day index and type
    // id. The indexes must lie from 0 to 27.
    static RstrPersonC* AddPerson(RstrGroupC* group, const std::string& name,
                                  const std::vector<std::pair<std::int32_t, std::int32_t>>& days)
    {
        RstrPersonC* person = group->AddPerson(std::make_unique<RstrPersonC>(group, name, kStart, kDays));
        for (std::int32_t day = 0; day < kDays; ++day)
            PersonDaysTestAccess::SetDayCode(*person, DayCodeC::FromActivity(GetActivityType(kOff)), day);
        for (const auto& [day, id] : days)
            PersonDaysTestAccess::SetDayCode(*person, DayCodeC::FromActivity(GetActivityType(id)), day);
        return person;
    }

    // Declared first, so it is in place before the document is built and is taken down after it.
    test::CleanEnvironment environment_;  // today 5 June 2014, 9:30
    test::ScriptedUi ui_;
    CKXDoc doc_;
    // Not owned: doc_ holds the groups and, through them, the people these pointers lead to.
    RstrGroupC* g1_ = nullptr;
    RstrGroupC* g2_ = nullptr;
    RstrPersonC* ann_ = nullptr;
    RstrPersonC* bob_ = nullptr;
    RstrPersonC* cid_ = nullptr;
};

TEST_F(RosterTotalsReportTest, ExactReportOfAGroupWithItsPerWeekLine)
{
    // The three values are the whole-roster flag, the group and the person.
    const RosterTotalsReport::Result report = RosterTotalsReport::BuildReport(doc_, {false, g1_, nullptr});
    EXPECT_EQ(report.rtf, Expected("roster_totals_group.rtf"));
    EXPECT_EQ(report.first, kStart);
    // The stored period comes back unchanged: 14 to 20 July, both days included.
    EXPECT_EQ(report.last, kStart.AddDays(6));
}

TEST_F(RosterTotalsReportTest, ExactReportOfAPerson)
{
    EXPECT_EQ(RosterTotalsReport::BuildReport(doc_, {false, nullptr, ann_}).rtf,
              Expected("roster_totals_person.rtf"));
}

TEST_F(RosterTotalsReportTest, ExactReportOfTheActiveRosterWithoutPerWeekLine)
{
    EXPECT_EQ(RosterTotalsReport::BuildReport(doc_, {true, g1_, ann_}).rtf, Expected("roster_totals_roster.rtf"))
        << "the whole-roster flag comes before group and person";
}

TEST_F(RosterTotalsReportTest, RetiredListShownTotalsTheRetiredPeople)
{
    // The view flag chooses the retired list; the scope is the same as for the active roster.
    doc_.SetViewFlags(CKXDoc::kShowRetired);
    const std::string rtf = RosterTotalsReport::BuildReport(doc_, {true, nullptr, nullptr}).rtf;
    // Dan's one night on Monday, nobody's days.
    EXPECT_NE(rtf.find(R"({\b\f2\fs24  Night      }{\f2\fs24     0  }{\f2\fs24     1  })"), std::string::npos);
    EXPECT_NE(rtf.find(R"({\b\f2\fs24  Day        }{\f2\fs24     0  }{\f2\fs24     0  })"), std::string::npos);
}

TEST_F(RosterTotalsReportTest, NoScopeGivesAnEmptyTitleAndZeroCounts)
{
    const std::string rtf = RosterTotalsReport::BuildReport(doc_, {false, nullptr, nullptr}).rtf;
    EXPECT_NE(rtf.find(R"({\f0\cf1\fs32\b\sa60\sb120 \par}{\par})"), std::string::npos);
    // A count of one in any cell would contain this text.
    EXPECT_EQ(rtf.find(R"(    1  })"), std::string::npos);
    EXPECT_EQ(rtf.find("Per week"), std::string::npos);
}

TEST_F(RosterTotalsReportTest, OneDayPeriodShowsZeroPerWeek)
{
    // On this one day Ann and Bob both have Day, so scaling to a week would give 2 x 7 = 14. The
    // line is expected to show zeros instead.
    doc_.SetTotalsPeriod(kStart, kStart);
    const std::string rtf = RosterTotalsReport::BuildReport(doc_, {false, g1_, nullptr}).rtf;
    std::string zeros = R"({{\b\f2\fs24 Per week:   })";
    // Seven day columns, followed by a wider one for the sum.
    for (int column = 0; column < 7; ++column)
        zeros += R"({\b\f2\fs24    0.00})";
    zeros += R"({\b\f2\fs24      0.00}\par})";
    EXPECT_NE(rtf.find(zeros), std::string::npos) << rtf;
}

// Loadings are held in hundredths of a percent whatever their size: a small
// one is no whole percent to be shown as it stands.
TEST_F(RosterTotalsReportTest, EveryLoadingIsShownFromHundredths)
{
    struct Case {
        std::int32_t loading;
        const char* shown;
    };
    // 999 and 1000 are neighbours, so a rule that treats small numbers differently would show up
    // between them.
    for (const Case& c : std::vector<Case> {{500, "   5.00%"}, {999, "   9.99%"}, {1000, "  10.00%"},
                                            {15000, " 150.00%"}}) {
        // Changes the registered type in place; the report built next must pick up the new value.
        GetActivityType(kLong)->loading = c.loading;
        const std::string rtf = RosterTotalsReport::BuildReport(doc_, {false, nullptr, ann_}).rtf;
        EXPECT_NE(rtf.find(std::string("{\\b\\f2\\fs24 ") + c.shown + "     }"), std::string::npos)
            << c.loading << "\n" << rtf;
    }
}

TEST_F(RosterTotalsReportTest, NamesFromTheRosterAreEscaped)
{
    // Braces and backslashes steer RTF, so each needs a backslash before it.
    g1_->SetName("{G}\\1");
    ann_->SetName("Jos\xC3\xA9");
    EXPECT_NE(RosterTotalsReport::BuildReport(doc_, {false, g1_, nullptr}).rtf.find("Totals for group \\{G\\}\\\\1,"),
              std::string::npos);
    EXPECT_NE(RosterTotalsReport::BuildReport(doc_, {false, nullptr, ann_}).rtf.find("Totals for Jos\\u233?,"),
              std::string::npos);
}

TEST_F(RosterTotalsReportTest, PeoplesOwnTotalsAreLeftAlone)
{
    // The current cycle: the people's totals cover the roster's 14-day cycle,
    // the group report the group's 7-day one.
    doc_.SetTotalsPeriod(DateC(), DateC());
    // 16 July is day 2, so the 14-day cycle runs from day 0 to 13 and the group's from day 0 to 6.
    InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 7, 16, 9, 0, 0}));
    doc_.RecalcAllTotals();
    // A copy taken before the report. Within the group's 7 days Bob has one Day instead of two, so
    // a report that recalculated people in place would leave a different value behind.
    const RstrPersonC::CountTotals before = bob_->GetCountTotals();
    ASSERT_EQ(bob_->GetTotal(kDay, ActivityCounts::kAllDays), 2) << "both of Bob's days in the 14-day cycle";

    const RosterTotalsReport::Result report = RosterTotalsReport::BuildReport(doc_, {false, g1_, nullptr});
    EXPECT_EQ(report.last, kStart.AddDays(6)) << "the group's own cycle";
    EXPECT_EQ(bob_->GetCountTotals(), before);
    EXPECT_TRUE(bob_->GetRateTotals().empty()) << "no hours were written into the person";
}

struct GroupPeriodCase {
    const char* name;
    // Day index counted from kStart; it may lie before or after the roster.
    std::int32_t today;  // day index
    std::int32_t skew;
    std::int32_t group;  // -1: no group
    // The first and last day expected, as indexes with both ends included.
    std::int32_t first;
    std::int32_t last;
};

TEST_F(RosterTotalsReportTest, GroupFormOfTheCurrentCycle)
{
    // With skew 3 the second group's cycles start on days 3, 10, 17 and 24. For day 12 that is (12
    // - 3) / 7 = 1 whole cycle, so the period starts on 3 + 7 = 10 and ends on 16. Before the
    // roster the first seven days are taken, and after it the last seven. The cycle from day 24
    // would end on 30 and is cut at 27.
    const std::vector<GroupPeriodCase> cases = {
        {"no group: the roster's 14-day cycle", 10, 0, -1, 0, 13},
        {"first group", 10, 0, 0, 7, 13},
        {"second group without skew", 10, 0, 1, 7, 13},
        {"second group skewed by 3", 10, 3, 1, 10, 16},
        {"skewed group before its offset passes", 12, 3, 1, 10, 16},
        {"before the roster", -5, 3, 1, 0, 6},
        {"after the roster", 40, 0, 0, 21, 27},
        {"last cycle cut at the roster's end", 27, 3, 1, 24, 27},
    };
    // With a stored period the current cycle would not be used, so it is emptied.
    doc_.SetTotalsPeriod(DateC(), DateC());
    for (const GroupPeriodCase& c : cases) {
        doc_.ApplyTemplate(WeekTemplate(c.skew));
        int year = 0;
        int month = 0;
        int day = 0;
        kStart.AddDays(c.today).GetYmd(&year, &month, &day);
        // The period depends on today, which the code under test gets from the clock.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {year, month, day, 9, 0, 0}));
        DateC first;
        DateC last;
        // The form without a group gives the roster's major cycle and the other one the group's
        // pattern cycle.
        if (c.group < 0)
            doc_.GetTotalsPeriod(first, last);
        else
            doc_.GetTotalsPeriod(first, last, doc_.GetGroups().GetAt(c.group));
        EXPECT_EQ(first.DaysSince(kStart), c.first) << c.name;
        EXPECT_EQ(last.DaysSince(kStart), c.last) << c.name;
    }
}

TEST_F(RosterTotalsReportTest, ScopeIsDroppedWhenItsPersonOrGroupLeaves)
{
    RosterTotalsScope person {false, nullptr, bob_};
    RosterTotalsScope group {false, g2_, nullptr};
    // As long as the target is in the roster, Refind must leave the scope as it is.
    person.Refind(doc_);
    group.Refind(doc_);
    EXPECT_EQ(person.person, bob_) << "still in the roster";
    EXPECT_EQ(group.group, g2_);

    // From here on the scopes point to a person and a group the roster no longer has. Refind must
    // clear those pointers and fall back to the whole roster, so that a later report does not
    // follow them.
    g1_->RemovePerson(bob_);
    CKXDocTestAccess::Groups(doc_).Remove(g2_);
    person.Refind(doc_);
    group.Refind(doc_);
    EXPECT_EQ(person.person, nullptr);
    EXPECT_TRUE(person.wholeRoster);
    EXPECT_EQ(group.group, nullptr);
    EXPECT_TRUE(group.wholeRoster);
}

}  // namespace
}  // namespace korvex
