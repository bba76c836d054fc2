#pragma once

#include "model/CTargets.h"
#include "model/DateC.h"
#include "model/PtrArrayC.h"
#include "model/ShiftOffsetC.h"
#include "model/TimebaseC.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace korvex {

// The settings of one roster: what the roster file holds beside its people,
// what the template gives when it is applied, and the totals period. The
// member initialisers are the values of a new roster, except the three that
// depend on the day the roster is made or on the environment: the start date
// (today), the totals period (the whole roster) and the shift offsets. A
// default-constructed value leaves those three empty; SetDefaults fills them.
struct RosterSettings {
    static constexpr std::uint16_t kFileVersion = 0x310;
    // Number of the unnamed filed values C1..C6.
    static constexpr std::size_t kValueCCount = 6;

    // Filed.
    std::uint16_t fileVersion = kFileVersion;
    std::string templateName;
    std::string title = "Untitled";
    DateC startDate;
    std::uint16_t dayCount = 365;
    std::uint16_t valueA = 0;
    std::uint16_t peoplePerGroup = 4;
    std::uint16_t peoplePerExternalGroup = 4;
    std::uint16_t valueB = 0;
    std::array<std::uint16_t, kValueCCount> valuesC {1, 1, 0, 0, 1, 0};
    std::uint16_t settingD = 1;
    PtrArrayC<ShiftOffsetC> shiftOffsets;
    // The bounds of the period users without the restricted-period right may change.
    TimebaseC entryPeriodFirst;
    TimebaseC entryPeriodLast;
    std::uint32_t lockDownFlag = 0;
    DateC lockDownFirst;
    DateC lockDownLast;
    // Weeks of history before today that need the view-restricted right; -1: no limit.
    std::int32_t historyWeeks = -1;

    // Taken from the template.
    std::uint16_t groupCount = 0;
    std::uint16_t multiPattern = 0;
    std::uint16_t majorCycleLength = 1;
    std::int32_t reliefStrategy = 0;  // 0 to 4
    bool useUnavailable = false;
    std::int32_t formalChangeTrigger = 0;
    std::uint16_t scaleTargets = 0;
    CTargets targets;

    // The totals period: its first day (unset: the cycle that contains
    // today) and its length in days.
    DateC totalsStart;
    std::uint16_t totalsLength = 0;

    // Every member at the value of a new roster: the roster starts today,
    // the totals period covers it, and the shift offsets are the four
    // defaults (offsets 9 and 6 with the Day code, 7 and 4 with the Night
    // code; the void code for a role no activity type bears).
    void SetDefaults();
};

}  // namespace korvex
