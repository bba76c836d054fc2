#pragma once

namespace korvex {

// The update hints: what changed, told to every view. The numbers are the
// hints' own and stay fixed.
enum class UpdateHint : int {
    DaysChanged = 0,          // days, notes or activity types
    DisplayChanged = 1,       // display font size or column totals shown
    ReliefApplied = 2,        // one relief; carries the changed cells
    PeopleChanged = 3,        // people moved, retired, reinstated, added, removed
    ViewChanged = 4,          // view flags, group filter, presentation, roster read
    TotalsPeriod = 5,         // totals period chosen
    DetailsChanged = 6,       // grades or personal details
    Selection = 7,            // selection changed
    RosterRebuilt = 8,        // roster emptied or rebuilt
    NameFound = 9,            // scroll to the selected person
    LayoutChanged = 10,       // line-totals column or grid size
    TotalsItems = 11,         // totals items or targets
    CalendarOrLook = 12,      // holidays, outages, fonts or colours
    ReliefListsChanged = 13,  // relief-run candidate and handled lists
};

}  // namespace korvex
