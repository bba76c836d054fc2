#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

TEST(ClockTest, InstalledFixedClockAnswersUntilRemoved)
{
    InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
    LocalDateTime now;
    ASSERT_TRUE(CurrentClock().Now(now));
    EXPECT_EQ(now.year, 2014);
    EXPECT_EQ(now.month, 6);
    EXPECT_EQ(now.day, 5);
    EXPECT_EQ(now.hour, 9);

    InstallClock(nullptr);
    ASSERT_TRUE(CurrentClock().Now(now));
    EXPECT_GE(now.year, 2024);
}

}  // namespace
}  // namespace korvex
