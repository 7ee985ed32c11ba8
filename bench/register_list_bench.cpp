// The quote list and the order register over 5,000 documents (one in ten deleted, one in seven
// accepted or fulfilled): their fill, a sort by customer name and back by block number; and
// the compaction of a quote and of an order archive of 2,000 blocks that drops one in ten.

#include "common/archives/block_compaction.h"
#include "common/archives/counters_file.h"
#include "common/archives/order_archive.h"
#include "common/archives/quote_archive.h"
#include "common/launch/launch.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/installation.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/program.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/program.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using amb::records::CounterSlot;
using amb::records::RecRigaOrd;
using amb::records::RecRigaPrev;

constexpr long listedQuotes = 5000;
constexpr long compactedQuotes = 2000;
constexpr long customerCount = 50;

class Company
{
public:
    Company()
        : root_(std::filesystem::temp_directory_path() /
                ("amb_register_list_bench_" + std::to_string(::getpid()))),
          install_(root_.string())
    {
        std::filesystem::create_directories(install_.companyFolder(0));
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecCliente> cli(err);
        vb::Archive<amb::records::RecIndice> src(err);
        if (!tot.open(install_.companyFile(0, "ambrelo.tot")) ||
            !cli.open(install_.companyFile(0, "ambrelo.cli")) ||
            !src.open(install_.companyFile(0, "ambrelo.src")))
            throw std::runtime_error("cannot open the archives");
        for (long n = 1; n <= customerCount; ++n) {
            amb::records::RecCliente c;
            c.ragsoc1 = "CLIENTE " + std::to_string(1000 - n);
            amb::records::RecIndice e;
            e.chiave = c.ragsoc1;
            e.numrec = static_cast<int16_t>(n);
            if (!cli.put(n, c) || !src.put(n, e))
                throw std::runtime_error("cannot write the customers");
        }
        amb::records::RecContatore customers;
        customers.count = static_cast<int16_t>(customerCount);
        if (!tot.write(CounterSlot::Clienti, customers))
            throw std::runtime_error("cannot write the counters");
        writeQuotes(listedQuotes);
        writeOrders(listedQuotes);
    }
    ~Company() { std::filesystem::remove_all(root_); }
    const vb::Installation& install() const { return install_; }
    std::string file(const std::string& name) const { return install_.companyFile(0, name); }

    // `count` quotes; every record of each block is written, so the file is as full as the
    // program's own would be.
    void writeQuotes(long count) const
    {
        writeBlocks<RecRigaPrev>("ambrelo.prv", CounterSlot::Preventivi, count,
                                 [](long n, RecRigaPrev& r) {
                                     r.datapreventivo = date(n);
                                     r.datascadenza = r.datapreventivo;
                                     r.testo1 = "PREVENTIVO " + std::to_string(n);
                                     r.eliminato = n % 10 == 0 ? 1 : 0;
                                     r.evaso = n % 7 == 0 ? 1 : 0;
                                 });
    }
    // The same for `count` customer orders.
    void writeOrders(long count) const
    {
        writeBlocks<RecRigaOrd>("ambrelo.orc", CounterSlot::OrdiniClienti, count,
                                [](long n, RecRigaOrd& r) {
                                    r.data = date(n);
                                    r.dataevasione = r.data;
                                    r.testo1 = "ORDINE " + std::to_string(n);
                                    r.eliminato = n % 10 == 0 ? 1 : 0;
                                    r.ordineevaso = n % 7 == 0 ? 1 : 0;
                                });
    }

private:
    static std::string date(long n) { return "2024" + std::to_string(1001 + n % 300).substr(1); }
    template <class R>
    void writeBlocks(const char* name, CounterSlot slot, long count,
                     const std::function<void(long, R&)>& fill) const
    {
        vb::Err err;
        std::filesystem::remove(file(name));
        vb::RandomFile archive(err, R::length);
        amb::archives::CountersFile tot(err);
        if (!archive.open(file(name)) || !tot.open(file("ambrelo.tot")))
            throw std::runtime_error("cannot open the documents");
        for (long n = 1; n <= count; ++n) {
            R r;
            r.numero = std::to_string(n);
            r.cliente = static_cast<int16_t>(1 + n % customerCount);
            fill(n, r);
            const std::string record = vb::encodeRecord(r);
            std::string block;
            block.reserve(record.size() * amb::records::recordsPerDocument);
            for (int k = 0; k < amb::records::recordsPerDocument; ++k)
                block += record;
            if (!archive.writeRun(amb::records::firstRecordOfDocument(n), block))
                throw std::runtime_error("cannot write the documents");
        }
        amb::records::RecContatore documents;
        documents.count = static_cast<int16_t>(count);
        documents.deleted = 1;
        if (!tot.write(slot, documents))
            throw std::runtime_error("cannot write the counters");
    }

    std::filesystem::path root_;
    vb::Installation install_;
};

// A program started on the company, its messages acknowledged.
template <class P> struct Running
{
    ambtest::HeadlessHost host;
    std::unique_ptr<P> program;
    explicit Running(const Company& c)
    {
        host.setAutoAcknowledge(true);
        program = std::make_unique<P>(
            host, c.install(),
            amb::launch::moduleArguments(amb::launch::readTokens(c.install()), 0));
        program->start();
    }
};

// The register `list` of program P (its reload button `aggiorna`) filled again and again.
template <class P, class L>
void fill(benchmark::State& state, L& (P::*list)(), int aggiorna, const char* what)
{
    Company c;
    Running<P> running(c);
    L& l = (*running.program.*list)();
    for (auto _ : state)
        l.bottone[aggiorna].click();
    if (l.righepresenti() != listedQuotes + 1)
        state.SkipWithError("the list does not hold every document");
    state.counters[what] = listedQuotes;
}

// The register sorted by customer name and back by block number.
template <class P, class L>
void sortByNameAndBack(benchmark::State& state, L& (P::*list)(), const char* what)
{
    Company c;
    Running<P> running(c);
    L& l = (*running.program.*list)();
    for (auto _ : state) {
        l.srx[3].click();
        l.srx[0].click();
    }
    if (l.elenco.textMatrix(1, 0) != "1" ||
        l.elenco.textMatrix(static_cast<int>(listedQuotes), 0) != std::to_string(listedQuotes))
        state.SkipWithError("the sort back by block number did not restore the order");
    state.counters[what] = listedQuotes;
}

// `write` lays out the archive of 2,000 blocks afresh (not timed), `compact` compacts it.
void compaction(benchmark::State& state, const std::function<void(const Company&)>& write,
                const std::function<amb::archives::EsitoCompattazione(
                    const Company&, amb::archives::CountersFile&)>& compact)
{
    Company c;
    long kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        write(c);
        vb::Err err;
        amb::archives::CountersFile tot(err);
        if (!tot.open(c.file("ambrelo.tot")))
            state.SkipWithError("cannot open the counters");
        state.ResumeTiming();
        const auto esito = compact(c, tot);
        if (esito.messaggio)
            state.SkipWithError(esito.messaggio->c_str());
        kept = esito.kept;
    }
    if (kept != compactedQuotes - compactedQuotes / 10)
        state.SkipWithError("the compaction did not keep the live documents");
    state.counters["blocks"] = compactedQuotes;
    state.counters["kept"] = static_cast<double>(kept);
}

void QuoteListFillOf5000(benchmark::State& state)
{
    fill(state, &ambpre::Program::ambpre, ambpre::bottoneAggiorna, "quotes");
}
BENCHMARK(QuoteListFillOf5000)->Unit(benchmark::kMillisecond);

void QuoteListSortByNameAndBack(benchmark::State& state)
{
    sortByNameAndBack(state, &ambpre::Program::ambpre, "quotes");
}
BENCHMARK(QuoteListSortByNameAndBack)->Unit(benchmark::kMillisecond);

void CompactionOf2000Quotes(benchmark::State& state)
{
    compaction(
        state, [](const Company& c) { c.writeQuotes(compactedQuotes); },
        [](const Company& c, amb::archives::CountersFile& tot) {
            return amb::archives::compattablocchi(
                tot, CounterSlot::Preventivi, c.file("ambrelo.prv"), RecRigaPrev::length,
                amb::archives::righePreventivo, [](long, std::string_view first) {
                    return vb::decodeRecord<RecRigaPrev>(first).eliminato != 1;
                });
        });
}
BENCHMARK(CompactionOf2000Quotes)->Unit(benchmark::kMillisecond)->Iterations(3);

void OrderRegisterFillOf5000(benchmark::State& state)
{
    fill(state, &amborc::Program::amborc, amborc::bottoneAggiorna, "orders");
}
BENCHMARK(OrderRegisterFillOf5000)->Unit(benchmark::kMillisecond);

void OrderRegisterSortByNameAndBack(benchmark::State& state)
{
    sortByNameAndBack(state, &amborc::Program::amborc, "orders");
}
BENCHMARK(OrderRegisterSortByNameAndBack)->Unit(benchmark::kMillisecond);

void CompactionOf2000Orders(benchmark::State& state)
{
    compaction(
        state, [](const Company& c) { c.writeOrders(compactedQuotes); },
        [](const Company& c, amb::archives::CountersFile& tot) {
            vb::Err err;
            vb::Archive<RecRigaOrd> orc(err);
            if (!orc.open(c.file("ambrelo.orc")))
                return amb::archives::EsitoCompattazione{0, 0, "cannot open the orders"};
            return amb::archives::compattaordini(tot, orc, false);
        });
}
BENCHMARK(CompactionOf2000Orders)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
