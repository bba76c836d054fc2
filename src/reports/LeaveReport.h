#pragma once

#include "model/DateC.h"

#include <string>

namespace korvex {

class CKXDoc;

// The leave report: group by group and person by person, the stretches of
// leave in the period with the leave form number that covers them. A
// stretch covered by a leave note is written once with the note's dates,
// and the walk goes on after the note's last day; a stretch without a note
// with its own first and last date. Stretches and notes are written whole,
// also where they reach beyond the period.
class LeaveReport {
public:
    enum class Mode {
        All = 0,
        Approved = 1,    // only leave under a leave note with a number
        Unapproved = 2,  // only leave without a note or with an empty number
    };

    static std::string BuildReport(const CKXDoc& document, Mode mode, const DateC& first, const DateC& last);
};

}  // namespace korvex
