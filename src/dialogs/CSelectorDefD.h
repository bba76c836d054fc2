#pragma once

#include <QDialog>

#include <memory>
#include <string>

class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace korvex {

class ActSelector;
class ASNode;

// "Relief Selectors": the named selectors of the process-wide table, the
// chosen one's selector ("Pre-selector") and final selector as outlines,
// edited through the outlines' context menus. Every change goes into the
// table at once; a new condition is built aside in "Condition Attributes"
// and goes in only when it is complete and valid. OK and Cancel only close.
class CSelectorDefD : public QDialog {
    Q_OBJECT

public:
    explicit CSelectorDefD(QWidget* parent = nullptr);
    ~CSelectorDefD() override;

    // Whether the table or the activity types were changed.
    bool Changed() const { return changed_; }
    const std::string& CurrentName() const { return name_; }
    QListWidget& Names() const { return *names_; }
    QTreeWidget& SelectorTree() const { return *selectorTree_; }
    QTreeWidget& FinalTree() const { return *finalTree_; }

    // The context menus of an item of either outline ("Add AND...", "Add
    // OR...", "Delete", "Change..." on a condition; "Add AND...", "Add
    // OR..." on an AND or OR item; "Rename..." on the selector's name item;
    // "Add..." on the final outline's name item or empty space (null) while
    // there is no final selector). None where no menu is offered.
    std::unique_ptr<QMenu> SelectorMenu(QTreeWidgetItem* item);
    std::unique_ptr<QMenu> FinalMenu(QTreeWidgetItem* item);

    void OnAddSelector();
    void OnCopySelector();
    void OnDeleteSelector();
    void OnAddFinal();

private:
    void MakeCurrent();
    void FillTrees();
    void FillTree(QTreeWidget& tree, const ActSelector* selector);
    ActSelector* CurrentSelector() const;
    ActSelector* CurrentFinal() const;
    static ASNode* NodeOf(const QTreeWidgetItem* item);
    std::unique_ptr<QMenu> ConditionMenu(QTreeWidgetItem* item, bool final);

    // A new condition from "Condition Attributes"; null when cancelled.
    std::unique_ptr<ASNode> AskCondition();
    void AddOperator(QTreeWidgetItem* item, bool final, bool orOperator);
    void DeleteCondition(QTreeWidgetItem* item, bool final);
    void ChangeCondition(QTreeWidgetItem* item);
    void Rename();
    // Asks a name not yet registered, starting with the proposal; false when
    // cancelled.
    bool PromptNewName(std::string& name);
    void SelectName(const std::string& name);
    void OnContextMenu(QTreeWidget& tree, const QPoint& position, bool final);

    std::string name_;
    bool changed_ = false;
    QListWidget* names_ = nullptr;
    QTreeWidget* selectorTree_ = nullptr;
    QTreeWidget* finalTree_ = nullptr;
    QPushButton* deleteSelector_ = nullptr;
    QPushButton* copySelector_ = nullptr;
};

}  // namespace korvex
