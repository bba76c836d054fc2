#include "support/SharedTables.h"

#include "engines/ActFilter.h"
#include "model/ActivityTypeTable.h"
#include "model/GradeTable.h"
#include "model/HolTab.h"
#include "model/TemplateList.h"

#include <gtest/gtest.h>

namespace korvex::test {

void ResetRosterTables()
{
    ResetActivityTypes();
    ClearGrades();
    ClearTemplates();
    ResetHolidayTable();
    ClearWorkCountCache();
}

void AddTestActivityType(std::int32_t id, const std::string& name, const std::string& code, bool leave)
{
    ActivityType type(name);
    type.id = id;
    type.code = code;
    type.leave = leave;
    EXPECT_TRUE(AddActivityType(type)) << "activity type " << id << " refused";
}

}  // namespace korvex::test
