#include "shell/CUserGroupD.h"

#include "base/ErrorLog.h"
#include "model/ReservedName.h"
#include "model/UserRight.h"
#include "shell/CDefGroupD.h"
#include "shell/CDefUserD.h"
#include "shell/CLoginGroup.h"
#include "shell/CLoginUser.h"
#include "shell/CPasswordDatabase.h"
#include "shell/HelpPage.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdint>

namespace korvex {

namespace {

constexpr int kLevelRole = Qt::UserRole;
constexpr int kObjectRole = Qt::UserRole + 1;

QTreeWidgetItem* NewItem(QTreeWidgetItem* parent, const std::string& text, int level, const void* object)
{
    auto* item = new QTreeWidgetItem(parent, QStringList {QString::fromStdString(text)});
    item->setData(0, kLevelRole, level);
    item->setData(0, kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    return item;
}

QAction* AddEntry(QMenu& menu, const QString& text, bool enabled)
{
    QAction* action = menu.addAction(text);
    action->setEnabled(enabled);
    return action;
}

}  // namespace

CUserGroupD::CUserGroupD(CPasswordDatabase& database, const CLoginUser* currentUser, QWidget* parent)
    : QDialog(parent), database_(database), currentUser_(currentUser)
{
    setWindowTitle(QStringLiteral("Users and Groups"));
    setSizeGripEnabled(true);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("tree"));
    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, &CUserGroupD::OnContextMenu);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("search"));
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { FillTree(text.toStdString()); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { OpenHelpPage("users.htm"); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Search:"), this));
    bottom->addWidget(search_);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addLayout(bottom);
    resize(420, 460);
    FillTree({});
    tree_->setFocus();
    tree_->setCurrentItem(tree_->topLevelItem(0));
}

CUserGroupD::~CUserGroupD() = default;

int CUserGroupD::LevelOf(const QTreeWidgetItem* item)
{
    return item == nullptr ? 0 : item->data(0, kLevelRole).toInt();
}

CLoginGroup* CUserGroupD::GroupOf(const QTreeWidgetItem* item)
{
    if (LevelOf(item) != kGroupLevel)
        return nullptr;
    return reinterpret_cast<CLoginGroup*>(item->data(0, kObjectRole).value<quintptr>());
}

CLoginUser* CUserGroupD::UserOf(const QTreeWidgetItem* item)
{
    if (LevelOf(item) != kUserLevel)
        return nullptr;
    return reinterpret_cast<CLoginUser*>(item->data(0, kObjectRole).value<quintptr>());
}

void CUserGroupD::FillTree(const std::string& search)
{
    tree_->clear();
    auto* root = new QTreeWidgetItem(tree_, QStringList {QStringLiteral("Groups")});
    root->setData(0, kLevelRole, kRootLevel);
    for (const std::unique_ptr<CLoginGroup>& group : database_.GetGroups()) {
        QTreeWidgetItem* groupItem = NewItem(root, group->GetName(), kGroupLevel, group.get());
        for (const std::unique_ptr<CLoginUser>& user : group->GetUsers()) {
            if (user->GetName().starts_with(search))
                NewItem(groupItem, user->GetName(), kUserLevel, user.get());
        }
        groupItem->sortChildren(0, Qt::AscendingOrder);
        if (!search.empty() && groupItem->childCount() > 0)
            groupItem->setExpanded(true);
    }
    root->sortChildren(0, Qt::AscendingOrder);
    if (!search.empty())
        root->setExpanded(true);
}

bool CUserGroupD::MayAdminister() const
{
    return currentUser_ != nullptr && currentUser_->HasRight(UserRight::AdministerUsers);
}

bool CUserGroupD::IsReservedUser() const
{
    return currentUser_ != nullptr && currentUser_->GetName() == GetReservedName();
}

bool CUserGroupD::MayTouchUser(const CLoginUser& user) const
{
    if (user.GetName() != GetReservedName() || IsReservedUser())
        return true;
    ShowMessageF("Special username \"%s\" is reserved, it cannot be added, or changed by another user.",
                 GetReservedName());
    return false;
}

bool CUserGroupD::MayTouchGroup(const CLoginGroup& group) const
{
    if (group.GetName() != GetReservedName() || IsReservedUser())
        return true;
    ShowMessageF("Special group name \"%s\" cannot be added, or changed by another user.", GetReservedName());
    return false;
}

std::unique_ptr<QMenu> CUserGroupD::ContextMenu(QTreeWidgetItem* item)
{
    const int level = LevelOf(item);
    if (level == 0)
        return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    const bool may = MayAdminister();
    if (level == kRootLevel) {
        connect(AddEntry(*menu, QStringLiteral("Add Group..."), may), &QAction::triggered, this, [this] { AddGroup(); });
    } else if (level == kGroupLevel) {
        const bool empty = GroupOf(item)->GetUsers().empty();
        connect(AddEntry(*menu, QStringLiteral("Add User..."), may), &QAction::triggered, this,
                [this, item] { AddUser(item); });
        connect(AddEntry(*menu, QStringLiteral("Delete Group"), may && empty), &QAction::triggered, this,
                [this, item] { DeleteGroup(item); });
        connect(AddEntry(*menu, QStringLiteral("Group Properties..."), may), &QAction::triggered, this,
                [this, item] { EditGroup(item); });
    } else {
        connect(AddEntry(*menu, QStringLiteral("Delete User"), may), &QAction::triggered, this,
                [this, item] { DeleteUser(item); });
        connect(AddEntry(*menu, QStringLiteral("User Properties..."), may), &QAction::triggered, this,
                [this, item] { EditUser(item); });
    }
    return menu;
}

void CUserGroupD::OnContextMenu(const QPoint& position)
{
    QTreeWidgetItem* item = tree_->itemAt(position);
    if (item == nullptr)
        return;
    if (std::unique_ptr<QMenu> menu = ContextMenu(item))
        menu->exec(tree_->viewport()->mapToGlobal(position));
}

void CUserGroupD::DeleteUser(QTreeWidgetItem* item)
{
    CLoginUser* user = UserOf(item);
    if (user == nullptr || !MayAdminister())
        return;
    if (user == currentUser_) {
        ShowMessageF("Cannot delete the currently logged-in user.");
        return;
    }
    if (!MayTouchUser(*user))
        return;
    CLoginGroup* group = user->GetGroup();
    delete item;
    group->RemoveUser(*user);
    changed_ = true;
}

void CUserGroupD::EditUser(QTreeWidgetItem* item)
{
    CLoginUser* user = UserOf(item);
    if (user == nullptr || !MayAdminister() || !MayTouchUser(*user))
        return;
    const LoginUserForm shown {user->GetName(), {}, {}, user->AcceptsWindowsAuthentication()};
    CDefUserD dialog(shown, true, user->GetGroup()->GetName(), currentUser_->GetName(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const LoginUserForm form = dialog.Form();
    // An empty password field leaves the password as it was.
    if (!form.password.empty() && !database_.SetUserPassword(*user, form.password)) {
        ShowMessageF("The new password could not be stored.");
        return;
    }
    user->SetAcceptsWindowsAuthentication(form.acceptsWindowsAuth);
    changed_ = true;
}

void CUserGroupD::AddUser(QTreeWidgetItem* groupItem)
{
    CLoginGroup* group = GroupOf(groupItem);
    if (group == nullptr || !MayAdminister())
        return;
    LoginUserForm form;
    for (;;) {
        CDefUserD dialog(form, false, group->GetName(), currentUser_->GetName(), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        form = dialog.Form();
        if (database_.FindUser(form.name) == nullptr)
            break;
        ShowMessageF("User \"%s\" already exists.", form.name);
    }
    auto user = std::make_unique<CLoginUser>(form.name, std::string(), form.acceptsWindowsAuth);
    if (!form.password.empty() && !database_.SetUserPassword(*user, form.password)) {
        ShowMessageF("The new password could not be stored.");
        return;
    }
    CLoginUser& added = group->AddUser(std::move(user));
    QTreeWidgetItem* item = AddUserItem(groupItem, added);
    tree_->scrollToItem(item);
    changed_ = true;
}

QTreeWidgetItem* CUserGroupD::AddUserItem(QTreeWidgetItem* groupItem, CLoginUser& user)
{
    QTreeWidgetItem* item = NewItem(groupItem, user.GetName(), kUserLevel, &user);
    groupItem->sortChildren(0, Qt::AscendingOrder);
    groupItem->setExpanded(true);
    return item;
}

void CUserGroupD::DeleteGroup(QTreeWidgetItem* item)
{
    CLoginGroup* group = GroupOf(item);
    if (group == nullptr || !MayAdminister() || !group->GetUsers().empty() || !MayTouchGroup(*group))
        return;
    if (currentUser_ != nullptr && currentUser_->GetGroup() == group) {
        ShowMessageF("Cannot delete the group of the currently logged-in user.");
        return;
    }
    // Deleting goes by name: refuse when an earlier group of the same name
    // would go instead.
    if (database_.FindGroup(group->GetName()) != group)
        return;
    delete item;
    database_.DeleteGroup(group->GetName());
    changed_ = true;
}

void CUserGroupD::EditGroup(QTreeWidgetItem* item)
{
    CLoginGroup* group = GroupOf(item);
    if (group == nullptr || !MayAdminister() || !MayTouchGroup(*group))
        return;
    CDefGroupD dialog({group->GetName(), group->GetRights()}, true, IsReservedUser(), currentUser_->GetName(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    group->SetRights(dialog.Form().rights);
    changed_ = true;
}

void CUserGroupD::AddGroup()
{
    if (!MayAdminister())
        return;
    LoginGroupForm form;
    for (;;) {
        CDefGroupD dialog(form, false, IsReservedUser(), currentUser_->GetName(), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        form = dialog.Form();
        if (database_.FindGroup(form.name) == nullptr)
            break;
        ShowMessageF("Group \"%s\" already exists.", form.name);
    }
    CLoginGroup& group = database_.AddGroup(std::make_unique<CLoginGroup>(form.name, form.rights));
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    NewItem(root, group.GetName(), kGroupLevel, &group);
    root->sortChildren(0, Qt::AscendingOrder);
    root->setExpanded(true);
    changed_ = true;
}

}  // namespace korvex
