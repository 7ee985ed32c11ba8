// Our deflate against zlib level 6 on the same inputs: speed per byte and compressed size
// (the "bytes_out" counter) side by side.

#include "pdf/ambxpdf/writer/deflate.h"
#include "pdf/ambxpdf/writer/inflate.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

// Strings words drawn at random until n bytes are reached. The seed is fixed and the draws are
// reduced with % instead of a library distribution, so every run and every standard library gets
// the same bytes, and the compressed sizes stay comparable between runs.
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
        // About one separator in five is a carriage return, the others are blanks.
        s += (rng() % 5 == 0) ? '\r' : ' ';
    }
    // The last word usually runs past n; the cut may fall inside it, but the size is exact.
    s.resize(n);
    return s;
}

// The content stream of an invoice page as the writer lays it out: rows of texts at their
// positions, rules between the rows, numbers that change from row to row.
std::string invoicePage(size_t n)
{
    std::mt19937 rng(11);
    static const char* items[] = {"Vite a testa esagonale M8x40 zincata", "Rondella piana 8 mm",
                                  "Dado autobloccante M8", "Tassello in nylon 10x50",
                                  "Staffa angolare 60x60 forata", "Cerniera inox 100 mm",
                                  "Silicone sigillante trasparente 310 ml",
                                  "Nastro adesivo telato 50 mm", "Guanti da lavoro in nitrile"};
    std::string s = "q\r0 0 0 rg\rBT /F2 14 Tf 56.69 785.20 Td (Fattura n. 2024/0157) Tj ET\r";
    // Roomy for the longest row: the longest item has 38 characters and the operators around it
    // take about as many again.
    char line[200];
    double y = 742.30;
    while (s.size() < n) {
        // Between 10000 and 99999, so the article code always has five digits. The quantity runs
        // from 1 to 48 and the price from 0.00 to 2499.99.
        const int code = static_cast<int>(rng() % 90000) + 10000;
        const int qty = static_cast<int>(rng() % 48) + 1;
        const double price = static_cast<double>(rng() % 250000) / 100.0;
        std::snprintf(line, sizeof line, "BT /F1 9 Tf 56.69 %.2f Td (ART-%05d) Tj ET\r", y, code);
        s += line;
        std::snprintf(line, sizeof line, "BT /F1 9 Tf 120.47 %.2f Td (%s) Tj ET\r", y,
                      items[rng() % (sizeof items / sizeof *items)]);
        s += line;
        std::snprintf(line, sizeof line, "BT /F1 9 Tf 382.68 %.2f Td (%d) Tj ET\r", y, qty);
        s += line;
        std::snprintf(line, sizeof line, "BT /F1 9 Tf 425.20 %.2f Td (%.2f) Tj ET\r", y, price);
        s += line;
        std::snprintf(line, sizeof line, "BT /F1 9 Tf 496.06 %.2f Td (%.2f) Tj ET\r", y,
                      price * qty);
        s += line;
        std::snprintf(line, sizeof line, "0.5 w 56.69 %.2f m 538.58 %.2f l S\r", y - 3.2, y - 3.2);
        s += line;
        y -= 12.5;
        // 55 rows fit before the return to the top: the last stands at 742.30 - 54 * 12.5 = 67.30,
        // and the next would be at 54.80.
        if (y < 60)
            y = 742.30;
    }
    s.resize(n);
    return s;
}

// The case with nothing to gain: each byte is the low byte of its own draw, so there are no
// repeats or skewed frequencies worth coding, and the output stays about as long as the input.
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
    // A row is 600 bytes and each grey is held for 5 of them. For i = 1234 the place in the row is
    // 34, the grey 34 / 5 = 6, and the noise makes it 6 to 9. The highest value is 119 + 3 = 122,
    // which fits a signed char.
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i % 600) / 5 + (rng() % 4));
    return s;
}

// The first call builds all four inputs and later calls return the same strings. The benchmarks
// call it before their loops, so the building is never timed. `which` must be 0 to 3.
const std::string& input(int which)
{
    static const std::string inputs[] = {pageContent(256 * 1024), imageLike(512 * 1024),
                                         randomData(256 * 1024), invoicePage(14 * 1024)};
    return inputs[which];
}

// The order must match that of the inputs above, since the same argument indexes both.
const char* inputName(int which)
{
    static const char* names[] = {"page content 256K", "image rows 512K", "random 256K",
                                  "page stream 14K"};
    return names[which];
}

// The first argument picks the input, the second is the level handed to our deflate.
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
    // Counted on the uncompressed bytes, so the speeds compare however well each side compresses.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
    state.counters["bytes_in"] = static_cast<double>(in.size());
    state.counters["bytes_out"] = static_cast<double>(outSize);
}

void BM_ZlibLevel6(benchmark::State& state)
{
    const std::string& in = input(static_cast<int>(state.range(0)));
    // compressBound gives the worst-case size, which can exceed the input's. The buffer is made
    // once, outside the timing.
    std::string out(compressBound(in.size()), '\0');
    uLongf outSize = 0;
    for (auto _ : state) {
        // compress2 reads this as the room available and overwrites it with the length written, so
        // it is set again before each call.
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
    // Drops the unused tail of the worst-case buffer, leaving just the stream.
    out.resize(outSize);
    return out;
}

// Both inflaters decode the same stream, the one zlib level 6 made.
void BM_OurInflate(benchmark::State& state)
{
    const std::string& in = input(static_cast<int>(state.range(0)));
    // Packed before the loop, so only the decoding is timed.
    const std::string packed = zlibLevel6(in);
    std::string out;
    for (auto _ : state) {
        // A decode passes when it succeeds and gives the input's length; the bytes themselves are
        // not compared.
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
    // uncompress needs room for the whole result, and here the size is known from the input.
    std::string out(in.size(), '\0');
    for (auto _ : state) {
        // Room on entry, decoded length on return, hence set anew in each pass.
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
// Only the input is an argument here, as the level is fixed inside the function.
BENCHMARK(BM_ZlibLevel6)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurInflate)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibInflate)->Arg(3)->Unit(benchmark::kMicrosecond);
// Nine runs: each of the three large inputs at levels 0, 2 and 3.
BENCHMARK(BM_OurDeflate)->ArgsProduct({{0, 1, 2}, {0, 2, 3}})->Unit(benchmark::kMillisecond);
// Both ends are included, so this covers inputs 0, 1 and 2; input 3 has its own runs above, in
// microseconds.
BENCHMARK(BM_ZlibLevel6)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurInflate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
