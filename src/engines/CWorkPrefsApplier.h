#pragma once

#include "model/DateC.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace korvex {

class CKXDoc;
class RstrPersonC;

// Takes people off on their unavailable dates. It keeps nothing between
// calls; the document holds the log and the flags of a run.
class CWorkPrefsApplier {
public:
    // The dates each person would be taken off, people in roster order.
    using TakenDays = std::vector<std::pair<RstrPersonC*, std::set<DateC>>>;

    // For each person of the active groups (only `person` when it is given)
    // every unavailable date within [first, first + count) that the
    // person's line holds and that is not before the person's start date.
    // A day that is leave, Off, Unavailable or Standby, or names no activity
    // type, is taken only when AlwaysApplyPrefs is set. People with no such
    // date are left out. The unavailable dates must be current
    // (CKXDoc::RebuildUnavailability).
    TakenDays CollectTakenDays(const CKXDoc& document, const DateC& first, std::int32_t count,
                               const RstrPersonC* person) const;
    // Takes the days: each one set to the PrefsUnavAct activity directly,
    // or with ApplyReliefForPrefs each person's days queued for the relief
    // run, which is started when anything was queued.
    void TakeDays(CKXDoc& document, const TakenDays& days) const;
    // Rebuilds every person's unavailable dates, then collects and takes
    // their days. Always true.
    bool ApplyAll(CKXDoc& document, const DateC& first, std::int32_t count, RstrPersonC* person);
};

}  // namespace korvex
