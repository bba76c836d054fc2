// Reading settings: many keys of one INI file read one by one through the
// cache, and the bundled sample environment loaded and saved.

#include "model/CIniFile.h"
#include "model/EnvironmentFile.h"
#include "platform/Profile.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace korvex {
namespace {

constexpr int kSections = 10;
constexpr int kKeysPerSection = 30;

// The stream is a temporary, so the file is closed and complete when this returns. Binary mode
// keeps the "\r\n" in the text from being translated again on Windows.
void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// 300 keys in ten sections, each read by its own GetInt.
void BM_ReadManyKeysOneByOne(benchmark::State& state)
{
    test::TempFolder folder;
    const std::filesystem::path path = folder.File("env.ini");
    std::string text;
    for (int section = 0; section < kSections; ++section) {
        text += fmt::format("[Section{}]\r\n", section);
        // Section 3, key 7 becomes "Key7=307:some text of a record:7", so the number sits in front
        // of other text. The loop below asks for the names in lower case although they are written
        // capitalised here.
        for (int key = 0; key < kKeysPerSection; ++key)
            text += fmt::format("Key{}={}:some text of a record:{}\r\n", key, section * 100 + key, key);
    }
    WriteText(path, text);
    for (auto _ : state) {
        // Clearing inside the timed loop makes each iteration start without cached settings;
        // otherwise only the first would.
        profile::ClearCache();
        const CIniFile file(path.string());
        std::int64_t sum = 0;
        for (int section = 0; section < kSections; ++section) {
            for (int key = 0; key < kKeysPerSection; ++key)
                sum += file.GetInt(fmt::format("section{}", section), fmt::format("key{}", key), 0);
        }
        // Marks the sum as used, so the compiler cannot drop the reads.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadManyKeysOneByOne)->Unit(benchmark::kMicrosecond);

void BM_LoadSampleEnvironment(benchmark::State& state)
{
    const CIniFile sample(KORVEX_TEST_DATA_DIR "/sample.env");
    for (auto _ : state) {
        // The reset is timed too; it keeps a load from building on the tables left by the one
        // before.
        test::ResetSharedState();
        LoadEnvironment(sample);
    }
    test::ResetSharedState();
}
BENCHMARK(BM_LoadSampleEnvironment)->Unit(benchmark::kMicrosecond);

void BM_SaveSampleEnvironment(benchmark::State& state)
{
    test::ResetSharedState();
    LoadEnvironment(CIniFile(KORVEX_TEST_DATA_DIR "/sample.env"));
    test::TempFolder folder;
    // One target serves all iterations, so from the second on a save meets the file of an earlier
    // one.
    CIniFile target(folder.File("saved.env").string());
    for (auto _ : state)
        SaveEnvironment(target);
    test::ResetSharedState();
}
BENCHMARK(BM_SaveSampleEnvironment)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvex
