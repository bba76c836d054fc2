/*
 * Builds the totals pane's text, which is empty, a fixed wording or two formatted dates.
 */
#include "shell/StatusPaneText.h"

#include "model/CKXDoc.h"
#include "model/DateC.h"

#include <fmt/printf.h>

namespace korvex {

std::string TotalsPaneText(const DateC& first, const DateC& last)
{
    return fmt::sprintf("Totals:%s to %s", first.GetText(), last.GetText());
}

std::string TotalsPaneText(const CKXDoc& document)
{
    if (!document.HasLines())
        return {};
    // An unset start date stands for the current cycle, so no period is asked for.
    if (!document.GetTotalsStartDate().IsSet())
        return "Totals: <current cycle>";
    DateC first;
    DateC last;
    document.GetTotalsPeriod(first, last);
    return TotalsPaneText(first, last);
}

}  // namespace korvex
