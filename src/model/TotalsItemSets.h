#pragma once

namespace korvex {

class CIniFile;
class CShowItems;

// The three totals displays of the process, each with its environment
// section: the roster totals ("PrsnTotals") and the line totals
// ("LineTotals") without aggregate items, the column totals ("ColTotals")
// with them.
CShowItems& RosterTotalsItems();
CShowItems& LineTotalsItems();
CShowItems& ColumnTotalsItems();

// Loads all three from the environment file, each with its own aggregate
// setting, in the order above.
void LoadTotalsItems(const CIniFile& file);
// Rebuilds all three from the activity types after they changed, each with
// its own aggregate setting, keeping what each shows (CShowItems::Reload).
void ReloadTotalsItems();
// Saves all three, in the order above.
void SaveTotalsItems(CIniFile& file);
// Deletes the items of all three; nothing shown (also the reset for tests).
void ClearTotalsItems();

}  // namespace korvex
