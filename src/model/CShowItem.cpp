/*
 * Works out a totals item's name and members, a non-empty stored name marking an aggregate.
 * Activity-type items look their name up at each call, so a renamed type shows at once.
 */
#include "model/CShowItem.h"

#include "model/ActivityTypeTable.h"

namespace korvex {

CShowItem::CShowItem(std::int32_t activityTypeId) : CShowItem(activityTypeId, std::string()) {}

CShowItem::CShowItem(std::int32_t activityTypeId, std::string name)
    : activityTypeId_(activityTypeId), name_(std::move(name))
{
}

CShowItem CShowItem::Aggregate(std::string_view aggregateCode)
{
    return CShowItem(0, std::string(kAggregatePrefix) + std::string(aggregateCode));
}

std::string CShowItem::GetName() const
{
    if (!name_.empty()) {
        return name_;
    }
    const ActivityType* type = GetActivityType(activityTypeId_);
    return type != nullptr ? type->name : std::string();
}

std::string CShowItem::GetAggregateCode() const
{
    // An activity-type item stores no name and ends here; "Aggr OT" gives "OT".
    if (name_.size() < kAggregatePrefix.size()) {
        return {};
    }
    return name_.substr(kAggregatePrefix.size());
}

const std::vector<std::int32_t>& CShowItem::GetMemberIds() const
{
    // The optional tells a list not yet built from an empty one. FreeMemberIds destroys the list,
    // so a reference returned earlier must not be used after it.
    if (!memberIds_) {
        std::vector<std::int32_t> ids;
        if (IsAggregate()) {
            const std::string code = GetAggregateCode();
            for (const auto& [id, type] : ActivityTypes().GetAll()) {
                if (type.aggregateCode == code) {
                    ids.push_back(id);
                }
            }
        }
        memberIds_ = std::move(ids);
    }
    return *memberIds_;
}

}  // namespace korvex
