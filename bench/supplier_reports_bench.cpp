// The supplier orders' article cards over 30,000 articles and the "Analitico" order schedule
// over 150 orders (30,000 order records), each run through the program's own window.

#include "bench/bench_company.h"
#include "bench/report_refresh.h"
#include "common/archives/order_archive.h"
#include "common/docedit/order_register.h"
#include "common/docreports/docreports.h"
#include "common/records/article.h"
#include "common/records/name_index.h"
#include "common/records/order_row.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using amb::records::CounterSlot;
using amb::records::RecRigaOrd;

constexpr long articles = 30000;
constexpr long suppliers = 100;
constexpr long orders = 150;
constexpr int linesPerOrder = 20;

// The articles with their code index, the suppliers, and 150 orders of 200 records, the first
// 20 rows of each over articles spread across the master, due at the end of the year.
void fill(const bench::Company& company)
{
    {
        auto art = company.archive<amb::records::RecArticolo>("ambrelo.art");
        auto sra = company.archive<amb::records::RecIndiceCod>("ambrelo.sra");
        for (long n = 1; n <= articles; ++n) {
            amb::records::RecArticolo a;
            a.codice = "A" + std::to_string(100000 + n);
            a.descrizione = "ARTICOLO " + std::to_string(n);
            amb::records::RecIndiceCod k;
            k.codice = a.codice;
            k.record = static_cast<int16_t>(n);
            art.put(n, a);
            sra.put(n, k);
        }
        auto forn = company.archive<amb::records::RecFornitore>("ambrelo.for");
        for (long n = 1; n <= suppliers; ++n) {
            amb::records::RecFornitore f;
            f.nome = "FORNITORE " + std::to_string(n);
            forn.put(n, f);
        }
    }
    vb::Err err;
    vb::RandomFile f(err, RecRigaOrd::length);
    if (!f.open(company.companyFile("ambrelo.orf")))
        throw std::runtime_error("cannot open ambrelo.orf");
    for (long n = 1; n <= orders; ++n) {
        std::string block;
        for (int k = 1; k <= amb::archives::righeOrdine; ++k) {
            RecRigaOrd r;
            r.numero = "F" + std::to_string(n);
            r.data = "20240315";
            r.dataevasione = "20991231";
            r.cliente = static_cast<int16_t>(1 + n % suppliers);
            r.testo1 = "ORDINE " + std::to_string(n);
            if (k <= linesPerOrder) {
                r.articolo = static_cast<int16_t>(1 + (n * 31 + k * 997) % articles);
                r.descrizione = "RIGA " + std::to_string(k);
                r.quantita = k;
                r.evaso = k / 2;
            }
            block += vb::encodeRecord(r);
        }
        if (!f.writeRun(amb::archives::primorecordordine(n), block))
            throw std::runtime_error("cannot write ambrelo.orf");
    }
    company.setCounts({{CounterSlot::Fornitori, suppliers},
                       {CounterSlot::Articoli, articles},
                       {CounterSlot::OrdiniFornitori, orders}});
}

void ArticleCards30000Against150SupplierOrders(benchmark::State& state)
{
    bench::Started<amborf::Program> started(fill);
    auto& program = started.program;
    program->amborc().bottone[amb::docedit::ordiniSchedeArticoli].click();
    // Every order row over an article is listed, with a total and an empty row per article.
    bench::refreshes(state, program->schedeArticoli(), orders * linesPerOrder,
                     "the cards do not list every order row");
    state.counters["articles"] = articles;
    state.counters["orders"] = orders;
}
BENCHMARK(ArticleCards30000Against150SupplierOrders)->Unit(benchmark::kMillisecond);

void AnalyticSchedule150SupplierOrders(benchmark::State& state)
{
    bench::Started<amborf::Program> started(fill);
    auto& program = started.program;
    program->amborc().bottone[amb::docedit::ordiniScadenziario].click();
    amb::docreports::AmbstosOrdini& w = program->scadenziario();
    w.text2[1].setValue(forms::Date::fromVb(vb::Date::fromDmy(31, 12, 2099)));
    w.Combo2.setListIndex(1);
    for (auto _ : state)
        w.bottone[4].click();
    // "Analitico" lists every described row of every open order.
    if (w.righe() != orders * linesPerOrder + 1)
        state.SkipWithError("the schedule does not list every order row");
    state.counters["rows"] = w.righe() - 1;
    state.counters["records"] = orders * amb::archives::righeOrdine;
}
BENCHMARK(AnalyticSchedule150SupplierOrders)->Unit(benchmark::kMillisecond);

} // namespace
