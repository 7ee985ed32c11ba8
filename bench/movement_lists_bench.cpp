// The movement lists through their own windows: the accounting movements list over 3,000 and
// 30,000 entries, with and without the accounts' descriptions; the cash list over 3,000 and
// 30,000 cash movements of two banks and cash, with its opening line. The rows shown are
// counted beside each time.

#include "bench/journal_company.h"
#include "common/payments/cash_book.h"
#include "reports/ambstim/ambstim.h"
#include "reports/ambstim/program.h"
#include "reports/ambstin/ambstin.h"
#include "reports/ambstin/program.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using amb::records::CounterSlot;

constexpr long accounts = 2000;

void BM_AccountingMovementsList(benchmark::State& state)
{
    const long entries = state.range(0);
    bench::Started<ambstim::Program> s([&](bench::Company& c) {
        bench::putChart(c, accounts);
        bench::putJournal(c, entries, accounts);
        c.setCounts({{CounterSlot::Conti, accounts}, {CounterSlot::MovimentiContabili, entries}});
    });
    ambstim::Ambstim& w = s.program->ambstim();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.vis.setValue(state.range(1) != 0 ? 1 : 0);
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 2)
        throw std::runtime_error("the list is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_AccountingMovementsList)
    ->ArgsProduct({{3000, 30000}, {0, 1}})
    ->ArgNames({"entries", "vis"})
    ->Unit(benchmark::kMillisecond);

void BM_CashMovementsList(benchmark::State& state)
{
    const long entries = state.range(0);
    bench::Started<ambstin::Program> s([&](bench::Company& c) {
        bench::putChart(c, accounts);
        auto gio = c.archive<amb::records::RecMovimento>("ambrelo.gio");
        for (long n = 1; n <= entries; ++n) {
            amb::payments::MovimentoCassa m;
            m.data = (n % 3 == 0 ? "2023" : "2024") + std::to_string(10 + n % 3) +
                     std::to_string(10 + n * 7 % 19);
            m.descrizione = "MOVIMENTO " + std::to_string(n);
            m.entrata = n % 2 == 0;
            m.uscita = !m.entrata;
            m.contropartita = 1 + static_cast<int>(n % 5);
            m.mezzo = static_cast<int>(n % 3);
            m.importo = 10.5 + static_cast<double>(n % 7);
            gio.put(n, amb::payments::memorizzamovcassa(m));
        }
        c.setCounts({{CounterSlot::Conti, accounts}, {CounterSlot::MovimentiContabili, entries}});
    });
    ambstin::Ambstin& w = s.program->ambstin();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.text1[2].setText("01/01/2023");
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 3)
        throw std::runtime_error("the list is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_CashMovementsList)
    ->Arg(3000)
    ->Arg(30000)
    ->ArgName("entries")
    ->Unit(benchmark::kMillisecond);

} // namespace
