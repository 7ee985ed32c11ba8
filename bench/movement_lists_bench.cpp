// The movement lists through their own windows: the accounting movements list over 3,000,
// 10,000 and 30,000 entries, with and without the accounts' descriptions, beside its floor; the
// cash list over 3,000 and 30,000 cash movements of two banks and cash, with its opening line.
// The rows shown are counted beside each time.

#include "bench/journal_company.h"
#include "bench/ours_and_floor.h"
#include "common/payments/cash_book.h"
#include "reports/ambstim/ambstim.h"
#include "reports/ambstim/program.h"
#include "reports/ambstin/ambstin.h"
#include "reports/ambstin/program.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using amb::records::CounterSlot;

constexpr long accounts = 2000;

} // namespace

namespace bench {

// The cells of a report grid built by a floor, `columns` to a row, cut as the grid cuts them:
// a row is given while `keepFree` rows stay free below its 32,000 (nullptr after); rows()
// counts them with the heading row, as the window's row counter does. A row's cells stay valid
// until the next row is asked for.
class GridByHand
{
public:
    GridByHand(std::vector<std::string>& cells, int columns) : cells_(cells), columns_(columns) {}
    std::string* next(int keepFree)
    {
        if (rows_ + keepFree >= capacity)
            return nullptr;
        ++rows_;
        cells_.resize(cells_.size() + static_cast<size_t>(columns_));
        return &cells_[cells_.size() - static_cast<size_t>(columns_)];
    }
    int rows() const { return rows_; }

private:
    static constexpr int capacity = 32000;
    std::vector<std::string>& cells_;
    int columns_;
    int rows_ = 1;
};

} // namespace bench

namespace {

struct AccountingList
{
    explicit AccountingList(long entries)
        : entries(entries), s([&](bench::Company& c) {
              bench::putChart(c, accounts);
              bench::putJournal(c, entries, accounts);
              c.setCounts(
                  {{CounterSlot::Conti, accounts}, {CounterSlot::MovimentiContabili, entries}});
          })
    {
        s.company.host.setAutoAcknowledge(true);
    }
    long entries;
    bench::Started<ambstim::Program> s;
};

// The accounting movements list's floor, for the period of 2024 with no other filter: the
// journal's bytes read once in runs; of each entry the date, and of one in the period the
// cancelled flag, the description (converted: it is shown) and its rows at their offsets, each
// account read by hand once; row 1 and every other row with a code above zero on a line of its
// own, the account shown with points, its name (when asked for) from the chart read once in
// runs, the amount in its side's column; the totals' line; the grid's 32,000 rows as the cut.
class AccountingListFloor
{
public:
    AccountingListFloor(AccountingList& l, bool names) : l_(l), names_(names) {}

    void fill()
    {
        constexpr int columns = 8;
        std::unordered_map<std::string, std::string> chart;
        if (names_) {
            bench::FileRuns con(l_.s.company.companyFile("ambrelo.con"),
                                amb::records::RecConto::length);
            for (long n = 1; n <= accounts; ++n) {
                const std::string_view a = con.record(n);
                std::string_view code = a.substr(0, 10);
                while (!code.empty() && code.back() == ' ')
                    code.remove_suffix(1);
                chart.try_emplace(std::string(code), vb::fromCp1252(a.substr(10, 40)));
            }
        }
        cells_.clear();
        bench::GridByHand grid(cells_, columns);
        auto row = [&](int keepFree) { return grid.next(keepFree); };
        double debit = 0, credit = 0;
        auto line = [&](std::string* r, const bench::RowByHand& m) {
            r[3] = bench::shownAccountByHand(m.conto);
            if (names_) {
                std::string_view code = m.conto;
                while (!code.empty() && code.back() == ' ')
                    code.remove_suffix(1);
                const auto it = chart.find(std::string(code));
                if (it != chart.end())
                    r[4] = it->second;
            }
            if (m.importo != 0)
                r[m.segno == 0 ? 5 : 6] = bench::amountByHand(m.importo);
            (m.segno == 0 ? debit : credit) += m.importo;
        };
        bench::FileRuns gio(l_.s.company.companyFile("ambrelo.gio"),
                            amb::records::RecMovimento::length);
        bool full = false;
        for (long n = 1; n <= l_.entries && !full; ++n) {
            const std::string_view e = gio.record(n);
            const std::string_view d = e.substr(0, 8);
            if (d < "20240101" || d > "20241231")
                continue;
            std::string* r = row(1);
            if (!r)
                break;
            r[7] = std::to_string(n);
            r[0] = r[7];
            r[1] = bench::shownDateByHand(d);
            vb::fromCp1252(e.substr(8, 40), r[2]);
            if (bench::annullatoByHand(e) == 1)
                continue;
            line(r, bench::rowByHand(e, 1));
            for (int k = 2; k <= amb::records::righeMovimento; ++k) {
                const bench::RowByHand m = bench::rowByHand(e, k);
                if (!bench::accountByHand(m.conto))
                    continue;
                r = row(1);
                if (!r) {
                    full = true;
                    break;
                }
                line(r, m);
            }
        }
        if (std::string* r = row(0)) {
            r[2] = "Totale";
            r[5] = debit == 0 ? std::string() : bench::amountByHand(debit);
            r[6] = credit == 0 ? std::string() : bench::amountByHand(credit);
        }
        rows_ = grid.rows();
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }
    int rows() const { return rows_; }

private:
    AccountingList& l_;
    bool names_;
    std::vector<std::string> cells_;
    int rows_ = 0;
};

void BM_AccountingMovementsList(benchmark::State& state)
{
    AccountingList& l = bench::companyOf<AccountingList>(state.range(0));
    ambstim::Ambstim& w = l.s.program->ambstim();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    const bool names = state.range(1) != 0;
    w.vis.setValue(names ? 1 : 0);
    AccountingListFloor floor(l, names);
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); }, [&] { floor.fill(); },
        [&] { return w.righe() == floor.rows() && bench::gridShows(w.elenco, floor.cells(), 8); },
        l.entries, "entries");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_AccountingMovementsList)
    ->ArgsProduct({{3000, 10000, 30000}, {0, 1}})
    ->ArgNames({"entries", "vis"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);

struct CashList
{
    explicit CashList(long entries)
        : entries(entries), s([&](bench::Company& c) {
              bench::putChart(c, accounts);
              auto gio = c.archive<amb::records::RecMovimento>("ambrelo.gio");
              for (long n = 1; n <= entries; ++n) {
                  amb::payments::MovimentoCassa m;
                  m.data = (n % 3 == 0 ? "2023" : "2024") + std::to_string(10 + n % 3) +
                           std::to_string(10 + n * 7 % 19);
                  m.descrizione = "MOVIMENTO " + std::to_string(n);
                  m.entrata = n % 2 == 0;
                  m.uscita = !m.entrata;
                  m.contropartita = 1 + static_cast<int>(n % 5);
                  m.mezzo = static_cast<int>(n % 3);
                  m.importo = 10.5 + static_cast<double>(n % 7);
                  gio.put(n, amb::payments::memorizzamovcassa(m));
              }
              c.setCounts(
                  {{CounterSlot::Conti, accounts}, {CounterSlot::MovimentiContabili, entries}});
          })
    {
        s.company.host.setAutoAcknowledge(true);
    }
    long entries;
    bench::Started<ambstin::Program> s;
};

// An amount that rounds to nothing shows nothing, as a balance does.
std::string balanceByHand(double v)
{
    return std::floor(v * 100 + 0.51) == 0 ? std::string() : bench::amountByHand(v);
}

// The cash list's floor, for the period of 2024 carried forward from 2023, every means and
// counter-part, no description filter, the opening balance (not the progressives): the
// journal's bytes read once in runs; of each entry the kind and date, and of a cash one in the
// range its first three rows, flag and description at their offsets; the counter-part and the
// means from their codes and the window's tables (read when it started); the opening line, a
// line per movement with the counter-part on the next when the movement names an account, the
// totals' and balance lines; the grid's 32,000 rows as the cut.
class CashListFloor
{
public:
    CashListFloor(CashList& l, const ambstin::TabelleCassa& tables) : l_(l), t_(tables) {}

    void fill()
    {
        constexpr int columns = 8;
        struct Movement
        {
            long record;
            std::string date, description, counterPart;
            int means;
            bool in;
            double amount;
            bool named;
        };
        std::vector<Movement> moves;
        double openIn = 0, openOut = 0;
        bench::FileRuns gio(l_.s.company.companyFile("ambrelo.gio"),
                            amb::records::RecMovimento::length);
        for (long n = 1; n <= l_.entries; ++n) {
            const std::string_view e = gio.record(n);
            int16_t kind = 0;
            std::memcpy(&kind, e.data() + 48, 2);
            if (kind != 100)
                continue;
            const std::string_view d = e.substr(0, 8);
            const bool before = d < "20240101";
            if ((before && d < "20230101") || d > "20241231")
                continue;
            const bench::RowByHand r1 = bench::rowByHand(e, 1), r2 = bench::rowByHand(e, 2);
            Movement m{n, {}, {}, {}, 9999, r1.segno != 0, 0, false};
            const int code = (r1.conto[4] - '0') * 1000 + (r1.conto[5] - '0') * 100 +
                             (r1.conto[6] - '0') * 10 + (r1.conto[7] - '0');
            const std::string_view series = r1.conto.substr(0, 4);
            if (code >= 1 && code <= 100 && (series == "5101" || series == "5201"))
                m.counterPart =
                    t_.contropartite[static_cast<size_t>(code)][series == "5101" ? 0 : 1];
            if (m.counterPart.find_first_not_of(' ') == std::string::npos)
                m.counterPart = "Contropartita generica";
            const int bank = (r2.conto[4] - '0') * 1000 + (r2.conto[5] - '0') * 100 +
                             (r2.conto[6] - '0') * 10 + (r2.conto[7] - '0');
            m.means = bank >= 1 && bank <= 30 ? bank : 9999;
            m.amount = bench::annullatoByHand(e) == 1 ? 0 : r1.importo;
            if (before) {
                (m.in ? openIn : openOut) += m.amount;
                continue;
            }
            m.date = d;
            m.description = vb::fromCp1252(e.substr(8, 40));
            m.named = bench::accountByHand(bench::rowByHand(e, 3).conto);
            moves.push_back(std::move(m));
        }
        if (moves.empty())
            throw std::runtime_error("the floor of the cash list lists nothing");

        cells_.clear();
        bench::GridByHand grid(cells_, columns);
        auto row = [&](int keepFree) { return grid.next(keepFree); };
        double in = 0, out = 0;
        std::string* r = row(2);
        r[1] = "Saldo iniziale";
        if (openIn > openOut)
            r[4] = balanceByHand(in = openIn - openOut);
        else
            r[5] = balanceByHand(out = openOut - openIn);
        for (const Movement& m : moves) {
            r = row(2);
            if (!r)
                break;
            r[7] = std::to_string(m.record);
            r[0] = bench::shownDateByHand(m.date);
            r[1] = m.description;
            r[2] = m.means == 9999 ? "Cassa contanti" : t_.banche[static_cast<size_t>(m.means)];
            if (m.amount != 0)
                r[m.in ? 4 : 5] = bench::amountByHand(m.amount);
            (m.in ? in : out) += m.amount;
            if (!m.named)
                r[3] = m.counterPart;
            else if (std::string* next = row(2))
                next[3] = m.counterPart;
        }
        if ((r = row(0))) {
            r[1] = "Totale";
            r[4] = in == 0 ? std::string() : bench::amountByHand(in);
            r[5] = out == 0 ? std::string() : bench::amountByHand(out);
        }
        if ((r = row(0))) {
            r[1] = "Saldo";
            r[in >= out ? 4 : 5] = balanceByHand(in >= out ? in - out : out - in);
        }
        rows_ = grid.rows();
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }
    int rows() const { return rows_; }

private:
    CashList& l_;
    const ambstin::TabelleCassa& t_;
    std::vector<std::string> cells_;
    int rows_ = 0;
};

void BM_CashMovementsList(benchmark::State& state)
{
    CashList& l = bench::companyOf<CashList>(state.range(0));
    ambstin::Ambstin& w = l.s.program->ambstin();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.text1[2].setText("01/01/2023");
    if (w.sald.value() != 0)
        throw std::runtime_error("the cash list shows the progressives");
    CashListFloor floor(l, w.tabelle());
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); }, [&] { floor.fill(); },
        [&] { return w.righe() == floor.rows() && bench::gridShows(w.elenco, floor.cells(), 8); },
        l.entries, "entries");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_CashMovementsList)->Apply(bench::atThreeSizes)->ArgName("entries")->Iterations(7);

} // namespace
