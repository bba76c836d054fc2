/*
 * Tests the shared table of activity types: lookups, the role slots bound by name, the handing out
 * of ids, and reading and writing the environment file. The table, the slots, the break setting
 * and the ids handed out outlive a single test, so the fixture resets them before and after each
 * one. AddActivityType stores a record and binds its role in one step, and reading a file replaces
 * the table and ends with roles bound as well. File tests write text with FileWith, read or save
 * it, then look at the table, the file's bytes or the messages gathered by the scripted UI.
 */
#include "model/ActivityTypeTable.h"

#include "model/CIniFile.h"
#include "platform/Profile.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace korvex {
namespace {

// The constructor takes only the name, so id and code are set afterwards. The rest keeps its
// defaults: paid, not leave, and with an empty display code.
ActivityType MakeType(std::int32_t id, std::string name, std::string code)
{
    ActivityType type(std::move(name));
    type.id = id;
    type.code = std::move(code);
    return type;
}

// Each test gets a new folder and a new UI, so neither files nor messages carry over from one test
// to the next.
class ActivityTypeTableTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetSharedState(); }
    void TearDown() override
    {
        // Resetting afterwards as well keeps the last test's types from reaching other suites in
        // the same process.
        test::ResetSharedState();
    }

    // An environment file holding the given lines.
    CIniFile FileWith(const std::string& lines)
    {
        // The name is fixed, so a second call in one test overwrites the file of the first.
        const std::string path = folder.File("test.env").string();
        // The stream is a temporary that is flushed and closed at the end of this statement,
        // before CIniFile is given the path. Binary mode keeps line ends as the test wrote them.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << lines;
        return CIniFile(path);
    }

    // Reads in binary mode, so a comparison sees the exact bytes a save left, line ends included.
    std::string FileText() const
    {
        std::ifstream in(folder.File("test.env"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Day 1 "D", Night 2 "N", Off 3 "O", Annual leave 5 "AL".
    static void AddHandful()
    {
        // Id 4 is left free on purpose for the lookup and next-id tests. Day, Night and Off also
        // bind their roles. An ASSERT that fails here leaves only this helper, not the test that
        // called it.
        for (const ActivityType& type : {MakeType(1, "Day", "D"), MakeType(2, "Night", "N"),
                                         MakeType(3, "Off", "O"), MakeType(5, "Annual leave", "AL")})
            ASSERT_TRUE(AddActivityType(type));
    }

    test::TempFolder folder;
    // Messages raised while reading land here, so a test can compare them word for word.
    test::ScriptedUi ui;
};

TEST_F(ActivityTypeTableTest, LookupsByIdNameAndCode)
{
    AddHandful();
    ASSERT_NE(GetActivityType(2), nullptr);
    EXPECT_EQ(GetActivityType(2)->name, "Night");
    // A miss gives a null pointer, both for the gap at 4 and for 0, which no record can have.
    EXPECT_EQ(GetActivityType(4), nullptr);
    EXPECT_EQ(GetActivityType(0), nullptr);

    ASSERT_NE(FindActivityTypeByName("Annual leave"), nullptr);
    EXPECT_EQ(FindActivityTypeByName("Annual leave")->id, 5);
    EXPECT_EQ(FindActivityTypeByName("night"), nullptr) << "names compare case-sensitively";
    ASSERT_NE(FindActivityTypeByCode("AL"), nullptr);
    EXPECT_EQ(FindActivityTypeByCode("AL")->id, 5);
    EXPECT_EQ(FindActivityTypeByCode("al"), nullptr) << "codes compare case-sensitively";
    EXPECT_EQ(FindActivityTypeByCode("A"), nullptr) << "a prefix is no match";
}

// Only the id is a key: repeated names and codes are accepted, and a lookup settles them by the
// lowest id.
TEST_F(ActivityTypeTableTest, DuplicateNamesAndCodesFindTheLowerId)
{
    // Added in falling id order, so insertion order would give the wrong one.
    ASSERT_TRUE(AddActivityType(MakeType(7, "Shared", "S")));
    ASSERT_TRUE(AddActivityType(MakeType(4, "Shared", "S")));
    EXPECT_EQ(FindActivityTypeByCode("S")->id, 4);
    EXPECT_EQ(FindActivityTypeByName("Shared")->id, 4);
}

TEST_F(ActivityTypeTableTest, AddReplacesTheRecordOfTheSameId)
{
    AddHandful();
    ASSERT_TRUE(AddActivityType(MakeType(2, "Late", "L")));
    EXPECT_EQ(GetActivityType(2)->name, "Late");
    // The old code must vanish with its record; the count below stays at four because nothing was
    // added beside it.
    EXPECT_EQ(FindActivityTypeByCode("N"), nullptr);
    EXPECT_EQ(ActivityTypes().GetAll().size(), 4u);
}

// A role slot never names a type the table no longer has: the slot that held
// the replaced record is blank unless the new record bears the role's name.
TEST_F(ActivityTypeTableTest, ReplacingARecordLeavesNoRoleSlotOnIt)
{
    struct Case {
        const char* what;
        std::vector<ActivityType> added;  // in turn
        std::int32_t offId;
        std::int32_t dayId;
    };
    // The last case is the subtle one. Id 3 binds Off, id 7 takes it over, then id 7 becomes Late.
    // The slot goes blank and does not fall back to id 3, although that record is still in the
    // table and still named Off.
    const Case cases[] = {
        {"Off replaced by another activity", {MakeType(7, "Off", "O"), MakeType(7, "Late", "L")}, 0, 0},
        {"Off replaced by a new Off", {MakeType(7, "Off", "O"), MakeType(7, "Off", "X")}, 7, 0},
        {"the new record takes its own role", {MakeType(7, "Off", "O"), MakeType(7, "Day", "D")}, 0, 7},
        {"a slot of another id stays",
         {MakeType(3, "Off", "O"), MakeType(7, "Day", "D"), MakeType(7, "Late", "L")}, 3, 0},
        {"the later of two Off types replaced",
         {MakeType(3, "Off", "O"), MakeType(7, "Off", "X"), MakeType(7, "Late", "L")}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test, so the fixture's reset does not run between them.
        ClearActivityTypes();
        for (const ActivityType& type : c.added)
            ASSERT_TRUE(AddActivityType(type));
        EXPECT_EQ(GetSpecialActivityType(ActivityRole::Off).id, c.offId);
        EXPECT_EQ(GetSpecialActivityType(ActivityRole::Day).id, c.dayId);
        EXPECT_EQ(GetOffCode(), c.offId == 0 ? DayCodeC::Void() : DayCodeC(c.offId));
        // A slot is a copy, so a filled one is compared with the table's record as a whole, not
        // just by id.
        for (std::size_t role = 0; role < kActivityRoleCount; ++role) {
            const ActivityType& slot = GetSpecialActivityType(static_cast<ActivityRole>(role));
            if (slot.id != 0) {
                ASSERT_NE(GetActivityType(slot.id), nullptr);
                EXPECT_EQ(*GetActivityType(slot.id), slot);
            }
        }
    }
}

// The reproducer: the later record of id 7 replaces the Off record, and the
// Off code no longer names the Late type.
TEST_F(ActivityTypeTableTest, DuplicateIdsInTheFileAreReportedOnceAndLeaveNoStaleRole)
{
    // The third record replaces Late just as Late replaced Off, but only the first repeat of id 7
    // is reported. With Off gone, its slot is blank again, while Day is bound by the last record
    // as usual.
    ReadActivityTypes(FileWith("[ActivityTypes]\nNumTypes=4\n"
                               "ActType0=7:Off:0:0:0:0:0:0:0:O\n"
                               "ActType1=7:Late:1400:2200:800:0:100:0:1:L\n"
                               "ActType2=7:Early:600:1400:800:0:100:0:1:E\n"
                               "ActType3=2:Day:700:1500:800:0:100:0:1:D\n"));
    ASSERT_NE(GetActivityType(7), nullptr);
    EXPECT_EQ(GetActivityType(7)->name, "Early");
    EXPECT_EQ(GetSpecialActivityType(ActivityRole::Off).id, 0);
    EXPECT_EQ(GetOffCode(), DayCodeC::Void());
    EXPECT_EQ(GetSpecialActivityType(ActivityRole::Day).id, 2);
    EXPECT_EQ(ui.Messages(), (std::vector<std::string> {
                                 "Activity type ActType1 (\"Late\") has the id 7 of the earlier "
                                 "activity type \"Off\" and replaces it.",
                             }));
}

// The range is 1 to 127. A day code's void byte is 0x80, which is 128, so an id of 128 would be
// the same byte as no activity.
TEST_F(ActivityTypeTableTest, AddRefusesIdsNoDayCanStore)
{
    for (const std::int32_t id : {0, -1, 128, 1000}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(AddActivityType(MakeType(id, "Off", "O")));
        // The table stays empty throughout the loop, so this also shows that a refused add stores
        // nothing.
        EXPECT_TRUE(ActivityTypes().GetAll().empty());
        EXPECT_EQ(GetSpecialActivityType(ActivityRole::Off).id, 0) << "a refused record binds no role";
    }
    EXPECT_TRUE(AddActivityType(MakeType(127, "Top", "T")));
}

TEST_F(ActivityTypeTableTest, IterationIsInAscendingIdOrder)
{
    // Added out of order, so keeping insertion order would fail the comparison below.
    for (const std::int32_t id : {9, 2, 120, 5})
        ASSERT_TRUE(AddActivityType(MakeType(id, "T" + std::to_string(id), "")));
    std::vector<std::int32_t> ids;
    for (const auto& [id, type] : ActivityTypes().GetAll())
        ids.push_back(type.id);
    EXPECT_EQ(ids, (std::vector<std::int32_t> {2, 5, 9, 120}));
}

TEST_F(ActivityTypeTableTest, EachRoleIsBoundByItsExactName)
{
    struct Case {
        ActivityRole role;
        const char* name;
    };
    const Case cases[] = {
        {ActivityRole::Off, "Off"},         {ActivityRole::Unavailable, "Unavailable"},
        {ActivityRole::Standby, "Standby"}, {ActivityRole::Day, "Day"},
        {ActivityRole::Night, "Night"},     {ActivityRole::Rday, "Rday"},
        {ActivityRole::Rnight, "Rnight"},   {ActivityRole::Overtime, "Overtime"},
    };
    std::int32_t id = 10;
    // The ids run from 10 to 17 in the order of the cases; the second loop counts the same way to
    // tell which record each slot holds.
    for (const Case& c : cases)
        ASSERT_TRUE(AddActivityType(MakeType(id++, c.name, c.name)));
    id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetSpecialActivityType(c.role).id, id++);
        EXPECT_EQ(GetSpecialActivityType(c.role).name, c.name);
    }
    // No name in the list binds Blank, so its slot still equals a default record.
    EXPECT_EQ(GetSpecialActivityType(ActivityRole::Blank), ActivityType {});
}

TEST_F(ActivityTypeTableTest, RoleNamesDifferingInCaseBindNothing)
{
    std::int32_t id = 20;
    // Each of these misses by case, by a trailing blank or by an extra character, so neither
    // trimming nor a prefix match may be used when binding roles.
    for (const char* name : {"off", "OFF", "day", "Off ", "RDay", "Rday2"})
        ASSERT_TRUE(AddActivityType(MakeType(id++, name, name)));
    EXPECT_EQ(GetSpecialActivityType(ActivityRole::Off).id, 0);
    EXPECT_EQ(GetSpecialActivityType(ActivityRole::Day).id, 0);
    EXPECT_EQ(GetSpecialActivityType(ActivityRole::Rday).id, 0);
    EXPECT_EQ(GetOffCode(), DayCodeC::Void());
}

TEST_F(ActivityTypeTableTest, SecondOffTypeTakesTheRoleAndRenamingDoesNotMoveIt)
{
    ASSERT_TRUE(AddActivityType(MakeType(3, "Off", "O")));
    ASSERT_TRUE(AddActivityType(MakeType(8, "Off", "X")));
    // The latest add wins the role, whereas a lookup by name would give the lower id, 3. The two
    // must not be used in place of each other.
    EXPECT_EQ(GetSpecialActivityType(ActivityRole::Off).id, 8);
    EXPECT_EQ(GetSpecialActivityType(ActivityRole::Off).code, "X");
    EXPECT_EQ(GetOffCode(), DayCodeC(8));

    // The slot holds its own copy: renaming the type leaves the role as it was.
    GetActivityType(8)->name = "Rest";
    GetActivityType(8)->code = "R";
    EXPECT_EQ(GetSpecialActivityType(ActivityRole::Off).name, "Off");
    EXPECT_EQ(GetSpecialActivityType(ActivityRole::Off).code, "X");
    EXPECT_EQ(GetOffCode(), DayCodeC(8));
}

TEST_F(ActivityTypeTableTest, OffCodeIsVoidWithoutAnOffType)
{
    EXPECT_EQ(GetOffCode(), DayCodeC::Void());
    // The byte value matters to code that stores days as bytes, so it is fixed here besides the
    // comparison with Void.
    EXPECT_EQ(GetOffCode().GetByte(), 0x80);
    AddHandful();
    EXPECT_EQ(GetOffCode(), DayCodeC(3));
    // Clearing has to empty the Off slot too, or the code would still name id 3 after its record
    // is gone.
    ClearActivityTypes();
    EXPECT_EQ(GetOffCode(), DayCodeC::Void());
}

// The first argument picks the slot, not the record's own name: a record named Late lands in the
// Standby slot, and unknown or empty names change nothing.
TEST_F(ActivityTypeTableTest, SetSpecialIgnoresOtherNames)
{
    const ActivityType type = MakeType(4, "Late", "L");
    SetSpecialActivityType("Late", type);
    SetSpecialActivityType("", type);
    for (std::size_t role = 0; role < kActivityRoleCount; ++role)
        EXPECT_EQ(GetSpecialActivityType(static_cast<ActivityRole>(role)).id, 0);
    SetSpecialActivityType("Standby", type);
    EXPECT_EQ(GetSpecialActivityType(ActivityRole::Standby).name, "Late");
}

TEST_F(ActivityTypeTableTest, CodesWithPrefixAreSortedByByteValueEachOnce)
{
    for (const ActivityType& type :
         {MakeType(1, "a", "N"), MakeType(2, "b", "ND"), MakeType(3, "c", "N"), MakeType(4, "d", "NX"),
          MakeType(5, "e", "D"), MakeType(6, "f", "n")})
        ASSERT_TRUE(AddActivityType(type));
    // Starts with an entry of its own, so a function that only appended would be caught.
    std::vector<std::string> codes = {"left over"};
    // Two types share the code "N", which is listed once. "n" is left out because the prefix is
    // compared with case. The return value is the number of codes in the list.
    EXPECT_EQ(GetActivityCodesWithPrefix("N", codes), 3);
    EXPECT_EQ(codes, (std::vector<std::string> {"N", "ND", "NX"}));

    // Byte order: upper case before lower case before non-ASCII letters.
    ASSERT_TRUE(AddActivityType(MakeType(7, "g", "Na")));
    ASSERT_TRUE(AddActivityType(MakeType(8, "h", "N\xC3\xA9")));  // "Né"
    ASSERT_TRUE(AddActivityType(MakeType(9, "i", "NZ")));
    // After the shared "N" the second bytes decide: D, X and Z, then lower case a, then 0xC3, the
    // first byte of "é".
    EXPECT_EQ(GetActivityCodesWithPrefix("N", codes), 6);
    EXPECT_EQ(codes, (std::vector<std::string> {"N", "ND", "NX", "NZ", "Na", "N\xC3\xA9"}));

    EXPECT_EQ(GetActivityCodesWithPrefix("Q", codes), 0);
    EXPECT_TRUE(codes.empty());
}

TEST_F(ActivityTypeTableTest, NextFreeIdSkipsTableIdsAndIdsHandedOutBefore)
{
    AddHandful();  // 1, 2, 3, 5
    // The call is not a mere look: it takes the id it returns, so asking again moves on even when
    // no type is added.
    EXPECT_EQ(NextFreeActivityTypeId(), 4);
    // 5 is in the table; a type made with 6 and then cancelled keeps 6 taken.
    const std::optional<ActivityType> cancelled = NewActivityType();
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->id, 6);
    EXPECT_EQ(cancelled->loading, 10000);
    EXPECT_EQ(GetActivityType(6), nullptr) << "a new record is not in the table yet";
    EXPECT_EQ(NextFreeActivityTypeId(), 7);

    // Clearing the table frees its ids but not the handed-out ones.
    ClearActivityTypes();
    // Ids 4, 6 and 7 were handed out above, so the calls after the clearing give 1, 2, 3, 5 and
    // then 8.
    EXPECT_EQ(NextFreeActivityTypeId(), 1);
    EXPECT_EQ(NextFreeActivityTypeId(), 2);
    EXPECT_EQ(NextFreeActivityTypeId(), 3);
    EXPECT_EQ(NextFreeActivityTypeId(), 5);
    EXPECT_EQ(NextFreeActivityTypeId(), 8);

    // Resetting (for tests) forgets them.
    ResetActivityTypes();
    EXPECT_EQ(NextFreeActivityTypeId(), 1);
}

TEST_F(ActivityTypeTableTest, NextFreeIdRefusesWhenEveryIdIsTaken)
{
    // Fills all but the last id, so one call succeeds with 127 and the next finds nothing.
    for (std::int32_t id = 1; id <= 126; ++id)
        ASSERT_TRUE(AddActivityType(MakeType(id, "T", "")));
    EXPECT_EQ(NextFreeActivityTypeId(), 127);
    EXPECT_EQ(NextFreeActivityTypeId(), std::nullopt);
    // With no id left, no record is made either, so callers have to test the result before using
    // it.
    EXPECT_EQ(NewActivityType(), std::nullopt);
    ClearActivityTypes();
    // 127 was handed out and stays taken, but the ids that were only in the table can be given
    // again.
    EXPECT_EQ(NextFreeActivityTypeId(), 1) << "table ids come free again after clearing";
}

TEST_F(ActivityTypeTableTest, ClearEmptiesTableAndRolesButKeepsTheBreakSetting)
{
    AddHandful();
    // Set away from its default, true, so that keeping it and resetting it can be told apart. The
    // setting is not part of what ClearActivityTypes empties.
    ActivityTypes().SetIncludeBreakInTotals(false);
    ClearActivityTypes();
    EXPECT_TRUE(ActivityTypes().GetAll().empty());
    for (std::size_t role = 0; role < kActivityRoleCount; ++role)
        EXPECT_EQ(GetSpecialActivityType(static_cast<ActivityRole>(role)), ActivityType {});
    EXPECT_FALSE(ActivityTypes().GetIncludeBreakInTotals());
    ResetActivityTypes();
    EXPECT_TRUE(ActivityTypes().GetIncludeBreakInTotals());
}

// The record asked about need not be in the table; its code is compared with the relief codes of
// the types that are. Case counts, so "rd" does not match "RD".
TEST_F(ActivityTypeTableTest, UsedAsReliefCodeNeedsANonEmptyMatchingReliefCode)
{
    ActivityType leave = MakeType(5, "Annual leave", "AL");
    leave.reliefActivityCode = "RD";
    ASSERT_TRUE(AddActivityType(leave));
    ASSERT_TRUE(AddActivityType(MakeType(1, "Day", "D")));  // empty relief code

    std::string message;
    EXPECT_TRUE(IsUsedAsReliefCode(MakeType(9, "Relief day", "RD"), message));
    EXPECT_EQ(message, "Used as relief code");

    // Emptied first, so the last check proves that a negative answer leaves the message alone.
    message.clear();
    EXPECT_FALSE(IsUsedAsReliefCode(MakeType(9, "Relief", "rd"), message));
    // Day's relief code is empty as well, so a plain comparison would find the two equal and
    // wrongly report a use.
    EXPECT_FALSE(IsUsedAsReliefCode(MakeType(9, "No code", ""), message))
        << "an empty relief code names nothing";
    EXPECT_EQ(message, "");
}

TEST_F(ActivityTypeTableTest, WorkedTimeLeavesTheBreakOutOnlyWhenBreaksAreNotIncluded)
{
    ActivityType type = MakeType(1, "Day", "D");
    type.duration = TimeC(8, 30);
    type.breakTime = TimeC(0, 30);
    // Breaks count as worked time by default. With the setting off, 8:30 less the half-hour break
    // gives 8:00. The record itself is not changed.
    EXPECT_EQ(ActivityTypes().GetWorkedTime(type), TimeC(8, 30));
    ActivityTypes().SetIncludeBreakInTotals(false);
    EXPECT_EQ(ActivityTypes().GetWorkedTime(type), TimeC(8, 0));
}

// A full record has eighteen fields separated by colons. Times are written as hours times 100 plus
// minutes, so 1530 is 15:30. Leave is 1 and paid is 0, so mixing up these neighbours would show.
TEST_F(ActivityTypeTableTest, FullRecordReadsEveryField)
{
    ReadActivityTypes(FileWith("[ActivityTypes]\nNumTypes=1\n"
                               "ActType0=5:Early:700:1530:830:30:10000:1:0:E:Early shift:1:Sel:Ea:1:RE:AGG:P1\n"));
    const ActivityType* type = GetActivityType(5);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "Early");
    // The third argument makes the expected time not valid, which is how times come out of a file.
    EXPECT_EQ(type->startTime, TimeC(7, 0, false));
    EXPECT_EQ(type->endTime, TimeC(15, 30, false));
    EXPECT_EQ(type->duration, TimeC(8, 30, false));
    EXPECT_EQ(type->breakTime, TimeC(0, 30, false));
    EXPECT_EQ(type->loading, 10000);
    EXPECT_TRUE(type->leave);
    EXPECT_FALSE(type->paid);
    EXPECT_EQ(type->code, "E");
    EXPECT_EQ(type->description, "Early shift");
    EXPECT_TRUE(type->needLeaveNote);
    EXPECT_EQ(type->reliefSelector, "Sel");
    EXPECT_EQ(type->displayCode, "Ea");
    EXPECT_TRUE(type->formalChangeTracked);
    EXPECT_EQ(type->reliefActivityCode, "RE");
    EXPECT_EQ(type->aggregateCode, "AGG");
    EXPECT_EQ(type->payCode, "P1");
    EXPECT_TRUE(ActivityTypes().GetIncludeBreakInTotals()) << "a missing key gives the default";
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ActivityTypeTableTest, ShortAndOddRecords)
{
    struct Case {
        const char* record;
        std::int32_t id;
        const char* name;
        const char* code;
        const char* displayCode;
        std::int32_t loading;
        bool paid;
        const char* payCode;
    };
    // A loading below 1000 is whole percent and is multiplied by 100: 150 becomes 15000 and "12x"
    // becomes 1200. From 1000 on it is taken as hundredths and kept, so 1000 stays 1000. In the
    // last case "Off" is read as the start, which puts 30 in the loading's place, giving 3000, 0
    // in the paid flag's place and 1 in the code's.
    const Case cases[] = {
        // The first ten fields: the code is also the display code.
        {"4:Late:1400:2200:800:0:10000:0:1:L", 4, "Late", "L", "L", 10000, true, ""},
        // The display code's field present but empty replaces it.
        {"4:Late:1400:2200:800:0:10000:0:1:L:desc:0::", 4, "Late", "L", "", 10000, true, ""},
        {"7:Off:0:0:0:0:0:0:0:O", 7, "Off", "O", "O", 0, false, ""},
        {"7:Off:0:0:0:0:150:0:1:O", 7, "Off", "O", "O", 15000, true, ""},
        {"7:Off:0:0:0:0:1000:0:1:O", 7, "Off", "O", "O", 1000, true, ""},
        // Fields beyond the eighteenth are ignored.
        {"7:X:0:0:0:0:100:0:1:C:d:0:s:D:0:r:a:p:extra:more", 7, "X", "C", "D", 10000, true, "p"},
        // Only an id: every other field keeps its default.
        {"9", 9, "", "", "", 10000, true, ""},
        // Numbers: sign and leading digits, none giving 0.
        {"+9:N:0:0:0:0:12x:0:yes:C", 9, "N", "C", "C", 1200, false, ""},
        // A ":" in the name shifts every later field; the text is taken as it comes.
        {"3:Day:Off:700:1500:800:30:100:0:1:D", 3, "Day", "1", "1", 3000, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Each read replaces the table, so the records that reuse ids 4, 7 and 9 raise no message
        // about repeated ids.
        ReadActivityTypes(FileWith(std::string("[ActivityTypes]\nNumTypes=1\nActType0=") + c.record + "\n"));
        const ActivityType* type = GetActivityType(c.id);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->name, c.name);
        EXPECT_EQ(type->code, c.code);
        EXPECT_EQ(type->displayCode, c.displayCode);
        EXPECT_EQ(type->loading, c.loading);
        EXPECT_EQ(type->paid, c.paid);
        EXPECT_EQ(type->payCode, c.payCode);
        // The next case rewrites the same path through a plain stream, which the profile cache
        // does not see. Emptying it makes sure the new text is read.
        profile::ClearCache();
    }
    EXPECT_TRUE(ui.Messages().empty());
}

// The section and the break key are in lower case here and are still found, so their names are
// matched without regard to case.
TEST_F(ActivityTypeTableTest, ReadingReplacesTheTableAndBindsRoles)
{
    AddHandful();
    NextFreeActivityTypeId();  // hands out 4
    ReadActivityTypes(FileWith("[activitytypes]\nincludebreakintotals=0\nNumTypes=2\n"
                               "ActType0=7:Off:0:0:0:0:0:0:0:O\n"
                               "ActType1=2:Night:2200:600:800:0:10000:0:1:N\n"));
    EXPECT_EQ(ActivityTypes().GetAll().size(), 2u);
    EXPECT_EQ(GetActivityType(1), nullptr);
    EXPECT_EQ(GetOffCode(), DayCodeC(7));
    EXPECT_EQ(GetSpecialActivityType(ActivityRole::Night).id, 2);
    EXPECT_EQ(GetSpecialActivityType(ActivityRole::Day).id, 0);
    EXPECT_FALSE(ActivityTypes().GetIncludeBreakInTotals());
    // Ids 2 and 7 are in the new table and 4 was handed out before the read, which leaves 1, 3 and
    // 5.
    EXPECT_EQ(NextFreeActivityTypeId(), 1);
    EXPECT_EQ(NextFreeActivityTypeId(), 3);
    EXPECT_EQ(NextFreeActivityTypeId(), 5) << "ids handed out before reading stay taken";
}

TEST_F(ActivityTypeTableTest, RecordsWithoutAUsableIdOrKeyAreReported)
{
    // The count is not trusted as a loop length: reading stops at the first key that is absent, so
    // a billion announced types cost no more than the few present. An empty ActType2 is different
    // from an absent key; it reads as id 0 and reading goes on. ActType5 lies behind the gap and
    // is not read.
    ReadActivityTypes(FileWith("[ActivityTypes]\nNumTypes=1000000000\n"
                               "ActType0=0:Blank:0:0:0:0:0:0:0:B\n"
                               "ActType1=200:High:0:0:0:0:0:0:0:H\n"
                               "ActType2=\n"
                               "ActType3=3:Off:0:0:0:0:0:0:0:O\n"
                               "ActType5=5:Gap:0:0:0:0:0:0:0:G\n"));
    EXPECT_EQ(ActivityTypes().GetAll().size(), 1u);
    EXPECT_EQ(GetOffCode(), DayCodeC(3));
    // Messages come in file order, one for each refused record and a single one for the gap.
    EXPECT_EQ(ui.Messages(),
              (std::vector<std::string> {
                  "Activity type ActType0 (\"Blank\") has the id 0, outside 1 to 127, and was not read.",
                  "Activity type ActType1 (\"High\") has the id 200, outside 1 to 127, and was not read.",
                  "Activity type ActType2 (\"\") has the id 0, outside 1 to 127, and was not read.",
                  "The environment file lists 1000000000 activity types but has no ActType4; "
                  "the activity types from there on were not read.",
              }));
}

TEST_F(ActivityTypeTableTest, WritingGivesTheRecordFormAndReadsBack)
{
    // This record has times and few texts, the other has texts and no times, so between them both
    // forms of each field are written.
    ActivityType day = MakeType(5, "Day", "D");
    day.startTime = TimeC(7, 0);
    day.endTime = TimeC(15, 0);
    day.duration = TimeC(8, 0);
    day.breakTime = TimeC(0, 30);
    day.loading = 10000;
    day.displayCode = "D";
    day.description = "Day";
    ActivityType leave = MakeType(2, "Annual leave", "AL");
    leave.leave = true;
    leave.loading = 15000;
    leave.needLeaveNote = true;
    leave.reliefSelector = "Near";
    leave.formalChangeTracked = true;
    leave.reliefActivityCode = "RD";
    leave.aggregateCode = "Leave";
    leave.payCode = "P7";
    ASSERT_TRUE(AddActivityType(day));
    ASSERT_TRUE(AddActivityType(leave));
    ActivityTypes().SetIncludeBreakInTotals(false);

    // An empty file, so the text compared below comes from the save alone.
    CIniFile file = FileWith("");
    WriteActivityTypes(file);
    // Records are numbered from 0 in ascending id order, so id 2 comes first although it was added
    // second. Loadings are written in hundredths, which reading keeps because they are not below
    // 1000. Empty texts still get their colons, since a field is known only by its position.
    EXPECT_EQ(FileText(), "[ActivityTypes]\n"
                          "IncludeBreakInTotals=0\n"
                          "ActType0=2:Annual leave:0:0:0:0:15000:1:1:AL::1:Near::1:RD:Leave:P7\n"
                          "ActType1=5:Day:700:1500:800:30:10000:0:1:D:Day:0::D:0:::\n"
                          "NumTypes=2\n");

    // Without this the table and the break setting would still hold the values just saved, and the
    // read could fail unnoticed.
    ResetActivityTypes();
    ReadActivityTypes(file);
    ASSERT_NE(GetActivityType(2), nullptr);
    ASSERT_NE(GetActivityType(5), nullptr);
    // Times read from a file are not valid; everything else is as written.
    day.startTime.SetValid(false);
    day.endTime.SetValid(false);
    day.duration.SetValid(false);
    day.breakTime.SetValid(false);
    EXPECT_EQ(*GetActivityType(5), day);
    // The leave record needs no such change: its times were never set, and their default equals a
    // time read as 0.
    EXPECT_EQ(*GetActivityType(2), leave);
    EXPECT_FALSE(ActivityTypes().GetIncludeBreakInTotals());
}

// Two types named "Off": whatever the order of their records in the file,
// the role goes to the one of the higher id, which a save writes last, so
// saving and reading again never moves the Off code to the other record.
TEST_F(ActivityTypeTableTest, ARepeatedRoleNameStaysOnOneRecordThroughSavesAndLoads)
{
    // Id 9 comes first here. Binding in plain file order would end on id 3, and the first save,
    // which puts 9 last, would then move the role.
    CIniFile file = FileWith("[ActivityTypes]\nNumTypes=3\n"
                             "ActType0=9:Off:0:0:0:0:0:0:0:X\n"
                             "ActType1=3:Off:0:0:0:0:0:0:0:O\n"
                             "ActType2=1:Day:700:1500:800:0:100:0:1:D\n");
    // Day's loading of 100 becomes 10000 here and is saved in that form, so the file's text
    // changes on the first save but the value does not.
    ReadActivityTypes(file);
    EXPECT_EQ(GetOffCode(), DayCodeC(9));
    EXPECT_EQ(ui.Messages(),
              std::vector<std::string> {"2 activity types are named \"Off\"; the role goes to the one of id 9 (code X)."});
    // One round would catch a role that moves after the first save; more rounds also catch one
    // that swings between the two records.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        WriteActivityTypes(file);
        ReadActivityTypes(file);
        EXPECT_EQ(GetOffCode(), DayCodeC(9));
        // The code is checked besides the id, because the slot holds a copy of the record that
        // could be out of date on its own.
        EXPECT_EQ(GetSpecialActivityType(ActivityRole::Off).code, "X");
    }
}

}  // namespace
}  // namespace korvex
