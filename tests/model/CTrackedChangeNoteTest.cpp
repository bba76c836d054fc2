/*
 * Checks the one-line description of a tracked change, built from the old codes, the new codes,
 * the hours and the comment, and the state of a newly made note.
 */
#include "model/CTrackedChangeNote.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

TEST(CTrackedChangeNoteTest, DescriptionShowsCodesHoursAndComment)
{
    struct Case {
        std::int32_t hours;
        const char* expected;
    };
    // Hours are counted in ten-thousandths and printed with two decimals in a field seven
    // characters wide: 15000 is 1.50, and 1234567 is 123.4567, rounded to 123.46.
    const Case cases[] = {
        {15000, "D,N-D,N,O (   1.50) : swapped"},
        {-22500, "D,N-D,N,O (  -2.25) : swapped"},
        {0, "D,N-D,N,O (   0.00) : swapped"},
        {1234567, "D,N-D,N,O ( 123.46) : swapped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        CTrackedChangeNote note;
        note.SetOldActivities("D,N");
        note.SetNewActivities("D,N,O");
        note.SetComment("swapped");
        note.SetHoursChange(c.hours);
        EXPECT_EQ(note.GetDescription(), c.expected);
    }
}

TEST(CTrackedChangeNoteTest, ANewChangeIsEmptyAndCoversItsOwnDateOnly)
{
    CTrackedChangeNote note;
    EXPECT_EQ(note.GetKind(), NoteKind::TrackedChange);
    EXPECT_EQ(note.GetHoursChange(), 0);
    EXPECT_EQ(note.GetFiledValue(), 0);
    // The separators remain even when the codes and the comment are empty.
    EXPECT_EQ(note.GetDescription(), "- (   0.00) : ");
    note.SetDate(DateC(2024, 3, 4));
    EXPECT_TRUE(note.Covers(DateC(2024, 3, 4)));
    EXPECT_FALSE(note.Covers(DateC(2024, 3, 5)));
    EXPECT_FALSE(note.Covers(DateC(2024, 3, 3)));
}

}  // namespace
}  // namespace korvex
