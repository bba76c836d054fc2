#pragma once

#include "model/DateC.h"

#include <string>

namespace korvex {

class CKXDoc;
class RstrGroupC;
class RstrPersonC;

// What the roster totals report covers: the whole roster, one group or one
// person (in that precedence); with none of them the report has an empty
// title and zero counts.
struct RosterTotalsScope {
    bool wholeRoster = false;
    RstrGroupC* group = nullptr;
    RstrPersonC* person = nullptr;

    // After people were moved, added or removed: a group or person that is
    // no longer in the roster is dropped (never read), and the scope falls
    // back to the whole roster. Only addresses are compared.
    void Refind(const CKXDoc& document);
    // After the roster was emptied or rebuilt: the whole roster.
    void Drop();
};

// The roster totals report: for the people in scope over the document's
// totals period (the group's cycle for a group or a person when the stored
// period is the current cycle), the days of each shown roster-totals item
// per weekday and in total, the hours at each loading and, for a group or a
// person whose group has a cycle, the hours per week. The totals are counted
// into tables of the report's own: the people's totals stay as they are.
class RosterTotalsReport {
public:
    struct Result {
        std::string rtf;
        DateC first;  // the period reported
        DateC last;
    };

    static Result BuildReport(CKXDoc& document, const RosterTotalsScope& scope);
};

}  // namespace korvex
