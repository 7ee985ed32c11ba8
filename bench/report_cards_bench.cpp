// The customer and article cards of the quote and order programs over 30,000 customers and
// 30,000 articles against 1,000 documents of ten lines each: a refresh of each window over
// every customer or article and every document; and the order valuation over the 1,000 orders.

#include "bench/bench_company.h"
#include "bench/report_refresh.h"
#include "common/archives/order_archive.h"
#include "common/archives/quote_archive.h"
#include "common/docreports/docreports.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "platform/vb/archive.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/program.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace {

using amb::records::CounterSlot;
using amb::records::RecRigaOrd;
using amb::records::RecRigaPrev;

constexpr long masters = 30000;
constexpr long quotes = 1000; // and as many orders
constexpr int linesPerQuote = 10;

static_assert(amb::archives::righePreventivo == amb::archives::righeOrdine);

// Every record of each quote or order block, written as the program's own archive would hold
// it: ten lines over articles spread across the master.
template <class Riga>
void blocks(const bench::Company& company, const char* file, std::string Riga::*data,
            const char* testo, long (*primorecord)(long))
{
    vb::Err err;
    vb::RandomFile f(err, Riga::length);
    if (!f.open(company.companyFile(file)))
        throw std::runtime_error(std::string("cannot open ") + file);
    for (long n = 1; n <= quotes; ++n) {
        std::string block;
        for (int k = 1; k <= amb::archives::righePreventivo; ++k) {
            Riga r;
            r.numero = std::to_string(n);
            r.*data = "20240315";
            r.cliente = static_cast<int16_t>(1 + (n * 29) % masters);
            r.testo1 = testo + std::to_string(n);
            if (k <= linesPerQuote) {
                r.articolo = static_cast<int16_t>(1 + (n * 31 + k * 997) % masters);
                r.descrizione = "RIGA " + std::to_string(k);
                r.quantita = k;
                r.prezzo = 10.5;
                r.sconto1 = 10;
            }
            block += vb::encodeRecord(r);
        }
        if (!f.writeRun(primorecord(n), block))
            throw std::runtime_error(std::string("cannot write ") + file);
    }
}

// The masters, each with its index in record order, the quotes and the orders.
void fill(const bench::Company& company)
{
    {
        auto cli = company.archive<amb::records::RecCliente>("ambrelo.cli");
        auto src = company.archive<amb::records::RecIndice>("ambrelo.src");
        auto art = company.archive<amb::records::RecArticolo>("ambrelo.art");
        auto sra = company.archive<amb::records::RecIndiceCod>("ambrelo.sra");
        for (long n = 1; n <= masters; ++n) {
            amb::records::RecCliente c;
            c.ragsoc1 = "CLIENTE " + std::to_string(100000 + n);
            amb::records::RecIndice e;
            e.chiave = c.ragsoc1;
            e.numrec = static_cast<int16_t>(n);
            amb::records::RecArticolo a;
            a.codice = "A" + std::to_string(100000 + n);
            a.descrizione = "ARTICOLO " + std::to_string(n);
            amb::records::RecIndiceCod k;
            k.codice = a.codice;
            k.record = static_cast<int16_t>(n);
            cli.put(n, c);
            src.put(n, e);
            art.put(n, a);
            sra.put(n, k);
        }
    }
    blocks<RecRigaPrev>(company, "ambrelo.prv", &RecRigaPrev::datapreventivo, "PREVENTIVO ",
                        amb::archives::primorecordpreventivo);
    blocks<RecRigaOrd>(company, "ambrelo.orc", &RecRigaOrd::data, "ORDINE ",
                       amb::archives::primorecordordine);
    company.setCounts({{CounterSlot::Clienti, masters},
                       {CounterSlot::Articoli, masters},
                       {CounterSlot::Preventivi, quotes},
                       {CounterSlot::OrdiniClienti, quotes}});
}

// Button 6 or 7 of the quote list or the order register, then the refresh of the window it
// opens.
template <class P> void cards(benchmark::State& state, int button)
{
    bench::Started<P> started(fill);
    auto& program = started.program;
    if constexpr (std::is_same_v<P, ambpre::Program>)
        program->ambpre().bottone[button].click();
    else
        program->amborc().bottone[button].click();
    // Every document line is listed once, with a total and an empty row per customer or
    // article.
    bench::refreshes(state, program->report(button), quotes * linesPerQuote,
                     "the cards do not list every document line");
    state.counters["masters"] = masters;
    state.counters["documents"] = quotes;
}

void CustomerCards30000Against1000Quotes(benchmark::State& state)
{
    cards<ambpre::Program>(state, 6);
}
BENCHMARK(CustomerCards30000Against1000Quotes)->Unit(benchmark::kMillisecond);

void ArticleCards30000Against1000Quotes(benchmark::State& state)
{
    cards<ambpre::Program>(state, 7);
}
BENCHMARK(ArticleCards30000Against1000Quotes)->Unit(benchmark::kMillisecond);

void CustomerCards30000Against1000Orders(benchmark::State& state)
{
    cards<amborc::Program>(state, amborc::bottoneSchedeClienti);
}
BENCHMARK(CustomerCards30000Against1000Orders)->Unit(benchmark::kMillisecond);

void ArticleCards30000Against1000Orders(benchmark::State& state)
{
    cards<amborc::Program>(state, amborc::bottoneSchedeArticoli);
}
BENCHMARK(ArticleCards30000Against1000Orders)->Unit(benchmark::kMillisecond);

// The valuation of every order: opening the window reads the 1,000 blocks, each filter choice
// reads them again.
void OrderValuation1000Orders(benchmark::State& state)
{
    bench::Started<amborc::Program> started(fill);
    auto& program = started.program;
    program->amborc().bottone[amborc::bottoneValorizzazione].click();
    auto& w =
        dynamic_cast<amb::docreports::Ambstov&>(program->report(amborc::bottoneValorizzazione));
    int filtro = 0;
    for (auto _ : state) {
        filtro = (filtro + 1) % 3;
        w.Combo1.setListIndex(filtro);
    }
    // An order per row, and the total; "to fulfil" and "all" list every order.
    w.Combo1.setListIndex(0);
    if (w.righe() != quotes + 2)
        state.SkipWithError("the valuation does not list every order");
    state.counters["orders"] = quotes;
}
BENCHMARK(OrderValuation1000Orders)->Unit(benchmark::kMillisecond);

} // namespace
