/*
 * Keeps three process-wide item sets, each a function-local static built on the first call of its
 * accessor, so every caller shares the same object. Loading, reloading, saving and clearing go
 * through these accessors in one fixed order.
 */
#include "model/TotalsItemSets.h"

#include "model/CShowItems.h"

namespace korvex {

CShowItems& RosterTotalsItems()
{
    static CShowItems items("PrsnTotals");
    return items;
}

CShowItems& LineTotalsItems()
{
    static CShowItems items("LineTotals");
    return items;
}

CShowItems& ColumnTotalsItems()
{
    static CShowItems items("ColTotals");
    return items;
}

void LoadTotalsItems(const CIniFile& file)
{
    RosterTotalsItems().Load(file, false);
    LineTotalsItems().Load(file, false);
    // Only this set is loaded with aggregate items.
    ColumnTotalsItems().Load(file, true);
}

void ReloadTotalsItems()
{
    RosterTotalsItems().Reload();
    LineTotalsItems().Reload();
    ColumnTotalsItems().Reload();
}

void SaveTotalsItems(CIniFile& file)
{
    RosterTotalsItems().Save(file);
    LineTotalsItems().Save(file);
    ColumnTotalsItems().Save(file);
}

void ClearTotalsItems()
{
    RosterTotalsItems().Clear();
    LineTotalsItems().Clear();
    ColumnTotalsItems().Clear();
}

}  // namespace korvex
