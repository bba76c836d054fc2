#pragma once

#include "model/ReportPort.h"

class QWidget;

namespace korvex {

// The report area of the UI port with the real dialogs: the "Roster Period"
// dialog (TotsPerD) and "Totals to Display" (CSumDispDefD), shown over the
// parent window.
class ReportDialogs : public ReportPort {
public:
    explicit ReportDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    std::optional<RosterPeriod> ChooseRosterPeriod(const RosterPeriod& shown, const DateC& rosterFirst,
                                                   const DateC& rosterLast) override;
    Answer ChooseTotalsItems(CShowItems& items, TotalsDisplay display) override;

private:
    QWidget* parent_;
};

}  // namespace korvex
