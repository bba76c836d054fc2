/*
 * Checks how a line of day codes is built from text, resized, split into activities, copied and
 * filed, by comparing its answers and its bytes with expected values. Codes are looked up in a
 * shared table of activity types, so the fixture fills that table before a test builds a line. A
 * code without bit 7 that names no type marks a split day, which may have a list of activities.
 * Lines are therefore examined in two ways: CodeBytes asks GetCode, which can answer from that
 * list, while Written shows the bytes that are filed.
 */
#include "model/RstrDaysC.h"

#include "model/ActivityTypeTable.h"
#include "platform/Archive.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kCurrentVersion = 0x310;
// 730485 is 0x0B2575, so a filed line that starts on this day begins with the bytes 0x75 0x25 0x0B
// 0x00.
const DateC kLeapDay(2000, 2, 29);  // day number 730485

ActivityType MakeType(std::int32_t id, std::string name, std::string code)
{
    ActivityType type(std::move(name));
    type.id = id;
    type.code = std::move(code);
    return type;
}

// Leaves the code empty, so a reading test that finds "AL" or "D" afterwards knows it was looked
// up by id and did not come from the file.
ActivityType Timed(std::int32_t id, std::string name, TimeC start, TimeC end)
{
    ActivityType activity = MakeType(id, std::move(name), "");
    activity.startTime = start;
    activity.endTime = end;
    return activity;
}

// Puts the low byte first: the value 3 with size 4 becomes 3, 0, 0, 0. The size must not exceed 4,
// because shifting a 32-bit value by 32 or more is undefined.
void Append(Bytes& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The start date and day count that begin every filed line.
Bytes LineHead(std::int32_t dayNumber, std::uint16_t dayCount)
{
    Bytes bytes;
    Append(bytes, static_cast<std::uint32_t>(dayNumber), 4);
    Append(bytes, dayCount, 2);
    return bytes;
}

// Goes through GetCode, so a split day with activities shows the id of its first activity here and
// not the byte the line stores for it.
std::vector<std::uint8_t> CodeBytes(const RstrDaysC& line)
{
    std::vector<std::uint8_t> codes;
    for (std::int32_t day = 0; day < line.GetDayCount(); ++day)
        codes.push_back(line.GetCode(day).GetByte());
    return codes;
}

// The line can't be const because Serialize also does the reading. Version 0 does no harm when
// writing: a code such as 0x83 still keeps its bit 7, unlike when an old file is read.
Bytes Written(RstrDaysC& line)
{
    Archive archive;
    line.Serialize(archive, 0);
    return archive.Bytes();
}

class RstrDaysCTest : public ::testing::Test {
protected:
    // Ids 1, 2, 3 and 5 exist after this, and the tests use 9 and 99 as ids of no type. A failed
    // ASSERT here keeps the test body from running against a half-filled table.
    void SetUp() override
    {
        test::ResetSharedState();
        SetUserDateStyle(kDateStyleDayMonthYear);
        ActivityType day = MakeType(1, "Day", "D");
        day.startTime = TimeC(7, 0);
        day.endTime = TimeC(15, 0);
        day.duration = TimeC(8, 0);
        for (const ActivityType& type :
             {day, MakeType(2, "Night", "N"), MakeType(3, "Off", "O"), MakeType(5, "Annual leave", "AL")})
            ASSERT_TRUE(AddActivityType(type));
    }
    // The type table and the date style outlive the fixture, so both are put back for whichever
    // test runs next.
    void TearDown() override
    {
        test::ResetSharedState();
        SetUserDateStyle(kDateStyleDayMonthYear);
    }

    // Collects the messages that reading a line reports, which lets tests compare their text or
    // check that there were none.
    test::ScriptedUi ui;
};

TEST_F(RstrDaysCTest, LineFromCodeText)
{
    struct Case {
        const char* text;
        bool valid;
        std::vector<std::uint8_t> codes;
    };
    // The first unknown code makes the line invalid and ends the lookup, but the days are still
    // counted: "D X N" has three days, and the N stays void (0x80) although it names a type. Text
    // without any code is invalid too, unlike a line made by the default constructor.
    const Case cases[] = {
        {"D N O", true, {1, 2, 3}},
        {"D X N", false, {1, 0x80, 0x80}},   // remaining days stay void
        {"X D", false, {0x80, 0x80}},
        {"", false, {}},
        {" \t ", false, {}},
        {"\tD  N\t\tAL ", true, {1, 2, 5}},   // runs of blanks and tabs split once
        {"d", false, {0x80}},                 // codes compare case-sensitively
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RstrDaysC line(c.text);
        EXPECT_EQ(line.IsValid(), c.valid);
        EXPECT_EQ(line.GetDayCount(), static_cast<std::int32_t>(c.codes.size()));
        EXPECT_EQ(CodeBytes(line), c.codes);
        EXPECT_FALSE(line.GetStartDate().IsSet());
    }
}

TEST_F(RstrDaysCTest, NewLinesHoldVoidDays)
{
    const RstrDaysC empty;
    EXPECT_EQ(empty.GetDayCount(), 0);
    EXPECT_TRUE(empty.IsValid());

    const RstrDaysC line(kLeapDay, 4);
    EXPECT_TRUE(line.IsValid());
    EXPECT_EQ(line.GetStartDate(), kLeapDay);
    EXPECT_FALSE(line.GetEndDate().IsSet());
    EXPECT_EQ(CodeBytes(line), (std::vector<std::uint8_t> {0x80, 0x80, 0x80, 0x80}));
}

TEST_F(RstrDaysCTest, SetLengthAndTheLengthenOnlyForm)
{
    RstrDaysC line(kLeapDay, 10);
    line.SetCode(DayCodeC(1), 9);
    line.SetLength(12);
    EXPECT_EQ(line.GetDayCount(), 12);
    EXPECT_EQ(line.GetCode(9), DayCodeC(1));
    EXPECT_EQ(line.GetCode(10), DayCodeC::Void());
    EXPECT_EQ(line.GetCode(11), DayCodeC::Void());

    // A length below the present one is ignored here, while SetLength further down does cut the
    // line.
    line.Lengthen(8);
    EXPECT_EQ(line.GetDayCount(), 12);
    line.Lengthen(13);
    EXPECT_EQ(line.GetDayCount(), 13);

    line.SetLength(8);
    EXPECT_EQ(line.GetDayCount(), 8);
    // A negative length counts as 0 and empties the line.
    line.SetLength(-3);
    EXPECT_EQ(line.GetDayCount(), 0);
}

TEST_F(RstrDaysCTest, ShorteningDropsTheActivitiesOfTheRemovedDays)
{
    RstrDaysC line(kLeapDay, 6);
    line.AddDayActivity(5, Timed(1, "Day", TimeC(7, 0), TimeC(11, 0)));
    // The line is cut below day 5 and then grown again, so the day can be asked about once more.
    // It must come back void, without the list it had before the cut.
    line.SetLength(3);
    line.SetLength(6);
    EXPECT_EQ(line.GetCode(5), DayCodeC::Void());
    EXPECT_TRUE(line.GetDayActivities(5).empty());
}

TEST_F(RstrDaysCTest, AddDayActivityMakesASplitDayThatAnswersItsFirstActivity)
{
    RstrDaysC line("D N O");
    // The first activity turns the N day into a split day and replaces its code; the second is
    // appended. GetCode then answers 5, the id of the activity added first, and not the 2 that N
    // stood for.
    line.AddDayActivity(1, Timed(5, "Annual leave", TimeC(7, 0), TimeC(11, 0)));
    line.AddDayActivity(1, Timed(1, "Day", TimeC(11, 0), TimeC(15, 0)));

    EXPECT_TRUE(line.IsSplitDay(1));
    EXPECT_EQ(line.GetCode(1), DayCodeC(5));
    const std::vector<ActivityType> activities = line.GetDayActivities(1);
    ASSERT_EQ(activities.size(), 2u);
    EXPECT_EQ(activities[0].name, "Annual leave");
    EXPECT_EQ(activities[0].startTime, TimeC(7, 0));
    EXPECT_EQ(activities[1].name, "Day");
    EXPECT_FALSE(line.IsSplitDay(0));
    EXPECT_FALSE(line.IsSplitDay(2));

    // The stored byte is 0: the filed form shows it.
    const Bytes bytes = Written(line);
    // The head takes 6 bytes, four for the date and two for the day count. Day 0 is a normal day
    // of one byte, so the byte of day 1 is at index 7.
    EXPECT_EQ(bytes[6 + 1], 0);
}

TEST_F(RstrDaysCTest, SetCodeOverASplitDayDropsItsActivities)
{
    RstrDaysC line("D N O");
    line.AddDayActivity(1, Timed(5, "Annual leave", TimeC(7, 0), TimeC(11, 0)));
    line.SetCode(DayCodeC(3), 1);
    EXPECT_EQ(line.GetCode(1), DayCodeC(3));
    EXPECT_FALSE(line.IsSplitDay(1));

    // Making it a split day again by its byte shows no old activities.
    line.SetCode(DayCodeC(0), 1);
    EXPECT_TRUE(line.IsSplitDay(1));
    // SetCode removed the list altogether, so the day answers its own byte, 0. A list that exists
    // but is empty gives void instead, as ClearDayActivitiesLeavesAnEmptySplitDay shows.
    EXPECT_EQ(line.GetCode(1), DayCodeC(0));
    EXPECT_TRUE(line.GetDayActivities(1).empty());
}

TEST_F(RstrDaysCTest, ClearDayActivitiesLeavesAnEmptySplitDay)
{
    RstrDaysC line("D N O");
    line.AddDayActivity(2, Timed(1, "Day", TimeC(7, 0), TimeC(11, 0)));
    line.ClearDayActivities(2);
    EXPECT_TRUE(line.IsSplitDay(2));
    EXPECT_TRUE(line.GetDayActivities(2).empty());
    EXPECT_EQ(line.GetCode(2), DayCodeC::Void()) << "a split day with an empty list answers void";
    line.ClearDayActivities(0);  // no list: nothing to clear
    EXPECT_EQ(line.GetCode(0), DayCodeC(1));
}

TEST_F(RstrDaysCTest, DayActivitiesByKindOfDay)
{
    RstrDaysC line(kLeapDay, 5);
    line.SetCode(DayCodeC(1), 0);     // normal day
    // 0x81 is id 1 with bit 7 set. Such a day gives no activities, although id 1 names a type.
    line.SetCode(DayCodeC(0x81), 1);  // not counted
    line.SetCode(DayCodeC(9), 2);     // id of no type and no list
    line.AddDayActivity(3, Timed(2, "Night", TimeC(22, 0), TimeC(2, 0)));
    // day 4 stays void

    const std::vector<ActivityType> normal = line.GetDayActivities(0);
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_EQ(normal[0], *GetActivityType(1)) << "a copy of the day's activity type";
    EXPECT_TRUE(line.GetDayActivities(1).empty());
    // An id without a type is enough to make a day split, even if no activity was ever added. The
    // void day 4 is not split, so void must be told apart from an unknown id.
    EXPECT_TRUE(line.IsSplitDay(2));
    EXPECT_TRUE(line.GetDayActivities(2).empty());
    ASSERT_EQ(line.GetDayActivities(3).size(), 1u);
    EXPECT_EQ(line.GetDayActivities(3)[0].name, "Night");
    EXPECT_TRUE(line.GetDayActivities(4).empty());
    EXPECT_FALSE(line.IsSplitDay(4));
}

TEST_F(RstrDaysCTest, IndicesOutsideTheLineReadVoidAndIgnoreWrites)
{
    RstrDaysC line("D N");
    // Index 2 is the first one past the end of a two-day line. A write there must not lengthen the
    // line either, which the day count after the loop confirms.
    for (const std::int32_t day : {-1, 2, 1000}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(line.GetCode(day), DayCodeC::Void());
        line.SetCode(DayCodeC(3), day);
        line.AddDayActivity(day, Timed(1, "Day", TimeC(7, 0), TimeC(11, 0)));
        line.ClearDayActivities(day);
        EXPECT_FALSE(line.IsSplitDay(day));
        EXPECT_TRUE(line.GetDayActivities(day).empty());
        EXPECT_EQ(line.GetCode(day), DayCodeC::Void());
    }
    EXPECT_EQ(line.GetDayCount(), 2);
    EXPECT_EQ(CodeBytes(line), (std::vector<std::uint8_t> {1, 2}));
    RstrDaysC untouched("D N");
    EXPECT_EQ(Written(line), Written(untouched));
}

TEST_F(RstrDaysCTest, CopyTakesCodesButNeitherEndDateNorActivities)
{
    // X names no type, so the line starts out invalid, and the copy has to carry that state along
    // with the codes.
    RstrDaysC line("D X");
    line.SetStartDate(kLeapDay);
    line.SetEndDate(kLeapDay.AddDays(30));
    line.AddDayActivity(0, Timed(2, "Night", TimeC(22, 0), TimeC(2, 0)));

    const RstrDaysC copy(line);
    EXPECT_EQ(copy.GetStartDate(), kLeapDay);
    EXPECT_FALSE(copy.GetEndDate().IsSet());
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.GetDayCount(), 2);
    EXPECT_TRUE(copy.GetDayActivities(0).empty());

    // The target has a longer line, a list and an end date of its own. Assignment must clear these
    // too and not merely overwrite the codes.
    RstrDaysC assigned("N N N");
    assigned.AddDayActivity(2, Timed(1, "Day", TimeC(7, 0), TimeC(11, 0)));
    assigned.SetEndDate(kLeapDay);
    assigned = line;
    EXPECT_EQ(assigned.GetDayCount(), 2);
    EXPECT_FALSE(assigned.GetEndDate().IsSet());
    EXPECT_TRUE(assigned.GetDayActivities(0).empty());

    // Moving keeps everything.
    const RstrDaysC moved(std::move(line));
    // The list moved along with the line, so day 0 still answers 2, the id of Night. Use of the
    // source line ends with the move.
    EXPECT_EQ(moved.GetEndDate(), kLeapDay.AddDays(30));
    ASSERT_EQ(moved.GetDayActivities(0).size(), 1u);
    EXPECT_EQ(moved.GetCode(0), DayCodeC(2));
}

TEST_F(RstrDaysCTest, ToStringWritesCodesAndMarksDaysWithoutAType)
{
    EXPECT_EQ(RstrDaysC("D  N\tO").ToString(), "D N O");
    EXPECT_EQ(RstrDaysC("").ToString(), "");

    RstrDaysC line("D N O AL");
    line.SetCode(DayCodeC::Void(), 1);
    line.SetCode(DayCodeC(9), 2);
    // Bit 7 is left out of the lookup: 0x85 without it is 5, the id of AL. Void and 9 find no type
    // and become question marks.
    line.SetCode(DayCodeC(0x85), 3);  // not counted, still names AL
    EXPECT_EQ(line.ToString(), "D ? ? AL");
    EXPECT_FALSE(RstrDaysC(line.ToString()).IsValid()) << "the marker names no type";
}

TEST_F(RstrDaysCTest, FiledLineHasEachSplitDaysActivitiesRightAfterItsCodeByte)
{
    RstrDaysC line(kLeapDay, 3);
    line.SetCode(DayCodeC(1), 0);
    // The name is a single letter, which keeps the expected record short: its length byte 1 is
    // followed directly by 'N'.
    line.AddDayActivity(1, MakeType(2, "N", ""));
    line.SetCode(DayCodeC(0x83), 2);

    Bytes expected = LineHead(730485, 3);
    expected.push_back(0x01);
    expected.push_back(0x00);
    Append(expected, 1, 4);  // activity count
    const Bytes activity = {1, 'N', 0, 2, 0, 0, 0, 0x10, 0x27, 0, 1};
    expected.insert(expected.end(), activity.begin(), activity.end());
    expected.insert(expected.end(), 16, 0);  // four times 0:00
    // The last day's code follows the whole list of day 1, so its position depends on the lists
    // before it. A reader has to go through the days in order and cannot jump to one by index.
    expected.push_back(0x83);
    EXPECT_EQ(Written(line), expected);
}

TEST_F(RstrDaysCTest, RoundTripKeepsCodesAndActivitiesAndWritesTheSameBytesAgain)
{
    RstrDaysC line("D N O AL D");
    line.SetStartDate(kLeapDay);
    line.SetCode(DayCodeC(0x82), 2);
    ActivityType first = Timed(5, "Annual leave", TimeC(7, 0), TimeC(11, 30));
    first.loading = 15000;
    first.leave = true;
    first.duration = TimeC(4, 30);
    line.AddDayActivity(1, first);
    line.AddDayActivity(1, Timed(1, "Day", TimeC(11, 30), TimeC(15, 0)));
    line.AddDayActivity(4, Timed(2, "Night", TimeC(22, 0), TimeC(6, 0)));
    // Code 9 is filed as it is, followed by a count of 0. Reading that count must not leave an
    // empty list behind, or the day would answer void and the code comparison below would fail.
    line.SetCode(DayCodeC(9), 3);  // split day without activities: count 0
    const Bytes bytes = Written(line);

    Archive archive(bytes);
    RstrDaysC read;
    read.SetEndDate(kLeapDay.AddDays(100));
    read.Serialize(archive, kCurrentVersion);
    // Nothing may be left over: an unread count or list would shift whatever follows the line in a
    // larger file.
    EXPECT_EQ(archive.Remaining(), 0u);
    EXPECT_TRUE(ui.Messages().empty());

    EXPECT_EQ(read.GetStartDate(), kLeapDay);
    EXPECT_EQ(read.GetEndDate(), kLeapDay.AddDays(100)) << "the end date is not filed";
    EXPECT_EQ(CodeBytes(read), CodeBytes(line));
    for (const std::int32_t day : {1, 3, 4}) {
        SCOPED_TRACE(day);
        EXPECT_TRUE(read.IsSplitDay(day));
    }
    const std::vector<ActivityType> activities = read.GetDayActivities(1);
    ASSERT_EQ(activities.size(), 2u);
    EXPECT_EQ(activities[0].name, "Annual leave");
    EXPECT_EQ(activities[0].code, "AL") << "the code comes from the environment";
    EXPECT_EQ(activities[0].loading, 15000);
    EXPECT_TRUE(activities[0].leave);
    EXPECT_EQ(activities[0].endTime, TimeC(11, 30, false));
    EXPECT_EQ(activities[0].duration, TimeC(4, 30, false));
    EXPECT_EQ(activities[1].code, "D");
    EXPECT_TRUE(read.GetDayActivities(3).empty());
    EXPECT_EQ(read.GetDayActivities(4).at(0).startTime, TimeC(22, 0, false));

    // Writing the line again also catches a loss in fields that the checks above don't ask about.
    EXPECT_EQ(Written(read), bytes);
}

TEST_F(RstrDaysCTest, OldVersionsClearBitSevenBeforeSplitDaysAreDecided)
{
    struct Case {
        std::uint16_t version;
        std::vector<std::uint8_t> codes;
        std::size_t splitDays;  // days read as split with their count
    };
    // 0x80 becomes 0 in old files, a split day whose count follows.
    Bytes bytes = LineHead(730485, 3);
    bytes.insert(bytes.end(), {0x81, 0x05, 0x80});
    // Clearing bit 7 turns 0x80 into 0, which names no type, so an old file holds a four-byte
    // count after it. If the split were decided before the clearing, the day would pass as void
    // and these four bytes would stay unread.
    const Bytes oldBytes = [&] {
        Bytes b = bytes;
        Append(b, 0, 4);
        return b;
    }();
    // The change lies between 0x108 and 0x109. Up to 0x108, 0x81 is read as 1; from 0x109 on, bit
    // 7 is kept and the 0x80 day is void, with no count after it.
    const Case cases[] = {
        {0, {0x01, 0x05, 0x00}, 1},
        {0x108, {0x01, 0x05, 0x00}, 1},
        {0x109, {0x81, 0x05, 0x80}, 0},
        {kCurrentVersion, {0x81, 0x05, 0x80}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const Bytes& input = c.splitDays ? oldBytes : bytes;
        Archive archive(input);
        RstrDaysC line;
        line.Serialize(archive, c.version);
        EXPECT_EQ(archive.Remaining(), 0u);
        EXPECT_EQ(CodeBytes(line), c.codes);
    }
}

TEST_F(RstrDaysCTest, MalformedLinesAreRejectedAndLeaveTheLineAsItWas)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Builds a normal day and a split day with the given count, then 64 zero bytes. An activity
    // with an empty name takes 26 bytes, so two would fit but three need 78.
    auto withCount = [](std::uint32_t count) {
        Bytes bytes = LineHead(730485, 2);
        bytes.push_back(0x01);
        bytes.push_back(0x00);  // split day
        Append(bytes, count, 4);
        bytes.insert(bytes.end(), 64, 0);
        return bytes;
    };
    const Case cases[] = {
        {"negative activity count", withCount(0xFFFFFFFF)},
        {"absurd activity count", withCount(0x7FFFFFFF)},
        {"more activities than bytes", withCount(3)},
        {"more days than bytes", LineHead(730485, 500)},
        {"ends inside the date", Bytes {0x75, 0x25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The line already has contents when the read fails, and they must survive. Serialize may
        // therefore replace nothing until the record has been read to its end. Day 2 answers 1,
        // the id of its only activity.
        RstrDaysC line("D N O");
        line.AddDayActivity(2, Timed(1, "Day", TimeC(7, 0), TimeC(11, 0)));
        Archive archive(c.bytes);
        EXPECT_THROW(line.Serialize(archive, kCurrentVersion), ArchiveError);
        EXPECT_EQ(line.GetDayCount(), 3);
        EXPECT_EQ(CodeBytes(line), (std::vector<std::uint8_t> {1, 2, 1}));
        EXPECT_EQ(line.GetDayActivities(2).size(), 1u);
    }
}

TEST_F(RstrDaysCTest, ActivityOfUnknownIdIsReportedWithItsDateAndStillAdded)
{
    RstrDaysC line(kLeapDay, 3);
    line.AddDayActivity(1, Timed(99, "Ghost", TimeC(7, 0), TimeC(11, 0)));
    line.AddDayActivity(1, Timed(1, "Day", TimeC(11, 0), TimeC(15, 0)));
    const Bytes bytes = Written(line);

    // The style is changed after writing and before reading, since the message is put together
    // during the read. Day 1 of a line from 29 February 2000 is 1 March, shown as 2000/03/01.
    SetUserDateStyle(kDateStyleYearMonthDay);
    Archive archive(bytes);
    RstrDaysC read;
    read.Serialize(archive, kCurrentVersion);

    EXPECT_EQ(ui.Messages(), (std::vector<std::string> {
                                 "Error loading activity on day 2000/03/01: "
                                 "No Activity for \"Ghost\" (id) 99"}));
    const std::vector<ActivityType> activities = read.GetDayActivities(1);
    ASSERT_EQ(activities.size(), 2u);
    EXPECT_EQ(activities[0].id, 99);
    EXPECT_EQ(activities[0].code, "");
    EXPECT_EQ(activities[1].code, "D");
    // The day still answers the unknown id, so a caller can't assume that a code returned by
    // GetCode names a type.
    EXPECT_EQ(read.GetCode(1), DayCodeC(99));
}

TEST_F(RstrDaysCTest, LineLongerThanAWordCountCannotBeWritten)
{
    // The day count is filed in two bytes, so 0xFFFF days is the limit. 0x10000 would be cut to 0,
    // and it is refused instead.
    RstrDaysC line(kLeapDay, 0x10000);
    Archive archive;
    EXPECT_THROW(line.Serialize(archive, 0), ArchiveError);
    line.SetLength(0xFFFF);
    EXPECT_NO_THROW(line.Serialize(archive, 0));
}

}  // namespace
}  // namespace korvex
