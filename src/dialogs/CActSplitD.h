#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/ActivityType.h"
#endif

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QTreeWidget;

namespace korvex {

// "Change Activity": the timed pieces of one person-day, one row each
// (name, start, end, duration, break, loading). Pieces are added, changed
// (also by a double click) and deleted on a working copy, each edited in
// "Activity Details"; OK hands the working copy back, Cancel drops it.
class CActSplitD : public QDialog {
    Q_OBJECT

public:
    explicit CActSplitD(std::vector<ActivityType> pieces, QWidget* parent = nullptr);

    // The pieces in row order.
    const std::vector<ActivityType>& Pieces() const { return pieces_; }
    QTreeWidget& PieceList() const { return *list_; }

    // How one piece is edited: the piece to load (none for a new one) gives
    // the edited piece after OK, none after Cancel. The default runs
    // CActChangeDetD; tests put their own.
    using PieceEditor = std::function<std::optional<ActivityType>(const ActivityType* piece)>;
    void SetPieceEditor(PieceEditor editor) { editor_ = std::move(editor); }

    void OnAdd();
    void OnChange();
    void OnDelete();

private:
    void SetRow(int row, const ActivityType& piece);
    int SelectedRow() const;
    std::optional<ActivityType> EditPiece(const ActivityType* piece);

    std::vector<ActivityType> pieces_;
    QTreeWidget* list_ = nullptr;
    PieceEditor editor_;
};

}  // namespace korvex
