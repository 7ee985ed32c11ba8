// The article pick list of the quote window over a company of 3,000, 10,000 and 30,000
// articles (one in fifty deleted): a stored quote opened in the modification window, which reads
// the articles in blocks of twenty into the list with the quote's 200 records, and the list's
// search for a typed code near its end, as each key of the article cell runs it; each beside a
// floor: the articles' bytes read once in runs, of each live one its code and description
// converted, the list's entries built and put in the list's order (checked equal to the list's),
// the quote's 200 records read once with the members of its rows the window shows and each row's
// article code; and a pass over those entries comparing their beginning with
// the typed code.

#include "bench/ours_and_floor.h"
#include "bench/pick_list_floor.h"
#include "common/archives/counters_file.h"
#include "common/archives/quote_archive.h"
#include "common/docedit/rows_window.h"
#include "common/launch/launch.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/codepage.h"
#include "platform/vb/installation.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/ambprez.h"
#include "sales/ambpre/program.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using amb::records::CounterSlot;

constexpr long searchedArticles = 30000;

class Company
{
public:
    explicit Company(long articleCount)
        : root_(std::filesystem::temp_directory_path() /
                ("amb_quote_pick_list_bench_" + std::to_string(::getpid()) + "_" +
                 std::to_string(articleCount))),
          install_(root_.string()), articles_(articleCount)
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
            p.righe[static_cast<size_t>(r)] = {
                static_cast<int16_t>(r * 1000), "RIGA", "PZ", 1, 10, 0, 0, 1};
        if (amb::archives::nuovopreventivo(tot, prv, p, 45000).block != 1)
            throw std::runtime_error("cannot write the quote");
    }
    ~Company() { std::filesystem::remove_all(root_); }
    const vb::Installation& install() const { return install_; }
    long articles() const { return articles_; }
    long listed() const { return articles_ - articles_ / 50; }

private:
    std::filesystem::path root_;
    vb::Installation install_;
    long articles_;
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
    void open() { program->ambpre().elenco.userClickCell(1, ambpre::colonnaModifica); }
    void close() { program->ambprez().comando[ambpre::comandoEsci].click(); }
};

// The pick list's entries as the list holds them, and the quote's block read once with the
// members of its rows the window shows, each row's article code read from the articles' bytes
// (as the order editor's floor does).
class PickListFloor
{
public:
    explicit PickListFloor(const Company& c) : c_(c) {}

    void open()
    {
        using amb::records::RecArticolo;
        using amb::records::RecRigaPrev;
        const std::string art = c_.install().companyFile(0, "ambrelo.art");
        bench::pickListByHand(entries_, run_, art, c_.articles(),
                              static_cast<size_t>(amb::docedit::RowsWindowSetup{}.listBlanks));
        vb::Err err;
        vb::RandomFile prv(err, RecRigaPrev::length);
        vb::RandomFile articles(err, RecArticolo::length);
        if (!prv.open(c_.install().companyFile(0, "ambrelo.prv"), vb::Access::Read) ||
            !articles.open(art, vb::Access::Read))
            throw std::runtime_error("cannot open the quotes");
        quote_ =
            prv.readRun(amb::archives::primorecordpreventivo(1), amb::archives::righePreventivo);
        bench::rowCodesByHand<RecRigaPrev, &RecRigaPrev::articolo, &RecRigaPrev::descrizione,
                              &RecRigaPrev::quantita, &RecRigaPrev::prezzo, &RecRigaPrev::um,
                              &RecRigaPrev::sconto1, &RecRigaPrev::sconto2, &RecRigaPrev::codiceiva,
                              &RecRigaPrev::descrizione2>(codes_, quote_,
                                                          amb::archives::righePreventivo, articles);
        benchmark::DoNotOptimize(entries_.data());
        benchmark::DoNotOptimize(codes_.data());
    }
    const std::vector<std::string>& entries() const { return entries_; }
    // Row k's article code, trimmed; empty for a row without an article or past the file's end.
    const std::vector<std::string>& codes() const { return codes_; }

private:
    const Company& c_;
    std::vector<std::string> entries_;
    std::string run_; // the articles' runs, kept from one pass to the next
    std::string quote_;
    std::vector<std::string> codes_;
};

struct PickList
{
    explicit PickList(long articles) : c(articles), q(c) {}
    Company c;
    QuoteProgram q;
};

void StoredQuoteOpensWithItsPickList(benchmark::State& state)
{
    PickList& p = bench::companyOf<PickList>(state.range(0));
    QuoteProgram& q = p.q;
    PickListFloor floor(p.c);
    auto ours = [&] { q.open(); };
    ours();
    floor.open();
    const auto& list = q.program->ambprez().righe.List1;
    bool same = list.listCount() == p.c.listed() && list.items() == floor.entries();
    for (int k = 1; k <= amb::archives::righePreventivo; ++k)
        same = same && vb::trim(q.program->ambprez().righe.righe[static_cast<size_t>(k)].codice) ==
                           floor.codes()[static_cast<size_t>(k)];
    q.close();
    if (!same) {
        state.SkipWithError("the floor's entries are not the list's");
        return;
    }
    // Each repetition opens the quote and closes it again.
    bench::oursAgainstFloor(
        state,
        [&] {
            q.open();
            q.close();
        },
        [&] { floor.open(); }, p.c.articles());
    state.counters["articles"] = static_cast<double>(p.c.articles());
}
BENCHMARK(StoredQuoteOpensWithItsPickList)->Apply(bench::atThreeSizes)->Iterations(9);

void PickListSearchOfATypedCodeNearTheEnd(benchmark::State& state)
{
    PickList& p = bench::companyOf<PickList>(searchedArticles);
    QuoteProgram& q = p.q;
    q.open();
    auto& editor = q.program->ambprez().righe;
    PickListFloor floor(p.c);
    floor.open();
    int found = 0, floorFound = -1;
    bench::oursAgainstFloor(
        state, [&] { found = editor.cercalista("ART129999"); },
        [&] { floorFound = bench::pickListSearchByHand(floor.entries(), "ART129999"); },
        static_cast<long>(floor.entries().size()));
    if (found != 1 || vb::left(editor.List1.list(editor.List1.listIndex()), 9) != "ART129999" ||
        floorFound != editor.List1.listIndex())
        state.SkipWithError("the search did not select the typed code");
    state.counters["listed"] = editor.List1.listCount();
    q.close();
}
BENCHMARK(PickListSearchOfATypedCodeNearTheEnd)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
