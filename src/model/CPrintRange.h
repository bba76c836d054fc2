#pragma once

#include "model/DateC.h"

namespace korvex {

// The days the user chose to print: all of them, a range of dates, or a
// range of short cycles (the roster's first line pattern).
struct CPrintRange {
    enum Mode { kAll = 0, kDates = 1, kCycles = 2 };

    int mode = kDates;
    int firstCycle = 0;  // kCycles: the first short cycle, from 1
    int lastCycle = 0;   // kCycles: the last short cycle
    DateC fromDate;      // kDates: the first day
    DateC toDate;        // kDates: the last day

    // A new range: dates from today to today, both cycles 0.
    static CPrintRange New()
    {
        CPrintRange range;
        range.fromDate = DateC::Today();
        range.toDate = range.fromDate;
        return range;
    }

    friend bool operator==(const CPrintRange&, const CPrintRange&) = default;
};

}  // namespace korvex
