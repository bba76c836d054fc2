/*
 * Runs each report dialog modally over the parent window and turns its outcome into the port's
 * return value.
 */
#include "dialogs/ReportDialogs.h"

#include "dialogs/CSumDispDefD.h"
#include "dialogs/TotsPerD.h"

namespace korvex {

std::optional<RosterPeriod> ReportDialogs::ChooseRosterPeriod(const RosterPeriod& shown, const DateC& rosterFirst,
                                                            const DateC& rosterLast)
{
    TotsPerD dialog(shown, rosterFirst, rosterLast, parent_);
    // Cancel gives nullopt, which stays distinct from an accepted period with unset dates.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetPeriod();
}

Answer ReportDialogs::ChooseTotalsItems(CShowItems& items, TotalsDisplay display)
{
    CSumDispDefD dialog(items, display, parent_);
    return dialog.exec() == QDialog::Accepted ? Answer::Ok : Answer::Cancel;
}

}  // namespace korvex
