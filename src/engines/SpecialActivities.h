#pragma once

#include "model/DateC.h"

#include <string>
#include <vector>

namespace korvex {

class CKXDoc;
class RstrPersonC;

// One row of the special activities window: a run of days from `first` to
// `last` where the person's days depart from the group's pattern, or one
// split day, with its activity.
struct SpecialActivityRow {
    DateC first;
    DateC last;
    std::string activity;

    // "%s - %s    %s": both dates as "%4d/%02d/%02d" whatever the user's
    // date style, then the activity.
    std::string Text() const;
    friend bool operator==(const SpecialActivityRow&, const SpecialActivityRow&) = default;
};

// Where the person's days differ from what the group's pattern gives them
// (with customisation), from the first day the user may see (the history
// limit) to the line's end: each run of differing days, named after its
// first day's activity ("Void" for a day that is not counted), and each
// split day that equals the pattern, named by its activities joined by ", ".
// A run continues while the days keep one code, or while Unavailable and a
// leave type follow each other, or after a day that is not counted; a run
// still open on the last day is listed too.
std::vector<SpecialActivityRow> ListSpecialActivities(const CKXDoc& document, const RstrPersonC& person);

}  // namespace korvex
