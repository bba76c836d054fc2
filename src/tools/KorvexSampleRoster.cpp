// korvex-sample-roster: generates the sample roster of the bundled sample
// environment, for the sample program folder.
//
//   korvex-sample-roster ENVIRONMENT ROSTER [FIRST-DAY [DAYS]]
//
// The roster gets the environment's template "Standard" with three crews of
// four people from FIRST-DAY (YYYY-MM-DD; by default the Monday of the
// current week less four weeks, so today lies inside it) over DAYS days (by
// default 52 weeks); it is written with its companion environment file
// beside it.

#include "engines/SampleRoster.h"
#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/DateC.h"
#include "model/EnvironmentFile.h"
#include "model/RosterFile.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

int Fail(const std::string& text)
{
    std::fprintf(stderr, "korvex-sample-roster: %s\n", text.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace korvex;
    if (argc < 3 || argc > 5)
        return Fail("usage: korvex-sample-roster ENVIRONMENT ROSTER [FIRST-DAY [DAYS]]");
    try {
        LoadEnvironment(CIniFile(argv[1]));
        DateC first = SampleRosterStart(DateC::Today());
        if (argc >= 4) {
            int year = 0, month = 0, day = 0;
            if (std::sscanf(argv[3], "%d-%d-%d", &year, &month, &day) != 3 || !first.SetYmd(year, month, day))
                return Fail("the first day is written YYYY-MM-DD");
        }
        const int days = argc == 5 ? std::stoi(argv[4]) : kSampleRosterDays;
        if (days < 1 || days > 3660)
            return Fail("the roster has 1 to 3660 days");

        CKXDoc document;
        const std::string problem = BuildSampleRoster(document, first, static_cast<std::uint16_t>(days));
        if (!problem.empty())
            return Fail(problem);
        if (!SaveRosterFile(document, argv[2]))
            return Fail(std::string("the roster could not be written to ") + argv[2]);
        std::printf("wrote %s\n", argv[2]);
        return 0;
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
