/*
 * Checks the shared grade table: up to 32 names, plus a 16-bit word in which bit i is the step-up
 * flag of slot i. Deleting and moving must change names and flag bits together, or a flag would
 * end up on another grade. The tests compare the names and the whole word after each change, then
 * take the table through an ini file and check which names that file can hold.
 */
#include "model/GradeTable.h"

#include "model/CIniFile.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"
#include "support/SharedTables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace korvex {
namespace {

// The table outlives a single test, so it is reset before and after each one.
class GradeTableTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetSharedState(); }
    void TearDown() override
    {
        test::ResetSharedState();
    }

    // Fills the table with the names; flags is the step-up word.
    static void Load(const std::vector<std::string>& names, std::uint16_t flags)
    {
        ClearGrades();
        // The word is promoted to int before the shift, so names from the seventeenth on simply
        // get a clear flag. A failed ASSERT here leaves only this helper; the calling test runs
        // on.
        for (std::size_t i = 0; i < names.size(); ++i)
            ASSERT_TRUE(AddGrade(names[i], (flags >> i) & 1u));
    }

    // Reads only up to the count, so a name left behind in a later slot does not show here and
    // needs its own check.
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < GetNumGrades(); ++i)
            names.push_back(GetGradeName(i));
        return names;
    }

    test::TempFolder folder;
};

TEST_F(GradeTableTest, AddStopsAtThirtyTwoAndFlagsExistOnlyForTheFirstSixteen)
{
    // Each grade asks for a flag, yet those from slot 16 on are accepted without one, which leaves
    // the word at 0xFFFF.
    for (int i = 0; i < 32; ++i)
        ASSERT_TRUE(AddGrade(fmt::format("G{}", i), true)) << i;
    EXPECT_FALSE(AddGrade("G32", false));
    EXPECT_EQ(GetNumGrades(), 32);
    EXPECT_EQ(GetGradeName(31), "G31");
    EXPECT_TRUE(IsGradeStepUp(15));
    EXPECT_FALSE(IsGradeStepUp(16));
    EXPECT_FALSE(IsGradeStepUp(20));
    SetGradeStepUp(20, true);
    EXPECT_FALSE(IsGradeStepUp(20));
    EXPECT_EQ(Grades().GetStepUps(), 0xFFFF);
}

TEST_F(GradeTableTest, OutOfRangeIndicesReadEmptyAndChangeNothing)
{
    Load({"A", "B"}, 0b10);
    // 2 is the first free slot, 31 the last slot and 32 the first index past the capacity.
    for (int index : {-1, 2, 31, 32, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(GetGradeName(index), "");
        EXPECT_FALSE(IsGradeStepUp(index));
        RenameGrade(index, "X");
        SetGradeStepUp(index, true);
        DeleteGrade(index);
        EXPECT_EQ(Names(), (std::vector<std::string> {"A", "B"}));
        EXPECT_EQ(Grades().GetStepUps(), 0b10);
    }
    // A flag set on an empty slot does not reappear on a grade added there.
    ASSERT_TRUE(AddGrade("C", false));
    EXPECT_FALSE(IsGradeStepUp(2));
}

TEST_F(GradeTableTest, DeleteMovesLaterGradesAndTheirFlagsDown)
{
    struct Case {
        const char* label;
        std::uint16_t flags;
        int index;
        std::vector<std::string> names;
        std::uint16_t expectedFlags;
    };
    // Bits below the deleted slot stay, its own bit is dropped and higher bits move down by one.
    // For 0b1011 and slot 2, bits 0 and 1 stay, the clear bit 2 goes and bit 3 becomes bit 2,
    // giving 0b111.
    const Case cases[] = {
        {"first of A, B(flag), C, D", 0b010, 0, {"B", "C", "D"}, 0b001},
        {"middle one drops its own flag", 0b110, 1, {"A", "C", "D"}, 0b010},
        {"flags below the deleted grade stay", 0b1011, 2, {"A", "B", "D"}, 0b111},
        {"last one", 0b1111, 3, {"A", "B", "C"}, 0b111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Load({"A", "B", "C", "D"}, c.flags);
        DeleteGrade(c.index);
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Grades().GetStepUps(), c.expectedFlags);
        EXPECT_EQ(GetGradeName(3), "") << "the last slot is emptied";
    }
}

TEST_F(GradeTableTest, DeletingBelowSlotSixteenMovesGradeSixteenDownWithoutAFlag)
{
    std::vector<std::string> names;
    for (int i = 0; i < 18; ++i)
        names.push_back(fmt::format("G{}", i));
    // G16 and G17 have no flag bit. When G16 moves into slot 15, that bit must be cleared, or G16
    // would inherit the flag of G15, which moves to slot 14.
    Load(names, 0xFFFF);
    DeleteGrade(0);
    EXPECT_EQ(GetGradeName(15), "G16");
    EXPECT_FALSE(IsGradeStepUp(15));
    EXPECT_TRUE(IsGradeStepUp(14));
    EXPECT_EQ(GetNumGrades(), 17);
}

TEST_F(GradeTableTest, MovesSwapNamesAndFlagsAndRefuseTheEnds)
{
    struct Case {
        const char* label;
        bool up;
        int index;
        std::vector<std::string> names;
        std::uint16_t flags;
    };
    // B holds the only flag, so the set bit shows where B went: bit 0 after moving up, bit 2 after
    // moving down. The refused moves would swap with a slot before the first or past the last
    // grade.
    const Case cases[] = {
        {"B up", true, 1, {"B", "A", "C"}, 0b001},
        {"B down", false, 1, {"A", "C", "B"}, 0b100},
        {"first up changes nothing", true, 0, {"A", "B", "C"}, 0b010},
        {"last down changes nothing", false, 2, {"A", "B", "C"}, 0b010},
        {"past the count changes nothing", true, 3, {"A", "B", "C"}, 0b010},
        {"negative changes nothing", false, -1, {"A", "B", "C"}, 0b010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Load({"A", "B", "C"}, 0b010);
        if (c.up)
            MoveGradeUp(c.index);
        else
            MoveGradeDown(c.index);
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Grades().GetStepUps(), c.flags);
    }
}

TEST_F(GradeTableTest, ClearEmptiesEverything)
{
    Load({"A", "B"}, 0b11);
    ClearGrades();
    EXPECT_EQ(GetNumGrades(), 0);
    EXPECT_EQ(Grades().GetStepUps(), 0);
    EXPECT_EQ(GetGradeName(0), "");
}

TEST_F(GradeTableTest, WriteThenReadGivesTheSameTable)
{
    CIniFile file(folder.File("env.env").string());
    Load({"Captain", "First officer", "Crew"}, 0b110);
    WriteGrades(file);
    EXPECT_EQ(file.GetInt("Grades", "NumGrades", -1), 3);
    EXPECT_EQ(file.GetInt("Grades", "StepUps", -1), 6);
    EXPECT_EQ(file.GetString("Grades", "Grade1"), "First officer");

    // Different contents in between prove that reading replaces both names and flags: "Other" and
    // its flag must be gone.
    Load({"Other"}, 1);
    ReadGrades(file);
    EXPECT_EQ(Names(), (std::vector<std::string> {"Captain", "First officer", "Crew"}));
    EXPECT_EQ(Grades().GetStepUps(), 0b110);
}

TEST_F(GradeTableTest, ReadTakesAtMostThirtyTwoAndClearsFirst)
{
    CIniFile file(folder.File("env.env").string());
    file.WriteInt("Grades", "NumGrades", 40);
    // The value is wider than the word; 0x12345 keeps its low sixteen bits, 0x2345.
    file.WriteInt("Grades", "StepUps", 0x12345);
    for (int i = 0; i < 40; ++i)
        file.WriteString("Grades", fmt::format("Grade{}", i), fmt::format("G{}", i));
    Load({"Old", "Older", "Oldest"}, 0b111);
    ReadGrades(file);
    EXPECT_EQ(GetNumGrades(), 32);
    EXPECT_EQ(GetGradeName(31), "G31");
    EXPECT_EQ(Grades().GetStepUps(), 0x2345) << "only the sixteen flag bits";

    // The table still holds 32 grades from the read above, so a file without the section has to
    // empty it. A negative count is also taken as no grades.
    CIniFile missing(folder.File("none.env").string());
    ReadGrades(missing);
    EXPECT_EQ(GetNumGrades(), 0);
    EXPECT_EQ(GetGradeName(0), "");

    CIniFile negative(folder.File("negative.env").string());
    negative.WriteInt("Grades", "NumGrades", -5);
    ReadGrades(negative);
    EXPECT_EQ(GetNumGrades(), 0);
}

TEST_F(GradeTableTest, ValidateGradeNameRefusesWhatTheFileCannotKeep)
{
    Load({"Captain", "Crew"}, 0);
    struct Case {
        const char* name;
        int ownIndex;
        bool accepted;
    };
    // An empty result means the name is accepted. ";" and "#" are refused only as the first
    // character. Duplicates are found regardless of letter case, except against the grade at
    // ownIndex: "crew" is refused for slot 0 because slot 1 holds "Crew", but accepted for slot 1
    // itself.
    const Case cases[] = {
        {"Purser", -1, true},
        {"First officer", -1, true},
        {"", -1, false},
        {" Purser", -1, false},
        {"Purser\t", -1, false},
        {"Pur=ser", -1, false},
        {"[Purser", -1, false},
        {"Purser]", -1, false},
        {"Pur\nser", -1, false},
        {"Pur\rser", -1, false},
        {";Purser", -1, false},
        {"#Purser", -1, false},
        {"Pur;ser", -1, true},
        {"Pur:ser", -1, true},
        {"Crew", -1, false},
        {"CREW", -1, false},
        {"crew", 0, false},
        {"crew", 1, true},      // renaming a grade only in letter case
        {"Captain", 0, true},   // its own name
        {"\xC3\x89quipage", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ValidateGradeName(c.name, c.ownIndex);
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
    // Added only after the loop, because the last row expects this very name to be still free.
    ASSERT_TRUE(AddGrade("\xC3\x89quipage", false));
    EXPECT_FALSE(ValidateGradeName("\xC3\xA9QUIPAGE").empty()) << "Latin-1 letters fold too";
    EXPECT_EQ(ValidateGradeName("CAPTAIN"), "The name \"CAPTAIN\" is already used by the grade \"Captain\".");
    EXPECT_EQ(ValidateGradeName("a=b"), "A grade name cannot contain \"=\".");
}

}  // namespace
}  // namespace korvex
