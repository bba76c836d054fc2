// The totals of every person of a group.
#include "model/RstrGroupC.h"

#include "model/TotalsLookup.h"

#include <algorithm>

namespace korvex {

void RstrGroupC::CalcTotals(const DateC& first, std::int32_t count, const DateC& base)
{
    // One lookup serves the whole group, so it is built for the longest day line instead of one
    // person's: lines of 28, 35 and 14 days give 35.
    TotalsLookup lookup(first, count, base, GetLongestLine());
    CalcTotals(first, count, base, lookup);
}

void RstrGroupC::CalcTotals(const DateC& first, std::int32_t count, const DateC& base, TotalsLookup& lookup)
{
    for (RstrPersonC* person : people_)
        person->CalcTotals(first, count, RstrPersonC::kTotalDays, base, nullptr, nullptr, lookup);
}

std::int32_t RstrGroupC::GetLongestLine() const
{
    std::int32_t longest = 0;
    // With those lines the running maximum goes 28, 35, 35.
    for (const RstrPersonC* person : people_)
        longest = std::max(longest, person->GetDayCount());
    return longest;
}

}  // namespace korvex
