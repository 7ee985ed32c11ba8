// The journal program over a chart of 2,000 accounts: the fill of the journal list of 3,000,
// 10,000 and 30,000 entries (one in ten cancelled) beside its floor, the reorder of 30,000
// that drops the cancelled entries and numbers the others by date, and the look-up of an
// account by its code.

#include "accounting/ambgio/ambgio.h"
#include "accounting/ambgio/program.h"
#include "bench/journal_company.h"
#include "bench/ours_and_floor.h"
#include "common/archives/chart.h"
#include "common/printing/number_format.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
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

// The journal list's floor: the journal's bytes read once, in runs (see FileRuns); of each entry
// the date and the cancelled flag, and of a live one the description (converted from cp1252: it is
// shown) and the side, account and amount of its ten rows at their offsets, each account read by
// hand once; in one pass over the rows the debit total summed in row order and each side's only
// account (or that it has more), shown as the list shows it; the eight cells of the list (column
// 6 empty, 7 the stored date). Nothing less makes those cells.
class JournalFloor
{
public:
    JournalFloor(Journal& j, int decimals) : j_(j), decimals_(decimals) {}

    void fill()
    {
        bench::FileRuns gio(j_.company.companyFile("ambrelo.gio"),
                            amb::records::RecMovimento::length);
        cells_.assign(static_cast<size_t>(j_.entries) * 8, std::string());
        for (long i = 1; i <= j_.entries; ++i) {
            const std::string_view e = gio.record(i);
            std::string* row = &cells_[static_cast<size_t>(i - 1) * 8];
            row[0] = std::to_string(i);
            vb::fromCp1252(e.substr(0, 8), row[7]);
            row[1] = bench::shownDateByHand(row[7]);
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
                if (sides[side] > 1)
                    row[3 + side] = "Diversi";
                else if (sides[side] == 1)
                    row[3 + side] = bench::shownAccountByHand(only[side]);
            }
            if (total != 0)
                row[5] = bench::amountByHand(total, decimals_);
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }

private:
    Journal& j_;
    int decimals_;
    std::vector<std::string> cells_;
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
        state, [&] { list.caricagiornale(); }, [&] { floor.fill(); },
        [&] {
            return list.righeelenco() == c.j.entries + 1 &&
                   bench::gridShows(list.elenco, floor.cells(), 8);
        },
        c.j.entries, "entries");
}
BENCHMARK(JournalListFill)->Apply(bench::atThreeSizes)->Iterations(9);

void JournalReorderOf30000(benchmark::State& state)
{
    Journal j;
    std::unique_ptr<ambgio::Program> program;
    j.company.start(program);
    j.company.host.answerWhenShown("Confermi il riordino?", forms::MsgResult::Yes);
    for (auto _ : state) {
        state.PauseTiming();
        bench::putJournal(j.company, j.entries, accounts);
        j.company.setCounts({{CounterSlot::MovimentiContabili, j.entries}});
        state.ResumeTiming();
        program->ambgio().bottone[ambgio::bottoneRiordina].click();
    }
    state.counters["tenuti"] = static_cast<double>(program->contatoregio.count);
}
BENCHMARK(JournalReorderOf30000)->Unit(benchmark::kMillisecond)->Iterations(5);

void AccountLookUpAmong2000(benchmark::State& state)
{
    Journal j;
    vb::Err err;
    vb::Archive<amb::records::RecConto> con(err);
    if (!con.open(j.company.companyFile("ambrelo.con"))) {
        state.SkipWithError(("cannot open " + err.file()).c_str());
        return;
    }
    long found = 0;
    for (auto _ : state) {
        found = amb::archives::findAccount(con, accounts, bench::accountCode(accounts));
        benchmark::DoNotOptimize(found);
    }
    state.counters["record"] = static_cast<double>(found);
}
BENCHMARK(AccountLookUpAmong2000)->Unit(benchmark::kMicrosecond);

} // namespace
