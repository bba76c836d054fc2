/*
 * Gives tests a known starting point for process-wide state. A guard object pins the clock and
 * runs the shared reset when it is built and again when it goes, so nothing set in between reaches
 * the next test. The two activity type helpers then fill in what a test needs: one registers a
 * type in the table, the other just builds one with times.
 */
#include "support/SharedTables.h"

#include "base/ErrorLog.h"
#include "engines/ReliefSelectorTable.h"
#include "engines/SelectorMessages.h"
#include "model/ActivityTypeTable.h"
#include "model/CActReportDef.h"
#include "model/CPresentationSettings.h"
#include "model/CustomLabels.h"
#include "model/EnvironmentFile.h"
#include "model/FilesSettings.h"
#include "model/FontsAndColours.h"
#include "model/GradeTable.h"
#include "model/HolTab.h"
#include "model/PreferenceSettings.h"
#include "model/ReportFormat.h"
#include "model/ReliefMap.h"
#include "model/ReservedName.h"
#include "model/SkillList.h"
#include "model/TemplateList.h"
#include "model/relLogHdrC.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "shell/CPasswordDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvex::test {

// State kept for the whole process needs its reset call here, or one test's leftovers show up in
// another.
void ResetSharedState()
{
    ClearEnvironment();
    ResetActivityTypes();
    ClearSkills();
    ResetHolidayTable();
    ClearReliefMap();
    ResetPreferenceSettings();
    ResetPresentationSettings();
    ResetFontsAndColours();
    ResetCustomLabels();
    ResetReservedName();
    ResetReportFormat();
    ResetReportDefinition();
    ResetFilesSettings();
    ClearErrors();
    profile::ClearCache();
    ResetPasswordDatabase();
    relLogHdrC::SetLoggedInUser("");
    ClearReliefSelectors();
    ResetSelectorMessages();
    ReliefTraceText().clear();
}

// A refusal is a non-fatal failure: the calling test runs on without the type.
void AddTestActivityType(std::int32_t id, const std::string& name, const std::string& code, bool leave)
{
    ActivityType type(name);
    type.id = id;
    type.code = code;
    type.leave = leave;
    EXPECT_TRUE(AddActivityType(type)) << "activity type " << id << " refused";
}

// The end is derived, not passed: start hour 9 with 8 hours gives 9:00, 8:00 and their sum as the
// end.
ActivityType MakeTimedActivityType(std::int32_t id, const std::string& name, const std::string& code,
                                   int startHour, int hours, bool leave)
{
    ActivityType type(name);
    type.id = id;
    type.code = code;
    type.startTime = TimeC(static_cast<std::uint8_t>(startHour), 0);
    type.duration = TimeC(static_cast<std::uint8_t>(hours), 0);
    type.endTime = type.startTime.Add(type.duration);
    type.leave = leave;
    return type;
}

// The clock goes in first, so the reset already runs under the fixed time.
CleanEnvironment::CleanEnvironment()
{
    InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
    Reset();
}

// Reverse order of the constructor: the reset still runs under the fixed clock.
CleanEnvironment::~CleanEnvironment()
{
    Reset();
    InstallClock(nullptr);
}

void CleanEnvironment::Reset()
{
    ResetSharedState();
}

}  // namespace korvex::test
