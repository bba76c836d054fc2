#pragma once

#include <QDialog>

#include <memory>
#include <string>

class QLineEdit;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace korvex {

class CLoginGroup;
class CLoginUser;
class CPasswordDatabase;

// "Users and Groups": a tree of the login groups, each with its users, and a
// search field; the context menu of an item adds, deletes and edits users
// and groups in the password database in memory. Each tree item keeps the
// group or user it shows. The caller writes the file when the dialog ended
// with OK and Changed() says so.
//
// The reserved user and group (GetReservedName) can be changed or deleted
// only by the reserved user; neither the current user nor the current
// user's own group can be deleted.
class CUserGroupD : public QDialog {
    Q_OBJECT

public:
    // The tree's levels.
    static constexpr int kRootLevel = 1;
    static constexpr int kGroupLevel = 2;
    static constexpr int kUserLevel = 3;

    CUserGroupD(CPasswordDatabase& database, const CLoginUser* currentUser, QWidget* parent = nullptr);
    ~CUserGroupD() override;

    bool Changed() const { return changed_; }
    QTreeWidget& Tree() const { return *tree_; }
    QLineEdit& Search() const { return *search_; }

    // Refills the tree: every group, with only the users whose names begin
    // with the text (letter case counts); a group that got a user is
    // expanded when a text is given.
    void FillTree(const std::string& search);
    // The context menu of the item ("Add Group...", "Add User...", "Delete
    // Group", "Group Properties...", "Delete User", "User Properties..."),
    // every entry greyed without the right to administer users.
    std::unique_ptr<QMenu> ContextMenu(QTreeWidgetItem* item);

    // The item's level, group and user (null when it has none).
    static int LevelOf(const QTreeWidgetItem* item);
    static CLoginGroup* GroupOf(const QTreeWidgetItem* item);
    static CLoginUser* UserOf(const QTreeWidgetItem* item);

private:
    void OnContextMenu(const QPoint& position);
    bool MayAdminister() const;
    bool IsReservedUser() const;
    // Refuses, with its message, a change of the reserved user or group
    // by another user.
    bool MayTouchUser(const CLoginUser& user) const;
    bool MayTouchGroup(const CLoginGroup& group) const;

    void DeleteUser(QTreeWidgetItem* item);
    void EditUser(QTreeWidgetItem* item);
    void AddUser(QTreeWidgetItem* groupItem);
    void DeleteGroup(QTreeWidgetItem* item);
    void EditGroup(QTreeWidgetItem* item);
    void AddGroup();
    QTreeWidgetItem* AddUserItem(QTreeWidgetItem* groupItem, CLoginUser& user);

    CPasswordDatabase& database_;
    const CLoginUser* currentUser_;
    bool changed_ = false;
    QTreeWidget* tree_ = nullptr;
    QLineEdit* search_ = nullptr;
};

}  // namespace korvex
