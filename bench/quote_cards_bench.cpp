// The customer and article cards of the quote program over 30,000 customers and 30,000
// articles against 1,000 quotes of ten lines each: a refresh of each window over every
// customer or article and every quote.

#include "bench/bench_company.h"
#include "common/archives/quote_archive.h"
#include "common/docreports/docreports.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "platform/vb/archive.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using amb::records::CounterSlot;
using amb::records::RecRigaPrev;

constexpr long masters = 30000;
constexpr long quotes = 1000;
constexpr int linesPerQuote = 10;

// The masters, each with its index in record order, and the quotes, every record of each
// block written as the program's own archive would hold it.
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
    vb::Err err;
    vb::RandomFile prv(err, RecRigaPrev::length);
    if (!prv.open(company.companyFile("ambrelo.prv")))
        throw std::runtime_error("cannot open the quotes");
    for (long n = 1; n <= quotes; ++n) {
        std::string block;
        for (int k = 1; k <= amb::archives::righePreventivo; ++k) {
            RecRigaPrev r;
            r.numero = std::to_string(n);
            r.datapreventivo = "20240315";
            r.cliente = static_cast<int16_t>(1 + (n * 29) % masters);
            r.testo1 = "PREVENTIVO " + std::to_string(n);
            if (k <= linesPerQuote) {
                r.articolo = static_cast<int16_t>(1 + (n * 31 + k * 997) % masters);
                r.descrizione = "RIGA " + std::to_string(k);
                r.quantita = k;
                r.prezzo = 10.5;
                r.sconto1 = 10;
            }
            block += vb::encodeRecord(r);
        }
        if (!prv.writeRun(amb::archives::primorecordpreventivo(n), block))
            throw std::runtime_error("cannot write the quotes");
    }
    company.setCounts({{CounterSlot::Clienti, masters},
                       {CounterSlot::Articoli, masters},
                       {CounterSlot::Preventivi, quotes}});
}

// Button 6 or 7 of the list, then the refresh of the window it opens.
void cards(benchmark::State& state, int button)
{
    bench::Company company;
    fill(company);
    std::unique_ptr<ambpre::Program> program;
    company.start(program);
    program->ambpre().bottone[button].click();
    amb::docreports::DocReport& w = program->report(button);
    for (auto _ : state)
        w.bottone[4].click();
    // Every quote line is listed once, with a total and an empty row per customer or article.
    if (w.righe() <= quotes * linesPerQuote)
        state.SkipWithError("the cards do not list every quote line");
    state.counters["rows"] = w.righe() - 1;
    state.counters["masters"] = masters;
    state.counters["quotes"] = quotes;
}

void CustomerCards30000Against1000Quotes(benchmark::State& state)
{
    cards(state, 6);
}
BENCHMARK(CustomerCards30000Against1000Quotes)->Unit(benchmark::kMillisecond);

void ArticleCards30000Against1000Quotes(benchmark::State& state)
{
    cards(state, 7);
}
BENCHMARK(ArticleCards30000Against1000Quotes)->Unit(benchmark::kMillisecond);

} // namespace
