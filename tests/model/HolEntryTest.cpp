/*
 * Checks the date key year * 10000 + month * 100 + day, in which year 0 stands for every year, and
 * its refusal when the number does not fit 32 bits.
 */
#include "model/HolEntry.h"

#include <gtest/gtest.h>

#include <optional>

namespace korvex {
namespace {

TEST(HolEntryTest, DateKeyJoinsAndSplitsTheDate)
{
    struct Case {
        int year, month, day;
        std::int32_t key;
    };
    const Case cases[] = {
        {2014, 12, 25, 20141225},
        {0, 1, 1, 101},
        {0, 2, 29, 229},
        {9999, 12, 31, 99991231},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(HolEntry::MakeDateKey(c.year, c.month, c.day), std::optional<std::int32_t>(c.key));
        const HolEntry entry(HolEntry::kHoliday, c.key, 0, "x", "");
        EXPECT_EQ(entry.Year(), c.year);
        EXPECT_EQ(entry.Month(), c.month);
        EXPECT_EQ(entry.Day(), c.day);
        EXPECT_EQ(entry.IsEveryYear(), c.year == 0);
    }
}

TEST(HolEntryTest, DateKeyBeyondThirtyTwoBitsIsRefused)
{
    EXPECT_EQ(HolEntry::MakeDateKey(214749, 1, 1), std::nullopt);
    EXPECT_EQ(HolEntry::MakeDateKey(-214749, 1, 1), std::nullopt);
    // The month alone exceeds 32 bits, so it must not be narrowed before the check.
    EXPECT_EQ(HolEntry::MakeDateKey(2014, 4'000'000'000LL, 1), std::nullopt);
    EXPECT_EQ(HolEntry::MakeDateKey(214748, 36, 48), std::nullopt);
    // 2147480000 + 3600 + 47 is exactly the largest 32-bit value; one day more is refused. Month
    // 36 passes, as only the size is checked, not the calendar.
    EXPECT_EQ(HolEntry::MakeDateKey(214748, 36, 47), std::optional<std::int32_t>(2147483647));
}

}  // namespace
}  // namespace korvex
