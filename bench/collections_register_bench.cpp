// The register of collections through its own window over 30,000 issued invoices of 1,000
// customers, each with its first instalment collected (the second's date is set, its amount 0):
// the fill of the year (sorted by collection date) and of one month, and the PDF route's print
// file of the year. The rows listed are counted beside each time.

#include "bench/bench_company.h"
#include "reports/ambstci/program.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr long customers = 1000;
constexpr long invoices = 30000;

void fill(bench::Company& company)
{
    company.putIndexedCustomers(customers, [](long n) {
        char name[32];
        std::snprintf(name, sizeof name, "CLIENTE %05ld", n);
        return std::string(name);
    });
    {
        auto fte = company.archive<amb::records::RecFattura>("ambrelo.fte");
        auto f2e = company.archive<amb::records::RecFattura2>("ambrelo.f2e");
        for (long n = 1; n <= invoices; ++n) {
            amb::records::RecFattura f;
            f.numcli = static_cast<int16_t>(n % customers + 1);
            f.numero = std::to_string(n);
            f.dataregistrazione = "20240110";
            f.dataemissione = "20240110";
            f.imponibile[0] = 1000;
            f.imposta[0] = 220;
            f.rata = {400, 400, 420, 0};
            f.pagato = {400, 0, 0, 0};
            char d1[16];
            char d2[16];
            std::snprintf(d1, sizeof d1, "%02ld%02ld2024", n % 28 + 1, n % 12 + 1);
            std::snprintf(d2, sizeof d2, "%02ld%02ld2024", (n + 7) % 28 + 1, (n + 5) % 12 + 1);
            f.datapagamento = {d1, d2, "", ""};
            f.notacredito = n % 50 == 0 ? 1 : 0;
            f.pagamento = "1";
            amb::records::RecFattura2 s;
            amb::records::azzeraest(s);
            fte.put(n, f);
            f2e.put(n, s);
        }
    }
    company.setCounts({{amb::records::CounterSlot::FattureEmesse, invoices}});
}

void BM_CollectionsRegisterFill(benchmark::State& state)
{
    bench::Started<ambstci::Program> s(fill);
    amb::reportprogram::RegisterWindow& w = s.program->ambstci();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText(state.range(0) == 0 ? "31/12/2024" : "31/01/2024");
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 2)
        throw std::runtime_error("the register is empty");
    state.counters["rows"] = w.righe() - 2;
}
BENCHMARK(BM_CollectionsRegisterFill)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("month")
    ->Unit(benchmark::kMillisecond);

void BM_CollectionsRegisterPdfFile(benchmark::State& state)
{
    bench::Started<ambstci::Program> s(fill);
    s.program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    amb::reportprogram::RegisterWindow& w = s.program->ambstci();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.bottone[4].click();
    for (auto _ : state)
        w.bottone[1].click();
    state.counters["rows"] = w.righe() - 2;
}
BENCHMARK(BM_CollectionsRegisterPdfFile)->Unit(benchmark::kMillisecond);

} // namespace
