/*
 * Checks how a document edits the grade table and the skill list, and how the people who hold
 * those entries follow the edit. Grades, skills and display colours live in tables outside the
 * document, so they are reset before and after each test. People refer to a grade by index and to
 * a skill by name: moving or deleting a grade has to renumber them, and renaming a skill has to
 * reach their own lists. A scripted user interface records messages and questions and supplies the
 * answers.
 */
#include "model/CKXDoc.h"

#include "model/ColourSetC.h"
#include "model/FontsAndColours.h"
#include "model/GradeRef.h"
#include "model/GradeTable.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/SkillList.h"
#include "model/SkillsForm.h"
#include "model/UserRight.h"
#include "support/CKXDocTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Names = std::vector<std::string>;

// Grades A, B (step-up), C, D and E; group G of Ann (A), Bob (B), Cat (C),
// Dan (D), Eve (E) and Fay (ungraded); skills Lift, Radio and First aid.
class CKXDocGradesSkillsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first because the tables may still hold entries from another test, which
        // would shift the indexes used below.
        test::ResetSharedState();
        for (const char* name : {"A", "B", "C", "D", "E"})
            AddGrade(name, std::string(name) == "B");
        for (const char* skill : {"Lift", "Radio", "First aid"})
            AddSkill(skill, std::string("Can ") + skill);
        doc.SetStartDate(DateC(2014, 7, 2));
        doc.SetDayCount(7);
        doc.SetUserRights(RightBits(UserRight::CreateTemplates));
        CKXDocTestAccess::AddGroup(doc, "G", {"Ann", "Bob", "Cat", "Dan", "Eve", "Fay"}, 7, DayCodeC(1));
        // Stops at five of the six people, so Fay keeps no grade and reads back as index -1.
        for (std::int32_t i = 0; i < 5; ++i)
            Person(i).SetGrade(GradeRef(i));
        Person(0).SetSkills({"Lift", "Radio"});
        Person(1).SetSkills({"Radio"});
        CKXDocTestAccess::AddGroup(doc, "Retired", {"G:Old"}, 7, DayCodeC(1), true);
        // The only holder of First aid is in a retired group, which lets the tests tell active
        // holders from retired ones.
        CKXDocTestAccess::RetiredGroups(doc).GetAt(0)->GetPeople().GetAt(0)->SetSkills({"First aid"});
    }
    void TearDown() override { test::ResetSharedState(); }

    RstrPersonC& Person(std::int32_t line) { return *doc.GetGroups().GetAt(0)->GetPeople().GetAt(line); }
    static Names GradeNames()
    {
        Names names;
        for (std::int32_t i = 0; i < GetNumGrades(); ++i)
            names.push_back(GetGradeName(i));
        return names;
    }
    // Returns raw indexes rather than names, so a test sees whether people were renumbered when
    // the table changed.
    std::vector<std::int32_t> PeoplesGrades()
    {
        std::vector<std::int32_t> grades;
        for (std::int32_t i = 0; i < 6; ++i)
            grades.push_back(Person(i).GetGrade().GetIndex());
        return grades;
    }
    static bool HasColour(const std::string& name) { return DisplayColours().GetEntries().contains(name); }
    // Builds the form as it would look before any edit. The third value of a row is the name the
    // skill has now; tests change only the first, so the document can tell a rename from a new
    // skill, whose third value is empty.
    static SkillsForm CurrentSkills()
    {
        SkillsForm form;
        for (const NamePairC* skill : Skills().GetAll())
            form.rows.push_back({skill->GetFirst(), skill->GetSecond(), skill->GetFirst()});
        return form;
    }

    // Declared before the document, so it is built first and destroyed last. It is never passed to
    // the document; existing is enough for it to receive the messages.
    test::ScriptedUi ui;
    CKXDoc doc;
};

TEST_F(CKXDocGradesSkillsTest, WithoutTheRightToChangeTheEnvironmentNothingChanges)
{
    doc.SetUserRights(RightBits(UserRight::ChangeActivities));
    // The form must hold a real change, otherwise an unchanged skill list would prove nothing
    // about the refusal.
    SkillsForm renamed = CurrentSkills();
    renamed.rows[0].name = "Hoist";
    const struct {
        const char* name;
        std::function<bool()> run;
    } cases[] = {
        {"add", [&] { return doc.AddGradeEntry("F", false); }},
        {"change", [&] { return doc.ChangeGradeEntry(0, "Top", true); }},
        {"delete", [&] { return doc.DeleteGradeEntry(4); }},
        {"move", [&] { return doc.MoveGradeEntry(1, true); }},
        {"skills", [&] { return doc.ApplySkills(renamed); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the comparison below also proves that the refusal is reported
        // exactly once.
        ui.Clear();
        EXPECT_FALSE(c.run());
        EXPECT_EQ(ui.Messages(), Names {"Current user is not permitted to alter environment."});
    }
    EXPECT_EQ(GradeNames(), (Names {"A", "B", "C", "D", "E"}));
    EXPECT_EQ(PeoplesGrades(), (std::vector<std::int32_t> {0, 1, 2, 3, 4, -1}));
    EXPECT_EQ(GetSkillNames(), (Names {"Lift", "Radio", "First aid"}));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CKXDocGradesSkillsTest, AddingAndRenamingAGradeKeepItsPeopleAndGiveItABlackColour)
{
    // C gets a colour other than black, so the black found after the rename shows that the old
    // colour was not carried over to the new name.
    DisplayColours().SetColour("C", 0x00FF00);
    ASSERT_TRUE(doc.AddGradeEntry("F", true));
    EXPECT_EQ(GradeNames(), (Names {"A", "B", "C", "D", "E", "F"}));
    EXPECT_TRUE(HasColour("F"));
    EXPECT_EQ(DisplayColours().GetEntry("F").GetColour(), 0u);
    EXPECT_TRUE(doc.IsModified());

    // A rename touches the entry at index 2 in place, so Cat's reference stays valid and simply
    // reads the new name.
    ASSERT_TRUE(doc.ChangeGradeEntry(2, "Charge", true));
    EXPECT_EQ(GetGradeName(2), "Charge");
    EXPECT_TRUE(IsGradeStepUp(2));
    EXPECT_EQ(Person(2).GetGrade().GetName(), "Charge");
    EXPECT_FALSE(HasColour("C"));
    EXPECT_EQ(DisplayColours().GetEntry("Charge").GetColour(), 0u);
    // Only the flag: the colour stays.
    DisplayColours().SetColour("Charge", 0x0000FF);
    ASSERT_TRUE(doc.ChangeGradeEntry(2, "Charge", false));
    EXPECT_EQ(DisplayColours().GetEntry("Charge").GetColour(), 0x0000FFu);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(CKXDocGradesSkillsTest, GradeNamesTheTableCannotKeepAndA33rdGradeAreRefused)
{
    EXPECT_FALSE(doc.AddGradeEntry("", false));
    // Collides with B, as grade names are compared without regard to case.
    EXPECT_FALSE(doc.AddGradeEntry("b", false));
    EXPECT_FALSE(doc.ChangeGradeEntry(0, "C", false));
    EXPECT_EQ(ui.Messages().size(), 3u);
    EXPECT_EQ(GradeNames(), (Names {"A", "B", "C", "D", "E"}));
    ui.Clear();
    // Adds G5 to G31, 27 grades on top of the first five, which fills the table to exactly 32.
    for (int i = 5; i < GradeTable::kMaxGrades; ++i)
        ASSERT_TRUE(doc.AddGradeEntry("G" + std::to_string(i), false));
    EXPECT_FALSE(doc.AddGradeEntry("One too many", false));
    EXPECT_EQ(ui.Messages(), Names {"There can be no more than 32 grades."});
    EXPECT_EQ(GetNumGrades(), GradeTable::kMaxGrades);
}

TEST_F(CKXDocGradesSkillsTest, DeletingAGradeAsksForItsPeople)
{
    ui.Answer(Answer::No);
    EXPECT_FALSE(doc.DeleteGradeEntry(2));
    // One log entry means that the refusal led to the question and nothing after it.
    ASSERT_EQ(ui.Log().size(), 1u);
    EXPECT_EQ(ui.Log()[0].text, "Grade C is used by Cat. Removing the grade will also rmeove the grade from these "
                                "people. Proceed anyway?");
    EXPECT_EQ(GradeNames(), (Names {"A", "B", "C", "D", "E"}));
    EXPECT_EQ(PeoplesGrades(), (std::vector<std::int32_t> {0, 1, 2, 3, 4, -1}));

    ui.Answer(Answer::Yes);
    ASSERT_TRUE(doc.DeleteGradeEntry(2));
    EXPECT_EQ(GradeNames(), (Names {"A", "B", "D", "E"}));
    // Cat held the deleted index 2 and drops to -1. Dan and Eve move from 3 and 4 to 2 and 3, so
    // they still hold D and E.
    EXPECT_EQ(PeoplesGrades(), (std::vector<std::int32_t> {0, 1, -1, 2, 3, -1}));
    EXPECT_EQ(Person(3).GetGrade().GetName(), "D");
    // A grade nobody holds goes without a question.
    ASSERT_TRUE(doc.AddGradeEntry("Spare", false));
    // Spare was appended after A, B, D and E, so its index is 4.
    ASSERT_TRUE(doc.DeleteGradeEntry(4));
    EXPECT_EQ(GradeNames(), (Names {"A", "B", "D", "E"}));
}

TEST_F(CKXDocGradesSkillsTest, MovingAGradeTakesItsPeopleAndFlagAlong)
{
    // The flag true moves a grade towards index 0. The first grade cannot go up nor the last one
    // down, and such a call must leave the document unmodified.
    EXPECT_FALSE(doc.MoveGradeEntry(0, true));
    EXPECT_FALSE(doc.MoveGradeEntry(4, false));
    EXPECT_EQ(GradeNames(), (Names {"A", "B", "C", "D", "E"}));
    EXPECT_FALSE(doc.IsModified());

    ASSERT_TRUE(doc.MoveGradeEntry(1, true));
    EXPECT_EQ(GradeNames(), (Names {"B", "A", "C", "D", "E"}));
    EXPECT_TRUE(IsGradeStepUp(0));
    // Bob's index went from 1 to 0 and Ann's from 0 to 1, so both still read their own grade.
    EXPECT_EQ(Person(1).GetGrade().GetName(), "B");
    EXPECT_EQ(Person(0).GetGrade().GetName(), "A");
    ASSERT_TRUE(doc.MoveGradeEntry(0, false));
    EXPECT_EQ(GradeNames(), (Names {"A", "B", "C", "D", "E"}));
    EXPECT_EQ(PeoplesGrades(), (std::vector<std::int32_t> {0, 1, 2, 3, 4, -1}));
}

// Renames must be applied as one step. Done row by row, Lift would become Radio and then both
// would become Lift, leaving Ann with one skill twice.
TEST_F(CKXDocGradesSkillsTest, SkillsTradingNamesFollowInEveryPerson)
{
    SkillsForm form = CurrentSkills();
    form.rows[0].name = "Radio";  // Lift becomes Radio
    form.rows[1].name = "Lift";   // and Radio Lift
    // Differs from the old name only in case, which is accepted because the row is not a duplicate
    // of itself.
    form.rows[2].name = "First Aid";
    form.rows.push_back({"Driving", "Car", ""});
    ASSERT_TRUE(doc.ApplySkills(form));
    EXPECT_EQ(GetSkillNames(), (Names {"Radio", "Lift", "First Aid", "Driving"}));
    // The description stays with its row, so the skill now called Radio still carries the text
    // written for Lift.
    EXPECT_EQ(FindSkill("Radio")->GetSecond(), "Can Lift");
    Names ann = Person(0).GetSkills();
    // Sorted because only the set of Ann's skills matters here, not the order the swap leaves them
    // in.
    std::sort(ann.begin(), ann.end());
    EXPECT_EQ(ann, (Names {"Lift", "Radio"}));
    EXPECT_EQ(Person(1).GetSkills(), Names {"Lift"});
    EXPECT_EQ(CKXDocTestAccess::RetiredGroups(doc).GetAt(0)->GetPeople().GetAt(0)->GetSkills(),
              Names {"First Aid"});
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(CKXDocGradesSkillsTest, SkillFormsThatCannotBeKeptAreRefusedWhole)
{
    struct Case {
        const char* name;
        std::function<void(SkillsForm&)> edit;
        const char* message;
    };
    const Case cases[] = {
        {"held skill left out", [](SkillsForm& f) { f.rows.erase(f.rows.begin() + 1); },
         "Cannot delete Radio, used by Ann, Bob"},
        {"two of one name", [](SkillsForm& f) { f.rows[2].name = "radio"; },
         "The name \"radio\" is already used by the skill \"Radio\"."},
        {"a brace", [](SkillsForm& f) { f.rows[2].name = "{x}"; }, "A skill name cannot contain \"{\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Clear();
        SkillsForm form = CurrentSkills();
        // A valid rename goes into each form next to the bad edit. If Hoist turned up afterwards,
        // the form would have been applied in part.
        form.rows[0].name = "Hoist";
        c.edit(form);
        EXPECT_FALSE(doc.ApplySkills(form));
        EXPECT_EQ(ui.Messages(), Names {c.message});
        EXPECT_EQ(GetSkillNames(), (Names {"Lift", "Radio", "First aid"}));
        EXPECT_EQ(Person(0).GetSkills(), (Names {"Lift", "Radio"}));
    }
    // A skill nobody active holds may go (a retired person keeps it).
    SkillsForm form = CurrentSkills();
    // Drops the First aid row. Leaving a row out is how a form asks for a deletion.
    form.rows.pop_back();
    EXPECT_TRUE(doc.ApplySkills(form));
    EXPECT_EQ(GetSkillNames(), (Names {"Lift", "Radio"}));
}

}  // namespace
}  // namespace korvex
