// The customer and article cards of the quote program over 30,000 customers and 30,000
// articles against 1,000 quotes of ten lines each: a refresh of each window over every
// customer or article and every quote.

#include "common/archives/counters_file.h"
#include "common/archives/quote_archive.h"
#include "common/docreports/docreports.h"
#include "common/launch/launch.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/installation.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/program.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using amb::records::CounterSlot;
using amb::records::RecRigaPrev;

constexpr long masters = 30000;
constexpr long quotes = 1000;
constexpr int linesPerQuote = 10;

class Company
{
public:
    Company()
        : root_(std::filesystem::temp_directory_path() /
                ("amb_quote_cards_bench_" + std::to_string(::getpid()))),
          install_(root_.string())
    {
        std::filesystem::create_directories(install_.companyFolder(0));
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecCliente> cli(err);
        vb::Archive<amb::records::RecIndice> src(err);
        vb::Archive<amb::records::RecArticolo> art(err);
        vb::Archive<amb::records::RecIndiceCod> sra(err);
        vb::RandomFile prv(err, RecRigaPrev::length);
        if (!tot.open(file("ambrelo.tot")) || !cli.open(file("ambrelo.cli")) ||
            !src.open(file("ambrelo.src")) || !art.open(file("ambrelo.art")) ||
            !sra.open(file("ambrelo.sra")) || !prv.open(file("ambrelo.prv")))
            throw std::runtime_error("cannot open the archives");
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
            if (!cli.put(n, c) || !src.put(n, e) || !art.put(n, a) || !sra.put(n, k))
                throw std::runtime_error("cannot write the masters");
        }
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
        amb::records::RecContatore c;
        c.count = static_cast<int16_t>(masters);
        amb::records::RecContatore q;
        q.count = static_cast<int16_t>(quotes);
        if (!tot.write(CounterSlot::Clienti, c) || !tot.write(CounterSlot::Articoli, c) ||
            !tot.write(CounterSlot::Preventivi, q))
            throw std::runtime_error("cannot write the counters");
    }
    ~Company() { std::filesystem::remove_all(root_); }
    const vb::Installation& install() const { return install_; }
    std::string file(const std::string& name) const { return install_.companyFile(0, name); }

private:
    std::filesystem::path root_;
    vb::Installation install_;
};

struct QuoteProgram
{
    ambtest::HeadlessHost host;
    std::unique_ptr<ambpre::Program> program;
    explicit QuoteProgram(const Company& c)
    {
        host.setAutoAcknowledge(true);
        program = std::make_unique<ambpre::Program>(
            host, c.install(),
            amb::launch::moduleArguments(amb::launch::readTokens(c.install()), 0));
        program->start();
    }
};

// Button 6 or 7 of the list, then the refresh of the window it opens.
void cards(benchmark::State& state, int button)
{
    Company c;
    QuoteProgram q(c);
    q.program->ambpre().bottone[button].click();
    amb::docreports::DocReport& w = q.program->report(button);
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
