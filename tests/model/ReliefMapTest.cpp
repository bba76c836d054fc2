/*
 * Checks the relief map, an ordered list of activity type names paired with relief codes that
 * lives in shared state beside the activity type table. The map is stored as one text, "name:code"
 * pairs joined by commas, under Reliefs/Map in an ini file. Reading replaces the map and also sets
 * the code of the types whose names match. The fixture therefore resets the shared state around
 * each test and adds two known types before it.
 */
#include "model/ReliefMap.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

class ReliefMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetSharedState();
        // The code "old" lets a test tell a type that was left alone from one whose code was set
        // or emptied.
        AddType(1, "Day", "D", "old");
        AddType(2, "Night", "N", "");
    }
    void TearDown() override
    {
        // The map and the table outlive the fixture, so what a test put there would reach the next
        // one.
        test::ResetSharedState();
    }

    static void AddType(std::int32_t id, const std::string& name, const std::string& code,
                        const std::string& relief)
    {
        ActivityType type(name);
        type.id = id;
        type.code = code;
        type.reliefActivityCode = relief;
        ASSERT_TRUE(AddActivityType(type));
    }

    // Gives a braced list a type, and its parentheses keep the commas from splitting the arguments
    // of EXPECT_EQ.
    static std::vector<NamePairC> Pairs(std::initializer_list<NamePairC> pairs) { return pairs; }

    void ReadMap(const std::string& text)
    {
        file.WriteString("Reliefs", "Map", text);
        ReadReliefMap(file);
    }

    test::TempFolder folder;
    // Must stay below the folder, since its initializer uses it and members are built in order of
    // declaration.
    CIniFile file {folder.File("env.env").string()};
};

TEST_F(ReliefMapTest, StartsEmpty)
{
    EXPECT_EQ(GetReliefMapCount(), 0);
    EXPECT_TRUE(GetReliefMap().empty());
}

TEST_F(ReliefMapTest, ReadingSetsTheNamedTypesReliefCodes)
{
    ReadMap("Day:RD,Night:RN");
    EXPECT_EQ(GetActivityType(1)->reliefActivityCode, "RD");
    EXPECT_EQ(GetActivityType(2)->reliefActivityCode, "RN");
    EXPECT_EQ(GetReliefMap(), Pairs({{"Day", "RD"}, {"Night", "RN"}}));

    WriteReliefMap(file);
    EXPECT_EQ(file.GetString("Reliefs", "Map"), "Day:RD,Night:RN");
}

TEST_F(ReliefMapTest, PartsOfTheMapText)
{
    struct Case {
        const char* text;
        std::vector<NamePairC> expected;
    };
    // Empty parts between commas are skipped and a third field is dropped. A missing colon means
    // an empty code, yet an empty name is kept. Each read replaces the map, so the cases need no
    // clearing in between.
    const Case cases[] = {
        {"", {}},
        {",,Day:RD,,", {{"Day", "RD"}}},
        {"Day:RD:extra", {{"Day", "RD"}}},
        {"Day", {{"Day", ""}}},
        {"Day:", {{"Day", ""}}},
        {":RX", {{"", "RX"}}},
        {"Standby:SB,Day:RD", {{"Standby", "SB"}, {"Day", "RD"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReadMap(c.text);
        EXPECT_EQ(GetReliefMap(), c.expected);
    }
}

TEST_F(ReliefMapTest, APairForNoTypeStaysInTheMapAndChangesNoType)
{
    ReadMap("Standby:SB");
    EXPECT_EQ(GetReliefMap(), Pairs({{"Standby", "SB"}}));
    EXPECT_EQ(GetActivityType(1)->reliefActivityCode, "old");
    EXPECT_EQ(GetActivityType(2)->reliefActivityCode, "");
}

TEST_F(ReliefMapTest, NamesMatchTypesWithTheirLetterCase)
{
    ReadMap("day:RD");
    EXPECT_EQ(GetActivityType(1)->reliefActivityCode, "old");
}

TEST_F(ReliefMapTest, AMissingMapEmptiesTheMap)
{
    // Adding an entry directly changes the map alone; the type keeps "old" here and through the
    // read that follows.
    AddReliefMapEntry("Day", "RD");
    ReadReliefMap(file);
    EXPECT_EQ(GetReliefMapCount(), 0);
    EXPECT_EQ(GetActivityType(1)->reliefActivityCode, "old");
}

TEST_F(ReliefMapTest, HoldsAtMostOneHundredEntries)
{
    for (std::size_t i = 0; i < kMaxReliefMapEntries; ++i) {
        ASSERT_TRUE(AddReliefMapEntry("A" + std::to_string(i), "R"));
    }
    EXPECT_FALSE(AddReliefMapEntry("Day", "RD"));
    EXPECT_EQ(GetReliefMapCount(), 100);
    // Names count from zero, so the hundredth entry is A99 and the refused "Day" left no trace.
    EXPECT_EQ(GetReliefMap().back().GetFirst(), "A99");

    std::string text;
    // Builds "A0:R,A1:R" and so on up to A100, one pair more than fits; reading keeps a hundred.
    for (int i = 0; i < 101; ++i) {
        text += (i > 0 ? "," : "") + std::string("A") + std::to_string(i) + ":R";
    }
    ReadMap(text);
    EXPECT_EQ(GetReliefMapCount(), 100);
}

TEST_F(ReliefMapTest, WrittenMapReadsBackIdentically)
{
    WriteReliefMap(file);
    // The default "missing" would come back if the key were absent, so an empty result proves that
    // an empty map is still written.
    EXPECT_EQ(file.GetString("Reliefs", "Map", "missing"), "");

    AddReliefMapEntry("Day", "RD");
    AddReliefMapEntry("Standby", "");
    AddReliefMapEntry("Night", "RN");
    const std::vector<NamePairC> written = GetReliefMap();
    WriteReliefMap(file);
    EXPECT_EQ(file.GetString("Reliefs", "Map"), "Day:RD,Standby:,Night:RN");

    // Empties the map first, so that the pairs compared below can only come from the file.
    ClearReliefMap();
    ReadReliefMap(file);
    EXPECT_EQ(GetReliefMap(), written);
}

TEST_F(ReliefMapTest, ValidateReliefMapEntry)
{
    struct Case {
        std::string name;
        std::string code;
        bool valid;
    };
    const std::string longest(31, 'x');
    std::string accented;
    // Makes 31 characters in 62 bytes. The limit counts characters, so this name is valid.
    for (int i = 0; i < 31; ++i) {
        accented += "\xC3\xA9";  // "é": two bytes, one character
    }
    // The limit is 31 characters for name and code alike. Comma and colon separate the stored
    // pairs, so neither may occur in a field; an inner space is fine, one at either end is not.
    const Case cases[] = {
        {"Day", "RD", true},
        {"Day", "", true},
        {"Late shift", "R L", true},
        {longest, longest, true},
        {accented, "RD", true},
        {longest + "x", "RD", false},
        {"Day", longest + "x", false},
        {"", "RD", false},
        {"Day,Night", "RD", false},
        {"Day", "R,D", false},
        {"Day:1", "RD", false},
        {"Day", "R:D", false},
        {"Day", "R=D", false},
        {"[Day", "RD", false},
        {"Day", "RD]", false},
        {" Day", "RD", false},
        {"Day", "RD ", false},
        {"Day\n", "RD", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.code);
        // The function returns a text, and an empty one means the entry is valid.
        EXPECT_EQ(ValidateReliefMapEntry(c.name, c.code).empty(), c.valid);
    }
}

}  // namespace
}  // namespace korvex
