// The ledgers and balance programs through their own windows: the ledgers of the whole chart
// of 2,000 accounts over 3,000 and 30,000 entries, with and without the other rows of each
// entry; the recomputation of every account's period figures plus the trial balance by
// accounts over 3,000 and 30,000 entries. The rows shown are counted beside each time.

#include "bench/journal_company.h"
#include "bench/ledger_floor.h"
#include "bench/ours_and_floor.h"
#include "common/printing/number_format.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "reports/ambbil/ambbil.h"
#include "reports/ambbil/program.h"
#include "reports/ambstis/ambstis.h"
#include "reports/ambstis/program.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using amb::records::CounterSlot;

constexpr long accounts = 2000;

void fill(bench::Company& company, long entries)
{
    bench::putChart(company, accounts);
    bench::putJournal(company, entries, accounts);
    company.setCounts({{CounterSlot::Conti, accounts}, {CounterSlot::MovimentiContabili, entries}});
}

// The ledgers program on a chart of 2,000 accounts and a journal of `entries`, kept for the run.
struct Ledgers
{
    explicit Ledgers(long count) : entries(count), s([&](bench::Company& c) { fill(c, count); })
    {
        ambstis::Ambstis& w = s.program->ambstis();
        w.text1[0].setText("01/01/2024");
        w.text1[1].setText("31/12/2024");
        w.text1[2].setText("01/01/2023");
    }
    long entries;
    bench::Started<ambstis::Program> s;
};

// The ledgers' floor: the chart's bytes read once, each account's code parsed once to find it
// by number; the journal's bytes in runs (see KeptRuns), of each live entry the ten rows'
// account parsed once, the date compared as stored and, for an entry with a line of the
// period, its date and description decoded once; each line kept as its entry, side, amount
// and the totals after it, the counterpart rows as their entry and row; then the grid's nine
// cells for the rows it takes (31,999): the account's code and name (decoded where shown),
// the amounts by a plain formatter, each counterpart's account text made once. Less cannot
// give the carry-forwards, the totals and the lines the grid shows.
class LedgersFloor
{
public:
    LedgersFloor(Ledgers& l, int decimals) : l_(l), decimals_(decimals) {}

    void fill(bool regi)
    {
        using amb::records::RecConto;
        vb::Err err;
        const std::string con = vb::readFile(err, l_.s.company.companyFile("ambrelo.con"));
        bench::KeptRuns gio(l_.s.company.companyFile("ambrelo.gio"),
                            amb::records::RecMovimento::length);
        if (err)
            throw std::runtime_error("cannot read the chart");
        std::unordered_map<double, int> byNumber;
        for (long k = 1; k <= accounts; ++k) {
            const std::string_view a = bench::recordOf(con, k, RecConto::length);
            const double n = vb::val(a.substr(0, 10));
            if (n > 0)
                byNumber.emplace(n, static_cast<int>(k - 1));
        }
        struct Line
        {
            int entry;  // index in `texts`; -1 the opening line
            int8_t row; // 0 a movement, else the counterpart's row
            bool debit;
            double amount, debits, credits, balance;
        };
        struct Account
        {
            std::vector<Line> lines;
            double debits = 0, credits = 0, balance = 0;
        };
        std::vector<Account> ledgers(static_cast<size_t>(accounts));
        struct Entry
        {
            long number;
            std::string date, text;
            std::string_view rows[amb::records::righeMovimento];
            std::string stored;
        };
        std::vector<Entry> texts;
        texts.reserve(static_cast<size_t>(l_.entries));
        const std::string_view from = "20240101", to = "20241231", carried = "20230101";
        for (long i = 1; i <= l_.entries; ++i) {
            const std::string_view e = gio.record(i);
            if (bench::annullatoByHand(e) == 1)
                continue;
            const std::string_view date = e.substr(0, 8);
            if (date < carried || date > to)
                continue;
            const bool carry = date < from;
            int entry = -1;
            for (int k = 1; k <= amb::records::righeMovimento; ++k) {
                const bench::RowByHand r = bench::rowByHand(e, k);
                const double code = vb::val(r.conto);
                if (code <= 0)
                    continue;
                const auto at = byNumber.find(code);
                if (at == byNumber.end())
                    continue;
                Account& a = ledgers[static_cast<size_t>(at->second)];
                const bool debit = r.segno == 0;
                if (!carry && a.lines.empty())
                    a.lines.push_back({-1, 0, true, 0, a.debits, a.credits, a.balance});
                (debit ? a.debits : a.credits) += r.importo;
                a.balance += debit ? r.importo : -r.importo;
                if (carry)
                    continue;
                if (entry < 0) {
                    entry = static_cast<int>(texts.size());
                    Entry& t = texts.emplace_back();
                    t.number = i;
                    t.date = bench::shownDateByHand(vb::fromCp1252(date));
                    t.text = vb::fromCp1252(e.substr(8, 40));
                    if (regi)
                        t.stored.assign(e.data() + 70, 180);
                }
                a.lines.push_back({entry, 0, debit, r.importo, a.debits, a.credits, a.balance});
                if (!regi)
                    continue;
                for (int o = 1; o <= amb::records::righeMovimento; ++o) {
                    const bench::RowByHand c = bench::rowByHand(e, o);
                    if (o != k && c.importo != 0)
                        a.lines.push_back(
                            {entry, static_cast<int8_t>(o), c.segno == 0, c.importo, 0, 0, 0});
                }
            }
        }
        auto amount = [&](double v) {
            return v == 0 ? std::string() : bench::amountByHand(v, decimals_);
        };
        const double least = decimals_ == 0 ? 0.5 : 0.005;
        auto balance = [&](double v) { return std::fabs(v) < least ? std::string() : amount(v); };
        std::unordered_map<std::string, std::string> counterparts;
        auto counterpart = [&](std::string_view stored) -> const std::string& {
            auto it = counterparts.find(std::string(stored));
            if (it != counterparts.end())
                return it->second;
            const std::string code = vb::fromCp1252(stored);
            const auto at = byNumber.find(vb::val(code));
            const std::string name =
                at == byNumber.end()
                    ? std::string()
                    : vb::fromCp1252(
                          bench::recordOf(con, at->second + 1, RecConto::length).substr(10, 40));
            return counterparts
                .emplace(std::string(stored), code.substr(0, 2) + "." + code.substr(2, 2) + "." +
                                                  code.substr(4, 4) + " " + name)
                .first->second;
        };
        cells_.clear();
        constexpr size_t columns = 9;
        constexpr size_t most = 31999;
        auto row = [&]() -> std::string* {
            if (cells_.size() / columns >= most)
                return nullptr;
            cells_.resize(cells_.size() + columns);
            return &cells_[cells_.size() - columns];
        };
        for (size_t j = 0; j < ledgers.size(); ++j) {
            const Account& a = ledgers[j];
            if (a.lines.empty())
                continue;
            for (const Line& m : a.lines) {
                std::string* c = row();
                if (c == nullptr)
                    break;
                if (m.entry < 0) {
                    const std::string_view rec =
                        bench::recordOf(con, static_cast<long>(j) + 1, RecConto::length);
                    const std::string code = vb::fromCp1252(rec.substr(0, 10));
                    c[0] = code.substr(0, 2) + "." + code.substr(2, 2) + "." + code.substr(4, 4);
                    c[1] = vb::fromCp1252(rec.substr(10, 40));
                    c[4] = "Riporto iniziale";
                    c[5] = amount(m.debits);
                    c[6] = amount(m.credits);
                    c[7] = balance(m.balance);
                    c[8] = " " + std::to_string(j + 1);
                    continue;
                }
                const Entry& t = texts[static_cast<size_t>(m.entry)];
                if (m.row > 0) {
                    c[4] = counterpart(std::string_view(t.stored).substr(
                        static_cast<size_t>(m.row - 1) * 18 + 2, 8));
                    c[m.debit ? 5 : 6] = "(" + amount(m.amount) + ")";
                    continue;
                }
                c[2] = std::to_string(t.number);
                c[3] = t.date;
                c[4] = t.text;
                c[m.debit ? 5 : 6] = amount(m.amount);
                c[7] = balance(m.balance);
            }
            std::string* c = row();
            if (c == nullptr)
                break;
            c[4] = "A riportare";
            c[5] = amount(a.debits);
            c[6] = amount(a.credits);
            const double diff = a.debits - a.credits;
            if (std::fabs(diff) >= least) {
                if ((c = row()) == nullptr)
                    break;
                c[4] = "Saldo";
                c[diff > 0 ? 5 : 6] = amount(std::fabs(diff));
            }
            if (row() == nullptr)
                break;
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }

private:
    Ledgers& l_;
    int decimals_;
    std::vector<std::string> cells_;
};

void LedgersOfTheWholeChart(benchmark::State& state)
{
    Ledgers& l = bench::companyOf<Ledgers>(state.range(0));
    ambstis::Ambstis& w = l.s.program->ambstis();
    const bool regi = state.range(1) != 0;
    w.regi.setValue(regi ? 1 : 0);
    LedgersFloor floor(l, amb::printing::formimporto(l.s.program->settings(), 1) == "1" ? 0 : 2);
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); }, [&] { floor.fill(regi); },
        [&] {
            return w.righe() == static_cast<int>(floor.cells().size() / 9) + 1 &&
                   bench::gridShows(w.elenco, floor.cells(), 9);
        },
        l.entries, "entries");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(LedgersOfTheWholeChart)
    ->ArgsProduct({{3000, 10000, 30000}, {0, 1}})
    ->ArgNames({"entries", "regi"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);

void BM_RecomputationAndTrialBalance(benchmark::State& state)
{
    bench::Started<ambbil::Program> s([&](bench::Company& c) { fill(c, state.range(0)); });
    ambbil::Ambbil& w = s.program->ambbil();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.combo2[2].setValue(true);
    for (auto _ : state)
        w.bottone[4].click();
    if (w.statoelaborazione != 1 || w.righe() <= 1)
        throw std::runtime_error("the trial balance was not built");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_RecomputationAndTrialBalance)
    ->Arg(3000)
    ->Arg(30000)
    ->ArgName("entries")
    ->Unit(benchmark::kMillisecond);

} // namespace
