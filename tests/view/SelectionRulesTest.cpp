/*
 * Checks the rules behind selecting in the grid, without any window: limiting a span of days to
 * the roster, counting the people a selection is extended over, finding the next person and
 * telling which days count. Each rule is a plain function of the document, so the tests compare
 * return values over the roster that the fixture builds anew for each test.
 */
#include "view/SelectionRules.h"

#include "support/PersonDaysTestAccess.h"
#include "view/GridTestRoster.h"

namespace korvex {
namespace {

class SelectionRulesTest : public test::GridTestRoster {};

TEST_F(SelectionRulesTest, ClampKeepsTheSpanWithinTheRoster)
{
    struct Case {
        const char* name;
        std::int32_t day;
        std::int32_t days;
        std::int32_t expectedDay;
        std::int32_t expectedDays;
    };
    // The roster has 14 days, 0 to 13, and day 14 is still accepted as a start. From day 10 only 4
    // of 10 days remain. A start before day 0 moves to 0 and keeps its count: -5 with 2 days gives
    // days 0 and 1.
    const Case cases[] = {
        {"inside", 3, 4, 3, 4},
        {"before the first day", -5, 2, 0, 2},
        {"negative count", 3, -2, 3, 0},
        {"cut at the roster's end", 10, 10, 10, 4},
        {"the day after the last day holds no days", 14, 3, 14, 0},
        {"beyond the day after the last day", 20, 1, 14, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClampSelection(Doc(), Day(c.day), c.days), (DaySpan {Day(c.expectedDay), c.expectedDays}));
    }
}

TEST_F(SelectionRulesTest, ExtensionCountsPeopleWithinTheSelectedGroupOnly)
{
    struct Case {
        const char* name;
        RstrPersonC& (SelectionRulesTest::*selected)();
        RstrPersonC& (SelectionRulesTest::*target)();
        std::int32_t expected;
    };
    // Bob to Eve gives 2, Bob and Cid, because counting stops where his group ends. A target above
    // the selected person gives 1.
    const Case cases[] = {
        {"the same person", &SelectionRulesTest::Ann, &SelectionRulesTest::Ann, 1},
        {"down within the group", &SelectionRulesTest::Ann, &SelectionRulesTest::Cid, 3},
        {"up within the group", &SelectionRulesTest::Cid, &SelectionRulesTest::Ann, 1},
        {"into a later group: the rest of the first", &SelectionRulesTest::Bob, &SelectionRulesTest::Eve, 2},
        {"into an earlier group", &SelectionRulesTest::Dee, &SelectionRulesTest::Bob, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtendedPeopleCount(Doc(), (this->*c.selected)(), (this->*c.target)()), c.expected);
    }
}

TEST_F(SelectionRulesTest, NeighboursSkipGroupHeadings)
{
    // Lines: 0 Red, 1 Ann, 2 Bob, 3 Cid, 4 Blue, 5 Dee, 6 Eve.
    EXPECT_EQ(NeighbourPerson(Doc(), Cid(), +1), &Dee());
    EXPECT_EQ(NeighbourPerson(Doc(), Dee(), -1), &Cid());
    // Past either end of the list there is no neighbour, and null says so.
    EXPECT_EQ(NeighbourPerson(Doc(), Ann(), -1), nullptr);
    EXPECT_EQ(NeighbourPerson(Doc(), Eve(), +1), nullptr);
    EXPECT_EQ(FirstShownPerson(Doc()), &Ann());
}

TEST_F(SelectionRulesTest, CountedDaysByCodeBit)
{
    // Only Bob's day 4 gets the code built with the flag set; day 3 beside it keeps counting. Days
    // just outside the roster, -1 and kDays, do not count.
    PersonDaysTestAccess::SetDayCode(Bob(), DayCodeC::FromActivity(GetActivityType(kDayId), true), 4);
    EXPECT_TRUE(IsCountedDay(Doc(), Bob(), Day(3)));
    EXPECT_FALSE(IsCountedDay(Doc(), Bob(), Day(4)));
    EXPECT_FALSE(IsCountedDay(Doc(), Bob(), Day(-1)));
    EXPECT_FALSE(IsCountedDay(Doc(), Bob(), Day(kDays)));
}

}  // namespace
}  // namespace korvex
