// Opening the environment's editing dialogs on large environments: the
// activity types dialog on a full table (127 types, every id a day can
// store) and the template definition dialog on a template of 64 groups,
// each with its own pattern. Each iteration builds the dialog, lays it out
// and shows it offscreen.

#include "dialogs/CActTypeDefD.h"
#include "dialogs/CParamsD.h"
#include "model/ActivityTypeTable.h"
#include "model/RstrTemplateC.h"
#include "support/SharedTables.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>

#include <string>

namespace korvex {
namespace {

constexpr std::int32_t kGroups = 64;

void BM_OpenActivityTypesDialog(benchmark::State& state)
{
    test::ResetSharedState();
    ActivityTypeRows rows;
    for (std::int32_t id = ActivityType::kMinId; id <= ActivityType::kMaxId; ++id) {
        ActivityType type = test::MakeTimedActivityType(id, "Activity " + std::to_string(id), "A" + std::to_string(id),
                                                        id % 24, 1 + id % 10, id % 5 == 0);
        type.reliefActivityCode = "A" + std::to_string(1 + id % ActivityType::kMaxId);
        rows.push_back(type);
    }
    for (auto _ : state) {
        CActTypeDefD dialog(rows, true, ActivityTypesContext {});
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.List().topLevelItemCount());
    }
    state.counters["types"] = static_cast<double>(rows.size());
    test::ResetSharedState();
}
BENCHMARK(BM_OpenActivityTypesDialog)->Unit(benchmark::kMillisecond);

void BM_OpenTemplateDialog(benchmark::State& state)
{
    test::ResetSharedState();
    test::AddTestActivityType(1, "Day", "D");
    test::AddTestActivityType(2, "Night", "N");
    test::AddTestActivityType(3, "Off", "O");
    RstrTemplateC record;
    record.SetName("Big");
    record.SetReplaceStrategy(RstrTemplateC::kWithinRoster);
    record.SetNumGroups(kGroups);
    record.SetMultiPattern(true);
    record.SetPatternCount(kGroups, false);
    for (std::int32_t i = 0; i < kGroups; ++i) {
        RstrPatternC& pattern = *record.GetPattern(i);
        pattern.pattern = "D D N N O O O D D N N O O O";
        pattern.korvexSkew = 2 * i;
        pattern.customise = "if (%dow = Sat) put O;";
    }
    for (auto _ : state) {
        CParamsD dialog(record, true, TemplateDialogContext {});
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.CurrentGroup());
    }
    state.counters["groups"] = kGroups;
    test::ResetSharedState();
}
BENCHMARK(BM_OpenTemplateDialog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvex
