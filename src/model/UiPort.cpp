/*
 * Hands one port, or null, to each area's own install function.
 */
#include "model/UiPort.h"

namespace korvex {

void InstallUi(UiPort* port)
{
    InstallMessageUi(port);
    InstallDayUi(port);
    InstallPeopleUi(port);
    InstallEnvironmentUi(port);
    InstallReportUi(port);
}

}  // namespace korvex
