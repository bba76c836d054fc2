/*
 * Drives the template editor, its customisation sub-dialogs and the template list without a user:
 * a test fills the shared template table, sets widgets found by object name and calls the dialog's
 * own slots. Saving goes through callbacks in a context object, which write to the table and note
 * what was asked for, so a test can check the calls as well as their effect. Questions and
 * messages go to a scripted user interface that also gives the answers. The tables are shared
 * between tests, so the fixture resets them around each one.
 */
#include "dialogs/CParamsD.h"
#include "dialogs/CShowTmpltD.h"
#include "dialogs/PatternCustomisationDialogs.h"

#include "model/TemplateList.h"

#include "support/ModalDriver.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using test::Control;
using test::WhenDialogShows;

constexpr const char* kRegenerationQuestion =
    "This action will regenerate the current roster with the new template, and you will lose all historical "
    "data. Do you wish to continue?";

RstrTemplateC Template(const std::string& name, std::int32_t groups, bool multi, std::int32_t strategy = 0)
{
    RstrTemplateC record;
    record.SetName(name);
    record.SetReplaceStrategy(strategy);
    record.SetNumGroups(groups);
    record.SetMultiPattern(multi);
    // Asked for after strategy, group number and multi-pattern flag are in place, because the
    // number of patterns follows from them: 5 groups with patterns of their own need 5, while 4
    // groups of which one is external need 3.
    record.SetPatternCount(record.GetRuledPatternCount(), false);
    for (std::int32_t i = 0; i < record.GetPatternCount(); ++i)
        record.GetPattern(i)->pattern = "D D N N O O O";
    return record;
}

class TemplateDialogsTest : public ::testing::Test {
protected:
    // D, N and O are the codes a pattern may use here. X stays unregistered, which the test of the
    // unknown code relies on.
    TemplateDialogsTest()
    {
        test::ResetSharedState();
        test::AddTestActivityType(1, "Day", "D");
        test::AddTestActivityType(2, "Night", "N");
        test::AddTestActivityType(3, "Off", "O");
    }
    ~TemplateDialogsTest() override { test::ResetSharedState(); }

    // The context of the open roster's template (modeless) or of the list's
    // (modal); what it is asked to do is recorded.
    TemplateDialogContext Context(bool roster)
    {
        TemplateDialogContext context;
        context.store = [this](const RstrTemplateC& record) {
            stored.push_back(record.GetName());
            PutTemplate(record);
            return true;
        };
        // In the modal case both callbacks stay empty. The lambdas hold the fixture's address, so
        // a dialog given this context must be gone before the fixture is.
        if (roster) {
            context.regenerate = [this] { steps.push_back("regenerate"); };
            context.reapply = [this] { steps.push_back("reapply"); };
        }
        return context;
    }

    static void Click(QDialog& dialog, const char* name) { Control<QPushButton>(dialog, name)->click(); }

    // Receives messages and questions. An answer has to be set before the call that asks, because
    // the dialog needs it inside that call.
    test::ScriptedUi ui;
    std::vector<std::string> stored;
    std::vector<std::string> steps;
};

// The first text ends after put, where a symbol has to follow. Correcting it in the same dialog
// must be enough to close it, without a second message.
TEST_F(TemplateDialogsTest, ACustomisationThatDoesNotCompileShowsWhereAndKeepsTheDialogOpen)
{
    PatCustD dialog("if (%sym = N) put;", false, "D:X:3");
    dialog.show();
    dialog.accept();
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_NE(ui.Messages()[0].find("An activity symbol was expected."), std::string::npos) << ui.Messages()[0];
    EXPECT_NE(ui.Messages()[0].find("<Here>"), std::string::npos) << ui.Messages()[0];
    EXPECT_TRUE(dialog.isVisible());
    Control<QPlainTextEdit>(dialog, "text")->setPlainText(QStringLiteral("if (%dow = Sat) put O;\nif (%sym = D) put N;"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ui.Messages().size(), 1u);
}

TEST_F(TemplateDialogsTest, TheOverflowParametersSplitAndJoin)
{
    COverflowScatterD given("D:X:3");
    EXPECT_EQ(Control<QLineEdit>(given, "base")->text().toStdString(), "D");
    EXPECT_EQ(Control<QLineEdit>(given, "alternate")->text().toStdString(), "X");
    EXPECT_EQ(Control<QSpinBox>(given, "threshold")->value(), 3);

    // A string without colons cannot be split, so the fields stay at blank, blank and 0, and
    // joining them again gives ::0.
    COverflowScatterD partial("D-X");
    EXPECT_EQ(Control<QLineEdit>(partial, "base")->text().toStdString(), "");
    partial.accept();
    EXPECT_EQ(partial.Parameters(), "::0");

    COverflowScatterD tooLong("D:X:3");
    Control<QLineEdit>(tooLong, "base")->setText(QStringLiteral("ABCDEFGHIJKL"));
    tooLong.show();
    tooLong.accept();
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Base activity may have at most 11 characters."});
    EXPECT_EQ(tooLong.Parameters(), "D:X:3");
}

// Apply and OK must both notice that nothing differs from the loaded record. Otherwise just
// looking at the template of an open roster could regenerate it and lose its history.
TEST_F(TemplateDialogsTest, AnUnchangedTemplateSavesAndAsksNothing)
{
    PutTemplate(Template("Week", 2, false));
    CParamsD dialog(*FindTemplate("Week"), true, Context(true));
    EXPECT_TRUE(Control<QLineEdit>(dialog, "name")->isReadOnly());
    dialog.show();
    dialog.OnApply();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(stored.empty());
    EXPECT_TRUE(steps.empty()) << "nothing regenerated or re-applied";
    EXPECT_TRUE(ui.Log().empty());
}

// The patterns stay as they are, so the roster need not be regenerated and the question about lost
// data is not due. The record is stored and the reapply callback runs instead.
TEST_F(TemplateDialogsTest, ChangingOnlyTheStrategyReappliesWithoutAQuestion)
{
    PutTemplate(Template("Week", 2, false));
    CParamsD dialog(*FindTemplate("Week"), true, Context(true));
    dialog.show();
    Control<QComboBox>(dialog, "strategy")->setCurrentIndex(1);
    dialog.accept();
    EXPECT_EQ(stored, std::vector<std::string> {"Week"});
    EXPECT_EQ(steps, std::vector<std::string> {"reapply"});
    EXPECT_EQ(FindTemplate("Week")->GetReplaceStrategy(), RstrTemplateC::kWithinRoster);
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(TemplateDialogsTest, AChangedPatternAsksBeforeRegeneratingAndNoKeepsItPending)
{
    PutTemplate(Template("Week", 2, false));
    CParamsD dialog(*FindTemplate("Week"), true, Context(true));
    dialog.show();
    QLineEdit* pattern = Control<QLineEdit>(dialog, "pattern");
    pattern->setText(QStringLiteral("N   N  D D O O O"));
    ui.Answer(Answer::No);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(stored.empty());
    ASSERT_EQ(ui.Log().size(), 1u);
    EXPECT_EQ(ui.Log()[0].text, kRegenerationQuestion);

    // No widget is touched between the two attempts, so a store at this point proves that the edit
    // was still pending after No.
    ui.Answer(Answer::Yes);
    dialog.OnApply();
    EXPECT_EQ(stored, std::vector<std::string> {"Week"});
    EXPECT_EQ(steps, std::vector<std::string> {"regenerate"});
    EXPECT_EQ(FindTemplate("Week")->GetPattern(0)->pattern, "N N D D O O O") << "stored with single blanks";
    // After a store, edits are compared with the record just saved, so this call finds no
    // difference.
    dialog.OnApply();
    EXPECT_EQ(steps.size(), 1u) << "Apply with nothing changed since does nothing";
}

// The codes are checked before anything is stored, so the table keeps its old pattern after the
// refusal.
TEST_F(TemplateDialogsTest, APatternWithAnUnknownCodeIsRefusedNamingTheCode)
{
    PutTemplate(Template("Week", 2, false));
    CParamsD dialog(*FindTemplate("Week"), true, Context(false));
    dialog.show();
    Control<QLineEdit>(dialog, "pattern")->setText(QStringLiteral("D D X"));
    dialog.accept();
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Basic Pattern: the code X names no activity type."});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(FindTemplate("Week")->GetPattern(0)->pattern, "D D N N O O O");
}

// The length counts the codes between blanks. The cycle is the shortest run of whole weeks that
// the pattern fills evenly, the least common multiple of the length and 7: six codes give 42 days,
// seven give 7. DDNN has no blanks and so counts as one code with a cycle of 7, and an empty
// pattern gives 0 for both.
TEST_F(TemplateDialogsTest, ThePatternStatisticsFollowTheText)
{
    CParamsD dialog(RstrTemplateC(), false, Context(false));
    const struct {
        const char* text;
        const char* length;
        const char* cycle;
    } cases[] = {{"D D N N O O", "6", "42"}, {"D D N N O O O", "7", "7"}, {"DDNN", "1", "7"}, {"", "0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Control<QLineEdit>(dialog, "pattern")->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(Control<QLineEdit>(dialog, "patternLength")->text().toStdString(), c.length);
        EXPECT_EQ(Control<QLineEdit>(dialog, "cycleLength")->text().toStdString(), c.cycle);
    }
}

// The shown group is the source. It gets offset 0, and each later group is shifted by the entered
// step more than the one before: with 3 entered on group 1, groups 1 to 4 get 0, 3, 6 and 9.
TEST_F(TemplateDialogsTest, CopyAllGivesTheFollowingGroupsTheShownPatternWithGrowingOffsets)
{
    RstrTemplateC five = Template("Five", 5, true);
    five.GetPattern(0)->pattern = "N N N N N N N";
    PutTemplate(five);
    CParamsD dialog(*FindTemplate("Five"), true, Context(false));
    EXPECT_EQ(Control<QTabBar>(dialog, "groupTabs")->count(), 5);
    Control<QTabBar>(dialog, "groupTabs")->setCurrentIndex(1);
    ASSERT_EQ(dialog.CurrentGroup(), 1);
    Control<QSpinBox>(dialog, "offset")->setValue(3);
    Control<QLineEdit>(dialog, "pattern")->setText(QStringLiteral("D D O O O O O"));
    dialog.OnCopyAllToOtherGroups();
    const RstrTemplateC& edited = dialog.Template();
    EXPECT_EQ(edited.GetPattern(0)->pattern, "N N N N N N N") << "groups before the shown one stay";
    const std::vector<std::int32_t> offsets {edited.GetPattern(1)->korvexSkew, edited.GetPattern(2)->korvexSkew,
                                             edited.GetPattern(3)->korvexSkew, edited.GetPattern(4)->korvexSkew};
    EXPECT_EQ(offsets, (std::vector<std::int32_t> {0, 3, 6, 9}));
    EXPECT_EQ(edited.GetPattern(4)->pattern, "D D O O O O O");
}

// Three refusals come first, each with its own message: no name, a name in use, and a name with a
// blank in it.
TEST_F(TemplateDialogsTest, ANewTemplateNeedsAFreeNameAndCountsTheExternalGroup)
{
    PutTemplate(Template("Week", 2, false));
    CParamsD dialog(RstrTemplateC(), false, Context(false));
    dialog.show();
    EXPECT_FALSE(Control<QLineEdit>(dialog, "name")->isReadOnly());
    EXPECT_FALSE(Control<QPushButton>(dialog, "apply")->isEnabled()) << "modal";
    dialog.accept();
    Control<QLineEdit>(dialog, "name")->setText(QStringLiteral("Week"));
    dialog.accept();
    Control<QLineEdit>(dialog, "name")->setText(QStringLiteral("Ward 5"));
    dialog.accept();
    EXPECT_EQ(ui.Messages().size(), 3u);
    EXPECT_EQ(ui.Messages()[0], "Please enter a name for the template.");
    EXPECT_EQ(ui.Messages()[1], "Name already exists, please select a unique name");
    EXPECT_EQ(ui.Messages()[2].rfind("Template Name: ", 0), 0u) << ui.Messages()[2];
    EXPECT_TRUE(stored.empty());

    Control<QLineEdit>(dialog, "name")->setText(QStringLiteral("Ward5"));
    Control<QComboBox>(dialog, "strategy")->setCurrentIndex(RstrTemplateC::kExternalGroup);
    Control<QCheckBox>(dialog, "multiPattern")->click();
    QLineEdit* groups = Control<QLineEdit>(dialog, "groups");
    groups->setText(QStringLiteral("3"));
    // QLineEdit::setText does not emit editingFinished, which normally comes with Return or loss
    // of focus, so the signal is sent by hand to make the dialog take over the 3.
    emit groups->editingFinished();
    EXPECT_EQ(Control<QTabBar>(dialog, "groupTabs")->count(), 3);
    Control<QLineEdit>(dialog, "pattern")->setText(QStringLiteral("D N O"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const RstrTemplateC* added = FindTemplate("Ward5");
    ASSERT_NE(added, nullptr);
    // The field counts the groups without the external one, so 3 entered become 4 stored. The
    // external group has no pattern of its own, and the pattern count stays at 3.
    EXPECT_EQ(added->GetNumGroups(), 4);
    EXPECT_EQ(added->GetPatternCount(), 3);
    EXPECT_EQ(added->GetPattern(0)->pattern, "D N O");
}

// Cancel in the question leads back to the dialog, Ok drops the changes. The 28 must not reach the
// table, whose record keeps its 1.
TEST_F(TemplateDialogsTest, CancelWithChangesAsksToDiscardThem)
{
    PutTemplate(Template("Week", 2, false));
    CParamsD dialog(*FindTemplate("Week"), true, Context(false));
    dialog.show();
    Control<QSpinBox>(dialog, "longCycle")->setValue(28);
    ui.Answer(Answer::Cancel);
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    ui.Answer(Answer::Ok);
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ui.Log().size(), 2u);
    EXPECT_EQ(ui.Log()[0].text, "Discard changes?");
    EXPECT_EQ(FindTemplate("Week")->GetMajorCycleLength(), 1);
}

// Each line loses its blanks and gets a semicolon at its end, so A B and C become AB;C; and the
// final line break adds no empty entry.
TEST_F(TemplateDialogsTest, TheMatrixComesBackWithoutBlanksOneEntryPerLine)
{
    PutTemplate(Template("Three", 3, true));
    CParamsD dialog(*FindTemplate("Three"), true, Context(false));
    // Has to be set up before OnMatrix, which returns only when its dialog is closed; the callback
    // fills in the fields and presses OK during that call.
    WhenDialogShows matrix([](QDialog& shown) {
        Control<QPlainTextEdit>(shown, "matrix")->setPlainText(QStringLiteral("A B\nC\n"));
        Control<QCheckBox>(shown, "copyToAll")->setChecked(true);
        shown.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    dialog.OnMatrix();
    dialog.accept();
    const RstrTemplateC* saved = FindTemplate("Three");
    EXPECT_EQ(saved->GetPattern(0)->matrixCustPattern, "AB;C;");
    EXPECT_EQ(saved->GetPattern(2)->matrixCustPattern, "AB;C;");
}

// Deleting Beta from row 1 moves Gamma into that row and selects it. Deleting Gamma leaves no row
// 1, so the selection falls back to Alpha. After Alpha the list is empty and there is nothing left
// to modify or delete.
TEST_F(TemplateDialogsTest, TheListDescribesAndDeletesKeepingAPlaceSelected)
{
    PutTemplate(Template("Beta", 4, true, RstrTemplateC::kExternalGroup));
    PutTemplate(Template("Alpha", 2, false));
    PutTemplate(Template("Gamma", 2, false));
    std::vector<std::string> removed;
    TemplateListContext context;
    context.mode = 2;
    context.removeTemplate = [&](const std::string& name) {
        removed.push_back(name);
        return DeleteTemplate(name);
    };
    CShowTmpltD dialog(std::move(context));
    QListWidget& list = dialog.List();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text().toStdString(), "Alpha") << "in name order";
    EXPECT_EQ(dialog.SelectedName(), "Alpha");
    list.setCurrentRow(1);
    const std::string description = Control<QPlainTextEdit>(dialog, "description")->toPlainText().toStdString();
    // Beta has 4 groups, one of them external, so 3 are counted and described and there must be no
    // heading for a fourth.
    EXPECT_NE(description.find("Number of groups (excluding external) is 3"), std::string::npos) << description;
    EXPECT_NE(description.find("Group 3:"), std::string::npos);
    EXPECT_EQ(description.find("Group 4:"), std::string::npos);
    EXPECT_NE(description.find("Reliefs are handled from external group."), std::string::npos);

    dialog.OnDelete();
    EXPECT_EQ(removed, std::vector<std::string> {"Beta"});
    EXPECT_EQ(dialog.SelectedName(), "Gamma") << "the one that followed";
    dialog.OnDelete();
    EXPECT_EQ(dialog.SelectedName(), "Alpha") << "the new last";
    dialog.OnDelete();
    EXPECT_EQ(dialog.SelectedName(), "");
    EXPECT_TRUE(Control<QPlainTextEdit>(dialog, "description")->toPlainText().isEmpty());
    EXPECT_FALSE(Control<QPushButton>(dialog, "delete")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog, "modify")->isEnabled());
}

// The dialog is never shown, so isVisible would be false for all its buttons. isHidden is true
// just for those that were hidden explicitly.
TEST_F(TemplateDialogsTest, ViewOnlyHidesAddModifyAndDelete)
{
    PutTemplate(Template("Week", 2, false));
    CShowTmpltD dialog(TemplateListContext {});
    EXPECT_TRUE(Control<QPushButton>(dialog, "add")->isHidden());
    EXPECT_TRUE(Control<QPushButton>(dialog, "modify")->isHidden());
    EXPECT_TRUE(Control<QPushButton>(dialog, "delete")->isHidden());
    EXPECT_FALSE(Control<QPlainTextEdit>(dialog, "description")->toPlainText().isEmpty());
}

}  // namespace
}  // namespace korvex
