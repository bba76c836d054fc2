// Loading and saving a large environment: one template of 2,000 groups (each
// with its own line pattern), 1,000 skills and 60 activity types, and a
// program profile of 5,000 ten-year outages, each next to plain reads and
// writes of the same number of bytes.
//
// BM_LoadEnvironment reads the environment file afresh (the settings cache
// is emptied first) into the process-wide tables; BM_SaveEnvironment writes
// the whole environment into a new file, through a temporary file flushed
// to the disk and renamed; BM_SaveEnvironmentOver writes it over the file it
// was read from with one value changed. BM_LoadOutages and BM_SaveOutages do
// the same for section "Holidays" of the profile. BM_PlainRead* read the
// file's bytes with fread; BM_PlainWrite* write as many bytes with fwrite
// the way a save writes them: into a temporary file flushed to the disk,
// renamed over the target, the folder flushed (see PlainFileBaseline.h).

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/EnvironmentFile.h"
#include "model/HolTab.h"
#include "model/RstrTemplateC.h"
#include "model/SkillList.h"
#include "model/TemplateList.h"
#include "platform/Profile.h"
#include "PlainFileBaseline.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace korvex {
namespace {

using bench::PlainRead;
using bench::PlainWrite;
using bench::SetBytes;

namespace fs = std::filesystem;

constexpr std::int32_t kGroups = 2000;
constexpr std::int32_t kSkills = 1000;
constexpr std::int32_t kTypes = 60;
constexpr std::int32_t kOutages = 5000;
constexpr std::int32_t kOutageDays = 3652;  // ten years

void BuildEnvironment()
{
    test::ResetSharedState();
    for (std::int32_t id = 1; id <= kTypes; ++id) {
        ActivityType type(fmt::format("Activity {}", id), "a benchmark activity");
        type.id = id;
        type.code = fmt::format("A{}", id);
        type.startTime = TimeC(7, 0);
        type.endTime = TimeC(15, 0);
        type.duration = TimeC(8, 0);
        if (!AddActivityType(type))
            throw std::runtime_error("activity type refused");
    }
    for (std::int32_t i = 0; i < kSkills; ++i)
        AddSkill(fmt::format("Skill {}", i), fmt::format("Description of skill {}", i));

    RstrTemplateC week;
    week.SetName("Large");
    week.SetReplaceStrategy(RstrTemplateC::kWithinGroup);
    week.SetMajorCycleLength(28);
    week.SetMultiPattern(true);
    week.SetNumGroups(kGroups);
    week.SetPatternCount(week.GetRuledPatternCount(), false);
    for (std::int32_t i = 0; i < week.GetPatternCount(); ++i) {
        RstrPatternC& pattern = *week.GetPattern(i);
        pattern.pattern = "A1 A1 A2 A2 A3 A3 A4 A4 A5 A5 A6 A6 A7 A7";
        pattern.korvexSkew = i % 7;
        pattern.customise = "if (%dow = Sat) put A1;";
    }
    PutTemplate(week);

    for (std::int32_t i = 0; i < kOutages; ++i) {
        if (!HolidayTable().AddOutage(2000 + i % 20, 1 + i % 12, 1 + i % 28, kOutageDays,
                                      fmt::format("Outage {}", i), i % 3 == 0 ? "NSW" : "", false))
            throw std::runtime_error("outage refused");
    }
    HolidayTable().Sort();
    HolidayTable().RebuildIndex();
}

// What one benchmark works on: the large environment built afresh in the
// shared tables (another benchmark may have reset them) and written with the
// outages to files of the benchmark's own, which go when it ends.
struct Files {
    Files()
    {
        BuildEnvironment();
        CIniFile environmentFile(environment.string());
        SaveEnvironment(environmentFile);
        CIniFile profileFile(profile.string());
        if (!HolidayTable().Save(profileFile))
            throw std::runtime_error("the outages could not be saved");
        environmentBytes = fs::file_size(environment);
        profileBytes = fs::file_size(profile);
    }
    test::TempFolder folder;
    fs::path environment = folder.File("large.env");
    fs::path profile = folder.File("large.ini");
    std::uintmax_t environmentBytes = 0;
    std::uintmax_t profileBytes = 0;
};

void BM_LoadEnvironment(benchmark::State& state)
{
    const Files files;
    const CIniFile file(files.environment.string());
    for (auto _ : state) {
        profile::ClearCache();
        LoadEnvironment(file);
        benchmark::ClobberMemory();
    }
    if (FindTemplate("Large") == nullptr || FindTemplate("Large")->GetPatternCount() != kGroups ||
        static_cast<std::int32_t>(GetSkillNames().size()) != kSkills)
        state.SkipWithError("the environment did not load whole");
    SetBytes(state, files.environmentBytes);
}

void BM_PlainReadEnvironment(benchmark::State& state)
{
    const Files files;
    PlainRead(state, files.environment, files.environmentBytes);
}

void BM_SaveEnvironment(benchmark::State& state)
{
    const Files files;
    CIniFile file(files.folder.File("saved.env").string());
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(file.GetPath());
        profile::ClearCache();
        state.ResumeTiming();
        SaveEnvironment(file);
    }
    SetBytes(state, files.environmentBytes);
}

void BM_SaveEnvironmentOver(benchmark::State& state)
{
    const Files files;
    CIniFile file(files.environment.string());
    std::int32_t round = 0;
    for (auto _ : state) {
        Skills().GetAll().GetAt(0)->SetSecond(fmt::format("Changed {}", ++round));
        SaveEnvironment(file);
    }
    SetBytes(state, files.environmentBytes);
}

void BM_PlainWriteEnvironment(benchmark::State& state)
{
    const Files files;
    PlainWrite(state, files.folder.File("plain.env"), files.environmentBytes);
}

void BM_LoadOutages(benchmark::State& state)
{
    const Files files;
    const CIniFile file(files.profile.string());
    HolTab table;
    for (auto _ : state) {
        profile::ClearCache();
        table.Load(file);
        benchmark::ClobberMemory();
    }
    if (table.GetDayKind(2005, 6, 1) != 2)
        state.SkipWithError("the outages did not load");
    SetBytes(state, files.profileBytes);
}

void BM_PlainReadOutages(benchmark::State& state)
{
    const Files files;
    PlainRead(state, files.profile, files.profileBytes);
}

void BM_SaveOutages(benchmark::State& state)
{
    const Files files;
    CIniFile file(files.folder.File("saved.ini").string());
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(file.GetPath());
        profile::ClearCache();
        state.ResumeTiming();
        if (!HolidayTable().Save(file)) {
            state.SkipWithError("the outages could not be saved");
            break;
        }
    }
    SetBytes(state, files.profileBytes);
}

void BM_PlainWriteOutages(benchmark::State& state)
{
    const Files files;
    PlainWrite(state, files.folder.File("plain.ini"), files.profileBytes);
}

BENCHMARK(BM_LoadEnvironment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadEnvironment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEnvironment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEnvironmentOver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteEnvironment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOutages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadOutages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOutages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteOutages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvex
