// The relief selector dialogs, the relief map dialog and the preference
// settings dialog offscreen: outlines edited through every context menu
// entry, printed back and applied; the condition dialog's fields and
// checks; the relief map's rows; the take-off activities offered.

#include "dialogs/CDef1RelD.h"
#include "dialogs/CPrefsSettingsD.h"
#include "dialogs/CReliefMapD.h"
#include "dialogs/CSelCondDefD.h"
#include "dialogs/CSelectorDefD.h"

#include "engines/ReliefSelectorTable.h"
#include "engines/SelectorContext.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/ModalDriver.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TestRights.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Texts = std::vector<std::string>;
using test::Control;
using test::WhenDialogShows;

// Day 0 of the document; the fixed clock stands one day later, on day 1.
const DateC kStart(2014, 7, 2);

// Flattens the outline depth first, a parent before its children, with the depth in front of the
// text. One comparison of lists then checks both the order and the nesting: "1:OR" followed by
// "2:AND" means that the AND sits under the OR.
Texts TreeLines(const QTreeWidget& tree)
{
    Texts lines;
    // The lambda calls itself, so it needs a declared std::function type that it can capture by
    // reference.
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
        lines.push_back(std::to_string(depth) + ":" + item->text(0).toStdString());
        for (int child = 0; child < item->childCount(); ++child)
            walk(item->child(child), depth + 1);
    };
    for (int top = 0; top < tree.topLevelItemCount(); ++top)
        walk(tree.topLevelItem(top), 0);
    return lines;
}

// The item of the outline with that text.
QTreeWidgetItem* Line(const QTreeWidget& tree, const char* text)
{
    // Finds the whole text at any depth of the outline, not just among the top-level items.
    const QList<QTreeWidgetItem*> found =
        tree.findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
    // The text must occur once. Two equal conditions in an outline fail here, though the first of
    // them is still returned; a missing one returns null.
    EXPECT_EQ(found.size(), 1) << text;
    return found.isEmpty() ? nullptr : found.front();
}

// A null menu gives an empty list, so a comparison with the expected entries fails instead of
// crashing.
Texts MenuEntries(const QMenu* menu)
{
    Texts entries;
    if (menu != nullptr)
        for (const QAction* action : menu->actions())
            entries.push_back(action->text().toStdString());
    return entries;
}

// Picks an entry without showing the menu. The function owns the menu, which therefore lives until
// the action's slot has finished.
void Trigger(std::unique_ptr<QMenu> menu, const char* entry)
{
    // In a helper a failed ASSERT leaves the helper only; the calling test goes on.
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
        if (action->text() == QString::fromUtf8(entry)) {
            // The slot runs inside trigger(), including a modal dialog that it opens, so the
            // driver for that dialog must be registered before this point.
            action->trigger();
            return;
        }
    ADD_FAILURE() << entry;
}

// Fills "Condition Attributes" and presses OK.
struct Condition {
    // The key kept as item data in the function box, such as IsOff, and not the text the user
    // reads there.
    const char* function;
    // Row in the operator box: 0 prints as =, 1 as <> and 5 as >=, while -1 leaves nothing chosen.
    int operatorIndex;
    // Texts for param1, param2 and so on; an empty one leaves its field blank.
    Texts params;
    // Stays empty for yes-or-no functions such as IsOff, for which the dialog itself supplies the
    // 1 of "IsOff() = 1".
    const char* result = "";
};

void FillCondition(QDialog& dialog, const Condition& condition)
{
    auto* function = Control<QComboBox>(dialog, "function");
    // findData() gives -1 for a key that is not in the box, and index -1 selects nothing. The case
    // with the empty function key relies on this.
    function->setCurrentIndex(function->findData(QString::fromUtf8(condition.function)));
    // The operators offered depend on the function, so this has to come after the function is set.
    Control<QComboBox>(dialog, "operator")->setCurrentIndex(condition.operatorIndex);
    // The fields count from 1 and k from 0: of "D", "-7", "-1" the first goes to param1 and the
    // last to param3.
    for (std::size_t k = 0; k < condition.params.size(); ++k)
        Control<QLineEdit>(dialog, ("param" + std::to_string(k + 1)).c_str())
            ->setText(QString::fromStdString(condition.params[k]));
    Control<QLineEdit>(dialog, "result")->setText(QString::fromUtf8(condition.result));
    dialog.accept();
}

// Runs the entry with the condition dialog driven by the condition.
void TriggerWithCondition(std::unique_ptr<QMenu> menu, const char* entry, const Condition& condition)
{
    // The callback holds its own copy of the condition. It is registered first, because Trigger()
    // returns only after the dialog has closed.
    WhenDialogShows drive([condition](QDialog& dialog) { FillCondition(dialog, condition); });
    Trigger(std::move(menu), entry);
}

// One group of three people over two days: A and Y work Day, X is Off. A is the absent person for
// whom the selectors are run, which leaves X and Y as candidates.
class ReliefDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 7, 3, 9, 0, 0}));
        // The activity types come before the people, whose days are set below by looking a type up
        // by its code.
        test::AddTestActivityType(1, "Day", "D");
        test::AddTestActivityType(2, "Off", "O");
        test::AddTestActivityType(3, "Unavailable", "U");
        test::AddTestActivityType(4, "Leave", "L", true);
        document.SetUserRights(test::kMayEdit);
        document.SetStartDate(kStart);
        document.SetDayCount(2);
        RstrGroupC* group = CKXDocTestAccess::Groups(document).Add(std::make_unique<RstrGroupC>("G1"));
        for (const auto& [name, code] : {std::pair {"A", "D"}, {"X", "O"}, {"Y", "D"}}) {
            // The 2 matches the document's day count and the bound of the inner loop; the three
            // have to change together.
            RstrPersonC* person = group->AddPerson(std::make_unique<RstrPersonC>(group, name, kStart, 2));
            for (std::int32_t day = 0; day < 2; ++day)
                PersonDaysTestAccess::SetDayCode(*person, DayCodeC::FromActivity(FindActivityTypeByCode(code)), day);
        }
    }

    // The clock is global state and must not outlast the fixture.
    void TearDown() override { InstallClock(nullptr); }

    // The names of the people the selector passes for A's day 0.
    std::string Passing(const std::string& name)
    {
        SelectorContext context;
        context.document = &document;
        context.groups = &document.GetGroups();
        context.date = kStart;
        // A selector works for one absent person on one date, so A is looked up and put in the
        // context before it is applied.
        for (const RstrGroupC* group : document.GetGroups())
            for (RstrPersonC* person : group->GetPeople())
                if (person->GetName() == "A")
                    context.absent = person;
        std::vector<RstrPersonC*> result;
        // This covers the final selector too: "Nights" passes X on its own and nobody once a final
        // "IsOff() <> 1" is attached.
        ApplyReliefSelector(context, name, result);
        // The names are joined without a separator, which works as long as they are single
        // letters: X and Y give "XY", and nobody gives an empty string.
        std::string names;
        for (const RstrPersonC* person : result)
            names += person->GetName();
        return names;
    }

    // Prints the selector from the shared table and not from the dialog, so the tests see what has
    // really been stored.
    static std::string TextOf(const std::string& name)
    {
        const ReliefSelectorEntry* entry = ReliefSelectors().Find(name);
        return entry == nullptr ? "(none)" : entry->selector->ToText();
    }
    // The final selector is optional. An unknown name and an entry without one both give "(none)",
    // so this does not tell the two apart.
    static std::string FinalOf(const std::string& name)
    {
        const ReliefSelectorEntry* entry = ReliefSelectors().Find(name);
        return entry == nullptr || entry->final == nullptr ? "(none)" : entry->final->ToText();
    }

    static void AddSelector(const std::string& name, const std::string& text)
    {
        auto selector = std::make_unique<ActSelector>();
        // IsValid() also fills the selector from the text, so it must succeed before the selector
        // is handed to the table.
        ASSERT_TRUE(selector->IsValid(text));
        ASSERT_TRUE(AddReliefSelector(name, std::move(selector)));
    }

    // Declared first, so it is constructed before the ui and the document and destroyed after
    // them.
    test::CleanEnvironment environment;
    test::ScriptedUi ui;
    CKXDoc document;
};

TEST_F(ReliefDialogsTest, AnOutlineEditedThroughEveryEntryPrintsBackAndApplies)
{
    AddSelector("Nights", "IsOff() = 1");
    AddSelector("Days", "IsSameGroup() = 1");
    CSelectorDefD dialog;
    EXPECT_EQ(dialog.Names().item(0)->text(), QStringLiteral("Days"));
    // The names are sorted, so Nights is row 1 although it was added first.
    dialog.Names().setCurrentRow(1);
    EXPECT_EQ(dialog.CurrentName(), "Nights");
    EXPECT_EQ(TreeLines(dialog.SelectorTree()), (Texts {"0:Nights", "1:off day is 1"}));
    // Without a final selector its tree has no lines at all, not even the name.
    EXPECT_TRUE(TreeLines(dialog.FinalTree()).empty());
    // The menu depends on the item: a condition can be extended, deleted or changed, the name can
    // be renamed, and the empty final tree offers a first condition.
    EXPECT_EQ(MenuEntries(dialog.SelectorMenu(Line(dialog.SelectorTree(), "off day is 1")).get()),
              (Texts {"Add AND...", "Add OR...", "Delete", "Change..."}));
    EXPECT_EQ(MenuEntries(dialog.SelectorMenu(dialog.SelectorTree().topLevelItem(0)).get()), Texts {"Rename..."});
    EXPECT_EQ(MenuEntries(dialog.FinalMenu(nullptr).get()), Texts {"Add..."});

    // Add AND on the condition, then Add OR on the AND item: the whole run
    // becomes the left operand.
    TriggerWithCondition(dialog.SelectorMenu(Line(dialog.SelectorTree(), "off day is 1")), "Add AND...",
                         {"CountInPeriod", 0, {"D", "-7", "-1"}, "0"});
    // The edit is in the shared table at once; the selector dialog itself has not been accepted.
    EXPECT_EQ(TextOf("Nights"), "((IsOff() = 1) and (CountInPeriod('D',-7,-1) = 0))");
    EXPECT_EQ(MenuEntries(dialog.SelectorMenu(Line(dialog.SelectorTree(), "AND")).get()),
              (Texts {"Add AND...", "Add OR..."}));
    TriggerWithCondition(dialog.SelectorMenu(Line(dialog.SelectorTree(), "AND")), "Add OR...", {"IsSameGroup", 1, {}});
    EXPECT_EQ(TextOf("Nights"), "(((IsOff() = 1) and (CountInPeriod('D',-7,-1) = 0)) or (IsSameGroup() <> 1))");
    // The nesting follows the parentheses: the OR at depth 1 holds the AND and the new condition
    // at depth 2, and the AND's own two conditions are at depth 3.
    EXPECT_EQ(TreeLines(dialog.SelectorTree()),
              (Texts {"0:Nights", "1:OR", "2:AND", "3:off day is 1",
                      "3:activity count in period(Activity = 'D',Start day offset = -7,End day offset = -1) is 0",
                      "2:same group is not 1"}));
    // Change the OR's condition, then delete it.
    {
        WhenDialogShows drive([](QDialog& condition) {
            // It opens on the condition.
            EXPECT_EQ(Control<QComboBox>(condition, "function")->currentData().toString(), QStringLiteral("IsSameGroup"));
            // A yes-or-no function words "<> 1" as "is not true" and needs no result field, as the
            // 1 is implied.
            EXPECT_EQ(Control<QComboBox>(condition, "operator")->currentText(), QStringLiteral("is not true"));
            // isVisibleTo() tells whether the field would show along with the dialog, whatever the
            // state of the dialog itself.
            EXPECT_FALSE(Control<QLineEdit>(condition, "result")->isVisibleTo(&condition));
            Control<QComboBox>(condition, "operator")->setCurrentIndex(0);
            condition.accept();
        });
        Trigger(dialog.SelectorMenu(Line(dialog.SelectorTree(), "same group is not 1")), "Change...");
    }
    EXPECT_EQ(TextOf("Nights"), "(((IsOff() = 1) and (CountInPeriod('D',-7,-1) = 0)) or (IsSameGroup() = 1))");
    // The outline is rebuilt after a change, so the line has to be looked up again by its new
    // text.
    Trigger(dialog.SelectorMenu(Line(dialog.SelectorTree(), "same group is 1")), "Delete");
    // Deleting one side of the OR puts the other side in its place, so the AND is on top again.
    EXPECT_EQ(TextOf("Nights"), "((IsOff() = 1) and (CountInPeriod('D',-7,-1) = 0))");
    // Only X is off on day 0 and worked no day before it.
    EXPECT_EQ(Passing("Nights"), "X");

    // A final selector added, then its only condition deleted: it is gone
    // and "Add..." is offered again.
    TriggerWithCondition(dialog.FinalMenu(nullptr), "Add...", {"IsOff", 1, {}});
    EXPECT_EQ(FinalOf("Nights"), "(IsOff() <> 1)");
    EXPECT_EQ(TreeLines(dialog.FinalTree()), (Texts {"0:Nights", "1:off day is not 1"}));
    // Nights leaves X alone, and X is off on that day, so a final selector that asks for people
    // who are not off passes nobody.
    EXPECT_EQ(Passing("Nights"), "");
    // The name line of the final tree has no menu; renaming is offered in the selector tree.
    EXPECT_EQ(dialog.FinalMenu(dialog.FinalTree().topLevelItem(0)), nullptr);
    Trigger(dialog.FinalMenu(Line(dialog.FinalTree(), "off day is not 1")), "Delete");
    EXPECT_EQ(FinalOf("Nights"), "(none)");
    EXPECT_TRUE(TreeLines(dialog.FinalTree()).empty());
    EXPECT_EQ(MenuEntries(dialog.FinalMenu(nullptr).get()), Texts {"Add..."});
    // The only condition of a pre-selector stays.
    AddSelector("One", "IsOff() = 1");
    // One was registered directly in the table after the first dialog had been opened, so a new
    // dialog is used to select it.
    CSelectorDefD again;
    again.Names().setCurrentItem(again.Names().findItems(QStringLiteral("One"), Qt::MatchExactly).front());
    Trigger(again.SelectorMenu(Line(again.SelectorTree(), "off day is 1")), "Delete");
    // The entry can be triggered, but the selector keeps its single condition, and the last check
    // shows that no message appears.
    EXPECT_EQ(TextOf("One"), "(IsOff() = 1)");
    EXPECT_TRUE(dialog.Changed());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ReliefDialogsTest, RenameAndDeleteReachTheActivityTypes)
{
    AddSelector("Nights", "IsOff() = 1");
    AddSelector("Days", "IsSameGroup() = 1");
    ActivityType leave = *FindActivityTypeByName("Leave");
    // The type refers to its selector by name, so renaming or deleting the selector has to update
    // the type as well.
    leave.reliefSelector = "Nights";
    // The type is a changed copy of Leave. Adding it under the same name replaces the registered
    // one, as the lookups by name below rely on.
    ASSERT_TRUE(AddActivityType(leave));
    CSelectorDefD dialog;
    dialog.Names().setCurrentRow(1);
    // An empty name and a name in use are refused; the prompt comes again.
    std::vector<QString> typed {QString(), QStringLiteral("Days"), QStringLiteral("Late")};
    // Place of the next name to type. It moves on before accept(), so that the test after accept()
    // can tell whether another prompt is due.
    std::size_t next = 0;
    std::unique_ptr<WhenDialogShows> drive;
    std::function<void(QDialog&)> type = [&](QDialog& prompt) {
        auto* field = prompt.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        // The current name is checked on the first prompt only.
        if (next == 0) {
            EXPECT_EQ(field->text(), QStringLiteral("Nights"));
        }
        field->setText(typed[next++]);
        prompt.accept();
        // A refused name brings a new prompt, so the next driver is registered from inside the
        // callback. After "Late", the third of three names, next is 3 and no further driver is
        // set.
        if (next < typed.size())
            drive = std::make_unique<WhenDialogShows>(type);
    };
    drive = std::make_unique<WhenDialogShows>(type);
    Trigger(dialog.SelectorMenu(dialog.SelectorTree().topLevelItem(0)), "Rename...");
    EXPECT_EQ(ui.Messages(), (Texts {"Name must be entered", "Name is already defined"}));
    EXPECT_EQ(dialog.CurrentName(), "Late");
    EXPECT_EQ(ReliefSelectors().GetNames(), (Texts {"Days", "Late"}));
    EXPECT_EQ(FindActivityTypeByName("Leave")->reliefSelector, "Late");
    EXPECT_EQ(TreeLines(dialog.SelectorTree())[0], "0:Late");
    // Deleting moves to the entry now at that place and clears the type's selector.
    dialog.OnDeleteSelector();
    EXPECT_EQ(ReliefSelectors().GetNames(), Texts {"Days"});
    EXPECT_EQ(FindActivityTypeByName("Leave")->reliefSelector, "");
    EXPECT_EQ(dialog.CurrentName(), "Days");
    dialog.OnDeleteSelector();
    // With the last selector gone there is no current name, nothing to delete and an empty
    // outline.
    EXPECT_EQ(dialog.CurrentName(), "");
    EXPECT_FALSE(Control<QPushButton>(dialog, "deleteSelector")->isEnabled());
    EXPECT_TRUE(TreeLines(dialog.SelectorTree()).empty());
}

TEST_F(ReliefDialogsTest, AddAndCopySelectors)
{
    AddSelector("Nights", "IsOff() = 1");
    // AddSelector() fills the main selector only, so the final one is attached to the table entry
    // directly.
    ReliefSelectors().Find("Nights")->final = std::make_unique<ActSelector>();
    ASSERT_TRUE(ReliefSelectors().Find("Nights")->final->IsValid("HasLeastInCycle() = 1"));
    CSelectorDefD dialog;
    // Copy proposes name_copy; a registered name is refused and asked again.
    {
        std::unique_ptr<WhenDialogShows> again;
        WhenDialogShows first([&](QDialog& prompt) {
            EXPECT_EQ(prompt.findChild<QLineEdit*>()->text(), QStringLiteral("Nights_copy"));
            prompt.findChild<QLineEdit*>()->setText(QStringLiteral("Nights"));
            prompt.accept();
            // "Nights" is taken, so a second prompt follows. Cancelling it gives up the copy, and
            // the table still lists Nights alone.
            again = std::make_unique<WhenDialogShows>([](QDialog& next) { next.reject(); });
        });
        dialog.OnCopySelector();
    }
    EXPECT_EQ(ui.Messages(), Texts {"Name is already defined"});
    EXPECT_EQ(ReliefSelectors().GetNames(), Texts {"Nights"});
    {
        // The proposed name is accepted as it stands.
        WhenDialogShows first([](QDialog& prompt) { prompt.accept(); });
        dialog.OnCopySelector();
    }
    EXPECT_EQ(dialog.CurrentName(), "Nights_copy");
    // A copy takes the final selector along and not just the main one.
    EXPECT_EQ(FinalOf("Nights_copy"), "(HasLeastInCycle() = 1)");
    // A new selector: its name, then its first condition.
    {
        std::unique_ptr<WhenDialogShows> condition;
        WhenDialogShows name([&](QDialog& prompt) {
            prompt.findChild<QLineEdit*>()->setText(QStringLiteral("Early"));
            prompt.accept();
            // The condition dialog opens after the name prompt has closed, so its driver is
            // registered at the end of the first callback.
            condition = std::make_unique<WhenDialogShows>(
                [](QDialog& next) { FillCondition(next, {"Activity", 1, {}, "N"}); });
        });
        dialog.OnAddSelector();
    }
    EXPECT_EQ(dialog.CurrentName(), "Early");
    EXPECT_EQ(TextOf("Early"), "(Activity() <> 'N')");
    EXPECT_EQ(FinalOf("Early"), "(none)");
    // X has code O and Y has D, neither of which is N, so both pass. A also has D but is the
    // absent person and does not appear.
    EXPECT_EQ(Passing("Early"), "XY");
}

TEST_F(ReliefDialogsTest, TheConditionDialogChecksItsFields)
{
    struct Case {
        Condition condition;
        std::string message;  // empty: built
        // Compared only when the condition is built; a refused case leaves it empty.
        std::string text;
    };
    // A case without a message must be accepted; the others are refused for one field. A blank
    // parameter is reported by its label, so the third one of CountInPeriod appears as "End day
    // offset". Text for a whole-number function is refused, as is a quote or a line break in an
    // activity code.
    const Case cases[] = {
        {{"IsOff", 1, {}}, "", "(IsOff() <> 1)"},
        {{"", 0, {}}, "No action has been specified", ""},
        {{"IsOff", -1, {}}, "No operation has been selected.", ""},
        {{"CountInPeriod", 0, {"D", "-7", ""}, "3"}, "Missing value for parameter: End day offset", ""},
        {{"DayInCycle", 5, {}, ""}, "Result value not supplied.", ""},
        {{"DayInCycle", 5, {}, "4"}, "", "(DayInCycle() >= 4)"},
        {{"DayInCycle", 0, {}, "four"}, "\"four\" is not a whole number.", ""},
        {{"Activity", 0, {}, "D'N"}, "x", ""},
        {{"Activity", 0, {}, "D\nN"}, "x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + c.text);
        ui.Clear();
        CSelCondDefD dialog;
        // A refused accept() just returns, because the dialog was not started with exec(), and the
        // checks below read its result.
        FillCondition(dialog, c.condition);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.message.empty());
        if (c.message.empty()) {
            // The node is handed over as a unique_ptr, so the test owns it from here on.
            std::unique_ptr<ASExprNode> built = dialog.TakeCondition();
            ASSERT_NE(built, nullptr);
            EXPECT_EQ(built->ToText(), c.text);
        } else if (c.message == "x") {
            // The message "x" is a marker for cases whose wording is not compared; one message of
            // whatever text is enough.
            EXPECT_EQ(ui.Messages().size(), 1U);
        } else {
            EXPECT_EQ(ui.Messages(), Texts {c.message});
        }
    }
    // The operators and parameters follow the function.
    CSelCondDefD dialog;
    auto* function = Control<QComboBox>(dialog, "function");
    function->setCurrentIndex(function->findData(QStringLiteral("Activity")));
    // An activity code can be equal or not equal, while a count can also be compared by size,
    // which makes six operators.
    EXPECT_EQ(Control<QComboBox>(dialog, "operator")->count(), 2);
    EXPECT_FALSE(Control<QLineEdit>(dialog, "param1")->isVisibleTo(&dialog));
    function->setCurrentIndex(function->findData(QStringLiteral("CountInPeriod")));
    EXPECT_EQ(Control<QComboBox>(dialog, "operator")->count(), 6);
    EXPECT_TRUE(Control<QLineEdit>(dialog, "param3")->isVisibleTo(&dialog));
    EXPECT_FALSE(function->itemText(0).isEmpty());
    // Starts at 1 to compare each entry with the one before it. The box is sorted by its visible
    // text, which is why functions are selected by their data and not by row.
    for (int i = 1; i < function->count(); ++i)
        EXPECT_LE(function->itemText(i - 1), function->itemText(i));
}

TEST_F(ReliefDialogsTest, TheReliefMapWorksOnItsRows)
{
    CReliefMapD dialog({NamePairC("Day", "RD"), NamePairC("Night", "RN")});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Relief Activities"));
    EXPECT_EQ(MenuEntries(dialog.ContextMenu(1).get()), (Texts {" > Delete", " > Change..."}));
    // The map has rows 0 and 1, so row 2 is past the end and gets no menu.
    EXPECT_EQ(dialog.ContextMenu(2), nullptr);
    {
        WhenDialogShows drive([](QDialog& details) {
            EXPECT_EQ(details.windowTitle(), QStringLiteral("Set Relief"));
            auto* activity = Control<QComboBox>(details, "activity");
            EXPECT_EQ(activity->itemText(0), QStringLiteral("Day"));
            // No activity type of this name exists in the fixture, so the box has to take free
            // text as well as its listed entries.
            activity->setCurrentText(QStringLiteral("Typed"));
            Control<QComboBox>(details, "relief")->setCurrentText(QStringLiteral("U"));
            details.accept();
        });
        dialog.OnAdd();
    }
    {
        WhenDialogShows drive([](QDialog& details) {
            EXPECT_EQ(Control<QComboBox>(details, "activity")->currentText(), QStringLiteral("Night"));
            Control<QComboBox>(details, "relief")->setCurrentText(QStringLiteral("O"));
            details.accept();
        });
        Trigger(dialog.ContextMenu(1), " > Change...");
    }
    // Row 0 is deleted last; had it gone first, Night would no longer be row 1 for the change
    // above.
    Trigger(dialog.ContextMenu(0), " > Delete");
    // From Day/RD and Night/RN, the add appends Typed/U, the change turns RN into O, and the
    // delete removes Day.
    EXPECT_EQ(dialog.Rows(), (std::vector<NamePairC> {NamePairC("Night", "O"), NamePairC("Typed", "U")}));
    EXPECT_EQ(dialog.List().topLevelItemCount(), 2);
    // A pair the file cannot keep is refused.
    CDef1RelD details(NamePairC("Day,Night", "RD"));
    // The comma inside the activity name is what makes this pair unfit; RD alone was fine in the
    // map above.
    details.accept();
    EXPECT_NE(details.result(), QDialog::Accepted);
    EXPECT_EQ(ui.Messages().size(), 1U);
}

TEST_F(ReliefDialogsTest, PreferenceSettingsOfferTheOffAndUnavailableTypes)
{
    CPrefsSettingsD dialog({true, "unavail", false});
    auto* takeOff = Control<QComboBox>(dialog, "takeOff");
    // Of the four types in the fixture, Day and Leave are not offered.
    ASSERT_EQ(takeOff->count(), 2);
    EXPECT_EQ(takeOff->itemText(0), QStringLiteral("Off"));
    EXPECT_EQ(takeOff->itemText(1), QStringLiteral("Unavailable"));
    // The settings hold "unavail", which is neither the type's name nor its code U as set up here,
    // yet the box opens on that type.
    EXPECT_EQ(takeOff->currentText(), QStringLiteral("Unavailable"));
    EXPECT_TRUE(Control<QCheckBox>(dialog, "applyRelief")->isChecked());
    Control<QCheckBox>(dialog, "always")->setChecked(true);
    const PreferenceSettingsForm form = dialog.Form();
    // The form gives back the name of the chosen type and not the text the dialog was opened with.
    EXPECT_EQ(form.takeOffActivity, "Unavailable");
    EXPECT_TRUE(form.alwaysApplyPrefs);
    // A code that names no type opens with nothing chosen.
    CPrefsSettingsD none({false, "null", false});
    EXPECT_EQ(Control<QComboBox>(none, "takeOff")->currentIndex(), -1);
    // With no row chosen the form returns an empty activity, so "null" is not handed back.
    EXPECT_EQ(none.Form().takeOffActivity, "");
}

}  // namespace
}  // namespace korvex
