#pragma once

#include "model/NamePairC.h"

#include <QDialog>

#include <memory>
#include <vector>

class QMenu;
class QTreeWidget;

namespace korvex {

// "Relief Activities": the relief map's pairs (activity, relief code) in a
// list, added with "Add..." and deleted or changed through the list's
// context menu. It works on a copy of the pairs and hands them back; the
// caller replaces the map after OK.
class CReliefMapD : public QDialog {
    Q_OBJECT

public:
    explicit CReliefMapD(std::vector<NamePairC> rows, QWidget* parent = nullptr);

    const std::vector<NamePairC>& Rows() const { return rows_; }
    QTreeWidget& List() const { return *list_; }

    void OnAdd();
    // The context menu of a row (" > Delete", " > Change..."); none for a
    // row that is not there.
    std::unique_ptr<QMenu> ContextMenu(int row);

private:
    void OnContextMenu(const QPoint& position);
    void ChangeRow(int row);
    void DeleteRow(int row);
    void FillList();

    std::vector<NamePairC> rows_;
    QTreeWidget* list_ = nullptr;
};

}  // namespace korvex
