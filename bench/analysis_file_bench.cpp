// The analysis work file over 30,000 articles and 30,000 sales: one run's reset, its additions
// record by record and its reading back, under the run's lock.

#include "common/archives/analysis_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using amb::records::RecAnalisi;

constexpr long count = 30000;

void BM_AnalysisRun(benchmark::State& state)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("amb_analysis_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    std::mt19937 random(7);
    std::uniform_int_distribution<long> article(1, count);
    std::vector<long> sales(count);
    for (long& s : sales)
        s = article(random);
    vb::Err err;
    amb::archives::AnalysisFile tmp(err);
    if (!tmp.open((root / "ambrelo.tmp").string()))
        state.SkipWithError("the work file could not be opened");
    double total = 0;
    for (auto _ : state) {
        if (!tmp.azzera(count)) {
            state.SkipWithError("the reset failed");
            break;
        }
        for (long n : sales)
            if (!tmp.aggiungi(n, [](RecAnalisi& r) {
                    r.quantita += 2;
                    r.valore += 2 * 1.25;
                })) {
                state.SkipWithError("an addition failed");
                break;
            }
        total = 0;
        RecAnalisi r;
        for (long n = 1; n <= count; ++n)
            if (tmp.leggi(n, r) == vb::ReadStatus::Found)
                total += r.valore;
        tmp.termina();
        benchmark::DoNotOptimize(total);
    }
    state.counters["articles"] = count;
    state.counters["sales"] = count;
    state.counters["value"] = total;
    tmp.close();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_AnalysisRun)->Unit(benchmark::kMillisecond);

} // namespace
