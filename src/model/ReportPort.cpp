/*
 * Routes report dialogs through one process-wide slot, with a fallback that prints the dialog's
 * title and answers as if cancelled.
 */
#include "model/ReportPort.h"

#include "base/PortSlot.h"

namespace korvex {

namespace {

class CancelledReportDialogs final : public ReportPort {
public:
    std::optional<RosterPeriod> ChooseRosterPeriod(const RosterPeriod&, const DateC&, const DateC&) override
    {
        PrintUnanswered("Roster Period");
        return std::nullopt;
    }
    Answer ChooseTotalsItems(CShowItems&, TotalsDisplay) override
    {
        PrintUnanswered("Totals to Display");
        return Answer::Cancel;
    }
};

PortSlot<ReportPort>& Slot()
{
    // Declared before the slot that refers to it, so it is built first and destroyed last.
    static CancelledReportDialogs fallback;
    static PortSlot<ReportPort> slot(fallback);
    return slot;
}

}  // namespace

ReportPort& ReportUi()
{
    return Slot().Get();
}

void InstallReportUi(ReportPort* port)
{
    Slot().Install(port);
}

}  // namespace korvex
