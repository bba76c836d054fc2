// One application of a relief selector (both passes) on a roster of 500
// people for one day: the first pass compares every person's work in the
// 28-day long cycle with everybody's (HasLeastInCycle), the final selector
// compares the survivors' (HasMostInCycle). The relief trace is emptied
// before each application, as setting an activity does.

#include "engines/ActSelector.h"
#include "engines/ReliefSelectorTable.h"
#include "engines/SelectorContext.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/SharedTables.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvex {
namespace {

constexpr std::int32_t kGroups = 20;
constexpr std::int32_t kPeoplePerGroup = 25;
constexpr std::int32_t kDays = 84;
const DateC kStart(2014, 5, 1);

void AddType(std::int32_t id, const char* name, const char* code)
{
    ActivityType type(name);
    type.id = id;
    type.code = code;
    if (!AddActivityType(type))
        throw std::runtime_error("activity type refused");
}

std::unique_ptr<ActSelector> Compiled(const char* text)
{
    auto selector = std::make_unique<ActSelector>();
    if (!selector->IsValid(text))
        throw std::runtime_error("selector does not compile");
    return selector;
}

// 500 people on a 14-day rota of days, nights and days off, each group a
// few days further on, with a short break now and then, so the counts differ.
std::unique_ptr<CKXDoc> MakeRoster()
{
    const char* rota = "DDNNOOODDNNOOO";
    auto document = std::make_unique<CKXDoc>();
    document->SetStartDate(kStart);
    document->SetDayCount(kDays);
    document->SetMajorCycleLength(28);
    for (std::int32_t g = 0; g < kGroups; ++g) {
        RstrGroupC* group = CKXDocTestAccess::Groups(*document).Add(std::make_unique<RstrGroupC>("G" + std::to_string(g)));
        for (std::int32_t p = 0; p < kPeoplePerGroup; ++p) {
            RstrPersonC* person = group->AddPerson(
                std::make_unique<RstrPersonC>(group, "P" + std::to_string(g) + "_" + std::to_string(p), kStart, kDays));
            for (std::int32_t day = 0; day < kDays; ++day) {
                const char letter = (day + p) % 23 == 0 ? 'O' : rota[(day + g) % 14];
                PersonDaysTestAccess::SetDayCode(
                    *person, DayCodeC::FromActivity(FindActivityTypeByCode(std::string(1, letter))), day);
            }
        }
    }
    return document;
}

void BM_ApplyReliefSelector(benchmark::State& state)
{
    test::ResetSharedState();
    // Today in the second long cycle of the roster.
    InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 10, 9, 0, 0}));
    AddType(1, "Day", "D");
    AddType(2, "Night", "N");
    AddType(3, "Off", "O");
    const std::unique_ptr<CKXDoc> document = MakeRoster();
    if (!AddReliefSelector("Bench", Compiled("HasLeastInCycle() = 1 or IsOff() = 1"),
                           Compiled("HasMostInCycle() = 1")))
        throw std::runtime_error("selector refused");
    const std::int32_t day = 40;
    RstrPersonC& absent = *document->GetGroups().GetAt(0)->GetPeople().GetAt(0);
    std::vector<RstrPersonC*> result;
    std::int64_t survivors = 0;
    for (auto _ : state) {
        ReliefTraceText().clear();
        SelectorContext context;
        context.document = document.get();
        context.groups = &document->GetGroups();
        context.date = kStart.AddDays(day);
        context.code = absent.GetDayCode(day);
        context.codeText = absent.GetDayCodeText(day, false);
        context.absent = &absent;
        benchmark::DoNotOptimize(ApplyReliefSelector(context, "Bench", result));
        survivors = static_cast<std::int64_t>(context.GetCandidates().size());
    }
    state.counters["first_pass_survivors"] = static_cast<double>(survivors);
    state.counters["result"] = static_cast<double>(result.size());
    InstallClock(nullptr);
    test::ResetSharedState();
}
BENCHMARK(BM_ApplyReliefSelector)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvex
