#pragma once

#include "model/CShowItem.h"
#include "model/PtrArrayC.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class CIniFile;

// The items of one totals display (roster totals "PrsnTotals", line totals
// "LineTotals", column totals "ColTotals") and which of them are shown, in
// the order they are shown. The items are the activity types in ascending id
// order and, with aggregates, one aggregate item per aggregate code, in the
// order the codes are first met. The object owns its items.
class CShowItems {
public:
    // No items, nothing shown; `sectionName` is the display's section of the
    // environment file.
    explicit CShowItems(std::string sectionName);
    CShowItems(const CShowItems&) = delete;
    CShowItems& operator=(const CShowItems&) = delete;

    const std::string& GetSectionName() const { return sectionName_; }
    bool HasAggregates() const { return aggregates_; }

    // Rebuilds the items from the activity types (with aggregate items when
    // `aggregates` is set), then shows the names of "ShowItems" of the
    // display's section (joined by ":"), in that order.
    void Load(const CIniFile& file, bool aggregates);
    // Rebuilds the items from the activity types after they changed, with
    // the current aggregate setting, and shows again, in the same order, the
    // items that were shown and still exist (activity types by id, so a
    // renamed type stays shown; aggregates by name). Nothing is read from the
    // file, so a display chosen since the last save is kept.
    void Reload();
    // Writes "ShowItems": the names of the shown items in shown order,
    // joined by ":".
    void Save(CIniFile& file) const;

    // Shows or hides the first item whose name equals the text exactly.
    // Showing appends it to the shown order; hiding removes it there, the
    // later ones moving up. Nothing changes for an unknown name, showing a
    // shown item or hiding a hidden one.
    void SetShown(std::string_view name, bool shown);
    // Deletes every item; nothing shown.
    void Clear();
    // Drops the cached member ids of every item.
    void FreeMemberLists();

    // All items, in item order; the item at an index, null outside.
    std::int32_t GetCount() const { return items_.GetCount(); }
    CShowItem* GetItem(std::int32_t index) const { return items_.GetAt(index); }
    // The shown items, in shown order; the item at an index, null outside.
    std::int32_t GetShownCount() const { return static_cast<std::int32_t>(shown_.size()); }
    CShowItem* GetShownItem(std::int32_t index) const;
    // The first item with the walk's position on it, then the next ones;
    // null after the last. The two walks keep their own positions.
    CShowItem* GetFirstItem();
    CShowItem* GetNextItem();
    CShowItem* GetFirstShown();
    CShowItem* GetNextShown();

private:
    void BuildItems();
    CShowItem* FindByName(std::string_view name) const;
    CShowItem* FindByActivityTypeId(std::int32_t id) const;
    void Show(CShowItem& item);
    void Hide(CShowItem& item);

    std::string sectionName_;
    bool aggregates_ = false;
    PtrArrayC<CShowItem> items_;
    std::vector<CShowItem*> shown_;
    std::size_t nextShown_ = 0;  // index of the shown walk's next item
};

// Why the text cannot be the name of an activity type as a totals item, or
// empty when it can. Such names are kept in "ShowItems" (joined by ":") and
// in a template's "Targets" ("name:count;"): they may not be empty, begin or
// end with a blank, hold ":", ";", "=", "[", "]", a tab or a line break, or
// begin with "Aggr ", which would hide the aggregate item of that name.
std::string ValidateTotalsItemName(std::string_view name);

// Why the text cannot be an aggregate code, or empty when it can (an empty
// code is no aggregate). Aggregate items are kept in "ShowItems" as
// "Aggr <code>": a code may not begin or end with a blank, or hold ":", "=",
// "[", "]", a tab or a line break.
std::string ValidateAggregateCode(std::string_view code);

}  // namespace korvex
