// The ledgers and balance programs through their own windows, each beside its floor at 3,000,
// 10,000 and 30,000 entries: the ledgers of the whole chart of 2,000 accounts, with and
// without the other rows of each entry; the recomputation of every account's period figures
// plus the trial balance by accounts. The rows shown are counted beside each time.

#include "bench/floor_records.h"
#include "bench/journal_company.h"
#include "bench/ours_and_floor.h"
#include "common/printing/number_format.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "reports/ambbil/ambbil.h"
#include "reports/ambbil/program.h"
#include "reports/ambstis/ambstis.h"
#include "reports/ambstis/program.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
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
// by number; the journal's bytes in runs (see FileRuns), of each live entry the ten rows'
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
        bench::FileRuns gio(l_.s.company.companyFile("ambrelo.gio"),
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

// The balance program on the same company, kept for the run: the trial balance by accounts.
struct Balance
{
    explicit Balance(long count) : entries(count), s([&](bench::Company& c) { fill(c, count); })
    {
        ambbil::Ambbil& w = s.program->ambbil();
        w.text1[0].setText("01/01/2024");
        w.text1[1].setText("31/12/2024");
        w.combo2[2].setValue(true);
    }
    long entries;
    bench::Started<ambbil::Program> s;
};

// The recomputation's and trial balance's floor: the chart's bytes read once, each account by
// its trimmed code (and by number); the journal's bytes in runs, of each live entry of the
// period the ten rows' amount and, for a row with one, its account, the amount rounded to the
// cent and summed; each account's record locked, read again and compared at the two period
// figures' offsets (written only when they changed, as ours); then the grid's seven cells of
// each account, the ledger's and the group's closing rows (their names read from the two
// records of the names' file) and the closing total. Nothing less recomputes and lists it.
class BalanceFloor
{
public:
    BalanceFloor(Balance& b, int decimals) : b_(b), decimals_(decimals) {}

    void fill()
    {
        using amb::records::RecConto;
        vb::Err err;
        const std::string conPath = b_.s.company.companyFile("ambrelo.con");
        const std::string con = vb::readFile(err, conPath);
        if (err)
            throw std::runtime_error("cannot read the chart");
        std::vector<std::string> codes(static_cast<size_t>(accounts) + 1);
        std::unordered_map<std::string, long> byCode;
        std::unordered_map<double, long> byNumber;
        for (long k = 1; k <= accounts; ++k) {
            const std::string c =
                vb::trim(vb::fromCp1252(bench::recordOf(con, k, RecConto::length).substr(0, 10)));
            byCode.emplace(c, k);
            if (const double v = vb::val(c); v > 0)
                byNumber.emplace(v, k);
            codes[static_cast<size_t>(k)] = c;
        }
        auto rounded = [&](double v) {
            return decimals_ == 0 ? std::floor(v + 0.51) : std::floor(v * 100 + 0.51) / 100;
        };
        std::vector<double> debit(codes.size(), 0), credit(codes.size(), 0);
        bench::FileRuns gio(b_.s.company.companyFile("ambrelo.gio"),
                            amb::records::RecMovimento::length);
        const std::string_view from = "20240101", to = "20241231";
        for (long i = 1; i <= b_.entries; ++i) {
            const std::string_view e = gio.record(i);
            if (bench::annullatoByHand(e) == 1)
                continue;
            const std::string_view date = e.substr(0, 8);
            if (date < from || date > to)
                continue;
            for (int k = 1; k <= amb::records::righeMovimento; ++k) {
                const bench::RowByHand r = bench::rowByHand(e, k);
                if (r.importo == 0)
                    continue;
                const std::string code = vb::trim(vb::fromCp1252(r.conto));
                long at = 0;
                if (const auto it = byCode.find(code); it != byCode.end())
                    at = it->second;
                else if (const auto jt = byNumber.find(vb::val(code)); jt != byNumber.end())
                    at = jt->second;
                if (at > 0)
                    (r.segno == 0 ? debit : credit)[static_cast<size_t>(at)] += rounded(r.importo);
            }
        }
        vb::RandomFile chart(err, RecConto::length);
        if (!chart.open(conPath))
            throw std::runtime_error("cannot open the chart");
        std::string record;
        for (long k = 1; k <= accounts; ++k) {
            const vb::FileLock lock(chart, (k - 1) * RecConto::length, RecConto::length);
            if (!lock.locked() || chart.read(k, record) == vb::ReadStatus::Failed)
                throw std::runtime_error("cannot lock or read the chart");
            double d, a;
            std::memcpy(&d, record.data() + 90, 8);
            std::memcpy(&a, record.data() + 98, 8);
            if (d == debit[static_cast<size_t>(k)] && a == credit[static_cast<size_t>(k)])
                continue;
            std::memcpy(record.data() + 90, &debit[static_cast<size_t>(k)], 8);
            std::memcpy(record.data() + 98, &credit[static_cast<size_t>(k)], 8);
            if (!chart.write(k, record))
                throw std::runtime_error("cannot write the chart");
        }
        std::string ledgerName, groupName;
        vb::RandomFile mas(err, amb::records::RecMastro::length);
        if (mas.open(b_.s.company.companyFile("ambrelo.mas"), vb::Access::Read)) {
            // A name past the end of the file is none.
            std::string name;
            if (mas.read(99 * 2 + 1, name) == vb::ReadStatus::Found)
                ledgerName = vb::fromCp1252(name);
            if (mas.read(2, name) == vb::ReadStatus::Found)
                groupName = vb::fromCp1252(name);
        }
        err.clear();
        auto amount = [&](double v) {
            return v == 0 ? std::string() : bench::amountByHand(v, decimals_);
        };
        cells_.clear();
        constexpr size_t columns = 7;
        auto row = [&] {
            cells_.resize(cells_.size() + columns);
            return &cells_[cells_.size() - columns];
        };
        auto bySign = [&](std::string* c, double v) {
            if (v >= 0)
                c[4] = amount(v);
            else
                c[5] = amount(-v);
        };
        double ledger[2] = {0, 0};
        for (long k = 1; k <= accounts; ++k) {
            const std::string_view rec = bench::recordOf(con, k, RecConto::length);
            const double balance =
                rounded(debit[static_cast<size_t>(k)] - credit[static_cast<size_t>(k)]);
            ledger[balance >= 0 ? 0 : 1] += std::fabs(balance);
            std::string* c = row();
            const std::string code = vb::fromCp1252(rec.substr(0, 10));
            c[0] = code.substr(0, 2) + "." + code.substr(2, 2) + "." + code.substr(4, 4);
            c[1] = vb::fromCp1252(rec.substr(10, 40));
            bySign(c, balance);
            c[6] = " " + std::to_string(k);
        }
        std::string* c = row();
        c[4] = c[5] = std::string(27, '-');
        c = row();
        c[0] = "02.01";
        c[1] = "Totale " + ledgerName;
        bySign(c, ledger[0] - ledger[1]);
        c = row();
        c[4] = c[5] = std::string(13, '=');
        c = row();
        c[0] = "02";
        c[1] = "Totale " + groupName;
        bySign(c, ledger[0] - ledger[1]);
        row();
        const double net = ledger[0] - ledger[1];
        const double total[2] = {net >= 0 ? std::fabs(net) : 0, net >= 0 ? 0 : std::fabs(net)};
        c = row();
        c[1] = "Totale a pareggio";
        c[4] = amount(total[0]);
        c[5] = amount(total[1]);
        if (rounded(total[0]) != rounded(total[1])) {
            c = row();
            c[1] = "Differenza";
            c[total[0] > total[1] ? 5 : 4] = amount(std::fabs(total[0] - total[1]));
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }

private:
    Balance& b_;
    int decimals_;
    std::vector<std::string> cells_;
};

void RecomputationAndTrialBalance(benchmark::State& state)
{
    Balance& b = bench::companyOf<Balance>(state.range(0));
    ambbil::Ambbil& w = b.s.program->ambbil();
    BalanceFloor floor(b, amb::printing::formimporto(b.s.program->settings(), 1) == "1" ? 0 : 2);
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); }, [&] { floor.fill(); },
        [&] {
            return w.statoelaborazione == 1 &&
                   w.righe() == static_cast<int>(floor.cells().size() / 7) + 1 &&
                   bench::gridShows(w.elenco, floor.cells(), 7);
        },
        b.entries, "entries");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(RecomputationAndTrialBalance)->Apply(bench::atThreeSizes)->Iterations(7);

} // namespace
