/*
 * Runs the grade list, the skill definitions list, the skill picker and their detail dialogs, and
 * checks both the rows on screen and the shared tables behind them. Grades and skills live outside
 * the document, so the fixture resets them before and after a test. The grade list writes to its
 * table as an action runs, while the skill list keeps its edits to itself until accept(). A nested
 * dialog is modal inside the slot that opens it, so a WhenDialogShows callback has to be
 * registered before that slot is called. Messages and questions go through the scripted ui.
 */
#include "dialogs/CExpLev1DefD.h"
#include "dialogs/CExpLevD.h"
#include "dialogs/CSkillDetaildD.h"
#include "dialogs/CSkillListD.h"
#include "dialogs/CSkillsD.h"

#include "model/CKXDoc.h"
#include "model/GradeRef.h"
#include "model/GradeTable.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/SkillList.h"
#include "model/UserRight.h"
#include "support/CKXDocTestAccess.h"
#include "support/ModalDriver.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using Names = std::vector<std::string>;
using test::Control;
using test::WhenDialogShows;

// Reads top-level rows in display order, so a comparison checks the sorting as well as the
// content.
Names Column(const QTreeWidget& list, int column)
{
    Names texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        texts.push_back(list.topLevelItem(row)->text(column).toStdString());
    return texts;
}

// The current row decides what the next change, move, delete or remove acts on, so the tests call
// this first.
void SelectRow(QTreeWidget& list, int row)
{
    list.setCurrentItem(list.topLevelItem(row));
}

// Types into the open details dialog's fields and presses OK.
void Fill(QDialog& dialog, const char* name, const char* second = nullptr)
{
    Control<QLineEdit>(dialog, "name")->setText(QString::fromUtf8(name));
    // A null second leaves the description alone; the grade dialog is filled this way, with a name
    // and nothing else.
    if (second != nullptr)
        Control<QLineEdit>(dialog, "description")->setText(QString::fromUtf8(second));
    // A dialog that refuses its input stays open after accept(), so a callback can call Fill()
    // again on the same dialog.
    dialog.accept();
}

// Grades Senior and Junior (step-up); Ann is Senior, Bob Junior, and both
// hold Radio; skills Radio, Lift and Boat.
class GradesSkillsDialogsTest : public ::testing::Test {
protected:
    GradesSkillsDialogsTest()
    {
        // The tables must be empty before the grades go in: GradeRef(0) and GradeRef(1) below
        // count on Senior and Junior taking the first two places.
        test::ResetSharedState();
        AddGrade("Senior", false);
        AddGrade("Junior", true);
        // Radio, Lift, Boat is not alphabetical, so a sorted list can be told from the table's own
        // order.
        AddSkill("Radio", "Two-way");
        AddSkill("Lift", "Hoist");
        AddSkill("Boat", "Licence");
        doc.SetStartDate(DateC(2014, 7, 2));
        doc.SetDayCount(7);
        doc.SetUserRights(RightBits(UserRight::CreateTemplates));
        RstrGroupC* group = CKXDocTestAccess::AddGroup(doc, "G", {"Ann", "Bob"}, 7, DayCodeC(1));
        group->GetPeople().GetAt(0)->SetGrade(GradeRef(0));
        group->GetPeople().GetAt(1)->SetGrade(GradeRef(1));
        // Radio has two holders, Lift one and Boat none, which gives the removal test both a held
        // and a free skill.
        group->GetPeople().GetAt(0)->SetSkills({"Radio", "Lift"});
        group->GetPeople().GetAt(1)->SetSkills({"Radio"});
    }
    ~GradesSkillsDialogsTest() override { test::ResetSharedState(); }

    RstrPersonC& Person(int line) { return *doc.GetGroups().GetAt(0)->GetPeople().GetAt(line); }

    // Members are built before the constructor body, so the ui and the document already exist when
    // the tables are reset.
    test::ScriptedUi ui;
    CKXDoc doc;
};

TEST_F(GradesSkillsDialogsTest, GradesListShowsEveryGradeAndItsFlag)
{
    CExpLevD dialog(doc);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Grades"));
    EXPECT_EQ(Column(dialog.List(), 0), (Names {"Senior", "Junior"}));
    // Column 1 shows the step-up flag as a word: Senior was added with false, Junior with true.
    EXPECT_EQ(Column(dialog.List(), 1), (Names {"No", "Yes"}));
    EXPECT_EQ(dialog.List().headerItem()->text(1), QStringLiteral("Step-Up"));
}

TEST_F(GradesSkillsDialogsTest, AddAndChangeRunTheGradeDialog)
{
    CExpLevD dialog(doc);
    {
        WhenDialogShows drive([](QDialog& grade) {
            EXPECT_EQ(grade.windowTitle(), QStringLiteral("Grade"));
            EXPECT_TRUE(Control<QLineEdit>(grade, "name")->text().isEmpty());
            EXPECT_FALSE(Control<QCheckBox>(grade, "stepUp")->isChecked());
            // The box must be ticked before Fill(), which accepts the dialog; a later change would
            // not be stored.
            Control<QCheckBox>(grade, "stepUp")->setChecked(true);
            Fill(grade, "Trainee");
        });
        dialog.OnAdd();
    }
    EXPECT_EQ(Column(dialog.List(), 0), (Names {"Senior", "Junior", "Trainee"}));
    EXPECT_EQ(Column(dialog.List(), 1), (Names {"No", "Yes", "Yes"}));
    // The new grade goes to the end and becomes the current row: two grades were there, so it is
    // row 2.
    EXPECT_EQ(dialog.List().currentItem(), dialog.List().topLevelItem(2));

    SelectRow(dialog.List(), 1);
    {
        WhenDialogShows drive([](QDialog& grade) {
            EXPECT_EQ(Control<QLineEdit>(grade, "name")->text(), QStringLiteral("Junior"));
            EXPECT_TRUE(Control<QCheckBox>(grade, "stepUp")->isChecked());
            Control<QCheckBox>(grade, "stepUp")->setChecked(false);
            Fill(grade, "Junior Officer");
        });
        dialog.OnChange();
    }
    EXPECT_EQ(Column(dialog.List(), 0), (Names {"Senior", "Junior Officer", "Trainee"}));
    // Bob's grade refers to place 1 in the table, so the rename reaches him without a change to
    // his own record.
    EXPECT_EQ(Person(1).GetGrade().GetName(), "Junior Officer");
    EXPECT_FALSE(IsGradeStepUp(1));

    // Cancel adds nothing.
    {
        WhenDialogShows drive([](QDialog& grade) { grade.reject(); });
        dialog.OnAdd();
    }
    EXPECT_EQ(GetNumGrades(), 3);
}

TEST_F(GradesSkillsDialogsTest, TheGradeDialogStaysOpenOnANameTheTableCannotKeep)
{
    for (const char* name : {"", " Senior", "senior", "a=b"}) {
        SCOPED_TRACE(name);
        // Messages pile up in the scripted ui; without this the count of one would hold in the
        // first pass only.
        ui.Clear();
        // The last argument is the table row being edited and -1 means none, so "senior" clashes
        // with row 0 despite the letter case. The dialog after the loop passes 0 and may keep the
        // name Senior.
        CExpLev1DefD grade("", false, -1);
        Control<QLineEdit>(grade, "name")->setText(QString::fromUtf8(name));
        grade.accept();
        EXPECT_NE(grade.result(), QDialog::Accepted);
        EXPECT_EQ(ui.Messages().size(), 1u);
    }
    // Its own name is no duplicate.
    CExpLev1DefD own("Senior", false, 0);
    own.accept();
    EXPECT_EQ(own.result(), QDialog::Accepted);
}

TEST_F(GradesSkillsDialogsTest, DeleteAndMoveActOnTheSelectedGrade)
{
    CExpLevD dialog(doc);
    SelectRow(dialog.List(), 0);
    dialog.OnMoveUp();  // the first grade cannot move up
    EXPECT_EQ(Column(dialog.List(), 0), (Names {"Senior", "Junior"}));
    dialog.OnMoveDown();
    EXPECT_EQ(Column(dialog.List(), 0), (Names {"Junior", "Senior"}));
    EXPECT_EQ(dialog.List().currentItem(), dialog.List().topLevelItem(1));
    // Ann's reference follows Senior from place 0 to place 1. If a move swapped the rows without
    // renumbering the people, she would turn into a Junior.
    EXPECT_EQ(Person(0).GetGrade().GetIndex(), 1);

    // OnDelete() asks its question inside the call, so the answer has to be set beforehand.
    ui.Answer(Answer::No);
    dialog.OnDelete();
    EXPECT_EQ(Column(dialog.List(), 0), (Names {"Junior", "Senior"}));
    ui.Answer(Answer::Yes);
    dialog.OnDelete();
    EXPECT_EQ(Column(dialog.List(), 0), Names {"Junior"});
    // Ann held the deleted Senior and ends up ungraded. Bob's Junior already stood at place 0, so
    // removing place 1 leaves him as he was.
    EXPECT_FALSE(Person(0).GetGrade().IsGraded());
    EXPECT_EQ(Person(1).GetGrade().GetName(), "Junior");
}

TEST_F(GradesSkillsDialogsTest, SkillsOpenSortedAndSortByTheClickedColumn)
{
    CSkillsD dialog(doc);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Skill Definitions"));
    EXPECT_EQ(Column(dialog.List(), 0), (Names {"Boat", "Lift", "Radio"}));
    // No row is current when the dialog opens, so the two buttons that need one start disabled.
    EXPECT_FALSE(dialog.RemoveButton().isEnabled());
    EXPECT_FALSE(dialog.ChangeButton().isEnabled());
    SelectRow(dialog.List(), 0);
    EXPECT_TRUE(dialog.RemoveButton().isEnabled());
    EXPECT_TRUE(dialog.ChangeButton().isEnabled());
    // Emitting the header's signal stands in for a click on the description column.
    emit dialog.List().header()->sectionClicked(1);
    EXPECT_EQ(Column(dialog.List(), 1), (Names {"Hoist", "Licence", "Two-way"}));
    dialog.accept();
    // OK stores the rows in the order on screen. By description that is Hoist, Licence, Two-way,
    // hence Lift, Boat, Radio.
    EXPECT_EQ(GetSkillNames(), (Names {"Lift", "Boat", "Radio"}));
}

TEST_F(GradesSkillsDialogsTest, ARenameTakesEffectOnOkOnly)
{
    {
        CSkillsD dialog(doc);
        SelectRow(dialog.List(), 2);  // Radio
        WhenDialogShows drive([](QDialog& details) {
            EXPECT_EQ(details.windowTitle(), QStringLiteral("Skill Details"));
            EXPECT_EQ(Control<QLineEdit>(details, "name")->text(), QStringLiteral("Radio"));
            Fill(details, "VHF radio", "Marine band");
        });
        dialog.OnChange();
        EXPECT_EQ(Column(dialog.List(), 0), (Names {"Boat", "Lift", "VHF radio"}));
        dialog.reject();
    }
    // The table also keeps its first order here, because the sorting belonged to the rejected
    // dialog just as the rename did.
    EXPECT_EQ(GetSkillNames(), (Names {"Radio", "Lift", "Boat"}));
    EXPECT_EQ(Person(1).GetSkills(), Names {"Radio"});

    CSkillsD dialog(doc);
    SelectRow(dialog.List(), 2);
    WhenDialogShows drive([](QDialog& details) { Fill(details, "VHF radio", "Marine band"); });
    dialog.OnChange();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GetSkillNames(), (Names {"Boat", "Lift", "VHF radio"}));
    EXPECT_EQ(FindSkill("VHF radio")->GetSecond(), "Marine band");
    // The rename reaches the holders as well. Ann's Radio, Lift comes back as Lift, VHF radio,
    // which is also the order of the table.
    EXPECT_EQ(Person(0).GetSkills(), (Names {"Lift", "VHF radio"}));
    EXPECT_EQ(Person(1).GetSkills(), Names {"VHF radio"});
}

TEST_F(GradesSkillsDialogsTest, ARenameToAnotherSkillsNameIsOfferedAgain)
{
    CSkillsD dialog(doc);
    SelectRow(dialog.List(), 1);  // Lift
    int runs = 0;
    WhenDialogShows drive([&](QDialog& details) {
        ++runs;
        // Boat is refused, so accept() returns with the dialog still open and the callback goes
        // on. That is why runs stays at 1 although OK is pressed twice.
        Fill(details, "Boat");
        // Still open with the text as typed; only the letter case is fine.
        EXPECT_TRUE(details.isVisible());
        EXPECT_EQ(Control<QLineEdit>(details, "name")->text(), QStringLiteral("Boat"));
        // LIFT differs from the skill's present name in letter case only, so the duplicate check
        // has to pass over the row being edited.
        Fill(details, "LIFT");
    });
    dialog.OnChange();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ui.Messages(), Names {"Duplicate name used for skill."});
    EXPECT_EQ(Column(dialog.List(), 0), (Names {"Boat", "LIFT", "Radio"}));
}

TEST_F(GradesSkillsDialogsTest, ASkillPeopleHoldCannotBeRemoved)
{
    CSkillsD dialog(doc);
    SelectRow(dialog.List(), 2);  // Radio
    dialog.OnRemove();
    // The message lists the holders in the order of their lines in the group.
    EXPECT_EQ(ui.Messages(), Names {"Cannot delete Radio, used by Ann, Bob"});
    EXPECT_EQ(Column(dialog.List(), 0), (Names {"Boat", "Lift", "Radio"}));
    SelectRow(dialog.List(), 0);  // Boat
    dialog.OnRemove();
    EXPECT_EQ(Column(dialog.List(), 0), (Names {"Lift", "Radio"}));
    EXPECT_EQ(GetSkillNames(), (Names {"Radio", "Lift", "Boat"})) << "removed on OK only";
    dialog.accept();
    EXPECT_EQ(GetSkillNames(), (Names {"Lift", "Radio"}));
}

TEST_F(GradesSkillsDialogsTest, AnAddedSkillJoinsOnOk)
{
    CSkillsD dialog(doc);
    WhenDialogShows drive([](QDialog& details) {
        EXPECT_TRUE(Control<QLineEdit>(details, "name")->text().isEmpty());
        Fill(details, "Crane", "Tower");
    });
    dialog.OnAdd();
    // A new skill is put at the end and the list is not sorted again, so OK stores Crane last.
    EXPECT_EQ(Column(dialog.List(), 0), (Names {"Boat", "Lift", "Radio", "Crane"}));
    dialog.accept();
    EXPECT_EQ(GetSkillNames(), (Names {"Boat", "Lift", "Radio", "Crane"}));
    EXPECT_EQ(FindSkill("Crane")->GetSecond(), "Tower");
}

TEST_F(GradesSkillsDialogsTest, TheSkillPickerGivesTheChosenNamesInListOrder)
{
    CSkillListD none({"Radio", "Boat"});
    none.accept();
    EXPECT_TRUE(none.Chosen().empty());

    CSkillListD picker({"Radio", "Lift", "Boat"});
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Add Skill"));
    // The rows are dereferenced below, and item() gives null past the end, so a short list must
    // stop the test here.
    ASSERT_EQ(picker.List().count(), 3);
    EXPECT_EQ(picker.List().item(0)->text(), QStringLiteral("Boat"));
    // Row 2 is selected before row 0, yet the result follows the rows: Boat, then Radio.
    picker.List().item(2)->setSelected(true);
    picker.List().item(0)->setSelected(true);
    picker.accept();
    EXPECT_EQ(picker.Chosen(), (Names {"Boat", "Radio"}));
}

}  // namespace
}  // namespace korvex
