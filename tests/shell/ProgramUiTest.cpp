// The program's UI port: while it lives no area of the port is left on its
// refusing fallback, and when it goes every area refuses again.

#include "model/CKXDoc.h"
#include "model/UiPort.h"
#include "shell/CKXApp.h"
#include "shell/ProgramUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

// The address each area answers with now, in the order MessageUi, DayUi,
// PeopleUi, EnvironmentUi, ReportUi.
std::vector<const void*> InstalledAreas()
{
    return {&MessageUi(), &DayUi(), &PeopleUi(), &EnvironmentUi(), &ReportUi()};
}

TEST(ProgramUiTest, InstallsARealDialogForEveryAreaOfThePort)
{
    InstallUi(nullptr);
    const std::vector<const void*> fallbacks = InstalledAreas();
    const std::vector<std::string> names = {"messages", "day dialogs", "people", "environment", "reports"};
    CKXApp app;
    CKXDoc document;
    {
        ProgramUi ui(app, document);
        const std::vector<const void*> installed = InstalledAreas();
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_NE(installed[i], fallbacks[i]) << names[i] << " is left on its refusing fallback";
    }
    EXPECT_EQ(InstalledAreas(), fallbacks) << "the areas are put back when the program's port goes";
}

}  // namespace
}  // namespace korvex
