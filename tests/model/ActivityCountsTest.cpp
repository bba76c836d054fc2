/*
 * Checks a record of ten day counters through its public calls. A test fills a record with AddDay
 * or Set, then usually copies the slots into a plain array, so that one comparison also catches a
 * change in a slot that should have stayed as it was. The cases cover which slots a day reaches,
 * indexes out of range, summing two records and the 32-bit limits.
 */
#include "model/ActivityCounts.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace korvex {
namespace {

using Counters = std::array<std::int32_t, ActivityCounts::kCounterCount>;

Counters CountersOf(const ActivityCounts& counts)
{
    Counters values {};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = counts.Get(i);
    return values;
}

TEST(ActivityCountsTest, NewRecordIsAllZeros)
{
    EXPECT_EQ(CountersOf(ActivityCounts()), Counters {});
}

TEST(ActivityCountsTest, ADayAddsToItsWeekdayAllDaysWeekdaysAndHolidays)
{
    struct Case {
        const char* name;
        int weekday;
        bool holiday;
        Counters expected;  // Sun..Sat, all, Mon-Fri, holidays
    };
    const Case cases[] = {
        {"Sunday", 0, false, {3, 0, 0, 0, 0, 0, 0, 3, 0, 0}},
        {"Monday", 1, false, {0, 3, 0, 0, 0, 0, 0, 3, 3, 0}},
        {"Friday", 5, false, {0, 0, 0, 0, 0, 3, 0, 3, 3, 0}},
        {"Saturday public holiday: not Monday to Friday", 6, true, {0, 0, 0, 0, 0, 0, 3, 3, 0, 3}},
        {"Wednesday public holiday", 3, true, {0, 0, 0, 3, 0, 0, 0, 3, 3, 3}},
        {"weekday outside 0..6: all days only", 7, false, {0, 0, 0, 0, 0, 0, 0, 3, 0, 0}},
        {"negative weekday", -1, true, {0, 0, 0, 0, 0, 0, 0, 3, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityCounts counts;
        // An amount of 3 rather than 1 shows that the amount itself is added, not one per call.
        counts.AddDay(c.weekday, c.holiday, 3);
        EXPECT_EQ(CountersOf(counts), c.expected);
    }
}

TEST(ActivityCountsTest, IndexOutsideTheTenReadsZeroAndWritesNothing)
{
    ActivityCounts counts;
    counts.AddDay(2, true, 5);
    const Counters before = CountersOf(counts);
    counts.Set(ActivityCounts::kCounterCount, 99);
    // The cast gives the largest size_t, an index that would wrap to a small number if a bounds
    // check added to it.
    counts.Set(static_cast<std::size_t>(-1), 99);
    EXPECT_EQ(CountersOf(counts), before);
    EXPECT_EQ(counts.Get(ActivityCounts::kCounterCount), 0);
    EXPECT_EQ(counts.Get(1000), 0);
    counts.Set(ActivityCounts::kPublicHolidays, 42);
    EXPECT_EQ(counts.Get(ActivityCounts::kPublicHolidays), 42);
}

TEST(ActivityCountsTest, SumsAddEveryCounter)
{
    ActivityCounts a;
    a.AddDay(1, false, 2);
    ActivityCounts b;
    b.AddDay(6, true, 5);
    b.AddDay(1, false, 1);
    // Monday becomes 2 + 1 = 3, Saturday 5, all days 2 + 6 = 8, Monday to Friday 2 + 1 = 3 and
    // holidays 5.
    a += b;
    EXPECT_EQ(CountersOf(a), (Counters {0, 3, 0, 0, 0, 0, 5, 8, 3, 5}));
}

TEST(ActivityCountsTest, CountersStopAtTheLimitsInsteadOfWrapping)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

    ActivityCounts high;
    high.AddDay(1, true, kMax - 1);
    // The counters stand one below the maximum here, so adding 10 must clamp.
    high.AddDay(1, true, 10);
    EXPECT_EQ(CountersOf(high), (Counters {0, kMax, 0, 0, 0, 0, 0, kMax, kMax, kMax}));
    // Source and target are the same object here.
    high += high;
    EXPECT_EQ(high.Get(ActivityCounts::kAllDays), kMax);

    ActivityCounts low;
    low.AddDay(0, false, kMin + 1);
    low.AddDay(0, false, -10);
    EXPECT_EQ(low.Get(0), kMin);
    EXPECT_EQ(low.Get(ActivityCounts::kAllDays), kMin);

    EXPECT_EQ(SaturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(SaturatingAdd(kMin, -1), kMin);
    EXPECT_EQ(SaturatingAdd(-5, 7), 2);
}

}  // namespace
}  // namespace korvex
