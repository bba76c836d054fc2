#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

namespace korvex::bench {

// The bytes each iteration handled, as throughput and as a counter.
void SetBytes(benchmark::State& state, std::uintmax_t bytes);

// The baselines the file operations are measured against: reading the
// file's bytes with fread, and writing as many bytes with fwrite, flushed to
// the disk as a save must be.
void PlainRead(benchmark::State& state, const std::filesystem::path& path, std::uintmax_t bytes);
void PlainWrite(benchmark::State& state, const std::filesystem::path& path, std::uintmax_t bytes);

}  // namespace korvex::bench
