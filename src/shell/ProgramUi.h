#pragma once

#include "dialogs/QtDayDialogs.h"
#include "dialogs/QtEnvironmentDialogs.h"
#include "dialogs/ReportDialogs.h"
#include "shell/QtMessages.h"
#include "shell/QtPeopleDialogs.h"

namespace korvex {

class CKXApp;
class CKXDoc;

// The program's UI port: the real dialogs of every area (messages, day
// dialogs, people, environment, reports), installed while it lives and
// replaced by the areas' refusing fallbacks when it goes.
class ProgramUi {
public:
    ProgramUi(CKXApp& app, const CKXDoc& document);
    ~ProgramUi();
    ProgramUi(const ProgramUi&) = delete;
    ProgramUi& operator=(const ProgramUi&) = delete;

    QtEnvironmentDialogs& Environment() { return environment_; }

private:
    QtMessages messages_;
    QtDayDialogs days_;
    QtPeopleDialogs people_;
    QtEnvironmentDialogs environment_;
    ReportDialogs reports_;
};

}  // namespace korvex
