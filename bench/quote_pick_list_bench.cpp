// The article pick list of the quote window over a company of 30,000 articles (one in fifty
// deleted): a stored quote opened in the modification window, which reads the articles in
// blocks of twenty into the list with the quote's 200 records, and the list's search for a
// typed code near its end, as each key of the article cell runs it.

#include "common/archives/counters_file.h"
#include "common/archives/quote_archive.h"
#include "common/launch/launch.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/installation.h"
#include "platform/vb/strings.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambprez.h"
#include "sales/ambpre/program.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using amb::records::CounterSlot;

constexpr long articleCount = 30000;
constexpr long listedCount = articleCount - articleCount / 50;

class Company
{
public:
    Company()
        : root_(std::filesystem::temp_directory_path() /
                ("amb_quote_pick_list_bench_" + std::to_string(::getpid()))),
          install_(root_.string())
    {
        std::filesystem::create_directories(install_.companyFolder(0));
        vb::Err err;
        vb::Archive<amb::records::RecArticolo> art(err);
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecCliente> cli(err);
        vb::Archive<amb::records::RecIndice> src(err);
        vb::Archive<amb::records::RecRigaPrev> prv(err);
        if (!art.open(install_.companyFile(0, "ambrelo.art")) ||
            !tot.open(install_.companyFile(0, "ambrelo.tot")) ||
            !cli.open(install_.companyFile(0, "ambrelo.cli")) ||
            !src.open(install_.companyFile(0, "ambrelo.src")) ||
            !prv.open(install_.companyFile(0, "ambrelo.prv")))
            throw std::runtime_error("cannot open the archives");
        for (long n = 1; n <= articleCount; ++n) {
            amb::records::RecArticolo a;
            a.codice = "ART" + std::to_string(100000 + n);
            a.descrizione = "Articolo di prova numero " + std::to_string(n);
            a.prezzo1 = 1 + n % 100;
            a.codiceiva = 1;
            a.eliminato = n % 50 == 0 ? 1 : 0;
            if (!art.put(n, a))
                throw std::runtime_error("cannot write the articles");
        }
        amb::records::RecCliente c;
        c.ragsoc1 = "ROSSI MARIO";
        amb::records::RecIndice e;
        e.chiave = c.ragsoc1;
        e.numrec = 1;
        amb::records::RecContatore articles;
        articles.count = static_cast<int16_t>(articleCount);
        amb::records::RecContatore customers;
        customers.count = 1;
        if (!cli.put(1, c) || !src.put(1, e) || !tot.write(CounterSlot::Articoli, articles) ||
            !tot.write(CounterSlot::Clienti, customers))
            throw std::runtime_error("cannot write the customer");
        amb::archives::Preventivo p;
        p.numero = "1";
        p.cliente = 1;
        for (int r = 1; r <= 20; ++r)
            p.righe[static_cast<size_t>(r)] = {static_cast<int16_t>(r * 1000), "RIGA", "PZ", 1,
                                               10, 0, 0, 1};
        if (amb::archives::nuovopreventivo(tot, prv, p, 45000).block != 1)
            throw std::runtime_error("cannot write the quote");
    }
    ~Company() { std::filesystem::remove_all(root_); }
    const vb::Installation& install() const { return install_; }

private:
    std::filesystem::path root_;
    vb::Installation install_;
};

Company& company()
{
    static Company c;
    return c;
}

struct QuoteProgram
{
    ambtest::HeadlessHost host;
    std::unique_ptr<ambpre::Program> program;
    QuoteProgram()
    {
        host.setAutoAcknowledge(true);
        program = std::make_unique<ambpre::Program>(
            host, company().install(),
            amb::launch::moduleArguments(amb::launch::readTokens(company().install()), 0));
        program->start();
    }
    void open()
    {
        program->ambpre().elenco.userClickCell(1, ambpre::colonnaModifica);
    }
    void close() { program->ambprez().comando[ambpre::comandoEsci].click(); }
};

void StoredQuoteOpensWithItsPickList(benchmark::State& state)
{
    QuoteProgram q;
    int listed = 0;
    for (auto _ : state) {
        q.open();
        state.PauseTiming();
        listed = q.program->ambprez().righe.List1.listCount();
        q.close();
        state.ResumeTiming();
    }
    if (listed != listedCount)
        state.SkipWithError("the list does not hold every article in use");
    state.counters["articles"] = articleCount;
    state.counters["listed"] = listed;
}
BENCHMARK(StoredQuoteOpensWithItsPickList)->Unit(benchmark::kMillisecond);

void PickListSearchOfATypedCodeNearTheEnd(benchmark::State& state)
{
    QuoteProgram q;
    q.open();
    auto& editor = q.program->ambprez().righe;
    int found = 0;
    for (auto _ : state)
        found = editor.cercalista("ART129999");
    if (found != 1 || vb::left(editor.List1.list(editor.List1.listIndex()), 9) != "ART129999")
        state.SkipWithError("the search did not select the typed code");
    state.counters["listed"] = editor.List1.listCount();
    q.close();
}
BENCHMARK(PickListSearchOfATypedCodeNearTheEnd)->Unit(benchmark::kMicrosecond);

} // namespace
