#pragma once

#include <cstdint>

namespace korvex {

// How the roster is shown: which lists, which groups, and the display lines
// the numbering gave them. Not filed, except the group filter, which a read
// resets.
struct ViewState {
    // View flags.
    static constexpr std::uint32_t kShowActive = 0x1;
    static constexpr std::uint32_t kShowRetired = 0x2;
    static constexpr std::uint32_t kPersonalTotals = 0x4;

    std::uint32_t viewFlags = kShowActive;
    // The only active group shown; -1 for all.
    std::int32_t groupFilter = -1;
    // Display lines of the active and of the retired list.
    std::int32_t lineCount = 0;
    std::int32_t retiredLineCount = 0;
    // View > Column Totals: the column totals shown under the people.
    bool columnTotals = false;
    // View > Roster Codes: days show their activity type's own code rather
    // than its display code.
    bool rosterCodes = false;

    bool IsActiveListShown() const { return (viewFlags & kShowActive) != 0; }
    bool PassesFilter(std::int32_t groupIndex) const { return groupFilter == -1 || groupFilter == groupIndex; }
};

}  // namespace korvex
