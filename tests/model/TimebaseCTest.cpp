/*
 * Checks a date bound that is kept as a rule (start of roster, end of roster, a number of days or
 * weeks from today, or a fixed date) and turned into a date only when resolved. The same value is
 * also described in words and filed in a binary archive whose layout depends on the file version.
 * Today's date and the user's date style are shared settings, so the fixture fixes both before
 * each test and puts them back afterwards.
 */
#include "model/TimebaseC.h"

#include "platform/Archive.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

class TimebaseCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Wednesday 16 July 2014, mid-morning.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 7, 16, 10, 30, 0}));
        SetUserDateStyle(kDateStyleDayMonthYear);
    }
    void TearDown() override
    {
        InstallClock(nullptr);
        SetUserDateStyle(kDateStyleDayMonthYear);
    }

    // Must stay the same day as the clock set in SetUp, or the tests that compare with it fail.
    const DateC today {2014, 7, 16};
    const DateC rosterStart {2014, 7, 1};
    // With the start on 1 July the roster's last day is 8 October.
    static constexpr std::int32_t kDayCount = 100;
};

TEST_F(TimebaseCTest, DefaultIsToday)
{
    const TimebaseC bound;
    EXPECT_EQ(bound.kind, TimebaseC::kToday);
    EXPECT_EQ(bound.count, 0);
    EXPECT_EQ(bound.unit, TimebaseC::kDays);
    EXPECT_FALSE(bound.date.IsSet());
    EXPECT_EQ(bound.Resolve(rosterStart, kDayCount), today);
}

TEST_F(TimebaseCTest, ResolvesEachKindAgainstTheRoster)
{
    struct Case {
        const char* what;
        TimebaseC bound;
        DateC expected;
    };
    // The constructor takes only kind, count and unit; the date has to be set separately.
    TimebaseC fixed(TimebaseC::kFixedDate, 0, TimebaseC::kDays);
    fixed.date = DateC(2014, 12, 24);
    // Count and unit matter only for kToday, so 5 weeks on the start of the roster change nothing.
    // Two weeks back from 16 July is 2 July. The unknown unit 9 counts as days, 16 + 4 = 20 July,
    // while the unknown kind 4 gives an unset date.
    const Case cases[] = {
        {"start of roster", TimebaseC(TimebaseC::kStartOfRoster, 5, TimebaseC::kWeeks), rosterStart},
        // The day after the roster's last day: 1 July + 100 days.
        {"end of roster", TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays), DateC(2014, 10, 9)},
        {"today", TimebaseC(TimebaseC::kToday, 0, TimebaseC::kWeeks), today},
        {"3 days on", TimebaseC(TimebaseC::kToday, 3, TimebaseC::kDays), DateC(2014, 7, 19)},
        {"2 weeks back", TimebaseC(TimebaseC::kToday, -2, TimebaseC::kWeeks), DateC(2014, 7, 2)},
        {"unknown unit counts days", TimebaseC(TimebaseC::kToday, 4, 9), DateC(2014, 7, 20)},
        {"fixed date", fixed, DateC(2014, 12, 24)},
        {"unknown kind", TimebaseC(4, 1, TimebaseC::kDays), DateC()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.bound.Resolve(rosterStart, kDayCount), c.expected);
    }
}

TEST_F(TimebaseCTest, TodayFollowsTheClock)
{
    const TimebaseC nextWeek(TimebaseC::kToday, 1, TimebaseC::kWeeks);
    // The clock changes after the bound is made: the date is worked out at each Resolve, not
    // stored. 27 February 2015 plus 7 days is 6 March.
    InstallClock(std::make_unique<FixedClock>(LocalDateTime {2015, 2, 27, 0, 0, 0}));
    EXPECT_EQ(nextWeek.Resolve(rosterStart, kDayCount), DateC(2015, 3, 6));
}

TEST_F(TimebaseCTest, RosterKindsOfAnUnsetStartAreUnset)
{
    const TimebaseC end(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays);
    // An unset start must not have the 100 days added, which would turn it into a real-looking
    // date.
    EXPECT_FALSE(end.Resolve(DateC(), kDayCount).IsSet());
    const TimebaseC start(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
    EXPECT_FALSE(start.Resolve(DateC(), kDayCount).IsSet());
}

TEST_F(TimebaseCTest, ExtremeCountsFromAFileResolveWithoutOverflow)
{
    // Run under UBSan: the weeks are counted in 64 bits.
    const TimebaseC farBack(TimebaseC::kToday, std::numeric_limits<std::int32_t>::min(),
                            TimebaseC::kWeeks);
    const TimebaseC farOn(TimebaseC::kToday, std::numeric_limits<std::int32_t>::max(),
                          TimebaseC::kWeeks);
    // The smallest count times 7 is -15032385536, far outside 32 bits. Only the side of today is
    // checked, as a wrapped product could land on the wrong one.
    EXPECT_LT(farBack.Resolve(rosterStart, kDayCount), today);
    EXPECT_GT(farOn.Resolve(rosterStart, kDayCount), today);
}

TEST_F(TimebaseCTest, Describes)
{
    struct Case {
        TimebaseC bound;
        std::string expected;
    };
    TimebaseC fixed(TimebaseC::kFixedDate, 0, TimebaseC::kDays);
    fixed.date = DateC(2014, 6, 5);
    // A count of 0 reads as plain "today" whatever the unit. A negative count loses its sign and
    // gains "ago". Unit 7 has no name, which leaves two blanks in "5  ago". The smallest 32-bit
    // count has to print as 2147483648, a value that a 32-bit negation cannot hold.
    const Case cases[] = {
        {TimebaseC(TimebaseC::kStartOfRoster, 0, 0), "start of roster"},
        {TimebaseC(TimebaseC::kEndOfRoster, 0, 0), "end of roster"},
        {TimebaseC(TimebaseC::kToday, 0, TimebaseC::kWeeks), "today"},
        {TimebaseC(TimebaseC::kToday, 3, TimebaseC::kDays), "3 day(s) from today"},
        {TimebaseC(TimebaseC::kToday, 1, TimebaseC::kWeeks), "1 week(s) from today"},
        {TimebaseC(TimebaseC::kToday, -2, TimebaseC::kWeeks), "2 week(s) ago from today"},
        {TimebaseC(TimebaseC::kToday, -5, 7), "5  ago from today"},
        {TimebaseC(TimebaseC::kToday, std::numeric_limits<std::int32_t>::min(), TimebaseC::kDays),
         "2147483648 day(s) ago from today"},
        {fixed, "05/06/2014"},
        {TimebaseC(9, 0, 0), "Unrecognised timebase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.bound.Describe(), c.expected);
    }
}

TEST_F(TimebaseCTest, FixedDateDescribesInTheUserDateStyle)
{
    TimebaseC fixed(TimebaseC::kFixedDate, 0, TimebaseC::kDays);
    fixed.date = DateC(2014, 6, 5);
    // SetUp chose day first, where the same date reads 05/06/2014; the text follows the setting at
    // the time of the call.
    SetUserDateStyle(kDateStyleYearMonthDay);
    EXPECT_EQ(fixed.Describe(), "2014/06/05");
}

TEST_F(TimebaseCTest, UnitNames)
{
    EXPECT_EQ(TimebaseUnitName(TimebaseC::kDays), "day(s)");
    EXPECT_EQ(TimebaseUnitName(TimebaseC::kWeeks), "week(s)");
    EXPECT_EQ(TimebaseUnitName(2), "");
}

TEST_F(TimebaseCTest, FiledRecordLayout)
{
    TimebaseC bound(TimebaseC::kToday, -3, TimebaseC::kWeeks);
    // Four different bytes, so that a wrong byte order would show.
    bound.date = DateC(0x01020304);
    Archive out;
    bound.Serialize(out, 0x310);
    // Kind in one byte, count in four with the lowest first (-3 is FD FF FF FF), unit in one byte,
    // then the date in four: ten bytes in all.
    const std::vector<std::uint8_t> expected = {0x02, 0xFD, 0xFF, 0xFF, 0xFF, 0x01,
                                                0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(out.Bytes(), expected);
}

TEST_F(TimebaseCTest, RoundTripsThroughTheRosterFile)
{
    TimebaseC fixed(TimebaseC::kFixedDate, 7, TimebaseC::kDays);
    fixed.date = DateC(2015, 1, 31);
    for (const TimebaseC& bound : {fixed, TimebaseC(TimebaseC::kToday, -12, TimebaseC::kWeeks),
                                   TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays)}) {
        Archive out;
        // Serialize both reads and writes, depending on the archive, and so cannot be called on
        // the const `bound`.
        TimebaseC copy = bound;
        copy.Serialize(out, 0x310);
        Archive in(out.Bytes());
        // Filled with values unlike those filed, so a field that Serialize failed to read would
        // break the comparison.
        TimebaseC read(TimebaseC::kStartOfRoster, 99, 5);
        read.date = DateC(1);
        read.Serialize(in, 0x310);
        EXPECT_EQ(read, bound);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST_F(TimebaseCTest, FilesBeforeVersion308HaveNoDateAndReadToday)
{
    // Six bytes: kind 3, a count of 0 and unit 0, with no date behind them.
    const std::vector<std::uint8_t> bytes = {0x03, 0x00, 0x00, 0x00, 0x00, 0x00};
    Archive in(bytes);
    TimebaseC read;
    read.Serialize(in, 0x307);
    EXPECT_EQ(read.kind, TimebaseC::kFixedDate);
    // A fixed date without a filed date takes the current day instead of staying unset.
    EXPECT_EQ(read.date, today);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(TimebaseCTest, ATruncatedRecordIsAnArchiveError)
{
    // The record stops after one of the four date bytes.
    const std::vector<std::uint8_t> bytes = {0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x10};
    Archive in(bytes);
    TimebaseC read;
    EXPECT_THROW(read.Serialize(in, 0x310), ArchiveError);
}

TEST_F(TimebaseCTest, KindsBeyondAByteStayUnrecognisedWhenFiled)
{
    // Cut to its low byte, 256 would be filed as 0. It is filed as 255 instead, which still
    // matches no kind when read back.
    TimebaseC odd(256, 0, 256);
    Archive out;
    odd.Serialize(out, 0x310);
    Archive in(out.Bytes());
    TimebaseC read;
    read.Serialize(in, 0x310);
    EXPECT_EQ(read.kind, 255u);
    EXPECT_EQ(read.unit, 255u);
    EXPECT_EQ(read.Describe(), "Unrecognised timebase");
}

}  // namespace
}  // namespace korvex
