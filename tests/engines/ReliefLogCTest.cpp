/*
 * Checks the log of reliefs: the text of its entries, its headers, the lookups, the renames and
 * its form in a roster file. A header names an absent person, a first day, a user and a time, and
 * holds one entry per consecutive day. People and groups are stored by name, so lookups compare
 * the current names of a person with the stored ones, and a rename must be made in the log as well
 * as in the roster. Reading takes two forms, headers or the day records of older files, while
 * writing produces headers. The fixtures fix the clock and the user, so that headers are
 * predictable.
 */
#include "model/ReliefLogC.h"

#include "model/ActivityTypeTable.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "platform/Archive.h"
#include "platform/Clock.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvex {
namespace {

const DateC kStart(2014, 7, 1);
constexpr std::int32_t kDays = 10;
// The same date as kStart, so that a header's time, turned back into a date, can be compared with
// it.
const LocalDateTime kNow {2014, 7, 1, 10, 0, 0};

constexpr DayCodeC kDay {1};
constexpr DayCodeC kNight {2};
constexpr DayCodeC kLeave {3};
constexpr DayCodeC kOff {4};
// As an entry's first code it marks a skipped day; as the second it goes with a day taken off
// without a reliever.
constexpr DayCodeC kSkip {0};

using Bytes = std::vector<std::uint8_t>;

// Activity types, the clock and the logged-in user, put back after each test.
class ChangeLogTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Also run before the test, so that nothing left in the shared tables can make AddType
        // fail.
        Reset();
        InstallClock(std::make_unique<FixedClock>(kNow));
        relLogHdrC::SetLoggedInUser("sam");
        AddType(1, "Day", "D");
        AddType(2, "Night", "N");
        AddType(3, "Leave", "L");
        AddType(4, "Off", "O");
    }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        test::ResetSharedState();
        InstallClock(nullptr);
        relLogHdrC::SetLoggedInUser("");
    }

    static void AddType(std::int32_t id, const char* name, const char* code)
    {
        ActivityType type(name);
        type.id = id;
        type.code = code;
        // A failed ASSERT leaves only this helper: the test is marked as failed, but SetUp goes
        // on. It also requires the function to return void.
        ASSERT_TRUE(AddActivityType(type));
    }
};

// Two groups of two people: Red (Ann, Bob) and Blue (Cid, Dee).
class ReliefLogCTest : public ChangeLogTables {
protected:
    void SetUp() override
    {
        // The base version has to be called by hand, since this one overrides it; without it there
        // would be no activity types, fixed clock or user.
        ChangeLogTables::SetUp();
        red = AddGroup("Red");
        blue = AddGroup("Blue");
        ann = AddPerson(*red, "Ann");
        bob = AddPerson(*red, "Bob");
        cid = AddPerson(*blue, "Cid");
        dee = AddPerson(*blue, "Dee");
    }

    RstrGroupC* AddGroup(const char* name)
    {
        // The vector holds pointers to the groups, so red and blue stay valid when a test adds
        // more groups and the vector grows.
        groups.push_back(std::make_unique<RstrGroupC>(name));
        return groups.back().get();
    }
    static RstrPersonC* AddPerson(RstrGroupC& group, const char* name)
    {
        // The group takes ownership; the returned pointer is good for as long as the group keeps
        // the person.
        return group.AddPerson(std::make_unique<RstrPersonC>(&group, name, kStart, kDays));
    }

    // A header for the person from `firstDay` with one entry per reliever
    // (null: taken off without reliever).
    relLogHdrC* File(const RstrPersonC& person, std::int32_t firstDay,
                     const std::vector<const RstrPersonC*>& relievers)
    {
        // Entries follow one another by day: File(*ann, 3, {nullptr, cid}) has Ann taken off on
        // day 3 and relieved by Cid on day 4. The relieved activity is Day each time.
        auto header = std::make_unique<relLogHdrC>(person, firstDay);
        for (const RstrPersonC* reliever : relievers)
            header->AddEntry(kDay, reliever, reliever == nullptr ? kSkip : kOff);
        // The log owns the header. The returned pointer is good until the header is removed or the
        // log is cleared or read anew.
        return log.Add(std::move(header));
    }

    std::vector<std::unique_ptr<RstrGroupC>> groups;
    RstrGroupC* red = nullptr;
    RstrGroupC* blue = nullptr;
    RstrPersonC* ann = nullptr;
    RstrPersonC* bob = nullptr;
    RstrPersonC* cid = nullptr;
    RstrPersonC* dee = nullptr;
    ReliefLogC log;
};

// --- Entries -----------------------------------------------------------------

using relLogEntCTest = ChangeLogTables;

TEST_F(relLogEntCTest, DescribesSkippedRelievedAndTakenOffDays)
{
    struct Case {
        relLogEntC entry;
        const char* text;
    };
    // The relieved code is looked at first: 0 or no activity is "Skipped" even with a reliever
    // given. Next comes the reliever's name, and without one the day is "Taken off", whatever
    // group and activity are filed. The top bit of a code does not count in the text: 0x82 reads
    // as 2, Night, and 0x84 as 4, Off. Ids without a type, such as 99, show as "null".
    const Case cases[] = {
        {relLogEntC(kSkip, "Blue", "Cid", kOff), "Skipped"},
        {relLogEntC(DayCodeC::Void(), "", "", kSkip), "Skipped"},
        {relLogEntC(kDay, "Blue", "Cid", kOff), "Day relieved by Cid (group Blue, activity Off)"},
        {relLogEntC(DayCodeC(0x82), "Blue", "Cid", DayCodeC(0x84)),
         "Night relieved by Cid (group Blue, activity Off)"},
        {relLogEntC(kNight, "", "", kSkip), "Taken off Night"},
        {relLogEntC(kDay, "Blue", "", kOff), "Taken off Day"},
        {relLogEntC(DayCodeC(99), "", "", kSkip), "Taken off null"},
        {relLogEntC(kDay, "Blue", "Cid", kSkip), "Day relieved by Cid (group Blue, activity null)"},
        // Names are shown as they are, never read as formats.
        {relLogEntC(kDay, "%s%n", "%d", kOff), "Day relieved by %d (group %s%n, activity Off)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.entry.Describe(), c.text);
    }
}

// --- Headers -----------------------------------------------------------------

using relLogHdrCTest = ReliefLogCTest;

TEST_F(relLogHdrCTest, PersonHeaderFilesTheLoggedInUserAndNow)
{
    const relLogHdrC header(*ann, 3);
    EXPECT_EQ(header.GetPerson(), "Ann");
    EXPECT_EQ(header.GetGroup(), "Red");
    EXPECT_EQ(header.GetFirstDay(), 3);
    EXPECT_EQ(header.GetUser(), "sam");
    // The two readings of the time can be equal because the installed clock stands still.
    EXPECT_EQ(header.GetTime(), relLogHdrC::CurrentTime());
    EXPECT_EQ(DateC(static_cast<std::time_t>(header.GetTime())), kStart);
    EXPECT_EQ(header.GetEntryCount(), 0);

    // An hour later on the same clock is 3600 seconds later.
    LocalDateTime later = kNow;
    later.hour += 1;
    InstallClock(std::make_unique<FixedClock>(later));
    // A header keeps the time of its making: the first still has the old one, while a header made
    // after the clock was changed takes the new one.
    EXPECT_EQ(relLogHdrC(*ann, 3).GetTime(), header.GetTime() + 3600);
}

TEST_F(relLogHdrCTest, GivenUserAndTimeAreKept)
{
    const relLogHdrC fromPerson(*cid, 0, std::string("kim"), 1234);
    EXPECT_EQ(fromPerson.GetUser(), "kim");
    EXPECT_EQ(fromPerson.GetTime(), 1234);
    EXPECT_EQ(fromPerson.GetGroup(), "Blue");

    // For people who need not exist in the roster: the person's name comes first, then the
    // group's.
    const relLogHdrC fromNames("Zed", "Gone", 7, "lee", 99);
    EXPECT_EQ(fromNames.GetPerson(), "Zed");
    EXPECT_EQ(fromNames.GetGroup(), "Gone");
    EXPECT_EQ(fromNames.GetFirstDay(), 7);
    EXPECT_EQ(fromNames.GetUser(), "lee");
    EXPECT_EQ(fromNames.GetTime(), 99);

    // An empty user is a user given, not the logged-in one.
    EXPECT_EQ(relLogHdrC(*ann, 0, std::string()).GetUser(), "");
}

TEST_F(relLogHdrCTest, EntriesTakeTheRelieversNamesAndFollowTheDays)
{
    relLogHdrC header(*ann, 4);
    header.AddEntry(kDay, cid, kOff);
    header.AddEntry(kNight, nullptr, kSkip);
    // This overload takes the reliever's name before the group, whereas the relLogEntC constructor
    // below takes the group first. Both are strings, so a mix-up would compile.
    header.AddEntry(kDay, "Eve", "Green", kNight);

    ASSERT_EQ(header.GetEntryCount(), 3);
    EXPECT_EQ(header.GetEntries()[0], relLogEntC(kDay, "Blue", "Cid", kOff));
    EXPECT_EQ(header.GetEntries()[1], relLogEntC(kNight, "", "", kSkip));
    EXPECT_EQ(header.GetEntries()[2], relLogEntC(kDay, "Green", "Eve", kNight));

    EXPECT_EQ(header.GetEntryForDay(3), nullptr);
    // Compares addresses: the stored entry itself is returned, not a copy. Its index is the day
    // less the first day, so day 6 is entry 6 - 4 = 2, and days 3 and 7 lie outside.
    EXPECT_EQ(header.GetEntryForDay(4), &header.GetEntries()[0]);
    EXPECT_EQ(header.GetEntryForDay(6), &header.GetEntries()[2]);
    EXPECT_EQ(header.GetEntryForDay(7), nullptr);
}

// --- Lookups -----------------------------------------------------------------

TEST_F(ReliefLogCTest, FindHeaderNeedsTheWholeRangeWithinOneHeaderOfThePerson)
{
    // Ann's days 3, 4 and 5; Cid relieved her on day 4.
    const relLogHdrC* header = File(*ann, 3, {nullptr, cid, nullptr});
    // Bob of another header, and a namesake of Ann in the other group.
    File(*bob, 3, {nullptr, nullptr, nullptr});
    RstrPersonC* blueAnn = AddPerson(*blue, "Ann");

    struct Case {
        const RstrPersonC* person;
        std::int32_t first;
        std::int32_t count;
        bool found;
    };
    // The header covers days 3 to 5. 4+2 is days 4 and 5 and fits; 2+2 starts too early, 5+2 runs
    // on to day 6, and 2+5 surrounds the header without lying in it. A count of zero or less finds
    // nothing, even on a covered day.
    const Case cases[] = {
        {ann, 3, 3, true},   {ann, 4, 2, true},  {ann, 5, 1, true},  {ann, 3, 1, true},
        {ann, 2, 2, false},  {ann, 5, 2, false}, {ann, 6, 1, false}, {ann, 2, 1, false},
        {ann, 3, 0, false},  {ann, 3, -1, false}, {ann, 2, 5, false},
        {blueAnn, 3, 1, false}, {dee, 3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person->GetGroup()->GetName() + "/" + c.person->GetName() + " " +
                     std::to_string(c.first) + "+" + std::to_string(c.count));
        EXPECT_EQ(log.FindHeader(*c.person, c.first, c.count), c.found ? header : nullptr);
    }
}

TEST_F(ReliefLogCTest, FindHeaderComparesNamesWithCase)
{
    File(*ann, 0, {nullptr});
    // Changes the person only; the log still holds "Ann", so the lookup by exact name fails until
    // the name is put back.
    ann->SetName("ANN");
    EXPECT_EQ(log.FindHeader(*ann, 0, 1), nullptr);
    ann->SetName("Ann");
    red->SetName("red");
    EXPECT_EQ(log.FindHeader(*ann, 0, 1), nullptr);
}

TEST_F(ReliefLogCTest, LookupsTakeTheNewestHeader)
{
    // The older header covers days 2 to 4 and the newer one day 3 alone. Day 3 is in both and the
    // newer wins. Days 2 to 3 as a range fit only into the older, and days 2 and 4 fall back to it
    // too.
    const relLogHdrC* older = File(*ann, 2, {bob, nullptr, nullptr});
    const relLogHdrC* newer = File(*ann, 3, {cid});

    EXPECT_EQ(log.FindHeader(*ann, 3, 1), newer);
    EXPECT_EQ(log.FindHeader(*ann, 2, 2), older);
    EXPECT_EQ(log.FindEntry(*ann, 3), &newer->GetEntries()[0]);
    EXPECT_EQ(log.FindEntry(*ann, 2), &older->GetEntries()[0]);
    EXPECT_EQ(log.FindEntry(*ann, 4), &older->GetEntries()[2]);
    EXPECT_EQ(log.FindEntry(*ann, 5), nullptr);
}

TEST_F(ReliefLogCTest, FindEntryAndFindRelievedPersonIgnoreLetterCase)
{
    File(*ann, 3, {nullptr, cid});
    // Ann and her group spelled in other cases.
    RstrGroupC* upperRed = AddGroup("RED");
    // Differs from the filed name and group in letter case only. FindHeader would not accept her,
    // but FindEntry does.
    const RstrPersonC* upperAnn = AddPerson(*upperRed, "aNN");
    ASSERT_NE(log.FindEntry(*upperAnn, 4), nullptr);
    EXPECT_EQ(log.FindEntry(*upperAnn, 4)->GetRelieverName(), "Cid");
    EXPECT_EQ(log.FindEntry(*dee, 4), nullptr);

    EXPECT_EQ(log.FindRelievedPerson(*cid, 4), std::optional<std::string>("Ann"));
    // The reliever is matched by name only, in any case.
    const RstrPersonC* lowerCid = AddPerson(*red, "cid");
    EXPECT_EQ(log.FindRelievedPerson(*lowerCid, 4), std::optional<std::string>("Ann"));
    // On day 3 the header has an entry without reliever, and day 5 is past its end, so Cid
    // relieves nobody on either.
    EXPECT_EQ(log.FindRelievedPerson(*cid, 3), std::nullopt);
    EXPECT_EQ(log.FindRelievedPerson(*cid, 5), std::nullopt);
    EXPECT_EQ(log.FindRelievedPerson(*dee, 4), std::nullopt);
}

TEST_F(ReliefLogCTest, FindRelievedPersonTakesTheNewestHeaderNamingTheReliever)
{
    // For Cid the newest header is passed over, because it names Bob, and of the two that name Cid
    // the later one, Bob's, is used.
    File(*ann, 4, {cid});
    File(*bob, 4, {cid});
    File(*dee, 4, {bob});  // newer, but names another reliever
    EXPECT_EQ(log.FindRelievedPerson(*cid, 4), std::optional<std::string>("Bob"));
    EXPECT_EQ(log.FindRelievedPerson(*bob, 4), std::optional<std::string>("Dee"));
}

TEST_F(ReliefLogCTest, RemoveAndClearDeleteHeaders)
{
    const relLogHdrC* first = File(*ann, 0, {nullptr});
    const relLogHdrC* second = File(*bob, 0, {nullptr});
    // A header the log does not hold: Remove reports false for it and deletes nothing.
    relLogHdrC stranger;
    EXPECT_FALSE(log.Remove(&stranger));
    // The header is deleted here, so first must not be used again; second keeps its address and
    // moves to index 0.
    EXPECT_TRUE(log.Remove(first));
    ASSERT_EQ(log.GetCount(), 1);
    EXPECT_EQ(log.GetAt(0), second);
    log.Clear();
    EXPECT_TRUE(log.IsEmpty());
}

// --- Renames -----------------------------------------------------------------

TEST_F(ReliefLogCTest, RenamePersonRenamesHeadersAndReliefsOfThatGroup)
{
    // Ann of group Red appears in both roles, as the absent person here and as a reliever in Cid's
    // header, and both places have to be renamed.
    const relLogHdrC* annHeader = File(*ann, 1, {cid});
    const relLogHdrC* cidHeader = File(*cid, 1, {ann, bob});
    // Ann of group Blue is somebody else.
    RstrPersonC* blueAnn = AddPerson(*blue, "Ann");
    const relLogHdrC* blueAnnHeader = File(*blueAnn, 1, {nullptr});
    const relLogHdrC* deeHeader = File(*dee, 1, {blueAnn});

    // The log and the person are renamed separately. With one of the two left out, the lookups at
    // the end would compare "Ann" with "Anna" and find nothing.
    log.RenamePerson("Red", "Ann", "Anna");
    ann->SetName("Anna");

    EXPECT_EQ(annHeader->GetPerson(), "Anna");
    EXPECT_EQ(cidHeader->GetEntries()[0].GetRelieverName(), "Anna");
    EXPECT_EQ(cidHeader->GetEntries()[1].GetRelieverName(), "Bob");
    EXPECT_EQ(blueAnnHeader->GetPerson(), "Ann");
    EXPECT_EQ(deeHeader->GetEntries()[0].GetRelieverName(), "Ann");

    EXPECT_EQ(log.FindHeader(*ann, 1, 1), annHeader);
    EXPECT_EQ(log.FindRelievedPerson(*ann, 1), std::optional<std::string>("Cid"));
}

TEST_F(ReliefLogCTest, RenamePersonMatchesWithCase)
{
    const relLogHdrC* header = File(*ann, 1, {nullptr});
    // Each of the two calls is wrong in the case of one name only, which shows that both the
    // person and the group have to match exactly.
    log.RenamePerson("Red", "ann", "Anna");
    log.RenamePerson("red", "Ann", "Anna");
    EXPECT_EQ(header->GetPerson(), "Ann");
}

TEST_F(ReliefLogCTest, RenameGroupRenamesHeadersAndReliefs)
{
    const relLogHdrC* annHeader = File(*ann, 1, {cid, dee, bob});
    const relLogHdrC* cidHeader = File(*cid, 1, {nullptr});
    const relLogHdrC* deeHeader = File(*dee, 1, {ann});

    // Reaches the group of absent people and the group of relievers alike: two headers and two of
    // Ann's three entries change, while Bob's stays "Red".
    log.RenameGroup("Blue", "Green");
    log.RenameGroup("red", "Pink");  // letter case counts: nothing named so
    blue->SetName("Green");

    EXPECT_EQ(annHeader->GetGroup(), "Red");
    EXPECT_EQ(annHeader->GetEntries()[0].GetRelieverGroup(), "Green");
    EXPECT_EQ(annHeader->GetEntries()[1].GetRelieverGroup(), "Green");
    EXPECT_EQ(annHeader->GetEntries()[2].GetRelieverGroup(), "Red");
    EXPECT_EQ(cidHeader->GetGroup(), "Green");
    EXPECT_EQ(deeHeader->GetGroup(), "Green");
    EXPECT_EQ(deeHeader->GetEntries()[0].GetRelieverGroup(), "Red");
    EXPECT_EQ(log.FindHeader(*cid, 1, 1), cidHeader);
}

// --- Roster file -------------------------------------------------------------

// One header: user "sam", a time after 2038, Red/Ann from day 2, Cid
// relieving on the first day and a skipped second day.
const Bytes kHeaderLog = {
    0x01, 0x00, 0x00, 0x00,                    // header count
    0x03, 's', 'a', 'm',                       // user
    0x89, 0x67, 0x45, 0x23,                    // low half of the time
    0x03, 'R', 'e', 'd',                       // group
    0x03, 'A', 'n', 'n',                       // person
    0x02, 0x00, 0x00, 0x00,                    // first day
    0x02, 0x00, 0x00, 0x00,                    // entry count
    0x01, 0x04, 'B', 'l', 'u', 'e', 0x03, 'C', 'i', 'd', 0x04,  // Day, Blue/Cid, Off
    0x00, 0x00, 0x00, 0x00,                    // skipped
};

// Ann's days 3 and 4 and Bob's day 4 as day records of an older file.
const Bytes kLegacyLog = {
    0x03, 0x00,                                                      // record count
    0x03, 0x00, 0x03, 'R', 'e', 'd', 0x03, 'A', 'n', 'n', 0x01,      // day 3, Red/Ann, Day
    0x04, 'B', 'l', 'u', 'e', 0x03, 'C', 'i', 'd', 0x04,             // Blue/Cid, Off
    0x04, 0x00, 0x03, 'R', 'e', 'd', 0x03, 'A', 'n', 'n', 0x02,      // day 4, Night
    0x00, 0x00, 0x00,                                                // no reliever
    0x04, 0x00, 0x03, 'R', 'e', 'd', 0x03, 'B', 'o', 'b', 0x01,      // day 4, Red/Bob, Day
    0x00, 0x00, 0x00,
};

// The version selects the form to read. Nothing may remain afterwards, since an unread rest would
// be taken for whatever follows the log in a roster file.
void ReadLog(ReliefLogC& log, const Bytes& bytes, std::uint16_t version)
{
    Archive in(bytes);
    log.Serialize(in, version);
    EXPECT_EQ(in.Remaining(), 0u);
}

// An archive made without bytes is for writing. The version passed is 0 and still the header form
// comes out, so it does not select the form when writing.
Bytes WriteLog(ReliefLogC& log)
{
    Archive out;
    log.Serialize(out, 0);
    return out.Bytes();
}

TEST_F(ReliefLogCTest, WritesTheHeaderFormByteForByte)
{
    // The time needs more than 32 bits. Only its low half, 0x23456789, is filed, lowest byte first
    // as 89 67 45 23; the leading 1 is lost.
    auto header = std::make_unique<relLogHdrC>("Ann", "Red", 2, "sam", 0x123456789LL);
    header->AddEntry(kDay, cid, kOff);
    // A skipped day is filed as four zero bytes: the relieved code, two empty names and the
    // reliever's code.
    header->AddEntry(kSkip, nullptr, kSkip);
    log.Add(std::move(header));
    EXPECT_EQ(WriteLog(log), kHeaderLog);

    ReliefLogC empty;
    // An empty log is still filed as its count, 0, in four bytes, so that reading has something to
    // find.
    EXPECT_EQ(WriteLog(empty), (Bytes {0, 0, 0, 0}));
}

TEST_F(ReliefLogCTest, ReadsTheHeaderFormFromVersion0x300)
{
    for (const std::uint16_t version : {0x300, 0x305, 0x310}) {
        SCOPED_TRACE(version);
        ReliefLogC read;
        ReadLog(read, kHeaderLog, version);
        ASSERT_EQ(read.GetCount(), 1);
        const relLogHdrC& header = *read.GetAt(0);
        EXPECT_EQ(header.GetUser(), "sam");
        // The time after 2038 comes back as its low 32 bits.
        EXPECT_EQ(header.GetTime(), 0x23456789);
        EXPECT_EQ(header.GetGroup(), "Red");
        EXPECT_EQ(header.GetPerson(), "Ann");
        EXPECT_EQ(header.GetFirstDay(), 2);
        ASSERT_EQ(header.GetEntryCount(), 2);
        EXPECT_EQ(header.GetEntries()[0], relLogEntC(kDay, "Blue", "Cid", kOff));
        // The four zero bytes give an entry equal to a default one.
        EXPECT_EQ(header.GetEntries()[1], relLogEntC());
        // Written again, the same bytes.
        EXPECT_EQ(WriteLog(read), kHeaderLog);
    }
}

TEST_F(ReliefLogCTest, RoundTripKeepsEveryHeaderAndEntry)
{
    File(*ann, 0, {cid, nullptr, dee});
    // A header without entries has to survive the round trip as well.
    File(*bob, 9, {});
    auto wide = std::make_unique<relLogHdrC>("Zoë Ωmega", "Grüne", 5, "", 7);
    // Names outside ASCII and codes with the top bit or all lower bits set check that texts and
    // code bytes are filed unchanged.
    wide->AddEntry(DayCodeC(0x81), "Łukasz", "Ost", DayCodeC(0x7F));
    log.Add(std::move(wide));

    const Bytes bytes = WriteLog(log);
    ReliefLogC read;
    ReadLog(read, bytes, ReliefLogC::kHeaderVersion);
    ASSERT_EQ(read.GetCount(), log.GetCount());
    for (std::int32_t i = 0; i < log.GetCount(); ++i) {
        SCOPED_TRACE(i);
        const relLogHdrC& want = *log.GetAt(i);
        const relLogHdrC& got = *read.GetAt(i);
        EXPECT_EQ(got.GetUser(), want.GetUser());
        // The times used here, 7 and one of the year 2014, fit into 32 bits and so come back
        // whole, unlike the one in kHeaderLog.
        EXPECT_EQ(got.GetTime(), want.GetTime());
        EXPECT_EQ(got.GetGroup(), want.GetGroup());
        EXPECT_EQ(got.GetPerson(), want.GetPerson());
        EXPECT_EQ(got.GetFirstDay(), want.GetFirstDay());
        EXPECT_EQ(got.GetEntries(), want.GetEntries());
    }
    EXPECT_EQ(WriteLog(read), bytes);
}

TEST_F(ReliefLogCTest, ReadsDayRecordsOfOlderFilesIntoHeaders)
{
    for (const std::uint16_t version : {0x100, 0x106, 0x108}) {
        SCOPED_TRACE(version);
        ReliefLogC read;
        ReadLog(read, kLegacyLog, version);
        // Three records give two headers: Ann's days 3 and 4 follow each other and are joined,
        // while Bob's day 4 begins a header of his own.
        ASSERT_EQ(read.GetCount(), 2);
        const relLogHdrC& annHeader = *read.GetAt(0);
        EXPECT_EQ(annHeader.GetPerson(), "Ann");
        EXPECT_EQ(annHeader.GetGroup(), "Red");
        EXPECT_EQ(annHeader.GetFirstDay(), 3);
        // Day records hold neither user nor time. The header gets the fixed name "admin", not the
        // logged-in "sam", and the time of reading.
        EXPECT_EQ(annHeader.GetUser(), "admin");
        EXPECT_EQ(annHeader.GetTime(), relLogHdrC::CurrentTime());
        ASSERT_EQ(annHeader.GetEntryCount(), 2);
        EXPECT_EQ(annHeader.GetEntries()[0], relLogEntC(kDay, "Blue", "Cid", kOff));
        EXPECT_EQ(annHeader.GetEntries()[1], relLogEntC(kNight, "", "", kSkip));
        const relLogHdrC& bobHeader = *read.GetAt(1);
        EXPECT_EQ(bobHeader.GetPerson(), "Bob");
        EXPECT_EQ(bobHeader.GetFirstDay(), 4);
        EXPECT_EQ(bobHeader.GetUser(), "admin");
        ASSERT_EQ(bobHeader.GetEntryCount(), 1);
        EXPECT_EQ(bobHeader.GetEntries()[0], relLogEntC(kDay, "", "", kSkip));
    }
}

// One day record of an older file, without reliever.
struct DayRecord {
    std::int16_t day;
    const char* group;
    const char* person;
};

Bytes LegacyLog(const std::vector<DayRecord>& records)
{
    Archive out;
    // The older form counts its records in 16 bits, where the header form uses 32.
    out.WriteWord(static_cast<std::uint16_t>(records.size()));
    for (const DayRecord& record : records) {
        // Signed, so that a test can file a negative day and check that it is refused.
        out.WriteInt16(record.day);
        out.WriteString(record.group);
        out.WriteString(record.person);
        out.WriteByte(kDay.GetByte());
        out.WriteString("");
        out.WriteString("");
        out.WriteByte(0);
    }
    return out.Bytes();
}

TEST_F(ReliefLogCTest, DayRecordsMergeOnlyForTheNextDayOfTheSamePerson)
{
    struct Header {
        std::string person;
        std::int32_t first;
        std::int32_t entries;
        // Lets whole lists be compared with EXPECT_EQ, which covers the number and order of the
        // headers too.
        bool operator==(const Header&) const = default;
    };
    struct Case {
        const char* name;
        std::vector<DayRecord> records;
        std::vector<Header> headers;
    };
    // A record joins the header just before it if person and group match exactly and its day is
    // the next one: after Ann's days 3 and 4 that is day 5. In "another between" Bob's record has
    // become the last header, so Ann's day 4 starts a new one although her day 3 is there.
    const Case cases[] = {
        {"none", {}, {}},
        {"one record", {{6, "Red", "Ann"}}, {{"Ann", 6, 1}}},
        {"days 3 4 5 and another's 4",
         {{3, "Red", "Ann"}, {4, "Red", "Ann"}, {5, "Red", "Ann"}, {4, "Red", "Bob"}},
         {{"Ann", 3, 3}, {"Bob", 4, 1}}},
        {"a gap", {{3, "Red", "Ann"}, {5, "Red", "Ann"}}, {{"Ann", 3, 1}, {"Ann", 5, 1}}},
        {"same day again", {{3, "Red", "Ann"}, {3, "Red", "Ann"}}, {{"Ann", 3, 1}, {"Ann", 3, 1}}},
        {"days backwards", {{4, "Red", "Ann"}, {3, "Red", "Ann"}}, {{"Ann", 4, 1}, {"Ann", 3, 1}}},
        {"another between",
         {{3, "Red", "Ann"}, {3, "Red", "Bob"}, {4, "Red", "Ann"}},
         {{"Ann", 3, 1}, {"Bob", 3, 1}, {"Ann", 4, 1}}},
        {"another group", {{3, "Red", "Ann"}, {4, "Blue", "Ann"}}, {{"Ann", 3, 1}, {"Ann", 4, 1}}},
        {"name in another case", {{3, "Red", "Ann"}, {4, "Red", "ann"}}, {{"Ann", 3, 1}, {"ann", 4, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReliefLogC read;
        ReadLog(read, LegacyLog(c.records), 0x108);
        std::vector<Header> headers;
        for (std::int32_t i = 0; i < read.GetCount(); ++i) {
            const relLogHdrC& header = *read.GetAt(i);
            headers.push_back({header.GetPerson(), header.GetFirstDay(), header.GetEntryCount()});
        }
        EXPECT_EQ(headers, c.headers);
    }
}

TEST_F(ReliefLogCTest, ReadingReplacesTheLog)
{
    File(*dee, 0, {nullptr});
    // Dee's header, filed before, must be gone: reading replaces and does not append.
    ReadLog(log, kHeaderLog, 0x310);
    ASSERT_EQ(log.GetCount(), 1);
    EXPECT_EQ(log.GetAt(0)->GetPerson(), "Ann");
    // Reading no records also replaces, and leaves the log empty.
    ReadLog(log, LegacyLog({}), 0x108);
    EXPECT_TRUE(log.IsEmpty());
}

// Reading the bytes must fail and leave the log with its one header.
void ExpectRejected(const Bytes& bytes, std::uint16_t version)
{
    // Starts with a header of its own, so that a reader that clears or fills the log before it has
    // checked everything would be noticed.
    ReliefLogC read;
    read.Add(std::make_unique<relLogHdrC>("Old", "Keep", 1, "u", 5));
    Archive in(bytes);
    EXPECT_THROW(read.Serialize(in, version), ArchiveError);
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetAt(0)->GetPerson(), "Old");
}

TEST_F(ReliefLogCTest, EveryPrefixOfAValidLogIsRejected)
{
    struct Form {
        const char* name;
        const Bytes* bytes;
        std::uint16_t version;
    };
    const Form forms[] = {{"headers", &kHeaderLog, 0x310}, {"day records", &kLegacyLog, 0x108}};
    for (const Form& form : forms) {
        // Runs from no bytes at all to one byte short of the complete log, so each field is cut
        // off at least once.
        for (std::size_t length = 0; length < form.bytes->size(); ++length) {
            SCOPED_TRACE(std::string(form.name) + ", first " + std::to_string(length) + " bytes");
            ExpectRejected(Bytes(form.bytes->begin(), form.bytes->begin() + length), form.version);
        }
    }
}

// kHeaderLog with the 4 bytes at `offset` replaced by the value.
Bytes PatchDword(std::size_t offset, std::uint32_t value)
{
    Bytes bytes = kHeaderLog;
    // Lowest byte first, as in the file: 65533 is 0xFFFD and becomes FD FF 00 00.
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

// Before the first day come the header count, the user, half of the time, the group and the
// person, 4 bytes each in kHeaderLog: 5 * 4 = 20. The entry count follows 4 bytes later. Changing
// the names in kHeaderLog would move both.
constexpr std::size_t kFirstDayOffset = 20;
constexpr std::size_t kEntryCountOffset = 24;

TEST_F(ReliefLogCTest, DamagedCountsAndDaysAreRejected)
{
    struct Case {
        const char* name;
        Bytes bytes;
        std::uint16_t version;
    };
    // A header of many entries that the bytes hold, beyond what a roster's days can.
    Bytes tooManyEntries = PatchDword(kEntryCountOffset, 65536);
    // Cuts off the two real entries and then adds zero bytes enough for 65536 skipped ones. The
    // data is long enough that way, and only the limit on a roster's days can refuse it.
    tooManyEntries.resize(kEntryCountOffset + 4);
    tooManyEntries.resize(tooManyEntries.size() + 65536 * relLogEntC::kMinFiledBytes, 0);
    Bytes lastDayTooLate = PatchDword(kFirstDayOffset, 65534);  // days 65534 and 65535

    // The counts that are too large by one (2 headers for 1, 3 entries for 2) run out of bytes. In
    // the last case Ann's record is good and Bob's is not, and the log must still stay as it was.
    const Case cases[] = {
        {"header count negative", PatchDword(0, 0xFFFFFFFF), 0x310},
        {"header count too large", PatchDword(0, 2), 0x310},
        {"header count huge", PatchDword(0, 0x7FFFFFFF), 0x310},
        {"entry count negative", PatchDword(kEntryCountOffset, 0x80000000), 0x310},
        {"entry count too large", PatchDword(kEntryCountOffset, 3), 0x310},
        {"entry count beyond a roster", tooManyEntries, 0x310},
        {"first day negative", PatchDword(kFirstDayOffset, 0xFFFFFFFF), 0x310},
        {"last day beyond a roster", lastDayTooLate, 0x310},
        {"user longer than the bytes", {0x01, 0x00, 0x00, 0x00, 0xFF, 0x10, 0x00, 's'}, 0x310},
        {"record count too large", {0x02, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         0x108},
        {"record of a negative day", LegacyLog({{-1, "Red", "Ann"}}), 0x108},
        {"record after a merged run of a negative day",
         LegacyLog({{3, "Red", "Ann"}, {-2, "Red", "Bob"}}), 0x108},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRejected(c.bytes, c.version);
    }
    // The last day of a roster is accepted.
    ReliefLogC read;
    // With two entries the last day is 65533 + 1 = 65534, the highest accepted; one day more is
    // the refused case above.
    ReadLog(read, PatchDword(kFirstDayOffset, 65533), 0x310);
    EXPECT_EQ(read.GetAt(0)->GetFirstDay(), 65533);
}

TEST_F(ReliefLogCTest, DaysNoFileCouldHoldAreNotWritten)
{
    // The nearest values outside the accepted days 0 to 65534, each with a single entry. Writing
    // refuses them, so no file is made that reading would reject.
    for (const std::int32_t firstDay : {-1, 65535}) {
        SCOPED_TRACE(firstDay);
        ReliefLogC bad;
        bad.Add(std::make_unique<relLogHdrC>("Ann", "Red", firstDay, "u", 1))
            ->AddEntry(kDay, nullptr, kSkip);
        Archive out;
        EXPECT_THROW(bad.Serialize(out, 0), ArchiveError);
    }
}

}  // namespace
}  // namespace korvex
