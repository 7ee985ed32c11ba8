// The customer list through its own window over 30,000 customers: the fill of the whole list
// and of the customers of one city, and the PDF route's print file of every marked row with
// the default columns. The rows listed are counted beside each time.

#include "bench/bench_company.h"
#include "reports/ambstcc/ambstcc.h"
#include "reports/ambstcc/program.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr long customers = 30000;

void fill(bench::Company& company)
{
    company.putIndexedCustomers(customers, [](long n) {
        char name[32];
        std::snprintf(name, sizeof name, "CLIENTE %05ld", n);
        return std::string(name);
    });
}

void BM_CustomerListFill(benchmark::State& state)
{
    bench::Started<ambstcc::Program> s(fill);
    ambstcc::Ambstcc& w = s.program->ambstcc();
    if (state.range(0) != 0)
        w.t_fine.setText("CLIENTE 1");
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 1)
        throw std::runtime_error("the list is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_CustomerListFill)->Arg(0)->Arg(1)->ArgName("range")->Unit(benchmark::kMillisecond);

void BM_CustomerListPdfFile(benchmark::State& state)
{
    bench::Started<ambstcc::Program> s(fill);
    s.program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    ambstcc::Ambstcc& w = s.program->ambstcc();
    for (auto _ : state)
        w.bottone[1].click();
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_CustomerListPdfFile)->Unit(benchmark::kMillisecond);

} // namespace
