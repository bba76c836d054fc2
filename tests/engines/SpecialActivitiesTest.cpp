#include "engines/SpecialActivities.h"

#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

constexpr std::int32_t kDays = 21;

// One group of one person, 21 days from Monday 7 July 2014 on the weekly
// pattern D D D D O O O.
class SpecialActivitiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetSharedState();
        test::AddTestActivityType(1, "Day", "D");
        test::AddTestActivityType(2, "Off", "O");
        test::AddTestActivityType(3, "Unavailable", "U");
        test::AddTestActivityType(4, "Annual leave", "L", true);
        RstrTemplateC rosterTemplate;
        rosterTemplate.SetName("Week");
        rosterTemplate.SetNumGroups(1);
        rosterTemplate.GetPattern(0)->pattern = "D D D D O O O";
        doc.ApplyTemplate(rosterTemplate);
        doc.SetStartDate(DateC(2014, 7, 7));
        doc.SetDayCount(kDays);
        CKXDocTestAccess::AddGroup(doc, "A", {"Ann"}, kDays, DayCodeC(1));
        doc.GenerateLine(&Ann(), 0, kDays, -1, true);
    }
    void TearDown() override { test::ResetSharedState(); }

    RstrPersonC& Ann() { return *doc.GetGroups().GetAt(0)->GetPeople().GetAt(0); }
    void Set(std::int32_t day, char code)
    {
        PersonDaysTestAccess::SetDayCode(Ann(), DayCodeC::FromActivity(FindActivityTypeByCode(std::string(1, code))),
                                         day);
    }
    std::vector<std::string> Rows()
    {
        std::vector<std::string> texts;
        for (const SpecialActivityRow& row : ListSpecialActivities(doc, Ann()))
            texts.push_back(row.Text());
        return texts;
    }

    CKXDoc doc;
};

TEST_F(SpecialActivitiesTest, DaysThatFollowThePatternGiveNoRow)
{
    EXPECT_TRUE(Rows().empty());
}

TEST_F(SpecialActivitiesTest, RunsOfChangedDaysAreListedByTheirFirstActivity)
{
    for (std::int32_t day : {1, 2, 3})
        Set(day, 'L');  // three working days of leave
    Set(7, 'U');        // Unavailable, then leave: one run
    Set(8, 'L');
    Set(9, 'D');        // the pattern again
    PersonDaysTestAccess::SetDayCode(Ann(), DayCodeC(static_cast<std::uint8_t>(0x80 | 1)), 14);
    PersonDaysTestAccess::SetDayCode(Ann(), DayCodeC(static_cast<std::uint8_t>(0x80 | 1)), 15);
    Set(20, 'D');  // the last day, still open at the end
    EXPECT_EQ(Rows(), (std::vector<std::string> {
                          "2014/07/08 - 2014/07/10    Annual leave",
                          "2014/07/14 - 2014/07/15    Unavailable",
                          "2014/07/21 - 2014/07/22    Void",
                          "2014/07/27 - 2014/07/27    Day",
                      }));
}

TEST_F(SpecialActivitiesTest, AnotherActivityStartsANewRun)
{
    Set(5, 'D');
    Set(6, 'L');
    EXPECT_EQ(Rows(), (std::vector<std::string> {"2014/07/12 - 2014/07/12    Day", "2014/07/13 - 2014/07/13    Annual leave"}));
}

}  // namespace
}  // namespace korvex
