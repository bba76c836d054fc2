// Reading and writing a large roster file: 500 people over 1,095 days (three
// years), five notes each and a change log of 5,000 entries, next to a plain
// fread and fwrite of a buffer of the same size.
//
// BM_OpenRosterFile and BM_SaveRosterFile are the whole file operations: the
// open reads the file, loads its environment file, applies the template,
// reads the roster, computes every total and numbers the lines; the save
// writes the environment and the roster to temporary files, flushes both to
// the disk and renames them. BM_PlainRead and BM_PlainWrite copy the same
// number of bytes as the roster with fread and fwrite (the write through a
// temporary file flushed to the disk and renamed, as a save's is).
// BM_ReadRosterBytes and
// BM_WriteRosterBytes are the roster's own reading and writing in memory.
// BM_OpenRosterShape opens rosters of 500 x 1,095 and 5,000 x 3,650
// person-days, with and without a weekly work preference each, and reports
// the heap each open takes at its peak; BM_RebuildUnavailability rebuilds
// every person's unavailable days of the benchmark roster.

#include "model/ReliefLogC.h"
#include "model/ActivityTypeTable.h"
#include "model/CDatedText.h"
#include "model/CKXDoc.h"
#include "model/CLeaveNote.h"
#include "model/CTrackedChangeNote.h"
#include "model/CWorkPrefs.h"
#include "model/EnvironmentFile.h"
#include "model/GradeTable.h"
#include "model/RosterFile.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/TemplateList.h"
#include "platform/Archive.h"
#include "HeapPeak.h"
#include "PlainFileBaseline.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/SharedTables.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace korvex {
namespace {

using bench::SetBytes;

namespace fs = std::filesystem;

constexpr std::int32_t kGroups = 20;
constexpr std::int32_t kPeoplePerGroup = 25;
constexpr std::int32_t kDays = 1095;

// The size of a benchmark roster: its people (in kGroups groups), its days,
// and whether each person has a weekly work preference.
struct RosterShape {
    std::int32_t people = kGroups * kPeoplePerGroup;
    std::int32_t days = kDays;
    bool preferences = true;
    auto operator<=>(const RosterShape&) const = default;
};
constexpr std::int32_t kLogHeaders = 1000;
constexpr std::int32_t kEntriesPerHeader = 5;

void AddType(std::int32_t id, const char* name, const char* code)
{
    ActivityType type(name);
    type.id = id;
    type.code = code;
    if (!AddActivityType(type))
        throw std::runtime_error("activity type refused");
}

// MakeRoster relies on what is set up here: the type ids 1 to 5 are the day codes it writes, the
// two grades are the ones it refers to as 0 and 1, and "Bench" is the template it fetches by name.
void SetUpEnvironment()
{
    test::ResetSharedState();
    AddType(1, "Day", "D");
    AddType(2, "Night", "N");
    AddType(3, "Off", "O");
    AddType(4, "Standby", "S");
    AddType(5, "Leave", "L");
    AddGrade("Senior", false);
    AddGrade("Junior", true);
    RstrTemplateC rosterTemplate;
    rosterTemplate.SetName("Bench");
    rosterTemplate.SetNumGroups(kGroups);
    rosterTemplate.GetPattern(0)->pattern = "D D D D N N N O O O S O O O";
    PutTemplate(rosterTemplate);
}

void AddNotes(RstrPersonC& person, const DateC& start, std::int32_t index, const RosterShape& shape)
{
    const DateC day = start.AddDays(index % shape.days);
    person.GetNotes().Add(std::make_unique<CDatedText>(day, day.AddDays(2), "Training course"));
    person.GetNotes().Add(std::make_unique<CLeaveNote>(day.AddDays(10), day.AddDays(14), "LF-2041"));
    auto change = std::make_unique<CTrackedChangeNote>();
    change->SetDate(day.AddDays(20));
    change->SetComment("Swapped with a colleague");
    change->SetOldActivities("D");
    change->SetNewActivities("N");
    person.GetNotes().Add(std::move(change));
    person.GetNotes().Add(std::make_unique<CDatedText>(day.AddDays(30), day.AddDays(30), "Doctor"));
    if (!shape.preferences)
        return;
    auto prefs = std::make_unique<CWorkPrefs>(CWorkPrefs::kRepeatingDay);
    prefs->SetText("No Mondays");
    prefs->SetFirstDate(start);
    prefs->SetIntervalWeeks(1);
    person.GetNotes().Add(std::move(prefs));
}

std::unique_ptr<CKXDoc> MakeRoster(const RosterShape& shape)
{
    const std::int32_t peoplePerGroup = shape.people / kGroups;
    SetUpEnvironment();
    auto document = std::make_unique<CKXDoc>();
    RstrTemplateC rosterTemplate;
    GetTemplate("Bench", rosterTemplate);
    document->ApplyTemplate(rosterTemplate);
    document->SetTitle("Benchmark roster");
    document->SetStartDate(DateC(2014, 7, 2));
    document->SetDayCount(static_cast<std::uint16_t>(shape.days));
    std::int32_t index = 0;
    for (std::int32_t g = 0; g < kGroups; ++g) {
        RstrGroupC* group = CKXDocTestAccess::Groups(*document).Add(std::make_unique<RstrGroupC>(fmt::format("Group {}", g + 1)));
        for (std::int32_t p = 0; p < peoplePerGroup; ++p, ++index) {
            RstrPersonC* person = group->AddPerson(std::make_unique<RstrPersonC>(
                group, fmt::format("Person {}", index + 1), document->GetStartDate(), shape.days));
            for (std::int32_t day = 0; day < shape.days; ++day)
                PersonDaysTestAccess::SetDayCode(*person, DayCodeC(static_cast<std::uint8_t>(1 + (day + index) % 5)),
                                                 day);
            person->SetGrade(GradeRef(index % 2));
            person->SetFullName(fmt::format("Full name of person {}", index + 1));
            person->SetCompanyId(fmt::format("E{}", 10000 + index));
            AddNotes(*person, document->GetStartDate(), index * 2, shape);
        }
    }
    document->SetTotalsPeriod(document->GetStartDate(), document->GetStartDate().AddDays(shape.days - 1));
    ReliefLogC& log = document->GetReliefLog();
    for (std::int32_t h = 0; h < kLogHeaders; ++h) {
        const RstrGroupC& group = *document->GetGroups().GetAt(h % kGroups);
        const RstrPersonC& person = *group.GetPeople().GetAt(h % peoplePerGroup);
        const RstrPersonC& reliever = *group.GetPeople().GetAt((h + 1) % peoplePerGroup);
        auto header = std::make_unique<relLogHdrC>(person, h % (shape.days - kEntriesPerHeader), "planner",
                                                   1400000000 + h);
        for (std::int32_t e = 0; e < kEntriesPerHeader; ++e)
            header->AddEntry(DayCodeC(1), &reliever, DayCodeC(3));
        log.Add(std::move(header));
    }
    return document;
}

// The folder of the benchmark's files, removed at the end.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string name = (fs::temp_directory_path() / "korvex-bench-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        path_ = name;
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    fs::path File(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

// The roster of a shape in memory, built at its first use. Its days hold
// the ids of SetUpEnvironment's activity types, which every benchmark sets
// up again before it uses the roster.
CKXDoc& RosterInMemory(const RosterShape& shape)
{
    static std::map<RosterShape, std::unique_ptr<CKXDoc>> rosters;
    std::unique_ptr<CKXDoc>& roster = rosters[shape];
    if (roster == nullptr)
        roster = MakeRoster(shape);
    return *roster;
}

// What one benchmark works on: the environment set up afresh (another
// benchmark may have reset the shared tables or loaded others), and the
// roster of the shape (the benchmark roster without one) saved in a folder
// of the benchmark's own, which goes when the benchmark ends.
struct SavedRoster {
    explicit SavedRoster(const RosterShape& shape = RosterShape())
        : document(RosterInMemory(shape)), path(folder.File("bench.ros"))
    {
        SetUpEnvironment();
        if (!SaveRosterFile(document, path))
            throw std::runtime_error("the roster could not be saved");
        bytes = fs::file_size(path);
    }
    BenchFolder folder;
    CKXDoc& document;
    fs::path path;
    std::uintmax_t bytes = 0;
};

void BM_OpenRosterFile(benchmark::State& state)
{
    const SavedRoster roster;
    CKXDoc document;
    for (auto _ : state) {
        if (!OpenRosterFile(document, roster.path)) {
            state.SkipWithError("the roster could not be opened");
            break;
        }
        benchmark::ClobberMemory();
    }
    SetBytes(state, roster.bytes);
}

void BM_PlainRead(benchmark::State& state)
{
    const SavedRoster roster;
    bench::PlainRead(state, roster.path, roster.bytes);
}

void BM_SaveRosterFile(benchmark::State& state)
{
    const SavedRoster roster;
    for (auto _ : state) {
        if (!SaveRosterFile(roster.document, roster.path)) {
            state.SkipWithError("the roster could not be saved");
            break;
        }
    }
    SetBytes(state, roster.bytes);
}

void BM_PlainWrite(benchmark::State& state)
{
    const SavedRoster roster;
    bench::PlainWrite(state, roster.folder.File("plain.bin"), roster.bytes);
}

void BM_ReadRosterBytes(benchmark::State& state)
{
    const SavedRoster roster;
    Archive writer;
    roster.document.Serialize(writer);
    const std::vector<std::uint8_t> bytes = writer.Bytes();
    CKXDoc document;
    for (auto _ : state) {
        document.ResetRoster();
        Archive reader(bytes);
        document.Serialize(reader, roster.path);
        benchmark::ClobberMemory();
    }
    SetBytes(state, bytes.size());
}

void BM_WriteRosterBytes(benchmark::State& state)
{
    const SavedRoster roster;
    std::size_t size = 0;
    for (auto _ : state) {
        Archive writer;
        roster.document.Serialize(writer);
        size = writer.Bytes().size();
        benchmark::DoNotOptimize(writer.Bytes().data());
    }
    SetBytes(state, size);
}

// Every person's totals over the whole roster, part of every open.
void BM_CalcAllTotals(benchmark::State& state)
{
    const SavedRoster roster;
    for (auto _ : state) {
        roster.document.RecalcAllTotals();
        benchmark::ClobberMemory();
    }
}

// Opening rosters of two sizes, with and without a weekly work preference
// for each person: the time, and the heap the open takes at its peak
// beyond what was held before it (peak_MB). Args: people, days, preferences.
void BM_OpenRosterShape(benchmark::State& state)
{
    const RosterShape shape {static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)),
                             state.range(2) != 0};
    const SavedRoster roster(shape);
    std::size_t peak = 0;
    for (auto _ : state) {
        auto document = std::make_unique<CKXDoc>();
        const std::size_t before = bench::HeapBytesNow();
        bench::ResetHeapPeak();
        if (!OpenRosterFile(*document, roster.path)) {
            state.SkipWithError("the roster could not be opened");
            break;
        }
        peak = std::max(peak, bench::HeapPeakBytes() - before);
        benchmark::ClobberMemory();
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    SetBytes(state, roster.bytes);
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["person_days"] = static_cast<double>(shape.people) * shape.days;
}

// Every person's unavailable days rebuilt from their work preferences.
void BM_RebuildUnavailability(benchmark::State& state)
{
    const SavedRoster roster;
    for (auto _ : state) {
        roster.document.RebuildUnavailability();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_OpenRosterFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRosterShape)
    ->Args({500, 1095, 1})
    ->Args({500, 1095, 0})
    ->Args({5000, 3650, 1})
    ->Args({5000, 3650, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildUnavailability)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRosterFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRosterBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRosterBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcAllTotals)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvex
