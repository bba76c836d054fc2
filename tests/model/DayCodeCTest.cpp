/*
 * Checks DayCodeC, one byte that packs an activity type's id in its low bits with a "not counted"
 * flag in bit 7. The byte holds only the id: GetActivityType looks the type up in the shared
 * table, so the fixture resets that table and adds one type with id 2 for the tests to find.
 */
#include "model/DayCodeC.h"

#include "model/ActivityTypeTable.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

class DayCodeCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetSharedState();
        ActivityType night("Night");
        night.id = 2;
        night.code = "N";
        ASSERT_TRUE(AddActivityType(night));
    }
    void TearDown() override { ResetActivityTypes(); }
};

TEST_F(DayCodeCTest, IdInTheLowBitsAndNotCountedInBitSeven)
{
    const DayCodeC code(0x85);
    EXPECT_EQ(code.GetId(), 5);
    EXPECT_TRUE(code.IsNotCounted());
    EXPECT_FALSE(code.IsVoid());
    EXPECT_FALSE(DayCodeC(0x05).IsNotCounted());
    EXPECT_TRUE(DayCodeC().IsVoid()) << "a default code is the void code";
    EXPECT_EQ(DayCodeC::Void().GetByte(), 0x80);
}

TEST_F(DayCodeCTest, BuiltFromATypeAndFlagOrFromNoType)
{
    const ActivityType* night = GetActivityType(2);
    EXPECT_EQ(DayCodeC::FromActivity(night), DayCodeC(0x02));
    EXPECT_EQ(DayCodeC::FromActivity(night, true), DayCodeC(0x82));
    EXPECT_EQ(DayCodeC::FromActivity(nullptr), DayCodeC::Void());
    // Without a type the flag argument has no effect: the result is void, 0x80, which has bit 7
    // set although false was passed.
    EXPECT_EQ(DayCodeC::FromActivity(nullptr, false), DayCodeC::Void());
}

TEST_F(DayCodeCTest, ActivityTypeIsLookedUpByIdWhateverTheFlag)
{
    ASSERT_NE(DayCodeC(0x82).GetActivityType(), nullptr);
    EXPECT_EQ(DayCodeC(0x82).GetActivityType()->code, "N");
    EXPECT_EQ(DayCodeC(0x02).GetActivityType()->code, "N");
    EXPECT_EQ(DayCodeC(0x03).GetActivityType(), nullptr);
    EXPECT_EQ(DayCodeC::Void().GetActivityType(), nullptr);
}

}  // namespace
}  // namespace korvex
