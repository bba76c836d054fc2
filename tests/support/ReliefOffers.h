#pragma once

#include "model/CKXDoc.h"
#include "support/CKXDocTestAccess.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace korvex::test {

// What a relief selector would let through, for relief-run tests: the
// people offered for a day join the candidate list while that day is
// searched. The search announces hint 13 when the activity names a selector
// that lets nobody through; the offer of that day is made then, once.
class ReliefOffers {
public:
    explicit ReliefOffers(CKXDoc& document) : document_(document) {}

    void Offer(std::int32_t day, std::vector<RstrPersonC*> people) { offers_[day] = std::move(people); }
    void Clear() { offers_.clear(); }

    // To be called from a document observer with every hint.
    void Observe(UpdateHint hint)
    {
        if (hint != UpdateHint::ReliefListsChanged)
            return;
        const DateC searched = CKXDocTestAccess::CurrentReliefDate(document_);
        if (!searched.IsSet())
            return;
        const std::int32_t day = searched.DaysSince(document_.GetStartDate());
        const auto offer = offers_.find(day);
        if (offer == offers_.end())
            return;
        const std::vector<RstrPersonC*> people = offer->second;
        offers_.erase(offer);
        document_.PickRelief(people, nullptr, day, false);
    }

private:
    CKXDoc& document_;
    std::map<std::int32_t, std::vector<RstrPersonC*>> offers_;
};

}  // namespace korvex::test
