/*
 * Checks GradeRef, an index into the shared grade table where a lower index is the higher grade
 * and -1 means ungraded. The reference holds no name or flag of its own: its answers follow the
 * table as that stands when asked, so the tests change the table and ask again.
 */
#include "model/GradeRef.h"

#include "model/GradeTable.h"
#include "platform/Archive.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace korvex {
namespace {

class GradeRefTest : public ::testing::Test {
protected:
    // Grades A (0), B (1, may step up), C (2).
    void SetUp() override
    {
        test::ResetSharedState();
        AddGrade("A", false);
        AddGrade("B", true);
        AddGrade("C", false);
    }
    void TearDown() override { ClearGrades(); }
};

TEST_F(GradeRefTest, CanCoverTheSameOrALowerGradeAndOneAboveWithAStepUp)
{
    struct Case {
        int person;
        int post;
        bool covers;
    };
    // Both indices must lie within the table. The person then covers a post with the same or a
    // higher index, or the post one index lower if the person's own grade may step up.
    const Case cases[] = {
        {0, 0, true},  {0, 1, true},  {0, 2, true},
        {1, 0, true},  {1, 1, true},  {1, 2, true},   // B steps up to A
        {2, 0, false}, {2, 1, false}, {2, 2, true},   // C has no step-up
        {-1, 0, false}, {-1, 2, false}, {-1, -1, false},
        {0, -1, false}, {2, -1, false},
        {-7, 0, false},                                // any negative index is ungraded
        {40, 41, false}, {41, 40, false}, {0, 3, false}, {3, 2, false},  // beyond the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.person << " covers " << c.post);
        EXPECT_EQ(GradeRef(c.person).CanCover(GradeRef(c.post)), c.covers);
    }
}

TEST_F(GradeRefTest, CoverFollowsTheFlagWhenItMoves)
{
    // The flag travels with its grade. Slot 1 now holds A, which has no flag, so it no longer
    // covers slot 0.
    MoveGradeUp(1);  // B (0), A (1), C (2); the flag is now on slot 0
    EXPECT_FALSE(GradeRef(1).CanCover(GradeRef(0)));
    SetGradeStepUp(2, true);
    EXPECT_TRUE(GradeRef(2).CanCover(GradeRef(1)));
    EXPECT_FALSE(GradeRef(2).CanCover(GradeRef(0))) << "stepping up is one grade only";
}

TEST_F(GradeRefTest, ByNameIsExactAndStopsAtTheFirstEmptySlot)
{
    EXPECT_EQ(GradeRef("B").GetIndex(), 1);
    EXPECT_EQ(GradeRef("b").GetIndex(), -1);
    EXPECT_EQ(GradeRef("").GetIndex(), -1);
    EXPECT_EQ(GradeRef("Z").GetIndex(), -1);
    // C is still stored in slot 2, but the search by name ends at the emptied slot 1 before
    // reaching it.
    RenameGrade(1, "");
    EXPECT_EQ(GradeRef("C").GetIndex(), -1);
    EXPECT_EQ(GradeRef("A").GetIndex(), 0);
    AddGrade("A", false);
    EXPECT_EQ(GradeRef("A").GetIndex(), 0) << "the first match counts";
}

TEST_F(GradeRefTest, NameAndStepUpOutsideTheTableAreEmptyAndFalse)
{
    EXPECT_EQ(GradeRef("B").GetName(), "B");
    EXPECT_TRUE(GradeRef(1).IsStepUp());
    // 3 is the first index past the three grades and 32 the first past the table's capacity; 1 <<
    // 30 would be an undefined shift if it were used on the flag word unchecked.
    for (int index : {-1, -5, 3, 32, 1 << 30}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(GradeRef(index).GetName(), "");
        EXPECT_FALSE(GradeRef(index).IsStepUp());
    }
    EXPECT_FALSE(GradeRef().IsGraded());
}

TEST_F(GradeRefTest, SerializeIsOneLittleEndianInt32)
{
    Archive out;
    GradeRef().Serialize(out);
    GradeRef(0x01020304).Serialize(out);
    const std::vector<std::uint8_t> expected = {0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1};
    EXPECT_EQ(out.Bytes(), expected);

    Archive in(out.Bytes());
    // Starting from 5 shows that reading -1 really overwrites the old index.
    GradeRef first(5);
    GradeRef second;
    first.Serialize(in);
    second.Serialize(in);
    EXPECT_EQ(first.GetIndex(), -1);
    EXPECT_EQ(second.GetIndex(), 0x01020304);
}

}  // namespace
}  // namespace korvex
