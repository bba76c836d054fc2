#pragma once

#include "model/DateC.h"
#include "model/RstrTemplateC.h"
#include "model/TimebaseC.h"

#include <cstdint>
#include <string>

namespace korvex {

// What the "New Roster" and "Roster Properties" dialog opens on and, after
// OK, gives back: the roster's settings, its template (a copy the dialog may
// replace) and the personnel details file to read.
struct RosterPropertiesForm {
    bool propertiesMode = false;  // "Roster Properties"; else "New Roster"
    std::string title;
    RstrTemplateC rosterTemplate;
    DateC startDate;
    std::int32_t dayCount = 0;
    std::int32_t peoplePerGroup = 0;
    std::int32_t peoplePerExternalGroup = 0;
    std::uint16_t settingD = 0;  // carried unchanged
    TimebaseC entryPeriodFirst;
    TimebaseC entryPeriodLast;
    bool lockDown = false;
    DateC lockDownFirst;
    DateC lockDownLast;
    std::int32_t historyWeeks = -1;  // -1: no limit
    std::string personalDetailsPath;
};

// The dialogs of the environment and of setting a roster up: new roster and properties, templates, relief selectors.
class EnvironmentPort {
public:
    virtual ~EnvironmentPort() = default;

    // The new-roster dialog ("New Roster", or "Roster Properties" in
    // properties mode) on the form. OK: true, with the form as the dialog
    // left it; Cancel: false.
    virtual bool EditRosterProperties(RosterPropertiesForm& form) = 0;
};

// The installed environment dialogs. Until some are installed every dialog is cancelled, its
// title written to standard error.
EnvironmentPort& EnvironmentUi();
// Installs dialogs that the caller keeps alive; null restores the default.
void InstallEnvironmentUi(EnvironmentPort* port);

}  // namespace korvex
