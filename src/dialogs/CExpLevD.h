#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class QTreeWidget;

namespace korvex {

class CKXDoc;

// "Grades": the environment's grades in index order (0 the highest) with
// their step-up flags. Every command takes effect at once through the
// document, which keeps the people's grades and the grade colours in step;
// there is nothing to undo and the dialog closes with OK only.
class CExpLevD : public QDialog {
    Q_OBJECT

public:
    explicit CExpLevD(CKXDoc& document, QWidget* parent = nullptr);

    QTreeWidget& List() { return *list_; }

    void OnAdd();
    void OnChange();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();

private:
    void Fill();
    void Select(int row);
    void Move(bool up);
    // One run of the "Grade" dialog: the name and flag, nothing after Cancel.
    std::optional<std::pair<std::string, bool>> EditGrade(const std::string& name, bool stepUp,
                                                          std::int32_t ownIndex);

    CKXDoc& document_;
    QTreeWidget* list_ = nullptr;
};

}  // namespace korvex
