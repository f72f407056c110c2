// Throughput of the checksum engine against its limits and baselines, all
// measured in the same run:
//  - a whole cached 1 GiB file: plain read() into one reused buffer (what no
//    checksum can beat), CalculateFile, and zlib's crc32_z over the same
//    pieces; read + the fast routine at several piece sizes, for the choice of
//    the file table's piece size;
//  - the byte-loop routine on a buffer that stays in L2 against the per-byte
//    table step and zlib.
// Ratios of medians are printed at the end. The data file is created in the
// system's temporary directory and removed when the run ends.
#include "UpdateCRC32.h"
#include "clsCRC.h"

#include "FileTable.h"
#include "PageAlignedBuffer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr std::int64_t FileSize = std::int64_t(1) << 30;
constexpr auto Table = crc32TableConstants();

std::string dataFile;

using Buffer = Runtime::PageAlignedBuffer;

Buffer pageAlignedBuffer(std::size_t size)
{
    Buffer buffer = Buffer::allocate(size);
    if (!buffer)
        throw std::bad_alloc();
    return buffer;
}

void fillPseudoRandom(std::uint8_t *bytes, std::size_t size, std::uint64_t &state)
{
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::memcpy(bytes + i, &state, 8);
    }
}

std::string createDataFile()
{
    std::string path = (std::filesystem::temp_directory_path() / "veridane-bench-XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        throw std::runtime_error("cannot create the data file");
    constexpr std::size_t chunk = std::size_t(4) << 20;
    Buffer buffer = pageAlignedBuffer(chunk);
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (std::int64_t written = 0; written < FileSize; written += std::int64_t(chunk)) {
        fillPseudoRandom(buffer.data(), chunk, state);
        if (::write(fd, buffer.data(), chunk) != static_cast<ssize_t>(chunk)) {
            ::close(fd);
            ::unlink(path.c_str());
            throw std::runtime_error("cannot write the data file");
        }
    }
    ::close(fd);
    return path;
}

// Reads the whole data file in pieces of the given size into one reused,
// page-aligned buffer, handing each piece to `use`.
template<typename Use> void readPieces(std::size_t pieceSize, std::uint8_t *buffer, Use &&use)
{
    const int fd = ::open(dataFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open the data file");
    ssize_t got;
    while ((got = ::read(fd, buffer, pieceSize)) > 0)
        use(buffer, static_cast<std::size_t>(got));
    ::close(fd);
}

void plainRead(benchmark::State &state)
{
    const auto pieceSize = static_cast<std::size_t>(state.range(0)) << 10;
    Buffer buffer = pageAlignedBuffer(pieceSize);
    for (auto _ : state) {
        std::size_t total = 0;
        readPieces(pieceSize, buffer.data(),
            [&](const std::uint8_t *, std::size_t count) { total += count; });
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
}

void readAndUpdateCRC32(benchmark::State &state)
{
    const auto pieceSize = static_cast<std::size_t>(state.range(0)) << 10;
    Buffer buffer = pageAlignedBuffer(pieceSize);
    for (auto _ : state) {
        std::uint32_t crcRegister = 0xFFFFFFFFu;
        readPieces(pieceSize, buffer.data(), [&](const std::uint8_t *piece, std::size_t count) {
            UpdateCRC32(&crcRegister, piece, Table.data(), count);
        });
        benchmark::DoNotOptimize(crcRegister);
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
}

void calculateFile(benchmark::State &state)
{
    clsCRC engine;
    for (auto _ : state) {
        const auto checksum = engine.CalculateFile(dataFile);
        if (!checksum)
            state.SkipWithError("CalculateFile gave no checksum");
        benchmark::DoNotOptimize(checksum);
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
}

void readAndZlib(benchmark::State &state)
{
    Buffer buffer = pageAlignedBuffer(Runtime::FileTable::PieceSize);
    for (auto _ : state) {
        uLong checksum = crc32_z(0, nullptr, 0);
        readPieces(Runtime::FileTable::PieceSize, buffer.data(),
            [&](const std::uint8_t *piece, std::size_t count) {
                checksum = crc32_z(checksum, piece, count);
            });
        benchmark::DoNotOptimize(checksum);
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
}

// Half of this processor's L2, so the buffer stays there between iterations.
std::size_t cacheResidentSize()
{
    const long level2 = ::sysconf(_SC_LEVEL2_CACHE_SIZE);
    return level2 > 0 ? static_cast<std::size_t>(level2) / 2 : std::size_t(512) << 10;
}

template<UpdateCRC32Routine routine> void inCache(benchmark::State &state)
{
    const std::size_t size = cacheResidentSize();
    Buffer buffer = pageAlignedBuffer(size);
    std::uint64_t seed = 12345;
    fillPseudoRandom(buffer.data(), size, seed);
    std::uint32_t crcRegister = 0xFFFFFFFFu;
    for (auto _ : state) {
        CallWindowProcA(routine, &crcRegister, buffer.data(), Table.data(), size);
        benchmark::DoNotOptimize(crcRegister);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(size));
    state.SetLabel(std::to_string(size >> 10) + " KiB");
}

void zlibInCache(benchmark::State &state)
{
    const std::size_t size = cacheResidentSize();
    Buffer buffer = pageAlignedBuffer(size);
    std::uint64_t seed = 12345;
    fillPseudoRandom(buffer.data(), size, seed);
    uLong checksum = 0;
    for (auto _ : state) {
        checksum = crc32_z(checksum, buffer.data(), size);
        benchmark::DoNotOptimize(checksum);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(size));
    state.SetLabel(std::to_string(size >> 10) + " KiB");
}

constexpr int Repetitions = 5;
const long PieceKiB = static_cast<long>(Runtime::FileTable::PieceSize >> 10);
const std::vector<long> PieceSizesKiB = {256, 512, 1024, 2048, 4096};

// The piece sizes compared, the file table's own among them.
void pieceSizes(benchmark::internal::Benchmark *benchmark)
{
    for (const long kib : PieceSizesKiB)
        benchmark->Arg(kib);
    if (std::find(PieceSizesKiB.begin(), PieceSizesKiB.end(), PieceKiB) == PieceSizesKiB.end())
        benchmark->Arg(PieceKiB);
}

BENCHMARK(plainRead)
    ->Apply(pieceSizes)
    ->Repetitions(Repetitions)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(calculateFile)->Repetitions(Repetitions)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(readAndZlib)->Repetitions(Repetitions)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(readAndUpdateCRC32)
    ->Apply(pieceSizes)
    ->Repetitions(Repetitions)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(inCache, &UpdateCRC32)->Repetitions(Repetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(inCache, &UpdateCRC32ByTable)
    ->Repetitions(Repetitions)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(zlibInCache)->Repetitions(Repetitions)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps the median throughput of every benchmark.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            if (run.error_occurred || rate == run.counters.end())
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty())
                key += "/" + run.run_name.args;
            if (median || (run.run_type == Run::RT_Iteration && !m_rates.count(key)))
                m_rates[key] = rate->second.value;
        }
    }

    static constexpr double GiB = 1024.0 * 1024.0 * 1024.0;

    void printRatio(
        const std::string &what, const std::string &measured, const std::string &baseline) const
    {
        const auto a = m_rates.find(measured);
        const auto b = m_rates.find(baseline);
        if (a == m_rates.end() || b == m_rates.end() || b->second <= 0)
            return;
        // In GiB/s, the unit the console report uses.
        constexpr double GiB = 1024.0 * 1024.0 * 1024.0;
        std::printf("%-48s %7.2fx  (%.2f GiB/s against %.2f GiB/s)\n", what.c_str(),
            a->second / b->second, a->second / GiB, b->second / GiB);
    }

private:
    std::map<std::string, double> m_rates;
};

} // namespace

int main(int argc, char **argv)
{
    // Repetitions of different benchmarks interleave by default, so that a
    // drift in the machine's load spreads over all of them instead of
    // skewing one ratio. A flag on the command line still decides.
    std::vector<char *> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave.data());
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    try {
        dataFile = createDataFile();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_checksum: %s in %s\n", error.what(),
            std::filesystem::temp_directory_path().c_str());
        return 1;
    }
    {
        // Once through, so that every run below reads from the page cache.
        Buffer buffer = pageAlignedBuffer(Runtime::FileTable::PieceSize);
        readPieces(
            Runtime::FileTable::PieceSize, buffer.data(), [](const std::uint8_t *, std::size_t) {});
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove(dataFile);

    const std::string plainReadAtPieceSize
        = std::string("plainRead/").append(std::to_string(PieceKiB));
    std::printf("\nMedians, in one run:\n");
    reporter.printRatio("CalculateFile / plain read()", "calculateFile", plainReadAtPieceSize);
    reporter.printRatio("CalculateFile / read() + zlib crc32_z", "calculateFile", "readAndZlib");
    for (const long kib : PieceSizesKiB) {
        const std::string size = std::to_string(kib);
        reporter.printRatio(std::string("read() + UpdateCRC32, ") + size + " KiB pieces / read()",
            std::string("readAndUpdateCRC32/") + size, std::string("plainRead/") + size);
    }
    reporter.printRatio("UpdateCRC32 / table step (in L2)", "inCache<&UpdateCRC32>",
        "inCache<&UpdateCRC32ByTable>");
    reporter.printRatio(
        "UpdateCRC32 / zlib crc32_z (in L2)", "inCache<&UpdateCRC32>", "zlibInCache");
    return 0;
}
