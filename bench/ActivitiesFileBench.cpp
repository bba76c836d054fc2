// The activities file of 500 people over 365 days, every day listed:
// BM_ExportActivities writes it, BM_ImportActivities reads it back into the
// roster (the rights, period and change-log steps included).

#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/ReliefLogC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/TimebaseC.h"
#include "model/UserRight.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace korvex {
namespace {

// Both benchmarks fill the shared activity type table first and then build a roster in memory
// whose days hold the ids of those types, so SetUpEnvironment has to come before the document is
// exported or imported. The export benchmark writes one file over and over; the import benchmark
// alternates between two files that the same document wrote beforehand. Building the roster and
// preparing the files stay outside the timed loops. Each benchmark ends by resetting the shared
// state, so its types do not carry over into the next one.
constexpr std::int32_t kGroups = 20;
constexpr std::int32_t kPeoplePerGroup = 25;
constexpr std::int32_t kDays = 365;
constexpr std::int32_t kTypes = 4;

void SetUpEnvironment()
{
    test::ResetSharedState();
    const char* names[kTypes] = {"Day", "Night", "Off", "Leave"};
    // Ids run from 1 while the names are indexed from 0: id 1 is "Day" and id 4 is "Leave".
    // MakeRoster and AllCodes rely on exactly the ids 1 to kTypes being in the table.
    for (std::int32_t id = 1; id <= kTypes; ++id) {
        ActivityType type(names[id - 1]);
        type.id = id;
        type.code = names[id - 1];
        if (!AddActivityType(type))
            throw std::runtime_error("activity type refused");
    }
}

std::unique_ptr<CKXDoc> MakeRoster()
{
    auto doc = std::make_unique<CKXDoc>();
    doc->SetUserRights(kAllUserRights);
    const DateC start(2014, 1, 6);
    doc->SetStartDate(start);
    doc->SetDayCount(kDays);
    // The entry period reaches from the roster's first day to its last with no offset, so the
    // period step of an import has the whole roster inside it.
    doc->GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
    doc->GetEntryPeriodLast() = TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays);
    for (std::int32_t g = 0; g < kGroups; ++g) {
        RstrGroupC* group =
            CKXDocTestAccess::Groups(*doc).Add(std::make_unique<RstrGroupC>(fmt::format("Group {}", g)));
        for (std::int32_t p = 0; p < kPeoplePerGroup; ++p) {
            RstrPersonC* person = group->AddPerson(
                std::make_unique<RstrPersonC>(group, fmt::format("Person {} of {}", p, g), start, kDays));
            for (std::int32_t day = 0; day < kDays; ++day) {
                // Gives ids 1 to 4 in rotation, shifted by one for each person: day 5 of person 2
                // gets 1 + 7 % 4 = 4. The result is never 0, so every day has one of the listed
                // types.
                const auto id = static_cast<std::uint8_t>(1 + (day + p) % kTypes);
                PersonDaysTestAccess::SetDayCode(*person, DayCodeC(id), day);
            }
        }
    }
    // The period's last day is inclusive, hence kDays - 1: it runs from 6 January 2014 to 5
    // January 2015.
    doc->SetTotalsPeriod(start, start.AddDays(kDays - 1));
    return doc;
}

// Lists the code of each type in the table, the same ids MakeRoster deals out, so an export given
// this list covers every day of the roster.
std::vector<DayCodeC> AllCodes()
{
    std::vector<DayCodeC> codes;
    for (std::int32_t id = 1; id <= kTypes; ++id)
        codes.emplace_back(static_cast<std::uint8_t>(id));
    return codes;
}

void BM_ExportActivities(benchmark::State& state)
{
    SetUpEnvironment();
    const std::unique_ptr<CKXDoc> doc = MakeRoster();
    test::TempFolder folder;
    const std::filesystem::path file = folder.File("activities.csv");
    const std::vector<DayCodeC> codes = AllCodes();
    for (auto _ : state) {
        if (!doc->ExportActivities(file, doc->GetStartDate(), kDays, codes))
            state.SkipWithError("export failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(file)));
    test::ResetSharedState();
}

// Two files that set every day to another code, read in turn, so that each
// import changes all 182,500 days.
void BM_ImportActivities(benchmark::State& state)
{
    SetUpEnvironment();
    const std::unique_ptr<CKXDoc> doc = MakeRoster();
    test::TempFolder folder;
    const std::filesystem::path files[2] = {folder.File("a.csv"), folder.File("b.csv")};
    if (!doc->ExportActivities(files[0], doc->GetStartDate(), kDays, AllCodes()))
        state.SkipWithError("export failed");
    for (const RstrGroupC* group : doc->GetGroups()) {
        for (RstrPersonC* person : group->GetPeople()) {
            for (std::int32_t day = 0; day < kDays; ++day) {
                // Moves each id to the next and wraps at the end: 1 becomes 2, 3 becomes 4, and 4
                // becomes 1 + 4 % 4 = 1. No day keeps its code and no id leaves the range.
                const auto id = static_cast<std::uint8_t>(1 + person->GetDayCode(day).GetId() % kTypes);
                PersonDaysTestAccess::SetDayCode(*person, DayCodeC(id), day);
            }
        }
    }
    if (!doc->ExportActivities(files[1], doc->GetStartDate(), kDays, AllCodes()))
        state.SkipWithError("export failed");
    // The document now holds the codes of the second file, so the first import has to read
    // files[0] to change anything.
    std::size_t next = 0;
    for (auto _ : state) {
        if (!doc->ImportActivitiesFile(files[next]))
            state.SkipWithError("import failed");
        next = 1 - next;
        // The log is emptied between imports so that it does not grow from one iteration to the
        // next; the pause keeps the clearing out of the measured time.
        state.PauseTiming();
        doc->GetReliefLog().Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(files[0])));
    test::ResetSharedState();
}

}  // namespace

BENCHMARK(BM_ExportActivities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportActivities)->Unit(benchmark::kMillisecond);

}  // namespace korvex
