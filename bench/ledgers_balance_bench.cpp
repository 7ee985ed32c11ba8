// The ledgers and balance programs through their own windows: the ledgers of the whole chart
// of 2,000 accounts over 3,000 and 30,000 entries, with and without the other rows of each
// entry; the recomputation of every account's period figures plus the trial balance by
// accounts over 3,000 and 30,000 entries. The rows shown are counted beside each time.

#include "bench/journal_company.h"
#include "reports/ambbil/ambbil.h"
#include "reports/ambbil/program.h"
#include "reports/ambstis/ambstis.h"
#include "reports/ambstis/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using amb::records::CounterSlot;

constexpr long accounts = 2000;

void fill(bench::Company& company, long entries)
{
    bench::putChart(company, accounts);
    bench::putJournal(company, entries, accounts);
    company.setCounts({{CounterSlot::Conti, accounts}, {CounterSlot::MovimentiContabili, entries}});
}

void BM_LedgersOfTheWholeChart(benchmark::State& state)
{
    bench::Started<ambstis::Program> s([&](bench::Company& c) { fill(c, state.range(0)); });
    ambstis::Ambstis& w = s.program->ambstis();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.text1[2].setText("01/01/2023");
    w.regi.setValue(state.range(1) != 0 ? 1 : 0);
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 1)
        throw std::runtime_error("the ledgers are empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_LedgersOfTheWholeChart)
    ->ArgsProduct({{3000, 30000}, {0, 1}})
    ->ArgNames({"entries", "regi"})
    ->Unit(benchmark::kMillisecond);

void BM_RecomputationAndTrialBalance(benchmark::State& state)
{
    bench::Started<ambbil::Program> s([&](bench::Company& c) { fill(c, state.range(0)); });
    ambbil::Ambbil& w = s.program->ambbil();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.combo2[2].setValue(true);
    for (auto _ : state)
        w.bottone[4].click();
    if (w.statoelaborazione != 1 || w.righe() <= 1)
        throw std::runtime_error("the trial balance was not built");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_RecomputationAndTrialBalance)
    ->Arg(3000)
    ->Arg(30000)
    ->ArgName("entries")
    ->Unit(benchmark::kMillisecond);

} // namespace
