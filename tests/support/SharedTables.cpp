#include "support/SharedTables.h"

#include "engines/ActFilter.h"
#include "model/ActivityTypeTable.h"
#include "model/EnvironmentFile.h"
#include "model/GradeTable.h"
#include "model/HolTab.h"
#include "model/TemplateList.h"
#include "platform/Clock.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvex::test {

void ResetRosterTables()
{
    ResetActivityTypes();
    ClearGrades();
    ClearTemplates();
    ResetHolidayTable();
}

void AddTestActivityType(std::int32_t id, const std::string& name, const std::string& code, bool leave)
{
    ActivityType type(name);
    type.id = id;
    type.code = code;
    type.leave = leave;
    EXPECT_TRUE(AddActivityType(type)) << "activity type " << id << " refused";
}

CleanEnvironment::CleanEnvironment()
{
    InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
    Reset();
}

CleanEnvironment::~CleanEnvironment()
{
    Reset();
    InstallClock(nullptr);
}

void CleanEnvironment::Reset()
{
    ClearEnvironment();
    ResetActivityTypes();
    profile::ClearCache();
}

}  // namespace korvex::test
