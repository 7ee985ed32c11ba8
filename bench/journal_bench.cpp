// The journal program: the fill of the journal list of 3,000, 10,000 and 30,000 entries (one in
// ten cancelled) over a chart of 2,000 accounts, the reorder of as many that drops the cancelled
// entries and numbers the others by date, each beside its floor, and the look-up of an account by
// its code in charts of 3,000, 10,000 and 30,000 accounts beside its floor.

#include "accounting/ambgio/ambgio.h"
#include "accounting/ambgio/program.h"
#include "bench/journal_company.h"
#include "bench/ours_and_floor.h"
#include "common/archives/chart.h"
#include "common/archives/counters_file.h"
#include "common/printing/number_format.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using amb::records::CounterSlot;

constexpr long accounts = 2000;

class Journal
{
public:
    explicit Journal(long count = 30000) : entries(count)
    {
        bench::putChart(company, accounts);
        bench::putJournal(company, entries, accounts);
        company.setCounts(
            {{CounterSlot::Conti, accounts}, {CounterSlot::MovimentiContabili, entries}});
    }
    long entries;
    bench::Company company;
};

// The journal list's floor: the journal's bytes read once, in runs (see FileRuns) into memory
// kept from one fill to the next; of each entry the date and the cancelled flag, and of a live
// one the description (converted from cp1252: it is shown) and the side, account and amount of
// its ten rows at their offsets, each account read by hand once; in one pass over the rows the
// debit total summed in row order and each side's only account (or that it has more), shown as
// the list shows it; the eight cells of the list (column 6 empty, 7 the stored date), written
// into the cells of the run before (their room kept), no record copied. Nothing less makes
// those cells.
class JournalFloor
{
public:
    JournalFloor(Journal& j, int decimals) : j_(j), decimals_(decimals) {}

    // The cells of entries 1 .. count.
    void fill(long count)
    {
        bench::FileRuns gio(j_.company.companyFile("ambrelo.gio"),
                            amb::records::RecMovimento::length, runs_);
        cells_.resize(static_cast<size_t>(count) * 8);
        for (long i = 1; i <= count; ++i) {
            const std::string_view e = gio.record(i);
            std::string* row = &cells_[static_cast<size_t>(i - 1) * 8];
            bench::numberInto(row[0], i);
            vb::fromCp1252(e.substr(0, 8), row[7]);
            bench::shownDateInto(row[1], row[7]);
            row[3].clear();
            row[4].clear();
            row[5].clear();
            row[6].clear();
            if (bench::annullatoByHand(e) == 1) {
                row[2] = "Movimento annullato";
                continue;
            }
            vb::fromCp1252(e.substr(8, 40), row[2]);
            double total = 0;
            int sides[2] = {0, 0};
            std::string_view only[2];
            for (int k = 1; k <= amb::records::righeMovimento; ++k) {
                const bench::RowByHand r = bench::rowByHand(e, k);
                if ((r.segno != 0 && r.segno != 1) || !bench::accountByHand(r.conto))
                    continue;
                if (r.segno == 0)
                    total += r.importo;
                ++sides[r.segno];
                only[r.segno] = r.conto;
            }
            for (int side = 0; side < 2; ++side) {
                std::string& cell = row[3 + side];
                if (sides[side] > 1) {
                    cell = "Diversi";
                } else if (sides[side] == 1) {
                    const std::string_view c = only[side];
                    cell.append(c.substr(0, 2)).push_back('.');
                    cell.append(c.substr(2, 2)).push_back('.');
                    cell.append(c.substr(4, 4));
                }
            }
            if (total != 0)
                bench::amountInto(row[5], total, decimals_);
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }

private:
    Journal& j_;
    int decimals_;
    std::vector<std::string> cells_;
    std::string runs_; // the memory the runs are read into, kept from one fill to the next
};

struct JournalList
{
    explicit JournalList(long entries) : j(entries) { j.company.start(program); }
    Journal j;
    std::unique_ptr<ambgio::Program> program;
};

void JournalListFill(benchmark::State& state)
{
    JournalList& c = bench::companyOf<JournalList>(state.range(0));
    ambgio::Ambgio& list = c.program->ambgio();
    JournalFloor floor(c.j, amb::printing::formimporto(c.program->settings(), 1) == "1" ? 0 : 2);
    bench::listAgainstFloor(
        state, [&] { list.caricagiornale(); }, [&] { floor.fill(c.j.entries); },
        [&] {
            return list.righeelenco() == c.j.entries + 1 &&
                   bench::gridShows(list.elenco, floor.cells(), 8);
        },
        c.j.entries, "entries");
}
BENCHMARK(JournalListFill)->Apply(bench::atThreeSizes)->Iterations(9);

// The reorder's floor: under the same steps as ours (a work copy beside the journal put in its
// place by one rename, the count written under its slot's lock) the journal's bytes read once,
// the places of the entries in force sorted by their stored date (stable), the kept entries
// written in that order, empty cancelled entries up to the old count and the old bytes after them,
// in one go; then the list's cells of the kept entries (JournalFloor).
void reorderByHand(Journal& j, JournalFloor& list)
{
    const std::string tot = j.company.companyFile("ambrelo.tot");
    const std::string gio = j.company.companyFile("ambrelo.gio");
    const std::string work = gio + ".cmp";
    const int length = amb::records::RecMovimento::length;
    vb::Err err;
    amb::archives::CountersFile counters(err);
    if (!counters.open(tot))
        throw std::runtime_error("cannot open " + tot);
    const long count = counters.read(CounterSlot::MovimentiContabili).count;
    if (vb::fileExists(work) && !vb::deleteFile(err, work))
        throw std::runtime_error("cannot delete " + work);
    const std::string bytes = vb::readFile(err, gio);
    if (err)
        throw std::runtime_error("cannot read " + gio);
    std::vector<std::pair<std::string_view, long>> keys;
    keys.reserve(static_cast<size_t>(count));
    for (long i = 1; i <= count; ++i) {
        const std::string_view e = bench::recordOf(bytes, i, length);
        if (e.size() == static_cast<size_t>(length) && bench::annullatoByHand(e) != 1)
            keys.emplace_back(e.substr(0, 8), i);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const long kept = static_cast<long>(keys.size());
    // The places freed up to the old count: empty cancelled entries.
    std::string reordered = bench::reorderedRecords(bytes, keys, length);
    amb::records::RecMovimento cancelled;
    cancelled.annullato = 1;
    const std::string dropped = vb::encodeRecord(cancelled);
    for (long i = kept; i < count; ++i)
        reordered.replace(static_cast<size_t>(i) * length, static_cast<size_t>(length), dropped);
    if (!vb::writeFile(err, work, reordered) || std::rename(work.c_str(), gio.c_str()) != 0)
        throw std::runtime_error("cannot write " + gio);
    if (!counters.update(CounterSlot::MovimentiContabili, [&](amb::records::RecContatore& k) {
            k.count = static_cast<int16_t>(kept);
            k.deleted = 0;
            return true;
        }))
        throw std::runtime_error("cannot write " + tot);
    list.fill(kept);
}

// A journal of `entries` entries with the program started on it and its bytes kept, to be put
// back before each reorder.
struct Reorder
{
    explicit Reorder(long entries) : j(entries)
    {
        j.company.start(program);
        j.company.host.answerWhenShown("Confermi il riordino?", forms::MsgResult::Yes);
        vb::Err err;
        bytes = vb::readFile(err, j.company.companyFile("ambrelo.gio"));
        if (err)
            throw std::runtime_error("cannot read the journal");
    }
    void putBack()
    {
        vb::Err err;
        if (!vb::writeFile(err, j.company.companyFile("ambrelo.gio"), bytes))
            throw std::runtime_error("cannot put the journal back");
        j.company.setCounts({{CounterSlot::MovimentiContabili, j.entries}});
    }
    Journal j;
    std::unique_ptr<ambgio::Program> program;
    std::string bytes;
};

// The reorder from the list's button up to the list filled again, beside its floor: the floor
// must leave the same journal, count and cells.
void JournalReorder(benchmark::State& state)
{
    Reorder& r = bench::companyOf<Reorder>(state.range(0));
    ambgio::Ambgio& list = r.program->ambgio();
    JournalFloor floor(r.j, amb::printing::formimporto(r.program->settings(), 1) == "1" ? 0 : 2);
    const std::string gio = r.j.company.companyFile("ambrelo.gio");
    auto ours = [&] { list.bottone[ambgio::bottoneRiordina].click(); };
    auto byHand = [&] { reorderByHand(r.j, floor); };
    auto putBack = [&] { r.putBack(); };
    vb::Err err;
    putBack();
    ours();
    const std::string reordered = vb::readFile(err, gio);
    const long kept = r.program->contatoregio.count;
    putBack();
    byHand();
    amb::archives::CountersFile counters(err);
    if (err || !counters.open(r.j.company.companyFile("ambrelo.tot")) ||
        vb::readFile(err, gio) != reordered ||
        counters.read(CounterSlot::MovimentiContabili).count != kept ||
        list.righeelenco() != kept + 1 || !bench::gridShows(list.elenco, floor.cells(), 8)) {
        state.SkipWithError("the floor's journal or cells are not ours");
        return;
    }
    bench::preparedAgainstFloor(state, putBack, ours, putBack, byHand, r.j.entries);
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(JournalReorder)->Apply(bench::atThreeSizes)->Iterations(5);

// A chart of `count` accounts (bench::accountCode) and the look-up of its last account by code
// beside its floor: the chart's bytes read in runs from the file held open, of each account its
// code turned into its number by hand, up to the one wanted.
struct Chart
{
    explicit Chart(long n) : count(n), con(err), file(err, amb::records::RecConto::length)
    {
        bench::putChart(company, count);
    }
    long count;
    bench::Company company;
    vb::Err err;
    vb::Archive<amb::records::RecConto> con;
    vb::RandomFile file;
};

// The number a code's leading digits make (blanks before them skipped), 0 for none.
double codeNumberByHand(std::string_view code)
{
    size_t at = code.find_first_not_of(' ');
    double n = 0;
    for (; at < code.size() && code[at] >= '0' && code[at] <= '9'; ++at)
        n = n * 10 + (code[at] - '0');
    return n;
}

long findAccountByHand(Chart& c, const std::string& code)
{
    const double wanted = codeNumberByHand(code);
    const size_t length = amb::records::RecConto::length;
    constexpr long perRun = 1024;
    for (long first = 1; first <= c.count; first += perRun) {
        const std::string run = c.file.readRun(first, std::min(perRun, c.count - first + 1));
        if (c.err)
            throw std::runtime_error("cannot read " + c.file.path());
        for (size_t at = 0; at + length <= run.size(); at += length)
            if (codeNumberByHand(std::string_view(run).substr(at, 10)) == wanted)
                return first + static_cast<long>(at / length);
    }
    return 0;
}

void AccountLookUp(benchmark::State& state)
{
    Chart& c = bench::companyOf<Chart>(state.range(0));
    const std::string path = c.company.companyFile("ambrelo.con");
    if ((!c.con.isOpen() && !c.con.open(path)) ||
        (!c.file.isOpen() && !c.file.open(path, vb::Access::Read))) {
        state.SkipWithError(("cannot open " + path).c_str());
        return;
    }
    const std::string code = bench::accountCode(c.count);
    long found = 0, byHand = 0;
    auto ours = [&] {
        benchmark::DoNotOptimize(found = amb::archives::findAccount(c.con, c.count, code));
    };
    auto floor = [&] { benchmark::DoNotOptimize(byHand = findAccountByHand(c, code)); };
    ours();
    floor();
    if (found != c.count || byHand != found) {
        state.SkipWithError("the floor's record is not ours");
        return;
    }
    bench::oursAgainstFloor(state, ours, floor, c.count);
    state.counters["record"] = static_cast<double>(found);
}
BENCHMARK(AccountLookUp)->Apply(bench::atThreeSizes);

} // namespace
