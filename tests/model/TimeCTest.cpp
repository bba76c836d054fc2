/*
 * Checks the time of day and duration type: parsing text, arithmetic, text output, the packed
 * number and reading the clock. One type serves both clock times, which wrap at midnight, and
 * durations, which run on to 255:59. A valid flag travels beside hour and minute and is checked
 * apart from them, because a failed parse clears the flag and keeps the numbers. The installed
 * clock is shared state, so the fixture takes it out again after each test.
 */
#include "model/TimeC.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace korvex {
namespace {

// Reports failure and leaves its argument untouched, which drives the failing path of SetNow.
class UnreadableClock final : public Clock {
public:
    bool Now(LocalDateTime&) const override { return false; }
};

class TimeCTest : public ::testing::Test {
protected:
    void TearDown() override { InstallClock(nullptr); }
};

void ExpectTime(const TimeC& time, int hour, int minute, bool valid)
{
    EXPECT_EQ(time.GetHour(), hour);
    EXPECT_EQ(time.GetMinute(), minute);
    EXPECT_EQ(time.IsValid(), valid);
}

// ParseTimeText returns hour * 100 + minute, or -1 for refused text: "7:5" gives 7 * 100 + 5 =
// 705. The second argument turns the 24-hour limit on.
TEST_F(TimeCTest, ParseTimeTextTable)
{
    struct Case {
        const char* text;
        int asClock;     // with the 24-hour limit
        int asDuration;  // without it
    };
    // Without a colon, one or two digits are hours ("9" is 900) and the last two of three or four
    // are minutes ("930" is 9:30). The limit looks at the hour alone, so "2401" passes and "25"
    // does not. Minutes may reach 60 but not 61. Blanks are skipped in front and refused behind or
    // inside.
    const Case cases[] = {
        {"7:5", 705, 705},
        {"07:05", 705, 705},
        {"9:", 900, 900},
        {":30", 30, 30},
        {"9", 900, 900},
        {"24", 2400, 2400},
        {"930", 930, 930},
        {"0930", 930, 930},
        {"2359", 2359, 2359},
        {"24:00", 2400, 2400},
        {"2401", 2401, 2401},
        {"12:60", 1260, 1260},
        {"  7:30", 730, 730},
        {"\t0930", 930, 930},
        {"25:00", -1, 2500},
        {"25", -1, 2500},
        {"9900", -1, 9900},
        {"12:61", -1, -1},
        {"1261", -1, -1},
        {"1:2:3", -1, -1},
        {"12::", -1, -1},
        {"123:00", -1, -1},
        {"12:345", -1, -1},
        {"12a0", -1, -1},
        {"7:30 ", -1, -1},
        {"7 30", -1, -1},
        {"-1:00", -1, -1},
        {"123456", -1, -1},
        {"12:000", -1, -1},
        {"12345", -1, -1},
        {"", -1, -1},
        {"   ", -1, -1},
        {":", 0, 0},  // no hour and no minute: 0:00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\"");
        EXPECT_EQ(ParseTimeText(c.text, true), c.asClock);
        EXPECT_EQ(ParseTimeText(c.text, false), c.asDuration);
    }
}

TEST_F(TimeCTest, FromTextSetsTheTimeOrClearsOnlyTheValidFlag)
{
    TimeC time(9, 30);
    EXPECT_FALSE(time.FromClockText("25:00"));
    // The refused 25:00 leaves 9:30 in place, so a caller has to look at the result or the flag,
    // not at the numbers.
    ExpectTime(time, 9, 30, false);

    EXPECT_TRUE(time.FromDurationText("25:00"));
    ExpectTime(time, 25, 0, true);

    EXPECT_TRUE(time.FromClockText("7:5"));
    ExpectTime(time, 7, 5, true);

    EXPECT_FALSE(time.FromDurationText("12a0"));
    ExpectTime(time, 7, 5, false);
}

TEST_F(TimeCTest, DefaultIsMidnightNotEntered)
{
    ExpectTime(TimeC(), 0, 0, false);
}

// The failure trace prints the operation as its number here, from 0 for Add to 4 for Difference.
enum class Op { Add, Subtract, AddDuration, PlusAssign, Difference };

TEST_F(TimeCTest, ArithmeticTable)
{
    struct Case {
        Op op;
        int h1, m1, h2, m2;
        int hour, minute;
    };
    // Add and Subtract wrap by whole days: 23:30 + 1:45 is 25:15, giving 1:15, and 1:00 - 30:00 is
    // -29 hours, giving 19:00 after two days are added. Subtract leaves 24:00 less nothing at
    // 24:00. AddDuration and += don't wrap but stop at 255:59, so 250:30 + 5:30 = 256:00 is cut.
    // Difference stops at 0:00 below, and its 255:255, which is 259:15, is cut to 255:59 above.
    const Case cases[] = {
        {Op::Add, 23, 30, 1, 45, 1, 15},
        {Op::Add, 23, 59, 0, 1, 0, 0},
        {Op::Add, 10, 0, 2, 30, 12, 30},
        {Op::Add, 12, 60, 0, 0, 13, 0},
        {Op::Add, 12, 60, 12, 60, 2, 0},
        {Op::Add, 25, 15, 0, 0, 1, 15},

        {Op::Subtract, 1, 15, 1, 45, 23, 30},
        {Op::Subtract, 0, 0, 0, 1, 23, 59},
        {Op::Subtract, 10, 30, 2, 15, 8, 15},
        {Op::Subtract, 24, 0, 0, 0, 24, 0},
        {Op::Subtract, 24, 0, 22, 0, 2, 0},
        {Op::Subtract, 1, 0, 30, 0, 19, 0},
        {Op::Subtract, 6, 0, 6, 0, 0, 0},

        {Op::AddDuration, 23, 30, 1, 45, 25, 15},
        {Op::AddDuration, 100, 59, 100, 1, 201, 0},
        {Op::AddDuration, 250, 30, 5, 29, 255, 59},
        {Op::AddDuration, 250, 30, 5, 30, 255, 59},
        {Op::AddDuration, 200, 0, 100, 0, 255, 59},
        {Op::PlusAssign, 23, 30, 1, 45, 25, 15},
        {Op::PlusAssign, 255, 0, 1, 0, 255, 59},

        {Op::Difference, 8, 0, 0, 30, 7, 30},
        {Op::Difference, 25, 15, 1, 45, 23, 30},
        {Op::Difference, 1, 0, 1, 0, 0, 0},
        {Op::Difference, 0, 30, 8, 0, 0, 0},
        {Op::Difference, 0, 0, 0, 1, 0, 0},
        {Op::Difference, 255, 255, 0, 0, 255, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "op " << static_cast<int>(c.op) << " " << c.h1 << ":"
                                          << c.m1 << " and " << c.h2 << ":" << c.m2);
        // The operands are not entered times: every result is valid all the same.
        const TimeC a(static_cast<std::uint8_t>(c.h1), static_cast<std::uint8_t>(c.m1), false);
        const TimeC b(static_cast<std::uint8_t>(c.h2), static_cast<std::uint8_t>(c.m2), false);
        TimeC result;
        switch (c.op) {
        case Op::Add: result = a.Add(b); break;
        case Op::Subtract: result = a.Subtract(b); break;
        case Op::AddDuration: result = a.AddDuration(b); break;
        // The operator changes its left side, so it works on a copy of `a`.
        case Op::PlusAssign: result = a; result += b; break;
        case Op::Difference: result = a.Difference(b); break;
        }
        ExpectTime(result, c.hour, c.minute, true);
    }
}

TEST_F(TimeCTest, TextForms)
{
    struct Case {
        int hour, minute;
        const char* text;
        const char* compact;
    };
    // The readable form pads the hour with a blank and the compact form with a zero. Numbers of
    // three digits are written in full, so the compact text can be longer than four characters.
    const Case cases[] = {
        {9, 5, " 9:05", "0905"},
        {0, 0, " 0:00", "0000"},
        {23, 59, "23:59", "2359"},
        {25, 15, "25:15", "2515"},
        {255, 255, "255:255", "255255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TimeC time(static_cast<std::uint8_t>(c.hour), static_cast<std::uint8_t>(c.minute));
        EXPECT_EQ(time.Format(), c.text);
        EXPECT_EQ(time.GetText(), c.text);
        EXPECT_EQ(time.GetCompactText(), c.compact);
    }
}

TEST_F(TimeCTest, PackedForm)
{
    // From the lowest byte up: hour 9 is 0x09, minute 30 is 0x1E, and the valid flag is the 1
    // above them.
    EXPECT_EQ(TimeC(9, 30).ToPacked(), 0x011E09u);
    EXPECT_EQ(TimeC(9, 30, false).ToPacked(), 0x001E09u);
    EXPECT_EQ(TimeC::FromPacked(0x011E09u), TimeC(9, 30));
    EXPECT_EQ(TimeC::FromPacked(0x001E09u), TimeC(9, 30, false));
    // The largest hour a byte holds must not spill into the minute.
    const TimeC odd(255, 7);
    EXPECT_EQ(TimeC::FromPacked(odd.ToPacked()), odd);
}

TEST_F(TimeCTest, SetNowReadsTheClock)
{
    // The 33 seconds are dropped, not rounded.
    InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 14, 7, 33}));
    TimeC time;
    EXPECT_TRUE(time.SetNow());
    ExpectTime(time, 14, 7, true);

    InstallClock(std::make_unique<UnreadableClock>());
    // Only the return value tells of the failure: the time becomes 255:255 with the valid flag
    // set.
    EXPECT_FALSE(time.SetNow());
    ExpectTime(time, 255, 255, true);
}

}  // namespace
}  // namespace korvex
