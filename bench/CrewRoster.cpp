/*
 * Builds a complete roster document in two stages: the template generates the days of up to three
 * crews, and further crews take theirs from these by copying. The order matters, since the copying
 * reads generated days, and the totals and line numbers have to cover the copied crews too. The
 * shared tables are left loaded on return for the caller to use with the document.
 */
#include "CrewRoster.h"

#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/EnvironmentFile.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/TemplateList.h"
#include "support/PersonDaysTestAccess.h"
#include "support/SharedTables.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace korvex::bench {

// The sample environment loaded and a roster of `crews` crews of four from
// 5 January 2026, generated from the template "Standard"; the crews beyond
// the template's three copy the days of the first three.
std::unique_ptr<CKXDoc> MakeCrewRoster(int crews)
{
    test::ResetSharedState();
    LoadEnvironment(CIniFile(KORVEX_TEST_DATA_DIR "/sample.env"));
    const RstrTemplateC* standard = FindTemplate("Standard");
    if (standard == nullptr)
        throw std::runtime_error("the sample environment has no template Standard");
    auto doc = std::make_unique<CKXDoc>();
    const DateC first(2026, 1, 5);
    doc->SetStartDate(first);
    doc->SetDayCount(kCrewRosterDays);
    doc->ApplyTemplate(*standard);
    for (int g = 0; g < std::min(crews, 3); ++g) {
        RstrGroupC* group = doc->AddGroup("Crew " + std::to_string(g + 1));
        // These people start with a day count of 0 and get their days from GenerateRange; the
        // copied people below are made with kCrewRosterDays because their days are set one by one.
        for (int p = 0; p < kPeoplePerCrew; ++p)
            group->AddPerson(std::make_unique<RstrPersonC>(group, "Person " + std::to_string(p + 1), first, 0));
    }
    if (!doc->GenerateRange(0, kCrewRosterDays))
        throw std::runtime_error("the roster could not be generated");
    for (int g = 3; g < crews; ++g) {
        RstrGroupC* group = doc->AddGroup("Crew " + std::to_string(g + 1));
        // Cycles through the generated crews: index 3 copies index 0 and index 7 copies index 1,
        // so "Crew 8" has the days of "Crew 2". This loop runs only when crews is above 3, so all
        // three models exist.
        const RstrGroupC& model = *doc->GetGroups().GetAt(g % 3);
        for (int p = 0; p < kPeoplePerCrew; ++p) {
            RstrPersonC* person =
                group->AddPerson(std::make_unique<RstrPersonC>(group, "Person " + std::to_string(p + 1), first, kCrewRosterDays));
            for (int day = 0; day < kCrewRosterDays; ++day)
                PersonDaysTestAccess::SetDayCode(*person, model.GetPeople().GetAt(p)->GetDayCode(day), day);
        }
    }
    doc->RecalcAllTotals();
    doc->NumberLines();
    doc->SetShowColumnTotals(true);
    return doc;
}

}  // namespace korvex::bench
