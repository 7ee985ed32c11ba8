// The warehouse analyses through their own windows over 30,000 movements of 1,000 articles
// sold to 200 customers: the sales to customers one by one and grouped by article, and the
// article cards of every article with a carry-forward. The rows shown are counted beside each
// time.

#include "bench/bench_company.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "reports/ambstcm/program.h"
#include "reports/ambstms/ambstms.h"
#include "reports/ambstms/program.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using amb::records::CounterSlot;

constexpr long articles = 1000;
constexpr long customers = 200;

// Articles 1 .. 1,000 with their code index, and `movements` movements: one in three a load,
// the others sales, a twelfth of them in December of the year before.
void fill(bench::Company& c, long movements)
{
    c.putIndexedCustomers(customers, [](long n) { return "CLIENTE " + std::to_string(10000 + n); });
    {
        auto art = c.archive<amb::records::RecArticolo>("ambrelo.art");
        auto sra = c.archive<amb::records::RecIndiceCod>("ambrelo.sra");
        for (long n = 1; n <= articles; ++n) {
            amb::records::RecArticolo a;
            a.codice = "ART" + std::to_string(10000 + n);
            a.descrizione = "ARTICOLO " + std::to_string(n);
            art.put(n, a);
            amb::records::RecIndiceCod e;
            e.codice = a.codice;
            e.record = static_cast<int16_t>(n);
            sra.put(n, e);
        }
        auto mag = c.archive<amb::records::RecMovMag>("ambrelo.mag");
        for (long n = 1; n <= movements; ++n) {
            amb::records::RecMovMag m;
            m.data = n % 12 == 0 ? "20231215" : "2024" + std::to_string(10 + n % 3) + "15";
            m.descrizione = "MOVIMENTO " + std::to_string(n);
            m.progressivi = 1;
            m.articolo = static_cast<int16_t>(1 + n * 7 % articles);
            m.anagrafica = static_cast<int16_t>(1 + n % customers);
            m.quantita = 1 + static_cast<double>(n % 5);
            m.prezzo = 2.5;
            m.tipo = n % 3 == 0 ? 0 : 1;
            mag.put(n, m);
        }
    }
    c.setCounts({{CounterSlot::Clienti, customers},
                 {CounterSlot::Articoli, articles},
                 {CounterSlot::MovimentiMagazzino, movements}});
}

void BM_SalesToCustomers(benchmark::State& state)
{
    bench::Started<ambstcm::Program> s([&](bench::Company& c) { fill(c, state.range(0)); });
    amb::partysales::PartySales& w = s.program->ambstcm();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.raggr.setValue(static_cast<int>(state.range(1)));
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 3)
        throw std::runtime_error("the list is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_SalesToCustomers)
    ->ArgsProduct({{30000}, {0, 1}})
    ->ArgNames({"movements", "grouped"})
    ->Unit(benchmark::kMillisecond);

void BM_ArticleCards(benchmark::State& state)
{
    bench::Started<ambstms::Program> s([&](bench::Company& c) { fill(c, state.range(0)); });
    ambstms::Ambstms& w = s.program->ambstms();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.text1[2].setText("01/12/2023");
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 3)
        throw std::runtime_error("the list is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_ArticleCards)->Arg(30000)->ArgName("movements")->Unit(benchmark::kMillisecond);

} // namespace
