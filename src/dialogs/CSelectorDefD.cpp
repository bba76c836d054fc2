/*
 * Shows the table's selector names in a sorted list and the chosen entry's two selectors as
 * outline trees. Choosing a name runs MakeCurrent, which stores it in name_; the other methods
 * look the entry up again by that name instead of holding a pointer to it. Outline items carry the
 * address of their expression node, and the context menus use it to tell an edit which node to
 * work on. An edit can free or move nodes, so a successful one sets changed_ and ends by refilling
 * both trees, which replaces the items and their addresses.
 */
#include "dialogs/CSelectorDefD.h"

#include "base/ErrorLog.h"
#include "dialogs/CSelCondDefD.h"
#include "engines/ActSelector.h"
#include "engines/ReliefSelectorTable.h"
#include "engines/SelectorEditing.h"
#include "shell/CStringPrompterD.h"
#include "shell/FieldDialogLayout.h"
#include "shell/HelpPage.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace korvex {

namespace {

// Item data role that holds the node's address as a quintptr. The top item with the selector's
// name never gets one, which is how the menus recognise it.
constexpr int kNodeRole = Qt::UserRole;

QTreeWidget* Outline(const char* name, QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setHeaderHidden(true);
    // Without this policy the tree would not emit customContextMenuRequested, and OnContextMenu
    // would never run.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    return tree;
}

// The layout makes the box the parent of the content, so the parent the tree was created with is
// only temporary.
QWidget* Boxed(const QString& title, QWidget* content, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

}  // namespace

CSelectorDefD::CSelectorDefD(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Relief Selectors"));
    names_ = new QListWidget(this);
    names_->setObjectName(QStringLiteral("names"));
    // With sorting on, the row of a newly added name is not known beforehand, so SelectName
    // searches by text after an insertion.
    names_->setSortingEnabled(true);
    selectorTree_ = Outline("selector", this);
    finalTree_ = Outline("final", this);
    QPushButton* add = NamedButton(QStringLiteral("Add Selector"), "addSelector", this);
    deleteSelector_ = NamedButton(QStringLiteral("Delete Selector"), "deleteSelector", this);
    copySelector_ = NamedButton(QStringLiteral("Copy Selector"), "copySelector", this);
    QPushButton* addFinal = NamedButton(QStringLiteral("Add Final..."), "addFinal", this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { OpenHelpPage("relief selection overview.htm"); });
    connect(add, &QPushButton::clicked, this, &CSelectorDefD::OnAddSelector);
    connect(deleteSelector_, &QPushButton::clicked, this, &CSelectorDefD::OnDeleteSelector);
    connect(copySelector_, &QPushButton::clicked, this, &CSelectorDefD::OnCopySelector);
    connect(addFinal, &QPushButton::clicked, this, &CSelectorDefD::OnAddFinal);
    connect(selectorTree_, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { OnContextMenu(*selectorTree_, position, false); });
    connect(finalTree_, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { OnContextMenu(*finalTree_, position, true); });

    auto* left = new QVBoxLayout;
    left->addWidget(names_);
    for (QPushButton* button : {add, deleteSelector_, copySelector_, addFinal})
        left->addWidget(button);
    auto* right = new QVBoxLayout;
    right->addWidget(Boxed(QStringLiteral("Pre-selector"), selectorTree_, this));
    right->addWidget(Boxed(QStringLiteral("Final Selector"), finalTree_, this));
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle);
    layout->addWidget(buttons);
    resize(720, 480);

    for (const std::string& name : ReliefSelectors().GetNames())
        names_->addItem(QString::fromStdString(name));
    // Connected after the names are in, so filling the list does not trigger MakeCurrent.
    connect(names_, &QListWidget::currentRowChanged, this, &CSelectorDefD::MakeCurrent);
    names_->setCurrentRow(names_->count() > 0 ? 0 : -1);
    // In an empty list the current row stays at -1 and no signal comes, so this call is what
    // disables Delete and Copy and leaves the trees empty.
    MakeCurrent();
}

CSelectorDefD::~CSelectorDefD() = default;

// Copies the chosen row's text into name_, or empties it when no row is current. Callers that
// change the row themselves also call this directly, because Qt sends no signal when the row
// number stays the same.
void CSelectorDefD::MakeCurrent()
{
    const int row = names_->currentRow();
    deleteSelector_->setEnabled(row >= 0);
    copySelector_->setEnabled(row >= 0);
    name_ = row >= 0 ? names_->item(row)->text().toStdString() : std::string();
    FillTrees();
}

// Null when the table has no entry under name_. The entry keeps ownership, so use the pointer only
// until the next change to the table.
ActSelector* CSelectorDefD::CurrentSelector() const
{
    ReliefSelectorEntry* entry = ReliefSelectors().Find(name_);
    return entry != nullptr ? entry->selector.get() : nullptr;
}

ActSelector* CSelectorDefD::CurrentFinal() const
{
    ReliefSelectorEntry* entry = ReliefSelectors().Find(name_);
    return entry != nullptr ? entry->final.get() : nullptr;
}

void CSelectorDefD::FillTrees()
{
    FillTree(*selectorTree_, CurrentSelector());
    FillTree(*finalTree_, CurrentFinal());
}

// Rebuilds one outline from a flat list of lines with depths. A null selector leaves the tree
// empty, without even the name item.
void CSelectorDefD::FillTree(QTreeWidget& tree, const ActSelector* selector)
{
    tree.clear();
    if (selector == nullptr)
        return;
    auto* top = new QTreeWidgetItem(&tree, QStringList {QString::fromStdString(name_)});
    std::vector<QTreeWidgetItem*> parents {top};
    for (const SelectorOutlineItem& line : selector->GetOutline()) {
        // parents[d] is the item under which a line of depth d belongs. For depths 0, 1, 1 the
        // third line cuts the vector back to two entries, the name item and the depth 0 item, so
        // it becomes a sibling of the second. This relies on the depth rising by at most one from
        // line to line; a larger jump would fill the gap with null parents.
        parents.resize(static_cast<std::size_t>(line.depth) + 1);
        auto* item = new QTreeWidgetItem(parents.back(), QStringList {QString::fromStdString(line.text)});
        item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(line.node)));
        parents.push_back(item);
    }
    tree.expandAll();
    tree.setCurrentItem(top);
}

// Gives null for a null item and also for the name item, since a role that was never set reads
// back as 0. Callers need no separate check for empty space.
ASNode* CSelectorDefD::NodeOf(const QTreeWidgetItem* item)
{
    return item == nullptr ? nullptr : reinterpret_cast<ASNode*>(item->data(0, kNodeRole).value<quintptr>());
}

// Expects an item whose node is an expression; both callers test IsExpression() first, and the
// cast below depends on it. The actions capture the item pointer, so the menu must not outlive the
// next FillTrees.
std::unique_ptr<QMenu> CSelectorDefD::ConditionMenu(QTreeWidgetItem* item, bool final)
{
    const ASNode* node = NodeOf(item);
    auto menu = std::make_unique<QMenu>(this);
    connect(menu->addAction(QStringLiteral("Add AND...")), &QAction::triggered, this,
            [this, item, final] { AddOperator(item, final, false); });
    connect(menu->addAction(QStringLiteral("Add OR...")), &QAction::triggered, this,
            [this, item, final] { AddOperator(item, final, true); });
    const auto* operation = static_cast<const ASExprNode*>(node);
    // Only a comparison can be deleted or changed. AND and OR items get just the two Add actions.
    if (operation->GetGroupKind() == ASExprNode::kRelationalGroup) {
        connect(menu->addAction(QStringLiteral("Delete")), &QAction::triggered, this,
                [this, item, final] { DeleteCondition(item, final); });
        connect(menu->addAction(QStringLiteral("Change...")), &QAction::triggered, this,
                [this, item] { ChangeCondition(item); });
    }
    return menu;
}

// The name item, which has no node, offers Rename, and an expression offers the condition actions.
// Other nodes and empty space get no menu.
std::unique_ptr<QMenu> CSelectorDefD::SelectorMenu(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return nullptr;
    const ASNode* node = NodeOf(item);
    if (node == nullptr) {
        auto menu = std::make_unique<QMenu>(this);
        connect(menu->addAction(QStringLiteral("Rename...")), &QAction::triggered, this, [this] { Rename(); });
        return menu;
    }
    if (!node->IsExpression())
        return nullptr;
    return ConditionMenu(item, false);
}

std::unique_ptr<QMenu> CSelectorDefD::FinalMenu(QTreeWidgetItem* item)
{
    const ASNode* node = NodeOf(item);
    if (node == nullptr) {
        // Adding is offered only while a selector is chosen and its final selector is missing. In
        // that state the tree is empty, so the click arrives here with a null item.
        if (CurrentFinal() != nullptr || CurrentSelector() == nullptr)
            return nullptr;
        auto menu = std::make_unique<QMenu>(this);
        connect(menu->addAction(QStringLiteral("Add...")), &QAction::triggered, this, &CSelectorDefD::OnAddFinal);
        return menu;
    }
    if (!node->IsExpression())
        return nullptr;
    return ConditionMenu(item, true);
}

void CSelectorDefD::OnContextMenu(QTreeWidget& tree, const QPoint& position, bool final)
{
    QTreeWidgetItem* item = tree.itemAt(position);
    // Empty space matters only in the final outline, where it can offer Add.
    if (item == nullptr && !final)
        return;
    std::unique_ptr<QMenu> menu = final ? FinalMenu(item) : SelectorMenu(item);
    if (menu != nullptr)
        menu->exec(tree.viewport()->mapToGlobal(position));
}

std::unique_ptr<ASNode> CSelectorDefD::AskCondition()
{
    CSelCondDefD dialog(nullptr, this);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return dialog.TakeCondition();
}

// Puts a new condition beside the clicked node under an AND or OR. The condition is asked for
// before the selector is touched, so Cancel changes nothing.
void CSelectorDefD::AddOperator(QTreeWidgetItem* item, bool final, bool orOperator)
{
    ActSelector* selector = final ? CurrentFinal() : CurrentSelector();
    ASNode* node = NodeOf(item);
    if (selector == nullptr || node == nullptr)
        return;
    std::unique_ptr<ASNode> condition = AskCondition();
    if (condition == nullptr)
        return;
    // Null means the operator was not inserted, so changed_ stays as it was and the trees are not
    // refilled.
    if (selector->InsertOperator(orOperator, node, std::move(condition)) == nullptr) {
        ShowMessageF("The selector cannot be nested any deeper.");
        return;
    }
    changed_ = true;
    FillTrees();
}

void CSelectorDefD::DeleteCondition(QTreeWidgetItem* item, bool final)
{
    // Works on the entry itself rather than through CurrentFinal, because an emptied final
    // selector must also be dropped from the entry.
    ReliefSelectorEntry* entry = ReliefSelectors().Find(name_);
    ASNode* node = NodeOf(item);
    if (entry == nullptr || node == nullptr)
        return;
    ActSelector* selector = final ? entry->final.get() : entry->selector.get();
    // The only condition of a pre-selector stays.
    if (selector == nullptr || !selector->RemoveNode(node, final))
        return;
    // A final selector without a root is the same as none. Resetting it makes CurrentFinal return
    // null, which lets FinalMenu offer Add again.
    if (final && selector->GetRoot() == nullptr)
        entry->final.reset();
    changed_ = true;
    FillTrees();
}

// Rewrites the node in place instead of replacing it, so its position under its parent operator is
// kept. Offered only on comparisons, which is what the cast relies on.
void CSelectorDefD::ChangeCondition(QTreeWidgetItem* item)
{
    auto* condition = static_cast<ASExprNode*>(NodeOf(item));
    if (condition == nullptr)
        return;
    CSelCondDefD dialog(condition, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::unique_ptr<ASExprNode> built = dialog.TakeCondition();
    condition->SetKind(built->GetKind());
    // Each operand is detached from the built condition as it is handed over, so it has one owner
    // when the built condition is destroyed at the end.
    condition->SetLeft(built->ReplaceOperand(built->GetLeft(), nullptr));
    condition->SetRight(built->ReplaceOperand(built->GetRight(), nullptr));
    changed_ = true;
    FillTrees();
}

void CSelectorDefD::Rename()
{
    if (!ReliefSelectors().Exists(name_))
        return;
    std::string name = name_;
    for (;;) {
        CStringPrompterD prompt(name, this);
        if (prompt.exec() != QDialog::Accepted)
            return;
        // Keeps the typed text, so after a refusal the prompt opens again with it and not with the
        // old name.
        name = prompt.Text();
        if (name == name_)
            return;
        if (name.empty()) {
            ShowMessageF("Name must be entered");
            continue;
        }
        if (ReliefSelectorExists(name)) {
            ShowMessageF("Name is already defined");
            continue;
        }
        // The table shows why it refuses a name.
        if (RenameReliefSelectorAndTypes(name_, name))
            break;
    }
    // Must follow the rename in the table. Deleting the item can make a neighbour current and so
    // change name_, which is why the new name is held in a local variable until SelectName.
    delete names_->currentItem();
    names_->addItem(QString::fromStdString(name));
    changed_ = true;
    SelectName(name);
}

// Makes the given name current, or no row when it is not in the list. The direct MakeCurrent call
// covers the case where that row was already current and Qt sends no signal.
void CSelectorDefD::SelectName(const std::string& name)
{
    const QList<QListWidgetItem*> found = names_->findItems(QString::fromStdString(name), Qt::MatchExactly);
    names_->setCurrentItem(found.isEmpty() ? nullptr : found.front());
    MakeCurrent();
}

// Repeats the prompt until the name is non-empty, unused and accepted by CheckName. The name goes
// in as the proposal and comes out as the result; after Cancel it may hold a refused text, so use
// it only when the result is true.
bool CSelectorDefD::PromptNewName(std::string& name)
{
    for (;;) {
        CStringPrompterD prompt(name, this);
        if (prompt.exec() != QDialog::Accepted)
            return false;
        name = prompt.Text();
        if (name.empty())
            ShowMessageF("Name must be entered");
        else if (ReliefSelectorExists(name))
            ShowMessageF("Name is already defined");
        else if (ReliefSelectors().CheckName(name))
            return true;
    }
}

void CSelectorDefD::OnAddSelector()
{
    std::string name;
    if (!PromptNewName(name))
        return;
    // The name is only checked so far, not registered. Cancelling the condition therefore leaves
    // no selector without a root in the table.
    std::unique_ptr<ASNode> condition = AskCondition();
    if (condition == nullptr)
        return;
    auto selector = std::make_unique<ActSelector>();
    selector->SetRoot(std::move(condition));
    if (!AddReliefSelector(name, std::move(selector)))
        return;
    names_->addItem(QString::fromStdString(name));
    changed_ = true;
    SelectName(name);
}

void CSelectorDefD::OnCopySelector()
{
    if (!ReliefSelectors().Exists(name_))
        return;
    // For "A" the proposal is "A_copy". It goes through the same checks as typed text, so an
    // existing "A_copy" is refused and asked for again.
    std::string name = name_ + "_copy";
    if (!PromptNewName(name) || !CopyReliefSelector(name_, name))
        return;
    names_->addItem(QString::fromStdString(name));
    changed_ = true;
    SelectName(name);
}

void CSelectorDefD::OnDeleteSelector()
{
    const int row = names_->currentRow();
    if (row < 0 || !DeleteReliefSelectorAndTypes(name_))
        return;
    changed_ = true;
    {
        // Removing the current item would emit currentRowChanged and run MakeCurrent in the middle
        // of the deletion. Blocked, the trees are refilled once, below, when the new row is
        // settled.
        const QSignalBlocker blocker(names_);
        delete names_->takeItem(row);
    }
    // Stays on the same row, or moves to the last one: deleting row 2 of 3 leaves 2 names and
    // selects min(2, 1) = 1.
    names_->setCurrentRow(names_->count() == 0 ? -1 : std::min(row, names_->count() - 1));
    MakeCurrent();
}

void CSelectorDefD::OnAddFinal()
{
    ReliefSelectorEntry* entry = ReliefSelectors().Find(name_);
    if (entry == nullptr)
        return;
    std::unique_ptr<ASNode> condition = AskCondition();
    if (condition == nullptr)
        return;
    auto final = std::make_unique<ActSelector>();
    // The final selector gets its root before it goes into the entry, so the entry never holds a
    // rootless one.
    final->SetRoot(std::move(condition));
    entry->final = std::move(final);
    changed_ = true;
    FillTrees();
}

}  // namespace korvex
