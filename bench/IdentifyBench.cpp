// The signature search against a plain read() of the same cached file.
//
// A 1 GiB file of zero runs mixed with random bytes, the hard case for
// patterns that begin or end with zeros, is written under the system's
// temporary folder at start and removed at the end. Every signature of both
// tables is searched for through FindSignature (open, read in pieces, search,
// close); none occurs in the file, so the whole file is read every time.
// "x_read" is the throughput divided by that of read() alone, measured in
// the same iterations; memmem over the same pieces is shown as a baseline.
// The search kernels are also timed alone on a buffer in memory.
#include "PatternSearcher.h"
#include "StringSignature.h"

#include "FileTable.h"
#include "PageAlignedBuffer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t FileSize = std::size_t(1) << 30;
// The baseline reads like the file table does: pieces of the same size into
// a page-aligned buffer.
constexpr std::size_t PieceSize = Runtime::FileTable::PieceSize;
constexpr std::size_t Lead = Runtime::FileTable::PieceLead;
constexpr std::size_t InMemorySize = std::size_t(32) << 20;

struct Signature
{
    std::string label;
    std::string name;
    std::string bytes;
};

std::string g_path;

std::vector<Signature> signatures()
{
    std::vector<Signature> result;
    const char *labels[]
        = {"MEW", "UPX", "Aspack", "PECompact", "VisualBasic", "Delphi7", "VisualCpp"};
    std::size_t next = 0;
    for (auto lookup :
        {StringSignature::GetPackerSignature, StringSignature::GetCompilerSignature}) {
        for (std::int16_t slot = 1;; ++slot) {
            const std::string entry = lookup(slot);
            if (entry == StringSignature::EndMarker)
                break;
            const std::size_t colon = entry.find(':');
            result.push_back({labels[next++], entry.substr(colon + 1),
                StringSignature::HexToString(entry.substr(0, colon))});
        }
    }
    return result;
}

std::uint64_t splitMix(std::uint64_t &state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Zero runs and random runs of 1 to 8192 bytes each, about half and half.
void fillSample(std::uint8_t *bytes, std::size_t size, std::uint64_t &state)
{
    std::size_t at = 0;
    bool zeros = true;
    while (at < size) {
        const std::size_t run = std::min<std::size_t>(1 + splitMix(state) % 8192, size - at);
        if (zeros) {
            std::memset(bytes + at, 0, run);
        } else {
            for (std::size_t i = 0; i < run; i += 8) {
                const std::uint64_t word = splitMix(state);
                std::memcpy(bytes + at + i, &word, std::min<std::size_t>(8, run - i));
            }
        }
        at += run;
        zeros = !zeros;
    }
}

// Writes the whole sample over the file from its first byte.
bool writeSample(int fd, std::uint64_t seed)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    std::vector<std::uint8_t> chunk(PieceSize);
    bool ok = true;
    for (std::size_t written = 0; ok && written < FileSize; written += chunk.size()) {
        fillSample(chunk.data(), chunk.size(), seed);
        ok = ::write(fd, chunk.data(), chunk.size()) == static_cast<ssize_t>(chunk.size());
    }
    return ok;
}

// Reads the whole file in pieces; the sink sees each piece with Lead
// free bytes in front of it.
template<typename Sink> void readFile(const std::string &path, Sink &&sink)
{
    static const Runtime::PageAlignedBuffer buffer
        = Runtime::PageAlignedBuffer::allocate(Lead + PieceSize);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !buffer)
        std::abort();
    std::uint8_t *const piece = buffer.data() + Lead;
    for (;;) {
        const ssize_t got = ::read(fd, piece, PieceSize);
        if (got < 0)
            std::abort();
        if (got == 0 || !sink(piece, static_cast<std::size_t>(got)))
            break;
    }
    ::close(fd);
}

void readOnly()
{
    std::size_t total = 0;
    readFile(g_path, [&](const std::uint8_t *, std::size_t size) {
        total += size;
        return true;
    });
    benchmark::DoNotOptimize(total);
}

// Each iteration reads the file alone, then runs body; only body is timed.
// "x_read" is body's throughput over that of the read() alone, both taken in
// the same iterations, so drift during the run cancels out.
template<typename Body> void measure(benchmark::State &state, Body &&body)
{
    using Clock = std::chrono::steady_clock;
    double readSeconds = 0;
    double bodySeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        readOnly();
        const auto middle = Clock::now();
        body();
        const auto end = Clock::now();
        readSeconds += std::chrono::duration<double>(middle - start).count();
        const double seconds = std::chrono::duration<double>(end - middle).count();
        bodySeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(FileSize * state.iterations()));
    if (bodySeconds > 0)
        state.counters["x_read"] = readSeconds / bodySeconds;
}

void benchRead(benchmark::State &state)
{
    for (auto _ : state)
        readOnly();
    state.SetBytesProcessed(static_cast<std::int64_t>(FileSize * state.iterations()));
}

void benchFindSignature(benchmark::State &state, const Signature &signature)
{
    measure(state, [&] {
        if (!StringSignature::FindSignature(g_path, signature.bytes, signature.name).empty())
            state.SkipWithError("the signature occurs in the sample file");
    });
}

// memmem over the same pieces, keeping the end of the previous piece in front
// of the next one.
void benchMemmem(benchmark::State &state, const Signature &signature)
{
    const std::size_t keep = signature.bytes.size() - 1;
    measure(state, [&] {
        std::size_t carried = 0;
        std::vector<std::uint8_t> carry(keep);
        bool found = false;
        readFile(g_path, [&](std::uint8_t *piece, std::size_t size) {
            std::memcpy(piece - carried, carry.data(), carried);
            const std::size_t window = carried + size;
            found
                = ::memmem(piece - carried, window, signature.bytes.data(), signature.bytes.size())
                != nullptr;
            carried = std::min(keep, window);
            std::memcpy(carry.data(), piece + size - carried, carried);
            return !found;
        });
        if (found)
            state.SkipWithError("the signature occurs in the sample file");
    });
}

// The search alone over bytes already in memory.
void benchInMemory(
    benchmark::State &state, const Signature &signature, PatternSearcher::Kernel kernel)
{
    static const std::vector<std::uint8_t> sample = [] {
        std::vector<std::uint8_t> bytes(InMemorySize);
        std::uint64_t seed = 99;
        fillSample(bytes.data(), bytes.size(), seed);
        return bytes;
    }();
    const PatternSearcher searcher(signature.bytes, kernel);
    std::size_t at = 0;
    for (auto _ : state) {
        at = searcher.find(sample);
        benchmark::DoNotOptimize(at);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(InMemorySize * state.iterations()));
    if (at != PatternSearcher::NotFound)
        state.SkipWithError("the signature occurs in the sample");
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // A new file of a name no one could have planted anything under.
    g_path = (std::filesystem::temp_directory_path() / "veridane-bench-XXXXXX").string();
    const int sample = ::mkstemp(g_path.data());
    if (sample < 0) {
        std::fprintf(stderr, "bench_identify: cannot create %s\n", g_path.c_str());
        return 1;
    }
    const std::vector<Signature> all = signatures();

    // A random run could hold a signature by chance; then another seed.
    bool ready = false;
    for (std::uint64_t seed = 1; !ready && seed <= 5; ++seed) {
        if (!writeSample(sample, seed)) {
            std::fprintf(stderr, "bench_identify: cannot write %s\n", g_path.c_str());
            ::close(sample);
            std::remove(g_path.c_str());
            return 1;
        }
        ready = true;
        for (const Signature &signature : all)
            ready = ready && StringSignature::FindSignature(g_path, signature.bytes, "x").empty();
    }

    benchmark::RegisterBenchmark("read", benchRead)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    for (const Signature &signature : all) {
        benchmark::RegisterBenchmark(
            ("FindSignature/" + signature.label).c_str(), benchFindSignature, signature)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
    }
    for (const Signature &signature : all) {
        benchmark::RegisterBenchmark(("memmem/" + signature.label).c_str(), benchMemmem, signature)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
    }
    const std::pair<const char *, PatternSearcher::Kernel> kernels[]
        = {{"scalar", PatternSearcher::Kernel::Scalar}, {"sse2", PatternSearcher::Kernel::Sse2},
            {"avx2", PatternSearcher::Kernel::Avx2}};
    for (const auto &[kernelName, kernel] : kernels) {
        if (!PatternSearcher::isSupported(kernel))
            continue;
        for (const Signature &signature : all) {
            benchmark::RegisterBenchmark(
                ("inMemory/" + std::string(kernelName) + "/" + signature.label).c_str(),
                benchInMemory, signature, kernel)
                ->Unit(benchmark::kMicrosecond);
        }
    }

    if (ready)
        benchmark::RunSpecifiedBenchmarks();
    else
        std::fprintf(stderr, "bench_identify: every sample held a signature\n");
    benchmark::Shutdown();
    ::close(sample);
    std::remove(g_path.c_str());
    return ready ? 0 : 1;
}
