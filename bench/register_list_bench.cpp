// The quote list and the order register, each beside a floor whose cells (or files) are
// checked equal to ours before it is timed: their fill over 3,000, 10,000 and 30,000 documents
// whose blocks hold their first record only, and over 1,000, 2,500 and 5,000 documents of full
// blocks (one in ten deleted, one in seven accepted or fulfilled), the floor reading the first
// record of each block and the customers once; their sort by customer name over 3,000, 10,000
// and 30,000 documents, the floor sorting the filled rows by hand; and the compaction of a
// quote and of an order archive of 500, 1,000 and 2,000 full blocks that drops one in ten, the
// floor moving the kept blocks down in a work file put in the archive's place.

#include "bench/bench_company.h"
#include "bench/document_floor.h"
#include "bench/ours_and_floor.h"
#include "bench/row_order_floor.h"
#include "common/archives/block_compaction.h"
#include "common/archives/counters_file.h"
#include "common/archives/order_archive.h"
#include "common/archives/quote_archive.h"
#include "common/records/customer.h"
#include "common/records/order_row.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/records.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/program.h"
#include "sales/ambpre/ambpre.h"
#include "sales/ambpre/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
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
    std::string companyFile(const std::string& name) const { return file(name); }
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
        // The cells of the fill before keep their room: each is written over in place.
        cells_.resize(static_cast<size_t>(quotes_) * 8);
        std::string bytes;
        RecRigaPrev q;
        for (long n = 1; n <= quotes_; ++n) {
            std::string* row = &cells_[static_cast<size_t>(n - 1) * 8];
            (void)prv.read(amb::archives::primorecordpreventivo(n), bytes);
            vb::decodeMembers<RecRigaPrev, &RecRigaPrev::eliminato>(bytes, q);
            bench::numberInto(row[0], n);
            if (q.eliminato == 1) {
                for (int c = 1; c < 8; ++c)
                    row[c].clear();
                row[3] = "Preventivo eliminato";
                continue;
            }
            vb::decodeMembers<RecRigaPrev, &RecRigaPrev::numero, &RecRigaPrev::datapreventivo,
                              &RecRigaPrev::cliente, &RecRigaPrev::testo1,
                              &RecRigaPrev::datascadenza, &RecRigaPrev::evaso>(bytes, q);
            row[1] = q.numero;
            bench::shownDateInto(row[2], q.datapreventivo);
            if (q.cliente >= 1 && q.cliente <= customerCount)
                row[3] = names[static_cast<size_t>(q.cliente)];
            else
                row[3].clear();
            row[4] = q.testo1;
            if (q.evaso == 1)
                row[5] = "EVASO";
            else
                bench::shownDateInto(row[5], q.datascadenza);
            row[6] = "clic qui";
            row[7] = q.evaso == 1 ? "" : "clic qui";
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    bool matchesTheGrid(const forms::FlexGrid& grid) const
    {
        return bench::gridShows(grid, cells_, 8);
    }
    const std::vector<std::string>& cells() const { return cells_; }

private:
    const Company& c_;
    long quotes_;
    std::vector<std::string> cells_;
};

// The quote list's fill over `quotes` quotes of company `c` beside its floor.
void quoteList(benchmark::State& state, Company& c, long quotes)
{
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

void QuoteList(benchmark::State& state)
{
    Company c(state.range(0), true);
    quoteList(state, c, state.range(0));
}
BENCHMARK(QuoteList)->Apply(bench::atThreeSizes)->Iterations(9);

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

// The order register's fill over `orders` orders of company `c` beside its floor.
void orderRegister(benchmark::State& state, Company& c, Running<amborc::Program>& running,
                   long orders)
{
    amborc::Amborc& l = running.program->amborc();
    OrderFloor floor(c, orders);
    bench::listAgainstFloor(
        state, [&] { l.bottone[amborc::bottoneAggiorna].click(); }, [&] { floor.fill(); },
        [&] {
            return l.righepresenti() == orders + 1 && bench::gridShows(l.elenco, floor.cells(), 9);
        },
        orders, "orders");
}

void OrderRegister(benchmark::State& state)
{
    OrderRegisterCompany& o = bench::companyOf<OrderRegisterCompany>(state.range(0));
    orderRegister(state, o.c, o.running, o.orders);
}
BENCHMARK(OrderRegister)->Apply(bench::atThreeSizes)->Iterations(9);

// --- The fills over full blocks ---

// 1,000, 2,500 and 5,000 documents of full blocks (every record of each block written, the
// file as large as the program's own: 57 MB to 284 MB).
void fullBlocks(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseManualTime();
}

void QuoteListOfFullBlocks(benchmark::State& state)
{
    Company c(0, true);
    c.writeQuotes(state.range(0));
    quoteList(state, c, state.range(0));
}
BENCHMARK(QuoteListOfFullBlocks)->Apply(fullBlocks)->Iterations(9);

void OrderRegisterOfFullBlocks(benchmark::State& state)
{
    Company c(0, true);
    c.writeOrders(state.range(0));
    Running<amborc::Program> running(c);
    orderRegister(state, c, running, state.range(0));
}
BENCHMARK(OrderRegisterOfFullBlocks)->Apply(fullBlocks)->Iterations(9);

// --- The sorts by customer name ---

// The sort's floor: the rows as the fill left them (put back, untimed, before each run), in
// the order of their name cells by hand (a number by value before every text, the texts in
// upper case, then as they stand, ties in row order, by stable radix sorts), their cells moved
// to their new places and, with the two colours on, each row's colour.
class SortFloor
{
public:
    SortFloor(const std::vector<std::string>& filled, int columns, int column,
              const amb::records::RecGenerale& g)
        : filled_(filled), columns_(static_cast<size_t>(columns)),
          column_(static_cast<size_t>(column)), striped_(g.duecolori == "1"),
          even_(static_cast<forms::Color>(static_cast<int32_t>(g.colore1))),
          odd_(static_cast<forms::Color>(static_cast<int32_t>(g.colore2)))
    {
        restore();
    }
    void restore() { cells_ = filled_; }

    void sort()
    {
        const size_t rows = cells_.size() / columns_;
        sorted_.resize(cells_.size());
        size_t to = 0;
        order_.inOrder(cells_, columns_, column_, [&](size_t from) {
            for (size_t c = 0; c < columns_; ++c)
                sorted_[to * columns_ + c] = std::move(cells_[from * columns_ + c]);
            ++to;
        });
        colours_.assign(striped_ ? rows : 0, odd_);
        for (size_t i = 1; i < colours_.size(); i += 2)
            colours_[i] = even_;
        benchmark::DoNotOptimize(sorted_.data());
        benchmark::DoNotOptimize(colours_.data());
    }
    bool matches(const forms::FlexGrid& grid) const
    {
        if (!bench::gridShows(grid, sorted_, static_cast<int>(columns_)))
            return false;
        for (size_t r = 0; r < colours_.size(); ++r)
            if (grid.cellBackColorAt(static_cast<int>(r + 1), 0) != colours_[r])
                return false;
        return true;
    }

private:
    const std::vector<std::string>& filled_;
    size_t columns_, column_;
    bool striped_;
    forms::Color even_, odd_;
    std::vector<std::string> cells_, sorted_;
    bench::RowOrderByHand order_;
    std::vector<forms::Color> colours_;
};

// Register `l` (filled, `columns` cells a row from `filled`) sorted by its customer names
// (button 3) beside the floor; before each run ours is sorted back by block number (button 0)
// and the floor's rows put back, untimed.
template <class L>
void sortByName(benchmark::State& state, L& l, const std::vector<std::string>& filled, int columns,
                const amb::records::RecGenerale& g, long documents)
{
    SortFloor floor(filled, columns, 3, g);
    l.srx[3].click();
    floor.sort();
    if (!floor.matches(l.elenco)) {
        state.SkipWithError("the floor's sorted cells are not the list's");
        return;
    }
    bench::pairedAgainstFloor(
        state, [&] { l.srx[0].click(); }, [&] { l.srx[3].click(); }, [&] { floor.restore(); },
        [&] { floor.sort(); }, documents);
    l.srx[0].click();
    if (!bench::gridShows(l.elenco, filled, columns))
        state.SkipWithError("the sort back by block number did not restore the order");
    state.counters["documents"] = static_cast<double>(documents);
}

void QuoteListSortByName(benchmark::State& state)
{
    const long quotes = state.range(0);
    Company c(quotes, true);
    Running<ambpre::Program> q(c);
    ambpre::Ambpre& list = q.program->ambpre();
    list.bottone[ambpre::bottoneAggiorna].click();
    ListFloor filled(c, quotes);
    filled.fill();
    if (!filled.matchesTheGrid(list.elenco)) {
        state.SkipWithError("the floor's cells are not the list's");
        return;
    }
    sortByName(state, list, filled.cells(), 8, q.program->settings().generale, quotes);
}
BENCHMARK(QuoteListSortByName)->Apply(bench::atThreeSizes)->Iterations(9);

void OrderRegisterSortByName(benchmark::State& state)
{
    OrderRegisterCompany& o = bench::companyOf<OrderRegisterCompany>(state.range(0));
    amborc::Amborc& l = o.running.program->amborc();
    l.bottone[amborc::bottoneAggiorna].click();
    OrderFloor filled(o.c, o.orders);
    filled.fill();
    if (!bench::gridShows(l.elenco, filled.cells(), 9)) {
        state.SkipWithError("the floor's cells are not the list's");
        return;
    }
    sortByName(state, l, filled.cells(), 9, o.running.program->settings().generale, o.orders);
}
BENCHMARK(OrderRegisterSortByName)->Apply(bench::atThreeSizes)->Iterations(9);

// --- The compactions ---

// The compaction's floor: the count read, the counted blocks read in runs of about a megabyte,
// each kept unless its first record's deletion mark is 1, the kept blocks gathered and written
// moved down in a work file beside the archive in runs of about a megabyte, empty records marked
// deleted in the places freed up to the old count, the rest of the file after them as it was, the
// work file renamed over the archive, and under the slot's lock the count of the kept blocks and
// the deletion flag 0.
template <auto deletedMark>
long compactionFloor(const Company& c, const char* name, CounterSlot slot)
{
    using R = vb::RecordOf<deletedMark>;
    constexpr int perBlock = amb::records::recordsPerDocument;
    constexpr size_t blockBytes = static_cast<size_t>(R::length) * perBlock;
    constexpr size_t megabyte = size_t{1} << 20;
    constexpr long blocksPerRun = std::max<long>(1, megabyte / blockBytes);
    const std::string path = c.file(name), work = path + ".cmp";
    vb::Err err;
    vb::Archive<amb::records::RecContatore> tot(err);
    vb::RandomFile source(err, R::length), copy(err, R::length);
    if (!tot.open(c.file("ambrelo.tot")) || !source.open(path, vb::Access::Read) ||
        !copy.open(work))
        throw std::runtime_error("cannot open the floor's files");
    const long count = bench::slotOf(tot, slot).count;
    long kept = 0, written = 0;
    std::string run, out;
    auto flush = [&] {
        if (!out.empty() && !copy.writeRun(written * perBlock + 1, out))
            throw std::runtime_error("cannot write " + work);
        written = kept;
        out.clear();
    };
    for (long first = 1; first <= count; first += blocksPerRun) {
        source.readRun((first - 1) * perBlock + 1,
                       std::min(blocksPerRun, count - first + 1) * perBlock, run);
        for (size_t at = 0; at < run.size(); at += blockBytes) {
            const std::string_view block = std::string_view(run).substr(at, blockBytes);
            if (block.size() >= static_cast<size_t>(R::length) &&
                bench::valueOf<deletedMark>(block) == 1)
                continue;
            // A block cut short by the end of the file is the last one: it ends the run.
            out.append(block);
            ++kept;
            if (out.size() >= megabyte)
                flush();
        }
    }
    flush();
    const long total = source.records();
    constexpr long recordsPerRun = static_cast<long>(megabyte / R::length);
    // The places freed up to the old count: empty records marked deleted.
    R deleted;
    deleted.*deletedMark = 1;
    const std::string one = vb::encodeRecord(deleted);
    std::string dropped;
    for (long r = 0; r < recordsPerRun; ++r)
        dropped += one;
    for (long r = kept * perBlock + 1; r <= count * perBlock; r += recordsPerRun) {
        const long n = std::min(recordsPerRun, count * perBlock - r + 1);
        if (!copy.writeRun(r,
                           std::string_view(dropped).substr(0, static_cast<size_t>(n) * R::length)))
            throw std::runtime_error("cannot write " + work);
    }
    for (long r = std::max(kept, count) * perBlock + 1; r <= total; r += recordsPerRun) {
        source.readRun(r, std::min(recordsPerRun, total - r + 1), run);
        if (!copy.writeRun(r, run))
            throw std::runtime_error("cannot write " + work);
    }
    if (err)
        throw std::runtime_error("cannot read " + path);
    source.close();
    copy.close();
    std::error_code renamed;
    std::filesystem::rename(work, path, renamed);
    if (renamed)
        throw std::runtime_error("cannot put " + work + " in place");
    const vb::FileLock lock = bench::lockSlot(tot, slot);
    amb::records::RecContatore k = bench::slotOf(tot, slot);
    k.count = static_cast<int16_t>(kept);
    k.deleted = 0;
    if (!tot.put(static_cast<long>(slot), k))
        throw std::runtime_error("cannot write the counters");
    return kept;
}

// 500, 1,000 and 2,000 blocks of full records (28 MB to 114 MB), one in ten deleted.
void compactedSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseManualTime();
}

// Ours (`compact`) beside the floor, each on a company of its own whose archive `write` lays
// out again, untimed, before each run; the archives and counters they leave checked equal.
void compaction(benchmark::State& state, const char* name,
                const std::function<void(const Company&, long)>& write,
                const std::function<amb::archives::EsitoCompattazione(
                    const Company&, amb::archives::CountersFile&)>& compact,
                const std::function<long(const Company&)>& floor)
{
    const long blocks = state.range(0);
    Company ours(0, true), byHand(0, true);
    long kept = 0;
    std::string failed;
    auto run = [&] {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        if (!tot.open(ours.file("ambrelo.tot")))
            throw std::runtime_error("cannot open the counters");
        const auto esito = compact(ours, tot);
        if (esito.messaggio)
            failed = *esito.messaggio;
        kept = esito.kept;
    };
    write(ours, blocks);
    run();
    write(byHand, blocks);
    const long floorKept = floor(byHand);
    vb::Err a, b;
    if (!failed.empty() || kept != blocks - blocks / 10 || floorKept != kept ||
        vb::readFile(a, ours.file(name)) != vb::readFile(b, byHand.file(name)) ||
        vb::readFile(a, ours.file("ambrelo.tot")) != vb::readFile(b, byHand.file("ambrelo.tot"))) {
        state.SkipWithError("the floor's compacted archive is not ours");
        return;
    }
    bench::preparedAgainstFloor(
        state, [&] { write(ours, blocks); }, run, [&] { write(byHand, blocks); },
        [&] { benchmark::DoNotOptimize(floor(byHand)); }, blocks);
    if (!failed.empty())
        state.SkipWithError(failed.c_str());
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["kept"] = static_cast<double>(kept);
}

std::string deletedQuote()
{
    RecRigaPrev q;
    q.eliminato = 1;
    return vb::encodeRecord(q);
}

void CompactionOfQuotes(benchmark::State& state)
{
    compaction(
        state, "ambrelo.prv", [](const Company& c, long n) { c.writeQuotes(n); },
        [](const Company& c, amb::archives::CountersFile& tot) {
            return amb::archives::compattablocchi(
                tot, CounterSlot::Preventivi, c.file("ambrelo.prv"), RecRigaPrev::length,
                amb::archives::righePreventivo,
                [](long, std::string_view first) {
                    return vb::RecordBytes<RecRigaPrev>(first).get<&RecRigaPrev::eliminato>() != 1;
                },
                deletedQuote());
        },
        [](const Company& c) {
            return compactionFloor<&RecRigaPrev::eliminato>(c, "ambrelo.prv",
                                                            CounterSlot::Preventivi);
        });
}
BENCHMARK(CompactionOfQuotes)->Apply(compactedSizes)->Iterations(5);

void CompactionOfOrders(benchmark::State& state)
{
    compaction(
        state, "ambrelo.orc", [](const Company& c, long n) { c.writeOrders(n); },
        [](const Company& c, amb::archives::CountersFile& tot) {
            vb::Err err;
            vb::Archive<RecRigaOrd> orc(err);
            if (!orc.open(c.file("ambrelo.orc")))
                return amb::archives::EsitoCompattazione{0, 0, "cannot open the orders"};
            return amb::archives::compattaordini(tot, orc, false);
        },
        [](const Company& c) {
            return compactionFloor<&RecRigaOrd::eliminato>(c, "ambrelo.orc",
                                                           CounterSlot::OrdiniClienti);
        });
}
BENCHMARK(CompactionOfOrders)->Apply(compactedSizes)->Iterations(5);

} // namespace
