#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// One item of a totals display: an activity type, or an aggregate that sums
// every activity type sharing an aggregate code (named "Aggr " followed by
// the code). Whether it is shown is kept by its CShowItems.
class CShowItem {
public:
    static constexpr std::string_view kAggregatePrefix = "Aggr ";

    // The item of an activity type.
    explicit CShowItem(std::int32_t activityTypeId);
    // The aggregate item of an aggregate code.
    static CShowItem Aggregate(std::string_view aggregateCode);

    // The activity type's id; 0 for an aggregate item.
    std::int32_t GetActivityTypeId() const { return activityTypeId_; }
    bool IsAggregate() const { return !name_.empty(); }
    bool IsShown() const { return shown_; }

    // The aggregate item's name; for an activity-type item the name of its
    // type, empty when no type has that id.
    std::string GetName() const;
    // The aggregate code of an aggregate item (its name without "Aggr ");
    // empty for an activity-type item.
    std::string GetAggregateCode() const;
    // For an aggregate item: the ids, in ascending order, of the activity
    // types whose aggregate code is the item's code; built on first use and
    // kept until FreeMemberIds. Empty for an activity-type item.
    const std::vector<std::int32_t>& GetMemberIds() const;
    void FreeMemberIds() const { memberIds_.reset(); }

private:
    friend class CShowItems;
    CShowItem(std::int32_t activityTypeId, std::string name);

    std::int32_t activityTypeId_ = 0;
    bool shown_ = false;
    std::string name_;  // empty for an activity-type item
    mutable std::optional<std::vector<std::int32_t>> memberIds_;
};

}  // namespace korvex
