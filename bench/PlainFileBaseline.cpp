/*
 * Measures what it costs merely to move a given number of bytes from or to a file. Both loops work
 * on a buffer allocated before timing starts, stop at the first failed call and end in SetBytes,
 * which turns the size of one iteration into throughput.
 */
#include "PlainFileBaseline.h"

#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace korvex::bench {

namespace {

// Flushes the folder's entries, so that a rename in it is on the disk.
bool SyncFolder(const std::filesystem::path& file)
{
    // A path without a folder part gives an empty name here, the open fails and the write is
    // reported as failed.
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    return synced;
}

}  // namespace

void SetBytes(benchmark::State& state, std::uintmax_t bytes)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void PlainRead(benchmark::State& state, const std::filesystem::path& path, std::uintmax_t bytes)
{
    std::vector<char> buffer(bytes);
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        // A file shorter than the buffer counts as a failure.
        if (file == nullptr || std::fread(buffer.data(), 1, buffer.size(), file) != buffer.size()) {
            state.SkipWithError("plain read failed");
            break;
        }
        std::fclose(file);
        benchmark::DoNotOptimize(buffer.data());
    }
    SetBytes(state, bytes);
}

void PlainWrite(benchmark::State& state, const std::filesystem::path& path, std::uintmax_t bytes)
{
    const std::vector<char> buffer(bytes, 'x');
    // Being in the target's folder keeps the rename within one file system.
    const std::filesystem::path temporary = path.string() + ".new";
    for (auto _ : state) {
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        // The order matters: fflush hands stdio's buffer to the kernel, and only then can fsync
        // put those bytes on the disk.
        const bool written = file != nullptr &&
                             std::fwrite(buffer.data(), 1, buffer.size(), file) == buffer.size() &&
                             std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
        if (file != nullptr)
            std::fclose(file);
        if (!written || std::rename(temporary.c_str(), path.c_str()) != 0 || !SyncFolder(path)) {
            state.SkipWithError("plain write failed");
            break;
        }
    }
    SetBytes(state, bytes);
}

}  // namespace korvex::bench
