#pragma once

#include "base/MessagePort.h"
#include "model/DateC.h"

#include <optional>

namespace korvex {

class CShowItems;

// A period of the "Roster Period" dialog: from and to, both included; both
// unset for the roster cycle that contains today.
struct RosterPeriod {
    DateC from;
    DateC to;

    friend bool operator==(const RosterPeriod&, const RosterPeriod&) = default;
};

// The totals display whose items the "Totals to Display" dialog edits; the
// dialog's title follows it ("Line Totals", "Column Totals", "Roster Totals").
enum class TotalsDisplay { Line = 0, Column = 1, Roster = 2 };

// The dialogs of reports, exports and totals.
class ReportPort {
public:
    virtual ~ReportPort() = default;

    // The "Roster Period" dialog (presets or two dates), opened on `shown`
    // (unset dates: the current cycle); `rosterFirst` and `rosterLast` are the
    // roster's first and last day. OK gives the chosen period (both dates
    // unset for "Current Cycle"), Cancel nothing.
    virtual std::optional<RosterPeriod> ChooseRosterPeriod(const RosterPeriod& shown, const DateC& rosterFirst,
                                                           const DateC& rosterLast) = 0;
    // The "Totals to Display" dialog on one display's items: it shows, hides
    // and orders the items of `items` as the user presses its buttons, and
    // answers Ok or Cancel.
    virtual Answer ChooseTotalsItems(CShowItems& items, TotalsDisplay display) = 0;
};

// The installed report dialogs. Until some are installed every dialog is
// cancelled, its title written to standard error.
ReportPort& ReportUi();
// Installs dialogs that the caller keeps alive; null restores the default.
void InstallReportUi(ReportPort* port);

}  // namespace korvex
