// The totals period of one group: when the stored period is the current
// cycle, the group's own cycle (its cycle length and pattern offset) that
// contains today.
#include "model/RstrPatternRec.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"

#include <algorithm>

namespace korvex {

void CKXDoc::GetTotalsPeriod(DateC& first, DateC& last, const RstrGroupC* group) const
{
    if (group == nullptr || GetTotalsStartDate().IsSet()) {
        GetTotalsPeriod(first, last);
        return;
    }
    // The status bar's totals pane shows the roster's period; a group's
    // cycle is not shown there.
    const std::int32_t index = GetGroups().IndexOf(group);
    const std::int32_t cycle = GetGroupCycleLength(index);
    const DateC start = GetStartDate();
    const std::int32_t days = GetDayCount();
    const DateC rosterLast = start.AddDays(days - 1);
    const DateC end = start.AddDays(days);  // the day after the roster's last
    const DateC today = DateC::Today();
    if (today < start) {
        first = start;
        last = first.AddDays((cycle != 0 ? cycle : days) - 1);
        return;
    }
    if (end < today) {
        first = cycle != 0 ? start.AddDays(cycle * ((days - 1) / cycle)) : start;
        last = rosterLast;
        return;
    }
    if (cycle <= 0) {
        first = start;
        last = rosterLast;
        return;
    }
    std::int32_t offset = 0;
    if (const RstrPatternRec* record = GetPatternRecordForGroup(index); record != nullptr)
        offset = GetMultiPattern() != 0 ? record->skew : index * record->skew;
    first = start.AddDays(offset);
    while (!(today < first.AddDays(cycle)) && !(end < first.AddDays(cycle)))
        first = first.AddDays(cycle);
    last = std::min(first.AddDays(cycle - 1), rosterLast);
}

}  // namespace korvex
