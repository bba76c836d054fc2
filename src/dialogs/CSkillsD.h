#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/SkillsForm.h"
#endif

#include <QDialog>

#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace korvex {

class CKXDoc;

// "Skill Definitions": the environment's skills with their descriptions,
// sorted by name and, by a header click, by either column. Add, Change and
// Remove work on the dialog's rows; OK hands them to the document, which
// renames the skills in the people and replaces the environment's list in
// one step; Cancel leaves both as they were. A skill held by active people
// cannot be removed.
class CSkillsD : public QDialog {
    Q_OBJECT

public:
    explicit CSkillsD(CKXDoc& document, QWidget* parent = nullptr);

    QTreeWidget& List() { return *list_; }
    QPushButton& RemoveButton() { return *remove_; }
    QPushButton& ChangeButton() { return *change_; }
    // The rows as they stand, in the order shown.
    SkillsForm Form() const;

    void OnAdd();
    void OnRemove();
    void OnChange();
    void SortBy(int column);
    void accept() override;

private:
    void UpdateButtons();
    // The names of every row but `except`.
    std::vector<std::string> OtherNames(const QTreeWidgetItem* except) const;

    CKXDoc& document_;
    QTreeWidget* list_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* change_ = nullptr;
};

}  // namespace korvex
