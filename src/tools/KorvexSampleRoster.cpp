// korvex-sample-roster: generates the sample roster of the bundled sample
// environment, for the sample program folder.
//
//   korvex-sample-roster ENVIRONMENT ROSTER [FIRST-DAY [DAYS]]
//
// The roster gets the environment's template "Standard" with three crews of
// four people from FIRST-DAY (YYYY-MM-DD, default 2026-01-05) over DAYS days
// (default 364); it is written with its companion environment file beside it.

#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/DateC.h"
#include "model/EnvironmentFile.h"
#include "model/RosterFile.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/TemplateList.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace {

constexpr const char* kTemplate = "Standard";
constexpr const char* kCrewNames[] = {"Crew A", "Crew B", "Crew C"};
// Row g holds the people of kCrewNames[g]. The loop in main walks both tables with one index up to
// 3, so a crew added here needs a name there and a higher bound.
constexpr const char* kPeople[][4] = {
    {"Anna Berg", "Bertil Dahl", "Cecilia Ek", "David Falk"},
    {"Eva Gran", "Filip Holm", "Greta Isaksson", "Hugo Jansson"},
    {"Ida Karlsson", "Johan Lind", "Karin Molin", "Lars Nilsson"},
};

int Fail(const std::string& text)
{
    std::fprintf(stderr, "korvex-sample-roster: %s\n", text.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace korvex;
    // argc counts the program name too, so 3 to 5 stands for two to four arguments.
    if (argc < 3 || argc > 5)
        return Fail("usage: korvex-sample-roster ENVIRONMENT ROSTER [FIRST-DAY [DAYS]]");
    try {
        // Loaded before FindTemplate, which looks for the template the environment brings.
        LoadEnvironment(CIniFile(argv[1]));
        const RstrTemplateC* standard = FindTemplate(kTemplate);
        if (standard == nullptr)
            return Fail(std::string("the environment has no template ") + kTemplate);
        int year = 2026, month = 1, day = 5;
        // All three numbers must be read: "2026-01" fills only two and is refused. Without the
        // argument the defaults above stay.
        if (argc >= 4 && std::sscanf(argv[3], "%d-%d-%d", &year, &month, &day) != 3)
            return Fail("the first day is written YYYY-MM-DD");
        // stoi throws on text that is no number, and the catch at the end reports it.
        const int days = argc == 5 ? std::stoi(argv[4]) : 364;
        // The upper bound also keeps the cast to std::uint16_t below from losing anything.
        if (days < 1 || days > 3660)
            return Fail("the roster has 1 to 3660 days");

        CKXDoc document;
        const DateC first(year, month, day);
        document.SetTitle("Sample ward");
        document.SetStartDate(first);
        document.SetDayCount(static_cast<std::uint16_t>(days));
        document.ApplyTemplate(*standard);
        for (int g = 0; g < 3; ++g) {
            RstrGroupC* group = document.AddGroup(kCrewNames[g]);
            for (const char* name : kPeople[g])
                group->AddPerson(std::make_unique<RstrPersonC>(group, name, first, 0));
        }
        // Comes after the template and the crews are in place and before the totals, which are to
        // count the generated days.
        if (!document.GenerateRange(0, days))
            return Fail("the roster could not be generated");
        document.RecalcAllTotals();
        document.NumberLines();
        // The failures above return before this, so they do not write a roster.
        if (!SaveRosterFile(document, argv[2]))
            return Fail(std::string("the roster could not be written to ") + argv[2]);
        std::printf("wrote %s\n", argv[2]);
        return 0;
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
