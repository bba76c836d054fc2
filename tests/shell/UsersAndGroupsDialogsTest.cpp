// The "Users and Groups" dialog and its two details dialogs offscreen: the
// tree and its search, each context menu entry, and the rules of the
// reserved user and group.

#include "shell/CDefGroupD.h"
#include "shell/CDefUserD.h"
#include "shell/CKXApp.h"
#include "shell/CLoginGroup.h"
#include "shell/CLoginUser.h"
#include "shell/CPasswordDatabase.h"
#include "shell/CUserGroupD.h"

#include "model/ReservedName.h"
#include "support/ModalDriver.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Texts = std::vector<std::string>;
using test::Control;
using test::WhenDialogShows;

// Lacks the right that the dialog's menu entries need: smith, in this group, sees them all greyed.
constexpr std::uint32_t kPlanners = RightBits(UserRight::ChangeActivities) | kSaveRights;

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tree as "depth:text" lines, expanded or not.
Texts TreeLines(const QTreeWidget& tree)
{
    Texts lines;
    // Held in a std::function because the lambda calls itself by name. A parent is added before
    // its children, so the lines read from top to bottom as the tree does, such as "1:Admins" and
    // then "2:adams".
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
        lines.push_back(std::to_string(depth) + ":" + item->text(0).toStdString());
        for (int child = 0; child < item->childCount(); ++child)
            walk(item->child(child), depth + 1);
    };
    for (int top = 0; top < tree.topLevelItemCount(); ++top)
        walk(tree.topLevelItem(top), 0);
    return lines;
}

// The menu's entries as "text" or "(text)" when greyed.
Texts MenuEntries(const QMenu& menu)
{
    Texts entries;
    for (const QAction* action : menu.actions()) {
        const std::string text = action->text().toStdString();
        entries.push_back(action->isEnabled() ? text : "(" + text + ")");
    }
    return entries;
}

// Matches the whole text, so the dots in "Add User..." count. An unknown text fails the test and
// gives null.
QAction* Entry(const QMenu& menu, const char* text)
{
    for (QAction* action : menu.actions())
        if (action->text() == QString::fromLatin1(text))
            return action;
    ADD_FAILURE() << text;
    return nullptr;
}

// Gives each test a freshly written password file with a database loaded from it, so deletions and
// edits do not carry over. The users adams and Adams differ only in case and sit in different
// groups, and the group Empty has neither users nor rights; several tests rest on these
// differences.
class UsersAndGroupsDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::WriteTestPasswordFile(
            file, {{"sysmaster", kAllUserRights}, {"Admins", kAllUserRights}, {"Planners", kPlanners}, {"Empty", 0}},
            {{"sysmaster", "sysmaster", "root pw", false},
             {"Admins", "admin", "admin pw", false},
             {"Admins", "adams", "", false},
             {"Planners", "Adams", "", false},
             {"Planners", "smith", "smith pw", true}}));
        database.Load();
    }

    // Only for a name that is in the database, as the lookup result is dereferenced at once.
    CLoginUser& User(const char* name) { return *database.FindUser(name); }

    // The tree item of the group, or of the user in it.
    QTreeWidgetItem* Item(const CUserGroupD& dialog, const char* group, const char* user = nullptr)
    {
        // The single top item is "Groups"; the groups are its children and the users theirs. If
        // the group is found but the user is not, the loop runs out and the failure names both.
        QTreeWidgetItem* root = dialog.Tree().topLevelItem(0);
        for (int g = 0; g < root->childCount(); ++g) {
            QTreeWidgetItem* groupItem = root->child(g);
            if (groupItem->text(0) != QString::fromLatin1(group))
                continue;
            if (user == nullptr)
                return groupItem;
            for (int u = 0; u < groupItem->childCount(); ++u)
                if (groupItem->child(u)->text(0) == QString::fromLatin1(user))
                    return groupItem->child(u);
        }
        ADD_FAILURE() << group << " " << (user != nullptr ? user : "");
        return nullptr;
    }

    // Triggers the entry as a click would. The call returns only when the dialogs it opens have
    // closed, so whatever answers them has to be set up beforehand.
    void Run(CUserGroupD& dialog, QTreeWidgetItem* item, const char* entry)
    {
        std::unique_ptr<QMenu> menu = dialog.ContextMenu(item);
        ASSERT_NE(menu, nullptr);
        Entry(*menu, entry)->trigger();
    }

    // Members are built in this order: the file's path needs the folder, and the database needs
    // the path.
    test::CleanEnvironment environment;
    test::TempFolder folder;
    std::filesystem::path file = folder.File("passwd.txt");
    CPasswordDatabase database {file, PasswordHashCost::Minimum()};
    test::ScriptedUi ui;
};

TEST_F(UsersAndGroupsDialogsTest, TheTreeListsEveryGroupAndTheSearchedUsers)
{
    CUserGroupD dialog(database, &User("admin"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Users and Groups"));
    // The order is alphabetical, not that of the file, which has sysmaster first and admin before
    // adams.
    EXPECT_EQ(TreeLines(dialog.Tree()), (Texts {"0:Groups", "1:Admins", "2:adams", "2:admin", "1:Empty", "1:Planners",
                                                "2:Adams", "2:smith", "1:sysmaster", "2:sysmaster"}));
    dialog.Search().setText(QStringLiteral("ad"));
    // Search respects case: "ad" keeps adams and admin but not Adams. Groups stay listed even when
    // none of their users match; Admins, with matches, is expanded and Planners, without, is not.
    EXPECT_EQ(TreeLines(dialog.Tree()),
              (Texts {"0:Groups", "1:Admins", "2:adams", "2:admin", "1:Empty", "1:Planners", "1:sysmaster"}));
    EXPECT_TRUE(Item(dialog, "Admins")->isExpanded());
    EXPECT_FALSE(Item(dialog, "Planners")->isExpanded());
    // The items keep their objects.
    EXPECT_EQ(CUserGroupD::UserOf(Item(dialog, "Admins", "adams")), &User("adams"));
    EXPECT_EQ(CUserGroupD::GroupOf(Item(dialog, "Empty")), database.FindGroup("Empty"));
}

TEST_F(UsersAndGroupsDialogsTest, ContextMenusFollowTheLevelAndTheRight)
{
    CUserGroupD dialog(database, &User("admin"));
    struct Case {
        QTreeWidgetItem* item;
        Texts entries;
    };
    // Admins still has users, so its Delete Group is greyed; Empty has none, so there the entry is
    // live.
    const Case cases[] = {
        {dialog.Tree().topLevelItem(0), {"Add Group..."}},
        {Item(dialog, "Admins"), {"Add User...", "(Delete Group)", "Group Properties..."}},
        {Item(dialog, "Empty"), {"Add User...", "Delete Group", "Group Properties..."}},
        {Item(dialog, "Planners", "smith"), {"Delete User", "User Properties..."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuEntries(*dialog.ContextMenu(c.item)), c.entries);
    // Without the right every entry is greyed.
    CUserGroupD viewer(database, &User("smith"));
    EXPECT_EQ(MenuEntries(*viewer.ContextMenu(Item(viewer, "Empty"))),
              (Texts {"(Add User...)", "(Delete Group)", "(Group Properties...)"}));
    EXPECT_EQ(MenuEntries(*viewer.ContextMenu(Item(viewer, "Planners", "smith"))),
              (Texts {"(Delete User)", "(User Properties...)"}));
}

TEST_F(UsersAndGroupsDialogsTest, AddingAUserRefusesANameTakenInAnyGroup)
{
    CUserGroupD dialog(database, &User("admin"));
    int shown = 0;
    // The callback sets up the second waiter, which must outlive that call, so its owner sits out
    // here.
    std::unique_ptr<WhenDialogShows> second;
    std::function<void(QDialog&)> drive = [&](QDialog& details) {
        ++shown;
        auto* name = Control<QLineEdit>(details, "name");
        if (shown == 1) {
            EXPECT_EQ(details.windowTitle(), QStringLiteral("Login User Details"));
            EXPECT_FALSE(name->isReadOnly());
            // Taken by smith in Planners, though the new user goes into Admins: names are compared
            // across groups and without regard to case.
            name->setText(QStringLiteral("Smith"));
            Control<QLineEdit>(details, "password")->setText(QStringLiteral("new pw"));
            Control<QLineEdit>(details, "confirmation")->setText(QStringLiteral("new pw"));
        } else {
            // Shown again with what was entered.
            EXPECT_EQ(name->text(), QStringLiteral("Smith"));
            EXPECT_EQ(Control<QLineEdit>(details, "password")->text(), QStringLiteral("new pw"));
            name->setText(QStringLiteral("carol"));
        }
        // The details dialog is given no database, so it accepts the taken name; the refusal comes
        // from the dialog that opened it, which then shows the details again.
        details.accept();
        // The refused name opens the dialog again.
        if (shown == 1)
            second = std::make_unique<WhenDialogShows>(drive);
    };
    WhenDialogShows first(drive);
    Run(dialog, Item(dialog, "Admins"), "Add User...");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(ui.Messages(), Texts {"User \"Smith\" already exists."});
    ASSERT_NE(database.FindUser("carol"), nullptr);
    EXPECT_EQ(database.FindUser("carol")->GetGroup(), database.FindGroup("Admins"));
    // Entered as "new pw": the case of a password does not matter when logging in.
    EXPECT_NE(database.Authenticate("carol", "NEW PW"), nullptr);
    EXPECT_TRUE(dialog.Changed());
    EXPECT_EQ(TreeLines(dialog.Tree())[1], "1:Admins");
    EXPECT_EQ(TreeLines(dialog.Tree())[4], "2:carol");
}

TEST_F(UsersAndGroupsDialogsTest, UserDetailsChecks)
{
    struct Case {
        const char* current;
        const char* name;
        const char* password;
        const char* confirmation;
        std::string message;  // empty: accepted
    };
    // With "x" only the number of messages is checked, not the wording. The reserved name passes
    // only when the current user is sysmaster, a colon is refused in name and password, and the
    // confirmation must match in case as well, unlike a password at login.
    const Case cases[] = {
        {"admin", "carol", "pw", "pw", ""},
        {"admin", "", "pw", "pw", "Name must not be blank."},
        {"admin", "sysmaster", "", "",
         "Special username \"sysmaster\" is reserved, it cannot be added, or changed by another user."},
        {"sysmaster", "sysmaster", "", "", ""},
        {"admin", "carol", "pw", "PW", "The password and re-typed password do not match"},
        {"admin", "car:ol", "", "", "x"},
        {"admin", "carol", "p:w", "p:w", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        ui.Clear();
        CDefUserD details(LoginUserForm {c.name, c.password, c.confirmation, false}, false, "Admins", c.current);
        EXPECT_EQ(Control<QLineEdit>(details, "password")->echoMode(), QLineEdit::Password);
        // Called without showing the dialog: accept runs the checks, and the result becomes
        // Accepted only if they pass.
        details.accept();
        EXPECT_EQ(details.result() == QDialog::Accepted, c.message.empty());
        if (c.message == "x") {
            EXPECT_EQ(ui.Messages().size(), 1U);
        } else if (!c.message.empty()) {
            EXPECT_EQ(ui.Messages(), Texts {c.message});
        }
    }
}

TEST_F(UsersAndGroupsDialogsTest, AnExistingUserKeepsItsNameAndAnEmptyPasswordLeavesItsPassword)
{
    CUserGroupD dialog(database, &User("admin"));
    // A copy, so that it keeps the old hash whatever the dialog does to the user.
    const std::string hashBefore = User("smith").GetPasswordHash();
    {
        // Each driver has its own block, so the first is gone before the second waits for a
        // dialog.
        WhenDialogShows drive([](QDialog& details) {
            EXPECT_TRUE(Control<QLineEdit>(details, "name")->isReadOnly());
            EXPECT_TRUE(Control<QLineEdit>(details, "password")->text().isEmpty());
            EXPECT_TRUE(Control<QCheckBox>(details, "windows")->isChecked());
            Control<QCheckBox>(details, "windows")->setChecked(false);
            details.accept();
        });
        Run(dialog, Item(dialog, "Planners", "smith"), "User Properties...");
    }
    EXPECT_EQ(User("smith").GetPasswordHash(), hashBefore);
    EXPECT_FALSE(User("smith").AcceptsWindowsAuthentication());
    {
        WhenDialogShows drive([](QDialog& details) {
            Control<QLineEdit>(details, "password")->setText(QStringLiteral("fresh"));
            Control<QLineEdit>(details, "confirmation")->setText(QStringLiteral("fresh"));
            details.accept();
        });
        Run(dialog, Item(dialog, "Planners", "smith"), "User Properties...");
    }
    EXPECT_NE(database.Authenticate("smith", "fresh"), nullptr);
    // A new password replaces the old one rather than being added to it.
    EXPECT_EQ(database.Authenticate("smith", "smith pw"), nullptr);
}

TEST_F(UsersAndGroupsDialogsTest, DeletingAndTheReservedRules)
{
    CUserGroupD dialog(database, &User("admin"));
    const std::string reservedUser =
        "Special username \"sysmaster\" is reserved, it cannot be added, or changed by another user.";
    const std::string reservedGroup = "Special group name \"sysmaster\" cannot be added, or changed by another user.";
    struct Case {
        const char* group;
        const char* user;
        const char* entry;
        std::string message;
    };
    // Refusals come as a message before a details dialog opens, so no driver is set up for the two
    // Properties entries.
    const Case refused[] = {
        {"Admins", "admin", "Delete User", "Cannot delete the currently logged-in user."},
        {"sysmaster", "sysmaster", "Delete User", reservedUser},
        {"sysmaster", "sysmaster", "User Properties...", reservedUser},
        {"sysmaster", nullptr, "Group Properties...", reservedGroup},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.entry);
        ui.Clear();
        Run(dialog, Item(dialog, c.group, c.user), c.entry);
        EXPECT_EQ(ui.Messages(), Texts {c.message});
    }
    EXPECT_FALSE(dialog.Changed());
    EXPECT_NE(database.FindUser("sysmaster"), nullptr);
    // Deleting a user and an empty group.
    ui.Clear();
    Run(dialog, Item(dialog, "Planners", "smith"), "Delete User");
    // Empty is looked up only after the first deletion, so no item pointer is kept across a change
    // to the tree.
    Run(dialog, Item(dialog, "Empty"), "Delete Group");
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(database.FindUser("smith"), nullptr);
    EXPECT_EQ(database.FindGroup("Empty"), nullptr);
    EXPECT_EQ(TreeLines(dialog.Tree()),
              (Texts {"0:Groups", "1:Admins", "2:adams", "2:admin", "1:Planners", "2:Adams", "1:sysmaster", "2:sysmaster"}));
    EXPECT_TRUE(dialog.Changed());
    // The dialog never writes the file itself.
    const std::string before = FileText(file);
    // Loading again throws away the changes in memory, so smith coming back shows that the
    // deletion never reached the file.
    database.Load();
    EXPECT_NE(database.FindUser("smith"), nullptr);
    EXPECT_EQ(FileText(file), before);
}

TEST_F(UsersAndGroupsDialogsTest, TheReservedUserMayChangeTheReservedUserAndGroup)
{
    CUserGroupD dialog(database, &User("sysmaster"));
    {
        WhenDialogShows drive([](QDialog& details) {
            // Group Properties opens a CDefGroupD; the cast gives access to its boxes, which
            // QDialog does not have.
            auto& group = static_cast<CDefGroupD&>(details);
            EXPECT_TRUE(group.Box(UserRight::CreateTemplates)->isEnabled());
            group.Box(UserRight::ExportData)->setChecked(false);
            details.accept();
        });
        Run(dialog, Item(dialog, "sysmaster"), "Group Properties...");
    }
    // Clearing one box removes one bit: all other rights must come through unchanged.
    EXPECT_EQ(database.FindGroup("sysmaster")->GetRights(), kAllUserRights & ~RightBits(UserRight::ExportData));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(UsersAndGroupsDialogsTest, TheCurrentUsersOwnGroupCannotBeDeleted)
{
    // A user made for the run (known to the employee database) is not in its group's list.
    CLoginUser visitor("visitor", "", false);
    // Only the user points to the group, so Empty still counts as without users and its Delete
    // Group entry stays live. The refusal must therefore come from comparing the current user's
    // group.
    visitor.SetGroup(database.FindGroup("Empty"));
    // Empty starts with no rights, which would leave the visitor's menu entries greyed.
    database.FindGroup("Empty")->SetRights(kAllUserRights);
    CUserGroupD dialog(database, &visitor);
    Run(dialog, Item(dialog, "Empty"), "Delete Group");
    EXPECT_EQ(ui.Messages(), Texts {"Cannot delete the group of the currently logged-in user."});
    EXPECT_NE(database.FindGroup("Empty"), nullptr);
}

TEST_F(UsersAndGroupsDialogsTest, GroupDetailsBoxesAndChecks)
{
    const std::uint32_t rights = RightBits(UserRight::AllowRosterNote) | RightBits(UserRight::CreateTemplates);
    CDefGroupD details(LoginGroupForm {"Planners", rights}, true, false, "admin");
    EXPECT_EQ(details.windowTitle(), QStringLiteral("Login Group Details"));
    EXPECT_TRUE(Control<QLineEdit>(details, "name")->isReadOnly());
    // These four boxes are locked for admin, whether ticked or not; CreateTemplates is set here
    // and the other three are not.
    for (const UserRight right : {UserRight::CreateNewRosters, UserRight::CreateTemplates, UserRight::ExportData,
                                  UserRight::ChangeRestrictedPeriods})
        EXPECT_FALSE(details.Box(right)->isEnabled());
    EXPECT_TRUE(details.Box(UserRight::AdministerUsers)->isEnabled());
    // Read Only is the inverse of NotReadOnly; checking it clears Allow Roster Note.
    EXPECT_TRUE(details.Box(UserRight::NotReadOnly)->isChecked());
    EXPECT_FALSE(details.Box(UserRight::AllowRosterNote)->isEnabled());
    // Unticking Read Only frees Allow Roster Note; it is ticked by hand so that the next tick of
    // Read Only has something to clear.
    details.Box(UserRight::NotReadOnly)->setChecked(false);
    EXPECT_TRUE(details.Box(UserRight::AllowRosterNote)->isEnabled());
    details.Box(UserRight::AllowRosterNote)->setChecked(true);
    details.Box(UserRight::NotReadOnly)->setChecked(true);
    // Of the two bits passed in, AllowRosterNote goes when its box is cleared. The ticked Read
    // Only box yields no NotReadOnly bit, which leaves CreateTemplates alone in the form.
    EXPECT_FALSE(details.Box(UserRight::AllowRosterNote)->isChecked());
    // The disabled reserved right is kept as it was.
    EXPECT_EQ(details.Form().rights, RightBits(UserRight::CreateTemplates));

    struct Case {
        const char* current;
        const char* name;
        std::string message;
    };
    // As for users, the reserved name passes only for sysmaster and a colon is refused; "x" again
    // checks only that one message came.
    const Case cases[] = {
        {"admin", "Nurses", ""},
        {"admin", "", "Name must not be blank."},
        {"admin", "sysmaster", "Special group name \"sysmaster\" cannot be added, or changed by another user."},
        {"sysmaster", "sysmaster", ""},
        {"admin", "Nur:ses", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Clear();
        CDefGroupD group(LoginGroupForm {c.name, 0}, false, false, c.current);
        group.accept();
        EXPECT_EQ(group.result() == QDialog::Accepted, c.message.empty());
        if (c.message == "x") {
            EXPECT_EQ(ui.Messages().size(), 1U);
        } else if (!c.message.empty()) {
            EXPECT_EQ(ui.Messages(), Texts {c.message});
        }
    }
}

TEST_F(UsersAndGroupsDialogsTest, AddingAGroupRefusesATakenName)
{
    CUserGroupD dialog(database, &User("admin"));
    int shown = 0;
    std::unique_ptr<WhenDialogShows> second;
    std::function<void(QDialog&)> drive = [&](QDialog& details) {
        ++shown;
        auto& group = static_cast<CDefGroupD&>(details);
        // The first name is taken, the second free; setText replaces the refused name if the
        // dialog comes back with it.
        Control<QLineEdit>(details, "name")->setText(shown == 1 ? QStringLiteral("Planners") : QStringLiteral("Nurses"));
        group.Box(UserRight::ViewNotes)->setChecked(true);
        details.accept();
        if (shown == 1)
            second = std::make_unique<WhenDialogShows>(drive);
    };
    WhenDialogShows first(drive);
    Run(dialog, dialog.Tree().topLevelItem(0), "Add Group...");
    EXPECT_EQ(ui.Messages(), Texts {"Group \"Planners\" already exists."});
    ASSERT_NE(database.FindGroup("Nurses"), nullptr);
    // The new group has exactly the one right that was ticked, with nothing granted by default.
    EXPECT_EQ(database.FindGroup("Nurses")->GetRights(), RightBits(UserRight::ViewNotes));
    EXPECT_TRUE(dialog.Changed());
}

}  // namespace
}  // namespace korvex
