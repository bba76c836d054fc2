#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

namespace korvex::bench {

// The bytes each iteration handled, as throughput and as a counter.
void SetBytes(benchmark::State& state, std::uintmax_t bytes);

// The baselines the file operations are measured against: reading the
// file's bytes with fread, and writing as many bytes with fwrite. A save
// must be durable and leave the old file whole until the new one is on the
// disk, so the plain write makes the same system calls a save makes: it
// writes a temporary file beside the target, flushes it to the disk (fsync),
// renames it over the target and flushes the folder. The baseline's time is
// then that of the bytes and the disk, and the comparison shows what the
// save's own work adds.
void PlainRead(benchmark::State& state, const std::filesystem::path& path, std::uintmax_t bytes);
void PlainWrite(benchmark::State& state, const std::filesystem::path& path, std::uintmax_t bytes);

}  // namespace korvex::bench
