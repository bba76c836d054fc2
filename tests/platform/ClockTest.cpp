/*
 * Checks that InstallClock swaps the clock CurrentClock hands out, and that null takes a fixed
 * clock away again. The installed clock is shared state, so ending on null also keeps it from
 * later tests.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

TEST(ClockTest, InstalledFixedClockAnswersUntilReplacedOrRemoved)
{
    auto first = std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0});
    // Serves only to compare addresses, since the move below gives up ownership.
    const Clock* firstClock = first.get();
    InstallClock(std::move(first));
    EXPECT_EQ(&CurrentClock(), firstClock);
    LocalDateTime now;
    ASSERT_TRUE(CurrentClock().Now(now));
    EXPECT_EQ(now.year, 2014);
    EXPECT_EQ(now.month, 6);
    EXPECT_EQ(now.day, 5);
    EXPECT_EQ(now.hour, 9);
    EXPECT_EQ(now.minute, 30);

    InstallClock(std::make_unique<FixedClock>(LocalDateTime {2020, 1, 2, 3, 4, 5}));
    ASSERT_TRUE(CurrentClock().Now(now));
    EXPECT_EQ(now.year, 2020);
    EXPECT_EQ(now.second, 5);

    InstallClock(nullptr);
    EXPECT_NE(dynamic_cast<const FixedClock*>(&CurrentClock()), firstClock);
    EXPECT_EQ(dynamic_cast<const FixedClock*>(&CurrentClock()), nullptr);
}

}  // namespace
}  // namespace korvex
