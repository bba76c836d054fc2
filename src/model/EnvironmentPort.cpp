/*
 * Holds the process-wide slot for the roster setup dialog, with a fallback that cancels until a
 * port is installed.
 */
#include "model/EnvironmentPort.h"

#include "base/PortSlot.h"

namespace korvex {

namespace {

class CancelledEnvironmentDialogs final : public EnvironmentPort {
public:
    bool EditRosterProperties(RosterPropertiesForm& form) override
    {
        PrintUnanswered(form.propertiesMode ? "Roster Properties" : "New Roster");
        // False means Cancel, and the form stays as the caller filled it.
        return false;
    }
};

PortSlot<EnvironmentPort>& Slot()
{
    static CancelledEnvironmentDialogs fallback;
    static PortSlot<EnvironmentPort> slot(fallback);
    return slot;
}

}  // namespace

EnvironmentPort& EnvironmentUi()
{
    return Slot().Get();
}

void InstallEnvironmentUi(EnvironmentPort* port)
{
    Slot().Install(port);
}

}  // namespace korvex
