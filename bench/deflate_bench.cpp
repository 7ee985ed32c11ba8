// Our deflate against zlib level 6 on the same inputs: speed per byte and compressed size
// (the "bytes_out" counter) side by side.

#include "pdf/ambxpdf/writer/deflate.h"
#include "pdf/ambxpdf/writer/inflate.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <string>

namespace {

std::string pageContent(size_t n)
{
    std::mt19937 rng(42);
    static const char* words[] = {"BT",
                                  "ET",
                                  "/F1",
                                  "10",
                                  "Tf",
                                  "56.693",
                                  "742.3",
                                  "Td",
                                  "(Fattura)",
                                  "Tj",
                                  "(Totale imponibile)",
                                  "0 0 0 rg",
                                  "re",
                                  "f",
                                  "q",
                                  "Q",
                                  "0.5 w",
                                  "l",
                                  "S"};
    std::string s;
    while (s.size() < n) {
        s += words[rng() % (sizeof words / sizeof *words)];
        s += (rng() % 5 == 0) ? '\r' : ' ';
    }
    s.resize(n);
    return s;
}

std::string randomData(size_t n)
{
    std::mt19937 rng(7);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(rng());
    return s;
}

std::string imageLike(size_t n)
{ // rows of slowly changing grey with noise
    std::mt19937 rng(3);
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i % 600) / 5 + (rng() % 4));
    return s;
}

const std::string& input(int which)
{
    static const std::string inputs[] = {pageContent(256 * 1024), imageLike(512 * 1024),
                                         randomData(256 * 1024), pageContent(14 * 1024)};
    return inputs[which];
}

const char* inputName(int which)
{
    static const char* names[] = {"page content 256K", "image rows 512K", "random 256K",
                                  "page stream 14K"};
    return names[which];
}

void BM_OurDeflate(benchmark::State& state)
{
    const std::string& in = input(static_cast<int>(state.range(0)));
    const int level = static_cast<int>(state.range(1));
    size_t outSize = 0;
    for (auto _ : state) {
        std::string out = pdf::deflateZlib(in, level);
        outSize = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(inputName(static_cast<int>(state.range(0))));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
    state.counters["bytes_in"] = static_cast<double>(in.size());
    state.counters["bytes_out"] = static_cast<double>(outSize);
}

void BM_ZlibLevel6(benchmark::State& state)
{
    const std::string& in = input(static_cast<int>(state.range(0)));
    std::string out(compressBound(in.size()), '\0');
    uLongf outSize = 0;
    for (auto _ : state) {
        outSize = static_cast<uLongf>(out.size());
        compress2(reinterpret_cast<Bytef*>(out.data()), &outSize,
                  reinterpret_cast<const Bytef*>(in.data()), in.size(), 6);
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(inputName(static_cast<int>(state.range(0))));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
    state.counters["bytes_in"] = static_cast<double>(in.size());
    state.counters["bytes_out"] = static_cast<double>(outSize);
}

std::string zlibLevel6(const std::string& in)
{
    std::string out(compressBound(in.size()), '\0');
    uLongf outSize = static_cast<uLongf>(out.size());
    compress2(reinterpret_cast<Bytef*>(out.data()), &outSize,
              reinterpret_cast<const Bytef*>(in.data()), in.size(), 6);
    out.resize(outSize);
    return out;
}

// Both inflaters decode the same stream, the one zlib level 6 made.
void BM_OurInflate(benchmark::State& state)
{
    const std::string& in = input(static_cast<int>(state.range(0)));
    const std::string packed = zlibLevel6(in);
    std::string out;
    for (auto _ : state) {
        if (!pdf::inflateZlib(packed, out) || out.size() != in.size())
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(inputName(static_cast<int>(state.range(0))));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void BM_ZlibInflate(benchmark::State& state)
{
    const std::string& in = input(static_cast<int>(state.range(0)));
    const std::string packed = zlibLevel6(in);
    std::string out(in.size(), '\0');
    for (auto _ : state) {
        uLongf outSize = static_cast<uLongf>(out.size());
        if (uncompress(reinterpret_cast<Bytef*>(out.data()), &outSize,
                       reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(inputName(static_cast<int>(state.range(0))));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

} // namespace

// Each of ours beside its peer. Quality 2 is the writer's row of level 6, the one to compare
// with zlib's default; the 14K page stream is the size of one real page.
BENCHMARK(BM_OurDeflate)->Args({3, 2})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibLevel6)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurInflate)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibInflate)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurDeflate)->ArgsProduct({{0, 1, 2}, {0, 2, 3}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibLevel6)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurInflate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
