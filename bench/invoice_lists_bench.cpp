// The issued-invoice list, the due-date schedule and the overdue list over 30,000 issued
// invoices of 500 customers, and the turnover analysis of those customers, each built through
// the program's own window.

#include "bench/bench_company.h"
#include "bench/report_refresh.h"
#include "common/records/invoice.h"
#include "reports/ambstca/program.h"
#include "reports/ambstcd/program.h"
#include "reports/ambstcf/program.h"
#include "reports/ambstcu/program.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long invoices = 30000;
constexpr long customers = 500;

// 30,000 invoices of 2024, each of two instalments, the first collected on every other one.
void fill(bench::Company& company)
{
    company.putIndexedCustomers(customers, [](long n) {
        std::string name = std::to_string(100000 + n);
        return "CLIENTE " + name;
    });
    {
        auto fte = company.archive<amb::records::RecFattura>("ambrelo.fte");
        auto f2e = company.archive<amb::records::RecFattura2>("ambrelo.f2e");
        for (long n = 1; n <= invoices; ++n) {
            amb::records::RecFattura f;
            f.numcli = static_cast<int16_t>(1 + n % customers);
            f.numero = std::to_string(n);
            const std::string month = std::to_string(101 + n % 12).substr(1);
            f.dataregistrazione = "2024" + month + "15";
            f.dataemissione = f.dataregistrazione;
            f.imponibile[0] = 100;
            f.imposta[0] = 22;
            f.scadenza = {"15" + month + "2024", "15" + month + "2025", "", ""};
            f.rata = {61, 61, 0, 0};
            f.pagato = {n % 2 == 0 ? 61.0 : 0.0, 0, 0, 0};
            f.pagamento = " 1";
            amb::records::RecFattura2 f2;
            amb::records::azzeraest(f2);
            fte.put(n, f);
            f2e.put(n, f2);
        }
    }
    company.setCounts({{CounterSlot::FattureEmesse, invoices}});
}

void InvoiceList30000(benchmark::State& state)
{
    bench::Started<ambstcf::Program> started(fill);
    auto& w = started.program->window();
    // Half a year: the list's grid holds 28,000 rows.
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("30/06/2024");
    bench::refreshes(state, w, invoices / 2, "the list does not show every invoice");
    state.counters["invoices"] = invoices;
}
BENCHMARK(InvoiceList30000)->Unit(benchmark::kMillisecond);

void Schedule30000(benchmark::State& state)
{
    bench::Started<ambstcd::Program> started(fill);
    auto& w = started.program->window();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    // The first instalments of the uncollected half.
    bench::refreshes(state, w, invoices / 2, "the schedule does not list every instalment");
    state.counters["invoices"] = invoices;
}
BENCHMARK(Schedule30000)->Unit(benchmark::kMillisecond);

void Turnover30000(benchmark::State& state)
{
    bench::Started<ambstca::Program> started(fill);
    auto& w = started.program->window();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    bench::refreshes(state, w, customers, "the analysis does not list every customer");
    state.counters["invoices"] = invoices;
}
BENCHMARK(Turnover30000)->Unit(benchmark::kMillisecond);

void Overdue30000(benchmark::State& state)
{
    bench::Started<ambstcu::Program> started(fill);
    auto& w = started.program->window();
    w.text1[0].setText("31/12/2024");
    bench::refreshes(state, w, invoices / 2, "the list does not show every overdue instalment");
    state.counters["invoices"] = invoices;
}
BENCHMARK(Overdue30000)->Unit(benchmark::kMillisecond);

} // namespace
