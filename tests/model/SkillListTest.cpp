/*
 * Exercises the skill list that free functions such as AddSkill and FindSkill work on, from adding
 * and exact lookup to removal by record address, and takes it through an ini file and back. The
 * list outlives a single test, so the fixture resets the shared state both before and after each
 * one. The name check stands apart: it judges a name against the names the caller hands in.
 */
#include "model/SkillList.h"

#include "model/CIniFile.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using Names = std::vector<std::string>;

class SkillListTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetSharedState(); }
    void TearDown() override
    {
        test::ResetSharedState();
    }
    test::TempFolder folder;
};

TEST_F(SkillListTest, SkillsKeepDefinitionOrderAndAreFoundExactly)
{
    EXPECT_TRUE(AddSkill("First aid", "Certified first aider"));
    EXPECT_TRUE(AddSkill("Driving", "Class B licence"));
    EXPECT_TRUE(AddSkill("First aid", "a second record of the same name"));
    EXPECT_EQ(GetSkillNames(), (Names {"First aid", "Driving", "First aid"}));

    // Two records share this name; the description shows that the lookup stops at the first.
    const NamePairC* found = FindSkill("First aid");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetSecond(), "Certified first aider");
    EXPECT_EQ(FindSkill("first aid"), nullptr);
    EXPECT_EQ(FindSkill(""), nullptr);

    // Removal takes the record's address, so the second "First aid" stays and is what the next
    // lookup finds.
    EXPECT_TRUE(RemoveSkill(found));
    EXPECT_EQ(GetSkillNames(), (Names {"Driving", "First aid"}));
    EXPECT_EQ(FindSkill("First aid")->GetSecond(), "a second record of the same name");
    // An equal name in a record outside the list is refused, and the list keeps both its entries.
    const NamePairC stranger("Driving", "");
    EXPECT_FALSE(RemoveSkill(&stranger));
    EXPECT_EQ(GetSkillNames().size(), 2u);

    ClearSkills();
    EXPECT_TRUE(GetSkillNames().empty());
}

TEST_F(SkillListTest, WriteThenReadGivesTheSameList)
{
    CIniFile file(folder.File("env.env").string());
    AddSkill("First aid", "Certified");
    AddSkill("Driving", "");
    WriteSkills(file);
    // Entries are numbered from 0 below the count, so the second skill is Skill1.
    EXPECT_EQ(file.GetInt("Skills", "NumSkills", -1), 2);
    EXPECT_EQ(file.GetString("Skills", "Skill1"), "Driving");
    EXPECT_EQ(file.GetString("Skills", "SkillDesc0"), "Certified");

    ClearSkills();
    // Reading must replace this entry; a read that appended would leave "Stale" in front.
    AddSkill("Stale", "gone after reading");
    ReadSkills(file);
    EXPECT_EQ(GetSkillNames(), (Names {"First aid", "Driving"}));
    EXPECT_EQ(FindSkill("First aid")->GetSecond(), "Certified");
}

TEST_F(SkillListTest, ReadTakesMissingKeysAsEmptyAndANegativeCountAsNone)
{
    CIniFile file(folder.File("env.env").string());
    // The count rules: Skill1 has no key, yet it still yields a second, empty entry.
    file.WriteInt("Skills", "NumSkills", 2);
    file.WriteString("Skills", "Skill0", "Welding");
    ReadSkills(file);
    EXPECT_EQ(GetSkillNames(), (Names {"Welding", ""}));
    EXPECT_EQ(FindSkill("Welding")->GetSecond(), "");

    file.WriteInt("Skills", "NumSkills", -3);
    ReadSkills(file);
    EXPECT_TRUE(GetSkillNames().empty());
}

TEST_F(SkillListTest, ValidateSkillNameRefusesSeparatorsAndCaseDuplicates)
{
    const Names others = {"First aid", "Driving"};
    struct Case {
        const char* name;
        bool accepted;
    };
    // A semicolon passes, while a comma, braces, "=", square brackets, line breaks and blanks at
    // either end do not.
    const Case cases[] = {
        {"Welding", true},
        {"Fork lift", true},
        {"Weld;ing", true},
        {"", false},
        {" Welding", false},
        {"Welding ", false},
        {"Weld,ing", false},
        {"{Welding", false},
        {"Welding}", false},
        {"Weld=ing", false},
        {"[Welding]", false},
        {"Weld\ning", false},
        {"Weld\ring", false},
        {"DRIVING", false},
        {"first aid", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ValidateSkillName(c.name, others);
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
    // Renaming "First aid" to "First Aid": the caller leaves its own name out.
    EXPECT_EQ(ValidateSkillName("First Aid", {"Driving"}), "");
    EXPECT_EQ(ValidateSkillName("a,b", {}), "A skill name cannot contain \",\".");
}

}  // namespace
}  // namespace korvex
