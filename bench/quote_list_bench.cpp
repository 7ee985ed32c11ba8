// The quote list window over 5,000 quotes (one in ten deleted, one in seven accepted): its
// fill, a sort by customer name and back by block number; the fill over 3,000, 10,000 and
// 30,000 quotes beside a floor that reads the first record of each block and the customers
// once and builds the same cells (checked equal to the grid's); and the compaction of a quote
// archive of 2,000 blocks that drops one block in ten.

#include "bench/ours_and_floor.h"
#include "common/archives/block_compaction.h"
#include "common/archives/counters_file.h"
#include "common/archives/quote_archive.h"
#include "common/launch/launch.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "sales/ambpre/ambpre.h"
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
using amb::records::RecRigaPrev;

// Quote counts and customer numbers are cast to int16_t when they are written, so any size used
// here has to stay at or below 32,767; the largest run, 30,000, fits.
constexpr long listedQuotes = 5000;
constexpr long compactedQuotes = 2000;
// Both the generator and the floor rely on this count: customer numbers run from 1 to 50, and the
// floor cuts exactly that many records out of the customer file.
constexpr long customerCount = 50;

// Owns a temporary company folder, filled in the constructor and removed in the destructor. The
// folder name joins the process id and the quote count, so two live objects with the same count in
// one process would share it. Programs and floors built on a Company must be destroyed before it.
class Company
{
public:
    // `firstRecordsOnly`: each block holds its first record only (the rest a hole of the file),
    // for the archives of many quotes the list reads no further into.
    explicit Company(long quotes = listedQuotes, bool firstRecordsOnly = false)
        : root_(std::filesystem::temp_directory_path() /
                ("amb_quote_list_bench_" + std::to_string(::getpid()) + "_" +
                 std::to_string(quotes))),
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
        // Names descend while record numbers ascend: customer 1 is "CLIENTE 999" and customer 50
        // is "CLIENTE 950". A sort by name therefore really has to move rows.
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
        writeQuotes(quotes, firstRecordsOnly);
    }
    ~Company() { std::filesystem::remove_all(root_); }
    const vb::Installation& install() const { return install_; }
    std::string file(const std::string& name) const { return install_.companyFile(0, name); }

    // `count` quotes; every record of each block is written, so the file is as full as the
    // program's own would be.
    void writeQuotes(long count, bool firstRecordsOnly = false) const
    {
        vb::Err err;
        // The old file goes first because writeRun only writes the blocks it is given: after 5,000
        // quotes, a rewrite with 2,000 would otherwise leave the last 3,000 blocks in place.
        std::filesystem::remove(file("ambrelo.prv"));
        vb::RandomFile prv(err, RecRigaPrev::length);
        amb::archives::CountersFile tot(err);
        if (!prv.open(file("ambrelo.prv")) || !tot.open(file("ambrelo.tot")))
            throw std::runtime_error("cannot open the quotes");
        for (long n = 1; n <= count; ++n) {
            RecRigaPrev r;
            r.numero = std::to_string(n);
            r.datapreventivo = "2024" + std::to_string(1001 + n % 300).substr(1);
            r.datascadenza = r.datapreventivo;
            // The remainder keeps the number within 1 to 50: quote 49 gets customer 50 and quote
            // 50 gets customer 1.
            r.cliente = static_cast<int16_t>(1 + n % customerCount);
            r.testo1 = "PREVENTIVO " + std::to_string(n);
            // The two marks are independent, so quote 70 is both deleted and accepted. Code that
            // shows a quote has to test the deletion first.
            r.eliminato = n % 10 == 0 ? 1 : 0;
            r.evaso = n % 7 == 0 ? 1 : 0;
            const std::string record = vb::encodeRecord(r);
            std::string block;
            block.reserve(record.size() * amb::archives::righePreventivo);
            // The start of a block comes from primorecordpreventivo(n), not from the length
            // written before it, so a block of one record still leaves the next block at its
            // proper place.
            for (int k = 0; k < (firstRecordsOnly ? 1 : amb::archives::righePreventivo); ++k)
                block += record;
            if (!prv.writeRun(amb::archives::primorecordpreventivo(n), block))
                throw std::runtime_error("cannot write the quotes");
        }
        // The count covers every block written, deleted quotes included, since those still occupy
        // their block.
        amb::records::RecContatore quotes;
        quotes.count = static_cast<int16_t>(count);
        quotes.deleted = 1;
        if (!tot.write(CounterSlot::Preventivi, quotes))
            throw std::runtime_error("cannot write the counters");
    }

private:
    std::filesystem::path root_;
    vb::Installation install_;
};

// Runs the program on a headless host. The host is declared before the program, so it is built
// first and destroyed last, outliving the program that was given it.
struct QuoteProgram
{
    ambtest::HeadlessHost host;
    std::unique_ptr<ambpre::Program> program;
    explicit QuoteProgram(const Company& c)
    {
        host.setAutoAcknowledge(true);
        program = std::make_unique<ambpre::Program>(
            host, c.install(), amb::launch::moduleArguments(amb::launch::readTokens(c.install()), 0));
        program->start();
    }
};

void QuoteListFillOf5000(benchmark::State& state)
{
    Company c;
    QuoteProgram q(c);
    ambpre::Ambpre& list = q.program->ambpre();
    for (auto _ : state)
        list.bottone[ambpre::bottoneAggiorna].click();
    // One row more than the quotes is expected, 5,001 here: a deleted quote keeps its row, so none
    // is subtracted.
    if (list.righepresenti() != listedQuotes + 1)
        state.SkipWithError("the list does not hold every quote");
    state.counters["quotes"] = listedQuotes;
}
BENCHMARK(QuoteListFillOf5000)->Unit(benchmark::kMillisecond);

// The list's cells of every quote from the first record of each block, each read once, and
// the customers' names read once.
class ListFloor
{
public:
    ListFloor(const Company& c, long quotes) : c_(c), quotes_(quotes) {}

    // Rebuilds all the cells on each call, reading the files afresh, so that a timed pass includes
    // the reading as well as the conversion.
    void fill()
    {
        vb::Err err;
        const std::string cli = vb::readFile(err, c_.file("ambrelo.cli"));
        // One extra slot lets a customer number index its name directly; slot 0 stays empty.
        std::vector<std::string> names(customerCount + 1);
        for (long k = 1; k <= customerCount; ++k) {
            // Records are numbered from 1 and lie end to end, so customer 1 starts at byte 0 and
            // customer 50 at 49 record lengths.
            const size_t at = static_cast<size_t>(k - 1) * amb::records::RecCliente::length;
            names[static_cast<size_t>(k)] =
                vb::left(vb::decodeField<amb::records::RecCliente, 0>(
                             std::string_view(cli).substr(at, amb::records::RecCliente::length)),
                         40);
        }
        vb::RandomFile prv(err, RecRigaPrev::length);
        if (!prv.open(c_.file("ambrelo.prv"), vb::Access::Read))
            return;
        // Eight cells per quote, row after row: quote 3 starts at cell 16. Assigning empty strings
        // also wipes the previous pass, which the deleted rows need because they fill only cells 0
        // and 3.
        cells_.assign(static_cast<size_t>(quotes_) * 8, std::string());
        std::string bytes;
        RecRigaPrev q;
        for (long n = 1; n <= quotes_; ++n) {
            std::string* row = &cells_[static_cast<size_t>(n - 1) * 8];
            (void)prv.read(amb::archives::primorecordpreventivo(n), bytes);
            // Only the deletion mark is decoded at first, so a deleted quote costs no further
            // conversion. The record q is reused between quotes, so every member read below must
            // be in one of the two decode lists.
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
            // The range test guards the index into names; a number outside 1 to 50 gives an empty
            // name.
            row[3] = q.cliente >= 1 && q.cliente <= customerCount
                         ? names[static_cast<size_t>(q.cliente)]
                         : std::string();
            row[4] = q.testo1;
            // An accepted quote shows the word in place of its expiry date and has no last click
            // cell: quote 7 has "EVASO" in cell 5 and nothing in cell 7.
            row[5] = q.evaso == 1 ? "EVASO" : bench::shownDateByHand(q.datascadenza);
            row[6] = "clic qui";
            row[7] = q.evaso == 1 ? "" : "clic qui";
        }
        // Keeps the compiler from discarding the cells as unused work.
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
    QuoteProgram q(c);
    ambpre::Ambpre& list = q.program->ambpre();
    ListFloor floor(c, quotes);
    auto ours = [&] { list.bottone[ambpre::bottoneAggiorna].click(); };
    // Each side runs once before the timing, so the comparison below has cells to look at and a
    // mismatch ends the benchmark without a measurement.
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
    Company c;
    QuoteProgram q(c);
    ambpre::Ambpre& list = q.program->ambpre();
    // Each pass ends in block number order, so the next one starts from the same arrangement. The
    // list is never refreshed here; the rows are those present once the program has started.
    for (auto _ : state) {
        list.srx[3].click();
        list.srx[0].click();
    }
    // Only the two ends are checked: row 1 must hold quote 1 and row 5,000 quote 5,000.
    if (list.elenco.textMatrix(1, 0) != "1" ||
        list.elenco.textMatrix(static_cast<int>(listedQuotes), 0) != std::to_string(listedQuotes))
        state.SkipWithError("the sort back by block number did not restore the order");
    state.counters["quotes"] = listedQuotes;
}
BENCHMARK(QuoteListSortByNameAndBack)->Unit(benchmark::kMillisecond);

void CompactionOf2000Quotes(benchmark::State& state)
{
    Company c;
    long kept = 0;
    for (auto _ : state) {
        // Compaction changes the archive, so each pass needs a freshly written one; the writing
        // and the opening of the counters stay outside the measured time.
        state.PauseTiming();
        c.writeQuotes(compactedQuotes);
        vb::Err err;
        amb::archives::CountersFile tot(err);
        if (!tot.open(c.file("ambrelo.tot")))
            state.SkipWithError("cannot open the counters");
        state.ResumeTiming();
        const auto esito = amb::archives::compattablocchi(
            tot, CounterSlot::Preventivi, c.file("ambrelo.prv"), RecRigaPrev::length,
            amb::archives::righePreventivo,
            [](long, std::string_view first) {
                return vb::decodeRecord<RecRigaPrev>(first).eliminato != 1;
            });
        if (esito.messaggio)
            state.SkipWithError(esito.messaggio->c_str());
        kept = esito.kept;
    }
    // Every tenth block is marked deleted, so 2,000 less 200 leaves 1,800. The accepted mark plays
    // no part, and the figure checked is that of the last pass.
    if (kept != compactedQuotes - compactedQuotes / 10)
        state.SkipWithError("the compaction did not keep the live quotes");
    state.counters["blocks"] = compactedQuotes;
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(CompactionOf2000Quotes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
