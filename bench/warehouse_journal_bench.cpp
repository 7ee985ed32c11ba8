// The warehouse journal through its own window over 30,000 movements of 1,000 articles, a
// twelfth of them dated the year before (carried forward) and every hundredth cancelled: the
// journal of the year and of one month, and the PDF route's print file of the month with its
// carry lines. The rows listed are counted beside each time.

#include "bench/bench_company.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "reports/ambstmg/ambstmg.h"
#include "reports/ambstmg/program.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long articles = 1000;
constexpr long movements = 30000;

void fill(bench::Company& c)
{
    {
        auto art = c.archive<amb::records::RecArticolo>("ambrelo.art");
        for (long n = 1; n <= articles; ++n) {
            amb::records::RecArticolo a;
            a.codice = "ART" + std::to_string(10000 + n);
            a.descrizione = "ARTICOLO " + std::to_string(n);
            a.um = "PZ";
            art.put(n, a);
        }
        auto mag = c.archive<amb::records::RecMovMag>("ambrelo.mag");
        for (long n = 1; n <= movements; ++n) {
            amb::records::RecMovMag m;
            const long month = 1 + n % 12;
            m.data = n % 12 == 0 ? "20231215" : bench::numbered("2024%02ld15", month);
            m.descrizione = "MOVIMENTO " + std::to_string(n);
            m.documento = "DOC " + std::to_string(n);
            m.progressivi = 1;
            m.articolo = static_cast<int16_t>(1 + n * 7 % articles);
            m.quantita = 1 + static_cast<double>(n % 5);
            m.prezzo = 2.5;
            m.tipo = n % 3 == 0 ? 0 : 1;
            m.annullato = n % 100 == 0 ? 1 : 0;
            mag.put(n, m);
        }
    }
    c.setCounts({{CounterSlot::Articoli, articles}, {CounterSlot::MovimentiMagazzino, movements}});
}

void period(ambstmg::Ambstmg& w, bool month)
{
    w.text1[0].setText(month ? "01/03/2024" : "01/01/2024");
    w.text1[1].setText(month ? "31/03/2024" : "31/12/2024");
    w.text1[2].setText("01/12/2023");
}

void BM_WarehouseJournal(benchmark::State& state)
{
    bench::Started<ambstmg::Program> s(fill);
    ambstmg::Ambstmg& w = s.program->ambstmg();
    period(w, state.range(0) != 0);
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 3)
        throw std::runtime_error("the journal is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_WarehouseJournal)->Arg(0)->Arg(1)->ArgName("month")->Unit(benchmark::kMillisecond);

void BM_WarehouseJournalPdfFile(benchmark::State& state)
{
    bench::Started<ambstmg::Program> s(fill);
    s.program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    ambstmg::Ambstmg& w = s.program->ambstmg();
    period(w, true);
    w.bottone[4].click();
    for (auto _ : state)
        w.bottone[1].click();
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_WarehouseJournalPdfFile)->Unit(benchmark::kMillisecond);

} // namespace
