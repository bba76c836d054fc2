// Generation of a large roster from a template whose every pattern carries
// customisation rules: 500 people over 1,095 days (three years). The
// per_person_day counter is the time of one person-day, customisation
// included.

#include "engines/ActFilter.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/HolTab.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "support/CKXDocTestAccess.h"
#include "support/SharedTables.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace korvex {
namespace {

// 20 groups of 25 people over 1,095 days make 547,500 person-days for each call of GenerateRange.
constexpr std::int32_t kGroups = 20;
constexpr std::int32_t kPeoplePerGroup = 25;
constexpr std::int32_t kDays = 1095;

// A few rules of the usual kinds: a weekday, a line, public holidays and
// rules that see an earlier rule's result through %sym.
constexpr const char* kRules =
    "if (%dow = Sat and %sym = D) put O;"
    "if (%dow = Sun and %sym = N) put O;"
    "if (%line = 3 and %sym = N) put X;"
    "if (holiday(%date) and %sym = D) put H;"
    "if (%sym = X and %group > 10) put D;"
    "if (%sym = H and %line = 1) put S;";

// The id and the code must both be set before the type goes into the shared table. A refusal
// throws, so no timing is taken with a code that the patterns or rules use missing.
void AddType(std::int32_t id, const char* name, const char* code)
{
    ActivityType type(name);
    type.id = id;
    type.code = code;
    if (!AddActivityType(type)) {
        throw std::runtime_error("activity type refused");
    }
}

void SetUpEnvironment()
{
    // The tables are shared by the whole process and each benchmark builds its roster through
    // here, so they are emptied before the same types and holidays are added again.
    test::ResetSharedState();
    AddType(1, "Day", "D");
    AddType(2, "Night", "N");
    AddType(3, "Off", "O");
    AddType(4, "Standby", "S");
    AddType(5, "Extra", "X");
    AddType(6, "Holiday", "H");
    AddType(7, "Leave", "L");
    // The roster runs from 2 July 2014 to 30 June 2017, so these four years cover it. Ten dates a
    // year give 40 holidays for the holiday rule to test against.
    for (int year = 2014; year <= 2017; ++year) {
        // Only the first element spells out std::pair; the list's element type is deduced from it
        // and the bare braces after it follow.
        for (const auto& [month, day] : {std::pair {1, 1}, {4, 18}, {4, 21}, {5, 1}, {7, 14}, {8, 15},
                                         {11, 1}, {11, 11}, {12, 25}, {12, 26}}) {
            HolidayTable().AddHoliday(year, month, day, "Holiday", "", false);
        }
    }
    HolidayTable().Sort();
    HolidayTable().RebuildIndex();
}

RstrTemplateC MakeTemplate()
{
    RstrTemplateC rosterTemplate;
    rosterTemplate.SetName("Bench");
    rosterTemplate.SetNumGroups(kGroups);
    rosterTemplate.SetMultiPattern(true);
    rosterTemplate.SetReplaceStrategy(RstrTemplateC::kWithinGroup);
    // One pattern for each group. The count is set before the loop because GetPattern's result is
    // dereferenced unchecked.
    rosterTemplate.SetPatternCount(kGroups, false);
    for (std::int32_t g = 0; g < kGroups; ++g) {
        RstrPatternC& pattern = *rosterTemplate.GetPattern(g);
        // The line holds 28 codes. The skew below grows by 2 a group, from 0 for the first to 38
        // for the twentieth, so no two groups share a skew.
        pattern.pattern = "D D D D N N N O O O S O O O D D D N N N N O O O O O O O";
        pattern.korvexSkew = 2 * g;
        pattern.internalSkew = 1;
        pattern.korvexStartDay = 1;
        pattern.customise = kRules;
    }
    return rosterTemplate;
}

std::unique_ptr<CKXDoc> MakeRoster(bool withRules)
{
    SetUpEnvironment();
    auto document = std::make_unique<CKXDoc>();
    document->SetStartDate(DateC(2014, 7, 2));
    document->SetDayCount(kDays);
    RstrTemplateC rosterTemplate = MakeTemplate();
    // The rules are cleared in this local template before it is applied. The patterns and skews
    // stay the same, so the two benchmarks differ only in customisation.
    if (!withRules) {
        for (std::int32_t g = 0; g < kGroups; ++g) {
            rosterTemplate.GetPattern(g)->customise.clear();
        }
    }
    document->ApplyTemplate(rosterTemplate);
    for (std::int32_t g = 0; g < kGroups; ++g) {
        RstrGroupC* group = CKXDocTestAccess::Groups(*document).Add(std::make_unique<RstrGroupC>("Group " + std::to_string(g + 1)));
        for (std::int32_t p = 0; p < kPeoplePerGroup; ++p) {
            // The people are created with a day count of 0, since GenerateRange is what fills the
            // roster later.
            group->AddPerson(std::make_unique<RstrPersonC>(group, "Person " + std::to_string(p + 1),
                                                           document->GetStartDate(), 0));
        }
    }
    return document;
}

void GenerateRoster(benchmark::State& state, bool withRules)
{
    // Built before the loop and so not timed. Later iterations generate again over the days the
    // first one produced.
    const std::unique_ptr<CKXDoc> document = MakeRoster(withRules);
    for (auto _ : state) {
        if (!document->GenerateRange(0, kDays)) {
            state.SkipWithError("generation stopped");
            break;
        }
        benchmark::ClobberMemory();
    }
    const double personDays = double {kGroups} * kPeoplePerGroup * kDays;
    // The rate flag multiplies the count by the iterations and divides by the time; the invert
    // flag turns that into seconds per person-day. An iteration of 547.5 ms would show as 1
    // microsecond.
    state.counters["per_person_day"] =
        benchmark::Counter(personDays, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * personDays));
}

void BM_GenerateWithCustomisation(benchmark::State& state)
{
    GenerateRoster(state, true);
}

void BM_GeneratePatternsOnly(benchmark::State& state)
{
    GenerateRoster(state, false);
}

BENCHMARK(BM_GenerateWithCustomisation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratePatternsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvex
