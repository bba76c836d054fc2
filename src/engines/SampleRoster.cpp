#include "engines/SampleRoster.h"

#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/TemplateList.h"
#include "model/TimebaseC.h"

#include <memory>

namespace korvex {

namespace {

constexpr const char* kTemplate = "Standard";
constexpr const char* kTitle = "Sample ward";
constexpr const char* kCrewNames[] = {"Crew A", "Crew B", "Crew C"};
constexpr const char* kPeople[][4] = {
    {"Anna Berg", "Bertil Dahl", "Cecilia Ek", "David Falk"},
    {"Eva Gran", "Filip Holm", "Greta Isaksson", "Hugo Jansson"},
    {"Ida Karlsson", "Johan Lind", "Karin Molin", "Lars Nilsson"},
};
constexpr std::int32_t kWeeksBefore = 4;

}  // namespace

DateC SampleRosterStart(const DateC& today)
{
    // Days since Monday: Monday 0 ... Sunday 6.
    const std::int32_t sinceMonday = (today.GetDayOfWeek() + 6) % 7;
    return today.SubtractDays(sinceMonday + 7 * kWeeksBefore);
}

std::string BuildSampleRoster(CKXDoc& document, const DateC& first, std::uint16_t dayCount)
{
    const RstrTemplateC* standard = FindTemplate(kTemplate);
    if (standard == nullptr)
        return std::string("the environment has no template ") + kTemplate;
    if (!first.IsSet() || dayCount == 0)
        return "the roster needs a first day and at least one day";

    document.SetTitle(kTitle);
    document.SetStartDate(first);
    document.SetDayCount(dayCount);
    document.ApplyTemplate(*standard);
    document.GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
    document.GetEntryPeriodLast() = TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays);
    for (std::size_t g = 0; g < std::size(kCrewNames); ++g) {
        RstrGroupC* group = document.AddGroup(kCrewNames[g]);
        for (const char* name : kPeople[g])
            group->AddPerson(std::make_unique<RstrPersonC>(group, name, first, 0));
    }
    if (!document.GenerateRange(0, dayCount))
        return "the roster could not be generated";
    // The whole roster, and every person's totals over it.
    document.SetTotalsPeriod(first, first.AddDays(dayCount - 1));
    document.NumberLines();
    return {};
}

}  // namespace korvex
