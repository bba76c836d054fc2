#pragma once

#include "model/HolEntry.h"

#include <QDialog>

#include <vector>

class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace korvex {

// "Events": the public holidays and outages under two tabs, each a list with
// Add, Change and Remove. It works on a copy of the event table's entries
// and hands them back; the caller commits them after OK, so Cancel leaves
// the table as it was.
class CHolidaysD : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHolidaysTab = 0;
    static constexpr int kOutagesTab = 1;

    explicit CHolidaysD(std::vector<HolEntry> entries, QWidget* parent = nullptr);

    // The entries as edited, holidays then outages, each kind by date.
    const std::vector<HolEntry>& Entries() const { return entries_; }
    QTabBar& Tabs() const { return *tabs_; }
    QTreeWidget& List() const { return *list_; }

    void OnAdd();
    void OnChange();
    void OnRemove();

private:
    std::int32_t CurrentKind() const;
    void OnTabChanged(int tab);
    // Every entry of the kind has a date an event can be on; else "%s is
    // not a valid date" for the first that has not.
    bool CheckDates(std::int32_t kind) const;
    void FillList();
    // The entry a row shows, or null.
    HolEntry* EntryOf(const QTreeWidgetItem* row);
    // The entry run through its details dialog; false when cancelled.
    static bool EditEntry(HolEntry& entry, QWidget* parent);
    void SortEntries();

    std::vector<HolEntry> entries_;
    int shownTab_ = kHolidaysTab;
    QTabBar* tabs_ = nullptr;
    QTreeWidget* list_ = nullptr;
};

}  // namespace korvex
