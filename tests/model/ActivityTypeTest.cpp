/*
 * Tests how an activity record is held, filed and shown. The fixture puts one entry with id 1 and
 * code D into the shared activity table, because reading a record looks its code up there by id.
 * Writing is compared with the byte image kEarlyBytes, and reading starts from that image or from
 * a copy with single fields patched by offset. The loading tests cover a value that is held in
 * hundredths of a percent but filed in 16 bits, so that not every loading can be filed.
 */
#include "model/ActivityType.h"

#include "model/ActivityTypeTable.h"
#include "platform/Archive.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The activity table is shared by the whole process, so SetUp resets shared state before adding
// its entry and TearDown empties the table again.
class ActivityTypeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetSharedState();
        ActivityType day("Day", "Day shift");
        // EarlyActivity uses the same id under another name, so a code of D on a record read back
        // can only have come through the id.
        day.id = 1;
        day.code = "D";
        ASSERT_TRUE(AddActivityType(day));
    }
    void TearDown() override { ResetActivityTypes(); }

    // A activity that uses every filed field with distinct values.
    static ActivityType EarlyActivity()
    {
        ActivityType activity("Early", "x");
        activity.id = 1;
        activity.loading = 15000;
        activity.leave = true;
        activity.paid = false;
        activity.startTime = TimeC(7, 5);
        activity.endTime = TimeC(15, 30);
        activity.duration = TimeC(8, 25);
        activity.breakTime = TimeC(0, 30);
        return activity;
    }

    // The activity comes by value, so the caller's record stays as it was. A default-built Archive
    // takes writes, while one built from bytes is read; Serialize serves both directions.
    static Bytes Written(ActivityType activity)
    {
        Archive archive;
        // Starts non-empty to prove that a successful Serialize clears the error.
        std::string error = "stale";
        activity.Serialize(archive, error);
        EXPECT_EQ(error, "");
        return archive.Bytes();
    }
};

// name, description, id, loading, leave, paid, start, end, duration, break
const Bytes kEarlyBytes = {
    5, 'E', 'a', 'r', 'l', 'y', 1, 'x',
    1, 0, 0, 0,
    0x98, 0x3A,  // 15000 hundredths
    1,
    0,
    0xC1, 0x02, 0, 0,  // 705
    0xFA, 0x05, 0, 0,  // 1530
    0x39, 0x03, 0, 0,  // 825
    30, 0, 0, 0,
};

TEST_F(ActivityTypeTest, NewRecordHasTheDefaults)
{
    const ActivityType type("Early", "Early shift");
    EXPECT_EQ(type.id, 0);
    EXPECT_EQ(type.name, "Early");
    EXPECT_EQ(type.description, "Early shift");
    EXPECT_EQ(type.loading, 10000);
    EXPECT_FALSE(type.leave);
    EXPECT_TRUE(type.paid);
    EXPECT_FALSE(type.needLeaveNote);
    EXPECT_FALSE(type.formalChangeTracked);
    for (const TimeC& time : {type.startTime, type.endTime, type.duration, type.breakTime}) {
        EXPECT_FALSE(time.IsValid());
        EXPECT_EQ(time, TimeC(0, 0, false));
    }
    EXPECT_TRUE(type.code.empty());
    EXPECT_TRUE(type.displayCode.empty());
    EXPECT_TRUE(type.reliefActivityCode.empty());
}

TEST_F(ActivityTypeTest, CopyKeepsTheValidFlagsOfTheTimes)
{
    ActivityType type = EarlyActivity();
    type.duration.SetValid(false);
    const ActivityType copy = type;
    EXPECT_TRUE(copy.startTime.IsValid());
    EXPECT_FALSE(copy.duration.IsValid());
    EXPECT_EQ(copy, type);
}

TEST_F(ActivityTypeTest, ActivityIsWrittenFieldByFieldInItsOrder)
{
    ActivityType activity = EarlyActivity();
    // Neither code is part of the byte image, so setting them must not change a byte.
    activity.code = "not filed";
    activity.payCode = "not filed either";
    EXPECT_EQ(Written(activity), kEarlyBytes);
}

TEST_F(ActivityTypeTest, ReadActivityTakesItsCodeFromTheTableAndHasNoValidTimes)
{
    Archive archive(kEarlyBytes);
    ActivityType activity;
    // Reading into a used record must not keep old values: this field is not in the bytes and has
    // to be cleared.
    activity.displayCode = "left over";
    std::string error = "stale";
    activity.Serialize(archive, error);

    EXPECT_EQ(error, "");
    EXPECT_EQ(archive.Remaining(), 0u);
    EXPECT_EQ(activity.name, "Early");
    EXPECT_EQ(activity.description, "x");
    EXPECT_EQ(activity.id, 1);
    EXPECT_EQ(activity.code, "D");
    EXPECT_EQ(activity.loading, 15000);
    EXPECT_TRUE(activity.leave);
    EXPECT_FALSE(activity.paid);
    // The valid flag is not filed, so a time read back has the right hour and minute, as in 705
    // for 7:05, but is not valid.
    EXPECT_EQ(activity.startTime, TimeC(7, 5, false));
    EXPECT_EQ(activity.endTime, TimeC(15, 30, false));
    EXPECT_EQ(activity.duration, TimeC(8, 25, false));
    EXPECT_EQ(activity.breakTime, TimeC(0, 30, false));
    EXPECT_EQ(activity.displayCode, "") << "fields that are not filed take their defaults";
}

TEST_F(ActivityTypeTest, AnyNonZeroFlagByteReadsAsSet)
{
    Bytes bytes = kEarlyBytes;
    // Offsets 14 and 15 follow from name (6 bytes), description (2), id (4) and loading (2).
    bytes[14] = 7;  // leave
    bytes[15] = 0x80;  // paid
    Archive archive(bytes);
    ActivityType activity;
    std::string error;
    activity.Serialize(archive, error);
    EXPECT_TRUE(activity.leave);
    EXPECT_TRUE(activity.paid);
}

TEST_F(ActivityTypeTest, ActivityWithUnknownIdKeepsAnEmptyCodeAndHandsBackTheError)
{
    Bytes bytes = kEarlyBytes;
    // Only the low byte of the little-endian id changes; the upper three are zero, so the id reads
    // as 99.
    bytes[8] = 99;  // id
    Archive archive(bytes);
    ActivityType activity;
    std::string error;
    activity.Serialize(archive, error);
    EXPECT_EQ(activity.id, 99);
    EXPECT_EQ(activity.code, "");
    EXPECT_EQ(error, "No Activity for \"Early\" (id) 99");
}

TEST_F(ActivityTypeTest, AnActivityCutShortIsAnArchiveError)
{
    // Dropping one byte leaves three of the break time's four. Missing data throws, unlike an
    // unknown id, which only fills the error string.
    const Bytes cut(kEarlyBytes.begin(), kEarlyBytes.end() - 1);
    Archive archive(cut);
    ActivityType activity;
    std::string error;
    EXPECT_THROW(activity.Serialize(archive, error), ArchiveError);
}

TEST_F(ActivityTypeTest, TimesOutsideADayAreReadAsTheyStand)
{
    struct Case {
        std::size_t offset;  // of the time's first byte
        std::int32_t value;
        int hour;
        int minute;
    };
    // A time is filed as hour times 100 plus minute, so 2530 splits into 25 and 30. Hours past 23
    // are neither wrapped nor rejected.
    const Case cases[] = {
        {16, 2530, 25, 30},   // a start after midnight of the next day
        {24, 4800, 48, 0},    // a duration of two days
        {24, 25500, 255, 0},  // the longest hour a time holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Bytes bytes = kEarlyBytes;
        // Patches the value in with its lowest byte first: 2530 is 0x09E2 and becomes E2 09 00 00.
        for (std::size_t i = 0; i < 4; ++i)
            bytes[c.offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(c.value) >> (8 * i));
        Archive archive(bytes);
        ActivityType activity;
        std::string error;
        activity.Serialize(archive, error);
        EXPECT_EQ(archive.Remaining(), 0u);
        const TimeC& time = c.offset == 16 ? activity.startTime : activity.duration;
        EXPECT_EQ(time.GetHour(), c.hour);
        EXPECT_EQ(time.GetMinute(), c.minute);
        EXPECT_EQ(Written(activity), bytes);
    }
}

TEST_F(ActivityTypeTest, SplitDayLoadingIsFiledSoThatItReadsBackOrIsRefused)
{
    struct Case {
        std::int32_t loading;  // hundredths of a percent
        std::int16_t filed;    // ignored when refused
        bool refused;
    };
    // A filed number below 1000 is read as whole percent and one from 1000 up as hundredths. A
    // loading can be filed only if one of the two forms fits 16 bits and reads back unchanged: 500
    // goes out as 5, whereas 750 would come back as 75000.
    const Case cases[] = {
        {10000, 10000, false},   // 100 %
        {32767, 32767, false},
        {500, 5, false},         // 5 % in whole percent: read back as 500
        {-500, -5, false},
        {40000, 400, false},     // 400 % beyond 16 bits, said in whole percent
        {99900, 999, false},     // the largest whole percent that reads as one
        {750, 0, true},          // 7.5 % has no filed form
        {40050, 0, true},        // 400.5 % has no 16-bit form
        {100000, 0, true},       // 1000 would read as 10 %
        {-3276800, -32768, false},  // the lowest whole percent of 16 bits
        {-3276900, 0, true},     // below it no 16-bit form reads back
        {-2147483600, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loading);
        ActivityType activity = EarlyActivity();
        activity.loading = c.loading;
        Archive archive;
        std::string error;
        if (c.refused) {
            EXPECT_THROW(activity.Serialize(archive, error), ArchiveError);
            // The loading comes after name, description and id, so a refusal may leave those few
            // bytes behind, but not a whole record.
            EXPECT_TRUE(archive.Bytes().empty() || archive.Bytes().size() < kEarlyBytes.size());
            continue;
        }
        activity.Serialize(archive, error);
        Archive raw(archive.Bytes());
        raw.ReadString();
        raw.ReadString();
        raw.ReadInt32();
        EXPECT_EQ(raw.ReadInt16(), c.filed);
        Archive reader(archive.Bytes());
        ActivityType read;
        read.Serialize(reader, error);
        EXPECT_EQ(read.loading, c.loading);
    }
}

TEST_F(ActivityTypeTest, FiledLoadingsBelowOneThousandAreWholePercent)
{
    struct Case {
        std::int32_t filed;
        std::int32_t loading;  // hundredths, as held in memory
    };
    const Case cases[] = {{100, 10000}, {150, 15000}, {5, 500}, {0, 0}, {-5, -500},
                          {999, 99900}, {1000, 1000}, {10000, 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filed);
        EXPECT_EQ(LoadingFromFiled(c.filed), c.loading);
        // Whatever is filed for a loading reads back as that loading.
        const std::optional<std::int32_t> filed = FiledFormOfLoading(c.loading);
        ASSERT_TRUE(filed.has_value());
        // Only the loading must survive, not the filed number: 100 and 10000 both mean 100 %.
        EXPECT_EQ(LoadingFromFiled(*filed), c.loading);
    }
    EXPECT_EQ(FiledFormOfLoading(500), 5);
    EXPECT_EQ(FiledFormOfLoading(750), std::nullopt);
}

TEST_F(ActivityTypeTest, LoadingIsShownAsPercent)
{
    struct Case {
        std::int32_t loading;
        const char* shown;
    };
    // Two decimals, padded on the left to at least five characters, hence the blank before 5.00.
    const Case cases[] = {
        {10000, "100.00"}, {15000, "150.00"}, {1001, "10.01"}, {500, " 5.00"}, {125050, "1250.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loading);
        EXPECT_EQ(FormatLoading(c.loading), c.shown);
    }
}

}  // namespace
}  // namespace korvex
