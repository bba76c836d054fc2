#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/ActivityTypeRows.h"
#endif

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace korvex {

class CKXApp;

// What the activity types dialog needs of the program beyond the rows.
struct ActivityTypesContext {
    // Without the right to change the environment everything is shown and
    // nothing can be changed.
    bool readOnly = false;
    std::vector<std::string> selectorNames;
    std::function<bool(std::string_view)> selectorExists;
    // Whether the type may not be removed, with the reason.
    std::function<bool(const ActivityType&, std::string&)> isInUse;
    // A new record with the next free id; none when no id is free.
    std::function<std::optional<ActivityType>()> newType;
    // Prints the table's text.
    std::function<void(const std::string&)> print;
};

// "Activity Types": every activity type as a row of a sortable list, to
// add, change one or several at once (through "Activity Details") and
// remove types nothing uses, with the break setting of the totals. It works
// on copies; after OK Rows() and IncludeBreak() hold what the environment
// is to take, which the caller commits.
class CActTypeDefD : public QDialog {
    Q_OBJECT

public:
    CActTypeDefD(ActivityTypeRows rows, bool includeBreak, ActivityTypesContext context, QWidget* parent = nullptr);
    ~CActTypeDefD() override;

    // Roster > Environment > Activity Types: the dialog on copies of the
    // environment's types, read-only without the right to change the
    // environment; its OK committed through the application. True when the
    // types were replaced.
    static bool Run(CKXApp& app, QWidget* parent);

    const ActivityTypeRows& Rows() const { return rows_; }
    bool IncludeBreak() const;
    QTreeWidget& List() { return *list_; }

    void OnAdd();
    void OnChange();
    void OnRemove();
    void OnPrint();
    // Sorts the rows by the column's texts, always ascending.
    void SortByColumn(int column);
    void accept() override;

private:
    void FillList();
    void SetRowTexts(int row);
    std::vector<int> SelectedRows() const;
    // Runs "Activity Details" on the rows; true after its OK.
    bool EditSelection(const std::vector<ActivityType*>& rows, bool newType);
    void OnHelp();

    ActivityTypeRows rows_;
    ActivityTypesContext context_;
    QTreeWidget* list_ = nullptr;
    QCheckBox* includeBreak_ = nullptr;
};

}  // namespace korvex
