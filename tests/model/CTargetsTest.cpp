#include "model/CTargets.h"

#include "model/ActivityTypeTable.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace korvex {
namespace {

using TargetMap = std::map<std::int32_t, std::int32_t>;

class CTargetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetSharedState();
        // Added out of id order: the text form follows the ids.
        AddType(3, "O");
        AddType(1, "D");
        AddType(2, "N");
    }
    void TearDown() override { ResetActivityTypes(); }

    static void AddType(std::int32_t id, const std::string& name)
    {
        ActivityType type(name);
        type.id = id;
        type.code = name;
        ASSERT_TRUE(AddActivityType(type));
    }
};

TEST_F(CTargetsTest, ParsesTheTextForm)
{
    struct Case {
        const char* text;
        TargetMap expected;
    };
    const Case cases[] = {
        {"D:3;N:2;", {{1, 3}, {2, 2}}},
        {"D:3;N:2", {{1, 3}, {2, 2}}},
        {"", {}},
        // A name that no activity type bears is skipped.
        {"D:3;X:1;N:2;", {{1, 3}, {2, 2}}},
        // Names compare with their letter case.
        {"d:3;N:2;", {{2, 2}}},
        // A part without ":" ends the parsing; the pairs before it stay.
        {"D:3;N;O:1", {{1, 3}}},
        // So does an empty part.
        {"D:3;;N:2;", {{1, 3}}},
        {";D:3;", {}},
        // Counts: sign and leading digits, none giving 0, clamped to 32 bits.
        {"D:-4;N:7x;O:abc;", {{1, -4}, {2, 7}, {3, 0}}},
        {"D: 5;", {{1, 5}}},
        {"D:99999999999;", {{1, std::numeric_limits<std::int32_t>::max()}}},
        {"D:;", {{1, 0}}},
        // The name runs up to the first ":".
        {"D:3:9;", {{1, 3}}},
        // A later entry of the same type wins.
        {"D:1;D:5;", {{1, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CTargets targets;
        targets.Parse(c.text);
        EXPECT_EQ(targets.GetAll(), c.expected);
    }
}

TEST_F(CTargetsTest, ParseEmptiesTheMapFirst)
{
    CTargets targets;
    targets.GetTarget(3) = 4;
    targets.Parse("D:1;");
    EXPECT_EQ(targets.GetAll(), (TargetMap {{1, 1}}));
    targets.Parse("garbage");
    EXPECT_TRUE(targets.IsEmpty());
}

TEST_F(CTargetsTest, FormatsInIdOrderWithTypeNames)
{
    CTargets targets;
    EXPECT_EQ(targets.ToString(), "");
    targets.GetTarget(2) = 2;
    targets.GetTarget(1) = 3;
    EXPECT_EQ(targets.ToString(), "D:3;N:2;");
    // Reading the target of O makes an entry of 0, which is written too.
    EXPECT_EQ(targets.GetTarget(3), 0);
    EXPECT_EQ(targets.ToString(), "D:3;N:2;O:0;");
    targets.GetTarget(1) = -1;
    EXPECT_EQ(targets.ToString(), "D:-1;N:2;O:0;");
}

TEST_F(CTargetsTest, EntriesOfIdsWithoutATypeAreNotWritten)
{
    CTargets targets;
    targets.GetTarget(9) = 5;
    targets.GetTarget(2) = 1;
    EXPECT_EQ(targets.ToString(), "N:1;");
}

TEST_F(CTargetsTest, ConstLookupMakesNoEntry)
{
    CTargets targets;
    targets.GetTarget(1) = 6;
    const CTargets& view = targets;
    EXPECT_EQ(view.GetTarget(1), 6);
    EXPECT_EQ(view.GetTarget(2), 0);
    EXPECT_FALSE(view.HasEntry(2));
    EXPECT_EQ(targets.ToString(), "D:6;");
}

TEST_F(CTargetsTest, TextRoundTrips)
{
    CTargets targets;
    targets.GetTarget(1) = 12;
    targets.GetTarget(3) = 0;
    targets.GetTarget(2) = -7;
    CTargets read;
    read.Parse(targets.ToString());
    EXPECT_EQ(read, targets);
}

TEST_F(CTargetsTest, CopiesAreIndependent)
{
    CTargets original;
    original.GetTarget(1) = 2;
    CTargets copy = original;
    copy.GetTarget(1) = 9;
    copy.GetTarget(2) = 1;
    EXPECT_EQ(original.GetAll(), (TargetMap {{1, 2}}));
}

}  // namespace
}  // namespace korvex
