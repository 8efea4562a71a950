// Reading one large entry from "Data.pak" (read, unscramble) and making its text stream.
#include <benchmark/benchmark.h>

#include <string>

#include "core/pack/data_pack.h"
#include "support/files.h"
#include "support/pack_writer.h"

namespace {

// Times reading a packed entry back: each benchmark writes its own "Data.pak" and loads the index
// untimed, then reads into one reused buffer inside the timed loop.
void BM_ReadFile(benchmark::State& state)
{
    ScopedWorkDir dir;
    // The argument counts MiB: 4 becomes 4 << 20 = 4194304 bytes.
    const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        content[i] = static_cast<char>(i * 31 + 7);
    // Added with backslashes but read below with forward slashes, so the read relies on both
    // spellings meeting as one name.
    PackWriter(0xA5).Add("Data/Small.txt", "x").Add("Data\\Music\\Theme.ogg", content).Write("Data.pak");
    DataPack pack;
    pack.LoadIndex("Data.pak");

    PackBuffer buffer;
    for (auto _ : state) {
        pack.ReadFile(buffer, "Data/Music/Theme.ogg");
        benchmark::DoNotOptimize(buffer.data.get());
    }
    // Checked outside the timed loop, on the last read's length only; the bytes are not compared.
    if (buffer.size != static_cast<std::int64_t>(size))
        state.SkipWithError("entry not read whole");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ReadFile)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ReadFileAndGetStream(benchmark::State& state)
{
    ScopedWorkDir dir;
    const std::size_t size = 4u << 20;
    PackWriter(0x3C).Add("Data/Maps/Level.script", std::string(size, 'a')).Write("Data.pak");
    DataPack pack;
    pack.LoadIndex("Data.pak");
    PackBuffer buffer;
    for (auto _ : state) {
        pack.ReadFile(buffer, "Data/Maps/Level.script");
        // Asked for after each read, so the time covers both steps.
        benchmark::DoNotOptimize(&buffer.GetStream());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ReadFileAndGetStream)->Unit(benchmark::kMillisecond);

}  // namespace
