/*
 * Checks the lookup that gathers activity types, their paid hours and the holidays for working out
 * totals. Types and holidays come from shared tables, so each test fills these before it builds
 * its lookup, and the fixture resets them on both sides. Holidays are held per calendar for a
 * window of days, and dates outside the window are still answered.
 */
#include "model/TotalsLookup.h"

#include "model/ActivityType.h"
#include "model/ActivityTypeTable.h"
#include "model/HolTab.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>


namespace korvex {
namespace {

class TotalsLookupTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        test::ResetSharedState();
    }
};

TEST_F(TotalsLookupTest, PaidHoursAreTenThousandthsOfTheWorkedTime)
{
    struct Case {
        const char* name;
        TimeC duration;
        TimeC breakTime;
        bool includeBreak;
        std::int32_t hours;
    };
    // Hours times 10000, truncated: 7:20 is 440 minutes, and 440 * 10000 / 60 = 73333. A break is
    // taken off only when the setting leaves it out, and the result doesn't go below 0.
    const Case cases[] = {
        {"8:30 with its break", TimeC(8, 30), TimeC(0, 30), true, 85000},
        {"8:30 less a 0:30 break", TimeC(8, 30), TimeC(0, 30), false, 80000},
        {"minutes truncated", TimeC(7, 20), TimeC(0, 0), true, 73333},
        {"0:59", TimeC(0, 59), TimeC(0, 0), true, 9833},
        {"a break longer than the duration", TimeC(1, 0), TimeC(2, 0), false, 0},
        {"beyond a day", TimeC(30, 0), TimeC(0, 0), true, 300000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A setting of the shared table, so it carries over between cases and each one must set it
        // again.
        ActivityTypes().SetIncludeBreakInTotals(c.includeBreak);
        ActivityType type("X");
        type.duration = c.duration;
        type.breakTime = c.breakTime;
        EXPECT_EQ(PaidHoursOf(type), c.hours);
    }
}

TEST_F(TotalsLookupTest, TypesAreReadOnceByIdWithTheirHoursAndLoading)
{
    ActivityType day("Day");
    day.id = 7;
    day.duration = TimeC(8, 0);
    day.loading = 12500;
    ASSERT_TRUE(AddActivityType(day));
    const DateC base(2014, 7, 14);
    TotalsLookup lookup(base, 10, base, 10);
    ASSERT_NE(lookup.GetType(7), nullptr);
    EXPECT_EQ(lookup.GetType(7)->name, "Day");
    EXPECT_EQ(lookup.GetHours(7), 80000);
    EXPECT_EQ(lookup.GetLoading(7), 12500);
    // Ids without a type, 0 among them, give null, and their hours are 0.
    EXPECT_EQ(lookup.GetType(0), nullptr);
    EXPECT_EQ(lookup.GetType(8), nullptr);
    EXPECT_EQ(lookup.GetHours(8), 0);
    // Bit 7 is no part of the id.
    EXPECT_EQ(lookup.GetType(0x87), lookup.GetType(7));
}

TEST_F(TotalsLookupTest, HolidaysInsideAndOutsideTheWindow)
{
    HolTab& table = HolidayTable();
    // This holiday belongs to one calendar; the two with an empty calendar name count in both NSW
    // and VIC.
    ASSERT_TRUE(table.AddHoliday(2014, 7, 15, "In window", "NSW", false));
    ASSERT_TRUE(table.AddHoliday(2014, 7, 30, "Past the lines", "", false));
    ASSERT_TRUE(table.AddHoliday(2014, 7, 1, "Before the base", "", true));
    const DateC base(2014, 7, 14);
    // Asked for a long period, the window is cut to lines of 7 days.
    TotalsLookup lookup(base.SubtractDays(30), 100, base, 7);

    const TotalsLookup::Holidays& nsw = lookup.GetHolidays("NSW");
    EXPECT_TRUE(nsw.IsHoliday(DateC(2014, 7, 15)));
    EXPECT_FALSE(nsw.IsHoliday(DateC(2014, 7, 16)));
    EXPECT_TRUE(nsw.IsHoliday(DateC(2014, 7, 30)));  // outside: asked of the table
    EXPECT_TRUE(nsw.IsHoliday(DateC(2014, 7, 1)));
    EXPECT_FALSE(nsw.IsHoliday(DateC()));

    const TotalsLookup::Holidays& vic = lookup.GetHolidays("VIC");
    EXPECT_FALSE(vic.IsHoliday(DateC(2014, 7, 15)));
    EXPECT_TRUE(vic.IsHoliday(DateC(2014, 7, 30)));
    // `nsw` was taken before VIC was looked up, so adding a calendar must not move the ones
    // already held.
    EXPECT_EQ(&lookup.GetHolidays("NSW"), &nsw);  // read once per calendar
}

}  // namespace
}  // namespace korvex
