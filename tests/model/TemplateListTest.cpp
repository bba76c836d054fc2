/*
 * Exercises the shared list of roster templates: lookup by copy, replacing, deleting, the name
 * check and the way the list is kept in an ini file. Each template has a section of its own name
 * and pattern sections such as "B:1", while the TemplateList key in "Korvexs" says which templates
 * exist and in what order. Reading goes by that key, so sections it doesn't name are left unread.
 * The list is shared between tests, and the fixture resets it around each one.
 */
#include "model/TemplateList.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Names = std::vector<std::string>;

// Opened in binary so that line ends are not translated; the byte-for-byte comparison of two files
// depends on it.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TemplateListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first because the activity type goes into a shared table that it clears.
        // The type's code "D" is the one the patterns below use. If adding it fails, the ASSERT
        // keeps the test body from running.
        test::ResetSharedState();
        ActivityType day("Day");
        day.id = 1;
        day.code = "D";
        ASSERT_TRUE(AddActivityType(day));
    }
    void TearDown() override
    {
        test::ResetSharedState();
    }

    // Appends a template whose first pattern and cycle tell it apart.
    static RstrTemplateC& Append(const std::string& name, std::int32_t cycle = 7)
    {
        auto record = std::make_unique<RstrTemplateC>();
        record->SetName(name);
        record->SetMajorCycleLength(cycle);
        record->GetPattern(0)->pattern = name + " D";
        // The list owns the record from here on. The reference is to the stored record, so a test
        // can go on editing it, but only while the record stays in the list.
        return *Templates().Add(std::move(record));
    }

    std::string PathOf(const std::string& name) const { return folder.File(name).string(); }

    test::TempFolder folder;
    // Must be declared after `folder`: members are initialised in declaration order, and PathOf
    // already uses the folder here.
    CIniFile file {PathOf("env.env")};
};

TEST_F(TemplateListTest, GetTemplateCopiesTheFirstExactMatch)
{
    Append("Early", 7);
    Append("Early", 14);
    Append("Late", 21);

    RstrTemplateC record;
    ASSERT_TRUE(GetTemplate("Early", record));
    // Cycle 7 belongs to the first "Early"; 14 would mean that the later one had been taken.
    EXPECT_EQ(record.GetMajorCycleLength(), 7);
    // The result is a deep copy: changing its pattern must not reach the record in the list.
    record.GetPattern(0)->pattern = "changed";
    EXPECT_EQ(FindTemplate("Early")->GetPattern(0)->pattern, "Early D");

    // Given a name beforehand to show that a failed lookup leaves the caller's record as it was.
    RstrTemplateC untouched;
    untouched.SetName("kept");
    EXPECT_FALSE(GetTemplate("early", untouched));
    EXPECT_FALSE(GetTemplate("", untouched));
    EXPECT_EQ(untouched.GetName(), "kept");
}

TEST_F(TemplateListTest, PutTemplateReplacesOrAppends)
{
    Append("Early", 7);
    RstrTemplateC changed;
    changed.SetName("Early");
    changed.SetMajorCycleLength(28);
    // "Early" is in the list, so its record is replaced and the count stays 1; "Late" below has no
    // match and goes to the end.
    PutTemplate(changed);
    ASSERT_EQ(Templates().GetCount(), 1);
    EXPECT_EQ(FindTemplate("Early")->GetMajorCycleLength(), 28);

    changed.SetName("Late");
    PutTemplate(changed);
    EXPECT_EQ(GetTemplateNames(), (Names {"Early", "Late"}));
}

TEST_F(TemplateListTest, DeleteTemplateRemovesOnlyTheFirstOfThatName)
{
    Append("A");
    Append("B");
    Append("B");
    EXPECT_TRUE(DeleteTemplate("B"));
    EXPECT_EQ(GetTemplateNames(), (Names {"A", "B"}));
    EXPECT_FALSE(DeleteTemplate("C"));
    EXPECT_EQ(Templates().GetCount(), 2);
}

TEST_F(TemplateListTest, KeepOnlyTemplate)
{
    Append("Kept");
    Append("Other");
    Append("Kept");
    // An empty name leaves the list alone, whereas an unknown name, as at the end of this test,
    // empties it.
    KeepOnlyTemplate("");
    EXPECT_EQ(Templates().GetCount(), 3);
    // Every record of the name is kept, not just the first.
    KeepOnlyTemplate("Kept");
    EXPECT_EQ(GetTemplateNames(), (Names {"Kept", "Kept"}));
    KeepOnlyTemplate("Missing");
    EXPECT_TRUE(Templates().IsEmpty());
}

TEST_F(TemplateListTest, ReadSplitsTheListAtRunsOfBlanksAndReplacesTheList)
{
    Append("Stale");
    // Blanks separate the names and three in a row count as one, so no empty names arise. This is
    // also why a template name may not contain a blank.
    file.WriteString("Korvexs", "TemplateList", "A   B C");
    file.WriteInt("B", "MajorCycleLength", 14);
    ReadTemplates(file);
    EXPECT_EQ(GetTemplateNames(), (Names {"A", "B", "C"}));
    EXPECT_EQ(FindTemplate("B")->GetMajorCycleLength(), 14);
    // "A" has no section at all; it is still listed, with a cycle length of 1.
    EXPECT_EQ(FindTemplate("A")->GetMajorCycleLength(), 1);
}

TEST_F(TemplateListTest, WithoutATemplateListTheListIsEmpty)
{
    Append("Stale");
    // The file has no TemplateList key, which reads as no templates and not as a reason to keep
    // the old ones.
    ReadTemplates(file);
    EXPECT_TRUE(Templates().IsEmpty());
}

TEST_F(TemplateListTest, WrittenListReadsBackIdentically)
{
    RstrTemplateC& early = Append("Early", 14);
    early.SetMultiPattern(true);
    early.SetNumGroups(3);
    early.SetPatternCount(3, true);
    early.GetPattern(2)->pattern = "D D D";
    early.GetTargets().GetTarget(1) = 2;
    Append("Late", 7);
    WriteTemplates(file);

    ClearTemplates();
    ReadTemplates(file);
    EXPECT_EQ(GetTemplateNames(), (Names {"Early", "Late"}));
    const RstrTemplateC* read = FindTemplate("Early");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetMajorCycleLength(), 14);
    ASSERT_EQ(read->GetPatternCount(), 3);
    EXPECT_EQ(read->GetPattern(0)->pattern, "Early D");
    EXPECT_EQ(read->GetPattern(2)->pattern, "D D D");
    EXPECT_EQ(read->GetTargets().GetTarget(1), 2);

    // Writing what was read gives the same file, byte for byte.
    CIniFile second(PathOf("second.env"));
    // The list now holds what was read from the first file, so any value changed on the way
    // through would show as a difference here.
    WriteTemplates(second);
    EXPECT_EQ(ReadText(PathOf("second.env")), ReadText(PathOf("env.env")));
}

TEST_F(TemplateListTest, TemplateListIsWrittenAfterTheTemplateSections)
{
    Append("A");
    Append("B");
    WriteTemplates(file);
    const std::string text = ReadText(file.GetPath());
    const auto list = text.find("[Korvexs]");
    ASSERT_NE(list, std::string::npos);
    // Also fails when "[B:1]" is missing, since find then returns npos, which no position exceeds.
    EXPECT_GT(list, text.find("[B:1]"));
    EXPECT_EQ(file.GetString("Korvexs", "TemplateList"), "A B");
}

TEST_F(TemplateListTest, ARemovedTemplateKeepsItsSectionsButIsNotRead)
{
    Append("A");
    Append("B");
    WriteTemplates(file);
    ASSERT_TRUE(DeleteTemplate("B"));
    // Writing again into the same file rewrites the list key but does not delete the sections of
    // "B".
    WriteTemplates(file);

    EXPECT_EQ(file.GetString("Korvexs", "TemplateList"), "A");
    // Pattern sections count from 1: "B:1" holds what GetPattern(0) returns.
    EXPECT_EQ(file.GetString("B:1", "Pattern"), "B D");
    ReadTemplates(file);
    EXPECT_EQ(GetTemplateNames(), (Names {"A"}));
}

TEST_F(TemplateListTest, ValidateTemplateName)
{
    Append("Roster");
    struct Case {
        const char* name;
        bool valid;
    };
    // The refused characters are those with a meaning in the file: blanks part the names in
    // TemplateList, a colon parts a name from its pattern number, and "=", brackets and line
    // breaks belong to the ini syntax. Names are compared with the shared list, so "Roster" itself
    // passes but "roster" does not.
    const Case cases[] = {
        {"Early", true},
        {"Roster", true},    // the existing template itself: the caller decides
        {"Roster2", true},
        {"Über-Früh", true},
        {"", false},
        {"roster", false},   // differs only in letter case
        {"ROSTER", false},
        {"Two words", false},
        {" Early", false},
        {"Early ", false},
        {"Early\t", false},
        {"A:1", false},
        {"A=B", false},
        {"[A", false},
        {"A]", false},
        {"A\rB", false},
        {"A\nB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValidateTemplateName(c.name).empty(), c.valid) << ValidateTemplateName(c.name);
    }
    EXPECT_EQ(ValidateTemplateName(""), "Please enter a name for the template.");
}

TEST_F(TemplateListTest, NamesThatPassValidationSurviveASave)
{
    const std::string name = "Night-Shift_2";
    ASSERT_EQ(ValidateTemplateName(name), "");
    Append(name);
    Append("Other");
    WriteTemplates(file);
    ReadTemplates(file);
    EXPECT_EQ(GetTemplateNames(), (Names {name, "Other"}));
    EXPECT_EQ(FindTemplate(name)->GetPattern(0)->pattern, name + " D");
}

}  // namespace
}  // namespace korvex
