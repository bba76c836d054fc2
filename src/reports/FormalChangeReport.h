#pragma once

#include "model/DateC.h"

#include <string>

namespace korvex {

class CKXDoc;

// The formal change report: one line per formal change of the period with
// its date, the old and new activities and the change in hours (reductions
// and additions in two columns), each person's plus, minus and total, and
// the grand total of all changes listed in the header. The scope is the
// selected person, the selected group (or the selected person's group), or
// the whole roster.
class FormalChangeReport {
public:
    enum class Scope { Person = 0, Group = 1, Roster = 2 };

    static std::string BuildReport(const CKXDoc& document, Scope scope, const DateC& first, const DateC& last);
};

}  // namespace korvex
