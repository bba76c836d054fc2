#include "PlainFileBaseline.h"

#include <cstdio>
#include <vector>

#include <unistd.h>

namespace korvex::bench {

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
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size()
            || std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) {
            state.SkipWithError("plain write failed");
            break;
        }
        std::fclose(file);
    }
    SetBytes(state, bytes);
}

}  // namespace korvex::bench
