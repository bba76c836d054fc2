/*
 * Owns the items of one totals display and lists the shown ones in the order they were shown.
 * BuildItems makes the items from the activity types; Load then shows those named in the file, and
 * Reload those shown before. The shown list points into the owned items, so both are emptied
 * together.
 */
#include "model/CShowItems.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/NameCheck.h"
#include "platform/TextUtil.h"

#include <algorithm>
#include <memory>
#include <set>

namespace korvex {

namespace {

constexpr std::string_view kShowItemsKey = "ShowItems";

}  // namespace

CShowItems::CShowItems(std::string sectionName) : sectionName_(std::move(sectionName)) {}

void CShowItems::BuildItems()
{
    Clear();
    const auto& types = ActivityTypes().GetAll();
    for (const auto& entry : types) {
        items_.Add(std::make_unique<CShowItem>(entry.first));
    }
    if (!aggregates_) {
        return;
    }
    // Gives one aggregate per code, after all the activity types: the codes OT, empty and OT yield
    // a single "Aggr OT".
    std::set<std::string> met;
    for (const auto& entry : types) {
        const std::string& code = entry.second.aggregateCode;
        if (!code.empty() && met.insert(code).second) {
            items_.Add(std::make_unique<CShowItem>(CShowItem::Aggregate(code)));
        }
    }
}

void CShowItems::Load(const CIniFile& file, bool aggregates)
{
    // Set before BuildItems, which reads it, and kept for later reloads.
    aggregates_ = aggregates;
    BuildItems();
    const std::string shownNames = file.GetString(sectionName_, kShowItemsKey);
    // The order in the file becomes the shown order. Names that match no item are passed over, and
    // a repeated name has no further effect.
    for (const std::string_view name : SplitWords(shownNames, ":")) {
        SetShown(name, true);
    }
}

void CShowItems::Reload()
{
    struct Shown {
        std::int32_t id;
        std::string aggregateName;
    };
    // Ids and names are copied because BuildItems discards the items that shown_ points to.
    std::vector<Shown> wasShown;
    for (const CShowItem* item : shown_) {
        wasShown.push_back({item->GetActivityTypeId(), item->IsAggregate() ? item->GetName() : ""});
    }
    BuildItems();
    for (const Shown& entry : wasShown) {
        // Activity types are found again by id, so a renamed one stays shown; aggregates have only
        // their name. An item that no longer exists drops out.
        CShowItem* item = entry.aggregateName.empty() ? FindByActivityTypeId(entry.id)
                                                      : FindByName(entry.aggregateName);
        if (item != nullptr && !item->IsShown()) {
            Show(*item);
        }
    }
}

void CShowItems::Save(CIniFile& file) const
{
    std::string text;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (i > 0) {
            text += ':';
        }
        text += shown_[i]->GetName();
    }
    file.WriteString(sectionName_, kShowItemsKey, text);
}

void CShowItems::SetShown(std::string_view name, bool shown)
{
    CShowItem* item = FindByName(name);
    // Leaving an item already in the wanted state alone keeps it from entering shown_ twice; Show
    // itself does not check.
    if (item == nullptr || item->IsShown() == shown) {
        return;
    }
    if (shown) {
        Show(*item);
    } else {
        Hide(*item);
    }
}

void CShowItems::Show(CShowItem& item)
{
    item.shown_ = true;
    shown_.push_back(&item);
}

void CShowItems::Hide(CShowItem& item)
{
    item.shown_ = false;
    const auto found = std::find(shown_.begin(), shown_.end(), &item);
    if (found != shown_.end()) {
        // If the walk has just given position 1, nextShown_ is 2. Hiding that item moves its
        // follower to 1, so nextShown_ has to become 1 as well.
        const auto index = static_cast<std::size_t>(found - shown_.begin());
        shown_.erase(found);
        // The shown walk goes on with the item that followed the hidden one.
        if (index < nextShown_) {
            --nextShown_;
        }
    }
}

void CShowItems::Clear()
{
    // The pointers go before the items they point to.
    shown_.clear();
    nextShown_ = 0;
    items_.RemoveAll(true);
}

void CShowItems::FreeMemberLists()
{
    // The lists are built again on demand. Until they are freed or the items rebuilt, a changed
    // aggregate code does not show in them.
    for (const CShowItem* item : items_) {
        item->FreeMemberIds();
    }
}

CShowItem* CShowItems::GetShownItem(std::int32_t index) const
{
    if (index < 0 || index >= GetShownCount()) {
        return nullptr;
    }
    return shown_[static_cast<std::size_t>(index)];
}

CShowItem* CShowItems::GetFirstItem()
{
    return items_.GetFirst();
}

CShowItem* CShowItems::GetNextItem()
{
    return items_.GetNext();
}

CShowItem* CShowItems::GetFirstShown()
{
    nextShown_ = 0;
    return GetNextShown();
}

CShowItem* CShowItems::GetNextShown()
{
    // The position stays at the end, so an item shown later is still given by the next call.
    if (nextShown_ >= shown_.size()) {
        return nullptr;
    }
    return shown_[nextShown_++];
}

CShowItem* CShowItems::FindByName(std::string_view name) const
{
    // Activity types come before aggregates in the list, so an activity type wins if both have the
    // same name.
    for (CShowItem* item : items_) {
        if (item->GetName() == name) {
            return item;
        }
    }
    return nullptr;
}

CShowItem* CShowItems::FindByActivityTypeId(std::int32_t id) const
{
    for (CShowItem* item : items_) {
        // Aggregates carry id 0, so without this test a search for 0 would find one.
        if (!item->IsAggregate() && item->GetActivityTypeId() == id) {
            return item;
        }
    }
    return nullptr;
}

std::string ValidateTotalsItemName(std::string_view name)
{
    static constexpr NameRules kRules {"totals item", ":;=[]\t", ""};
    std::string problem = CheckName(name, kRules, {});
    // A type with such a name could be taken for an aggregate when items are looked up by name.
    if (problem.empty() && name.starts_with(CShowItem::kAggregatePrefix)) {
        problem = "A totals item name cannot begin with \"Aggr \", which names aggregate totals.";
    }
    return problem;
}

std::string ValidateAggregateCode(std::string_view code)
{
    // An empty code is valid: BuildItems makes no aggregate for it.
    if (code.empty()) {
        return {};
    }
    // The code becomes part of an item name, and Save joins those names with ':'.
    static constexpr NameRules kRules {"totals aggregate", ":=[]\t", ""};
    return CheckName(code, kRules, {});
}

}  // namespace korvex
