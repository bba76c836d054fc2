#pragma once

#include <string>

namespace korvex {

// How the roster window looks: one record for the whole program, kept in the
// [Presentation] section of the environment file.
struct CPresentationSettings {
    std::string cycleLabel = "Cycle #";  // "#" stands for the long cycle's number
    int dateFormat = 0;                   // 0 DD/MM/YYYY, 1 YYYY/MM/DD, 2 MM/DD/YYYY
    int nameColWidth = 20;                // names pane width in cells
    int showGroupNames = 1;               // 1: heading names shown, empty groups keep a line
    int cycleStart = 1;                   // number of the roster's first long cycle
    int changeLogSortColumn = -1;         // last sort column of the change log; not stored
    int charsPerDay = 2;                  // width of a day in cells
};

// The shared record, created with the defaults on first use.
CPresentationSettings& GetPresentationSettings();
// Puts the defaults back (for tests).
void ResetPresentationSettings();

}  // namespace korvex
