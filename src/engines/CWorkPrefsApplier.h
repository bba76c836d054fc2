#pragma once

#include "model/DateC.h"

#include <cstdint>

namespace korvex {

class CKXDoc;
class RstrPersonC;

// Takes people off on their unavailable dates. It keeps nothing between
// calls; the document holds the log and the flags of a run.
class CWorkPrefsApplier {
public:
    // Rebuilds every person's unavailable dates, then for each person of the
    // active groups (only `person` when it is given) takes every
    // unavailable date within [first, first + count) that the person's line
    // holds and that is not before the person's start date. A day that is
    // leave, Off, Unavailable or Standby, or names no activity type, is
    // taken only when AlwaysApplyPrefs is set. Taking a day sets the
    // PrefsUnavAct activity directly, or with ApplyReliefForPrefs queues the
    // person's taken dates for the relief run, which is started when
    // anything was queued. Always true.
    bool ApplyAll(CKXDoc& document, const DateC& first, std::int32_t count, RstrPersonC* person);

private:
    // Takes the person's unavailable dates within [first, end): each day set
    // directly, or all of them queued as one absence (`queued` set).
    void ApplyPerson(CKXDoc& document, RstrPersonC& person, const DateC& first, const DateC& end,
                     bool& queued);
};

}  // namespace korvex
