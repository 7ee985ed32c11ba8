// The quote list and the order register over 5,000 documents (one in ten deleted, one in seven
// accepted or fulfilled): their fill, a sort by customer name and back by block number; the
// order register's fill and its sort by customer name, each on its own, over 30,000 orders; the
// quote list's fill and the order register's over 3,000, 10,000 and 30,000 documents, each
// beside a floor that reads the first record of each block and the customers once and builds
// the same cells (checked equal to the grid's); and the compaction of a quote and of an order
// archive of 2,000 blocks that drops one in ten.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/archives/block_compaction.h"
#include "common/archives/counters_file.h"
#include "common/archives/order_archive.h"
#include "common/archives/quote_archive.h"
#include "common/records/customer.h"
#include "common/records/order_row.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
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
#include <string_view>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecRigaOrd;
using amb::records::RecRigaPrev;

constexpr long listedQuotes = 5000;
constexpr long compactedQuotes = 2000;
constexpr long customerCount = 50;
constexpr long registerOrders = 30000;

class Company
{
public:
    // `firstRecordsOnly`: quotes alone, each block holding its first record only (the rest a
    // hole of the file), for the archives of many quotes the list reads no further into; and
    // `sparseOrders` orders laid out the same way.
    explicit Company(long documents = listedQuotes, bool firstRecordsOnly = false,
                     long sparseOrders = 0)
    {
        company_.putIndexedCustomers(customerCount,
                                     [](long n) { return "CLIENTE " + std::to_string(1000 - n); });
        writeQuotes(documents, firstRecordsOnly);
        if (!firstRecordsOnly)
            writeOrders(documents);
        if (sparseOrders > 0)
            writeOrders(sparseOrders, 1);
    }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    // Starts program P on the company, its messages acknowledged.
    template <class P> void start(std::unique_ptr<P>& program) { company_.start(program); }

    // `count` quotes; every record of each block is written, so the file is as full as the
    // program's own would be.
    void writeQuotes(long count, bool firstRecordsOnly = false) const
    {
        writeBlocks<RecRigaPrev>("ambrelo.prv", CounterSlot::Preventivi, count,
                                 firstRecordsOnly ? 1 : amb::records::recordsPerDocument,
                                 [](long n, RecRigaPrev& r) {
                                     r.datapreventivo = date(n);
                                     r.datascadenza = r.datapreventivo;
                                     r.testo1 = "PREVENTIVO " + std::to_string(n);
                                     r.eliminato = n % 10 == 0 ? 1 : 0;
                                     r.evaso = n % 7 == 0 ? 1 : 0;
                                 });
    }
    // The same for `count` customer orders, `records` of each block written.
    void writeOrders(long count, int records = amb::records::recordsPerDocument) const
    {
        writeBlocks<RecRigaOrd>("ambrelo.orc", CounterSlot::OrdiniClienti, count, records,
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
    void writeBlocks(const char* name, CounterSlot slot, long count, int records,
                     const std::function<void(long, R&)>& fill) const
    {
        vb::Err err;
        std::filesystem::remove(file(name));
        vb::RandomFile archive(err, R::length);
        if (!archive.open(file(name)))
            throw std::runtime_error("cannot open the documents");
        for (long n = 1; n <= count; ++n) {
            R r;
            r.numero = std::to_string(n);
            r.cliente = static_cast<int16_t>(1 + n % customerCount);
            fill(n, r);
            const std::string record = vb::encodeRecord(r);
            std::string block;
            block.reserve(record.size() * static_cast<size_t>(records));
            for (int k = 0; k < records; ++k)
                block += record;
            if (!archive.writeRun(amb::records::firstRecordOfDocument(n), block))
                throw std::runtime_error("cannot write the documents");
        }
        amb::records::RecContatore documents;
        documents.count = static_cast<int16_t>(count);
        documents.deleted = 1;
        company_.setSlot(slot, documents);
    }

    bench::Company company_;
};

// A program started on the company, its messages acknowledged.
template <class P> struct Running
{
    std::unique_ptr<P> program;
    explicit Running(Company& c) { c.start(program); }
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

// The list's cells of every quote from the first record of each block, each read once, and
// the customers' names read once.
class ListFloor
{
public:
    ListFloor(const Company& c, long quotes) : c_(c), quotes_(quotes) {}

    void fill()
    {
        vb::Err err;
        const std::string cli = vb::readFile(err, c_.file("ambrelo.cli"));
        std::vector<std::string> names(customerCount + 1);
        for (long k = 1; k <= customerCount; ++k) {
            const size_t at = static_cast<size_t>(k - 1) * amb::records::RecCliente::length;
            names[static_cast<size_t>(k)] =
                vb::left(vb::decodeField<amb::records::RecCliente, 0>(
                             std::string_view(cli).substr(at, amb::records::RecCliente::length)),
                         40);
        }
        vb::RandomFile prv(err, RecRigaPrev::length);
        if (!prv.open(c_.file("ambrelo.prv"), vb::Access::Read))
            return;
        cells_.assign(static_cast<size_t>(quotes_) * 8, std::string());
        std::string bytes;
        RecRigaPrev q;
        for (long n = 1; n <= quotes_; ++n) {
            std::string* row = &cells_[static_cast<size_t>(n - 1) * 8];
            (void)prv.read(amb::archives::primorecordpreventivo(n), bytes);
            vb::decodeMembers<RecRigaPrev, &RecRigaPrev::eliminato>(bytes, q);
            row[0] = std::to_string(n);
            if (q.eliminato == 1) {
                row[3] = "Preventivo eliminato";
                continue;
            }
            vb::decodeMembers<RecRigaPrev, &RecRigaPrev::numero, &RecRigaPrev::datapreventivo,
                              &RecRigaPrev::cliente, &RecRigaPrev::testo1,
                              &RecRigaPrev::datascadenza, &RecRigaPrev::evaso>(bytes, q);
            row[1] = q.numero;
            row[2] = bench::shownDateByHand(q.datapreventivo);
            row[3] = q.cliente >= 1 && q.cliente <= customerCount
                         ? names[static_cast<size_t>(q.cliente)]
                         : std::string();
            row[4] = q.testo1;
            row[5] = q.evaso == 1 ? "EVASO" : bench::shownDateByHand(q.datascadenza);
            row[6] = "clic qui";
            row[7] = q.evaso == 1 ? "" : "clic qui";
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    bool matchesTheGrid(const forms::FlexGrid& grid) const
    {
        return bench::gridShows(grid, cells_, 8);
    }

private:
    const Company& c_;
    long quotes_;
    std::vector<std::string> cells_;
};

void QuoteList(benchmark::State& state)
{
    const long quotes = state.range(0);
    Company c(quotes, true);
    Running<ambpre::Program> q(c);
    ambpre::Ambpre& list = q.program->ambpre();
    ListFloor floor(c, quotes);
    auto ours = [&] { list.bottone[ambpre::bottoneAggiorna].click(); };
    ours();
    floor.fill();
    if (list.righepresenti() != quotes + 1 || !floor.matchesTheGrid(list.elenco)) {
        state.SkipWithError("the floor's cells are not the list's");
        return;
    }
    bench::oursAgainstFloor(
        state, ours, [&] { floor.fill(); }, quotes);
    state.counters["quotes"] = static_cast<double>(quotes);
}
BENCHMARK(QuoteList)->Apply(bench::atThreeSizes)->Iterations(9);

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

// The order register's cells of every order from the first record of each block, each read
// once (the blocks lie 200 records apart: one read each), and the customers' names read once.
class OrderFloor
{
public:
    OrderFloor(const Company& c, long orders) : c_(c), orders_(orders) {}

    void fill()
    {
        vb::Err err;
        const std::string cli = vb::readFile(err, c_.file("ambrelo.cli"));
        std::vector<std::string> names(customerCount + 1);
        for (long k = 1; k <= customerCount; ++k)
            names[static_cast<size_t>(k)] =
                vb::left(vb::decodeField<amb::records::RecCliente, 0>(
                             bench::recordOf(cli, k, amb::records::RecCliente::length)),
                         40);
        vb::RandomFile orc(err, RecRigaOrd::length);
        if (!orc.open(c_.file("ambrelo.orc"), vb::Access::Read))
            throw std::runtime_error("cannot open the orders");
        cells_.assign(static_cast<size_t>(orders_) * 9, std::string());
        std::string bytes;
        RecRigaOrd o;
        for (long n = 1; n <= orders_; ++n) {
            std::string* row = &cells_[static_cast<size_t>(n - 1) * 9];
            if (orc.read(amb::archives::primorecordordine(n), bytes) == vb::ReadStatus::Failed)
                throw std::runtime_error("cannot read the orders");
            vb::decodeMembers<RecRigaOrd, &RecRigaOrd::eliminato>(bytes, o);
            row[0] = std::to_string(n);
            if (o.eliminato == 1) {
                row[3] = "Ordine eliminato";
                continue;
            }
            vb::decodeMembers<RecRigaOrd, &RecRigaOrd::numero, &RecRigaOrd::data,
                              &RecRigaOrd::cliente, &RecRigaOrd::testo1, &RecRigaOrd::dataevasione,
                              &RecRigaOrd::ordineevaso>(bytes, o);
            row[1] = o.numero;
            row[2] = bench::shownDateByHand(o.data);
            if (o.cliente >= 1 && o.cliente <= customerCount)
                row[3] = names[static_cast<size_t>(o.cliente)];
            row[4] = o.testo1;
            row[5] = o.ordineevaso == 1 ? "EVASO" : bench::shownDateByHand(o.dataevasione);
            row[8] = o.data;
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }

private:
    const Company& c_;
    long orders_;
    std::vector<std::string> cells_;
};

// The order register over 3,000, 10,000 and 30,000 orders, each block its first record only
// (all the list reads), beside its floor.
struct OrderRegisterCompany
{
    explicit OrderRegisterCompany(long orders) : orders(orders), c(0, true, orders), running(c) {}
    long orders;
    Company c;
    Running<amborc::Program> running;
};

void OrderRegister(benchmark::State& state)
{
    OrderRegisterCompany& o = bench::companyOf<OrderRegisterCompany>(state.range(0));
    amborc::Amborc& l = o.running.program->amborc();
    OrderFloor floor(o.c, o.orders);
    bench::listAgainstFloor(
        state, [&] { l.bottone[amborc::bottoneAggiorna].click(); }, [&] { floor.fill(); },
        [&] {
            return l.righepresenti() == o.orders + 1 &&
                   bench::gridShows(l.elenco, floor.cells(), 9);
        },
        o.orders, "orders");
}
BENCHMARK(OrderRegister)->Apply(bench::atThreeSizes)->Iterations(9);

// The order register over 30,000 orders, each block its first record only (all the list reads).
void OrderRegisterFillOf30000(benchmark::State& state)
{
    Company c(0, true, registerOrders);
    Running<amborc::Program> running(c);
    amborc::Amborc& l = running.program->amborc();
    for (auto _ : state)
        l.bottone[amborc::bottoneAggiorna].click();
    if (l.righepresenti() != registerOrders + 1)
        state.SkipWithError("the register does not hold every order");
    state.counters["orders"] = registerOrders;
}
BENCHMARK(OrderRegisterFillOf30000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same register sorted by customer name alone; the sort back by block number is not timed.
void OrderRegisterSortByNameOf30000(benchmark::State& state)
{
    Company c(0, true, registerOrders);
    Running<amborc::Program> running(c);
    amborc::Amborc& l = running.program->amborc();
    for (auto _ : state) {
        l.srx[3].click();
        state.PauseTiming();
        l.srx[0].click();
        state.ResumeTiming();
    }
    if (l.elenco.textMatrix(static_cast<int>(registerOrders), 0) != std::to_string(registerOrders))
        state.SkipWithError("the sort back by block number did not restore the order");
    state.counters["orders"] = registerOrders;
}
BENCHMARK(OrderRegisterSortByNameOf30000)->Unit(benchmark::kMillisecond)->Iterations(5);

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
