#pragma once

#include "base/MessagePort.h"
#include "model/DayDialogPort.h"
#include "model/EnvironmentPort.h"
#include "model/PeoplePort.h"
#include "model/ReportPort.h"

namespace korvex {

// Every area of the UI port in one: what the Qt program implements, and what
// a test fake may implement when it scripts several areas. Code asks through
// the area it needs (MessageUi(), DayUi(), PeopleUi(), EnvironmentUi(),
// ReportUi()).
class UiPort : public MessagePort,
               public DayDialogPort,
               public PeoplePort,
               public EnvironmentPort,
               public ReportPort {
};

// Installs the port as every area; null restores every area's default.
void InstallUi(UiPort* port);

}  // namespace korvex
