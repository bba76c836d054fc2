/*
 * Registers the dialog members by address, so the destructor body unhooks them before the members
 * themselves are destroyed.
 */
#include "shell/ProgramUi.h"

#include "model/UiPort.h"

namespace korvex {

ProgramUi::ProgramUi(CKXApp& app, const CKXDoc& document) : days_(document), environment_(app)
{
    InstallMessageUi(&messages_);
    InstallDayUi(&days_);
    InstallPeopleUi(&people_);
    InstallEnvironmentUi(&environment_);
    InstallReportUi(&reports_);
}

ProgramUi::~ProgramUi()
{
    InstallUi(nullptr);
}

}  // namespace korvex
