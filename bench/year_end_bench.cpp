// The whole-company invoice list of the collections program over 3,000, 10,000 and 30,000
// invoices, and the year-end closing analysis and accounting check over 3,000, 10,000 and
// 30,000 entries (one in ten annulled) and a chart of 2,000 accounts, each beside its floor.

#include "bench/bench_company.h"
#include "bench/journal_company.h"
#include "bench/ours_and_floor.h"
#include "common/ambinc/ambinc.h"
#include "common/incpag/program.h"
#include "common/launch/launch.h"
#include "common/printing/settings.h"
#include "common/records/account.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "shell/yearend/year_end.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using amb::records::CounterSlot;

constexpr long accounts = 2000;

std::string code(long n)
{
    std::string digits = std::to_string(n);
    return (n % 2 ? "0201" : "5201") + std::string(4 - digits.size(), '0') + digits;
}

class Invoices
{
public:
    explicit Invoices(long count) : count(count)
    {
        company.putCustomers(customers);
        {
            auto fte = company.archive<amb::records::RecFattura>("ambrelo.fte");
            for (long n = 1; n <= count; ++n) {
                amb::records::RecFattura f;
                f.numcli = static_cast<int16_t>(1 + n % customers);
                f.numero = std::to_string(n);
                f.dataemissione = "20240301";
                f.rata[0] = 100;
                f.pagato[0] = n % 3 ? 0 : 100;
                fte.put(n, f);
            }
        }
        company.setCounts({{CounterSlot::FattureEmesse, count}});
        company.host.setAutoAcknowledge(true);
        program = std::make_unique<amb::incpag::Program>(
            company.host, company.install(),
            amb::launch::moduleArguments(amb::launch::readTokens(company.install()), 0),
            amb::payments::Side::Collections);
        program->start();
    }
    static constexpr long customers = 100;
    long count;
    bench::Company company;
    std::unique_ptr<amb::incpag::Program> program;
};

// The cents of an amount as the suite rounds it.
long long centsOf(double v)
{
    return static_cast<long long>(std::floor(v * 100 + 0.51));
}

// The whole-company list's floor (collections, every invoice, no second company): the
// customers' names read once in runs; the invoices' bytes and their second records' read once
// in runs, of each invoice the cancelled flag, then its instalments (and the second record's
// marker and two instalments), kind, dates and number at their offsets; the nine cells of the
// list, the uncovered amount blank when it rounds to nothing.
class InvoiceListFloor
{
public:
    InvoiceListFloor(Invoices& i, bool uncoveredOnly) : i_(i), uncoveredOnly_(uncoveredOnly) {}

    void fill()
    {
        constexpr int columns = 9;
        std::vector<std::string> names(Invoices::customers + 1);
        {
            bench::FileRuns cli(i_.company.companyFile("ambrelo.cli"),
                                amb::records::RecCliente::length);
            for (long n = 1; n <= Invoices::customers; ++n)
                vb::fromCp1252(cli.record(n).substr(0, 40), names[static_cast<size_t>(n)]);
        }
        bench::FileRuns fte(i_.company.companyFile("ambrelo.fte"),
                            amb::records::RecFattura::length);
        std::unique_ptr<bench::FileRuns> f2e;
        if (std::filesystem::exists(i_.company.companyFile("ambrelo.f2e")))
            f2e = std::make_unique<bench::FileRuns>(i_.company.companyFile("ambrelo.f2e"),
                                                    amb::records::RecFattura2::length);
        cells_.clear();
        auto number = [](std::string_view b, size_t at) {
            double v = 0;
            std::memcpy(&v, b.data() + at, 8);
            return v;
        };
        for (long n = 1; n <= i_.count; ++n) {
            const std::string_view f = fte.record(n);
            int16_t deleted = 0, customer = 0, kind = 0;
            std::memcpy(&deleted, f.data() + 520, 2);
            if (deleted != 0)
                continue;
            double due = 0, paid = 0;
            for (size_t k = 0; k < 4; ++k) {
                due += number(f, 286 + 8 * k);
                paid += number(f, 318 + 8 * k);
            }
            if (f2e) {
                const std::string_view s = f2e->record(n);
                if (!s.empty())
                    throw std::runtime_error("the floor reads no second records' instalments");
            }
            if (uncoveredOnly_ && !(centsOf(due) > centsOf(paid)))
                continue;
            std::memcpy(&kind, f.data() + 350, 2);
            if (kind == 1) {
                due = -due;
                paid = -paid;
            }
            std::memcpy(&customer, f.data(), 2);
            cells_.resize(cells_.size() + columns);
            std::string* r = &cells_[cells_.size() - columns];
            r[0] = std::to_string(n);
            r[1] = bench::shownDateByHand(f.substr(22, 8));
            std::string_view numero = f.substr(2, 10);
            while (!numero.empty() && numero.back() == ' ')
                numero.remove_suffix(1);
            while (!numero.empty() && numero.front() == ' ')
                numero.remove_prefix(1);
            r[2] = numero;
            r[3] = bench::shownDateByHand(f.substr(14, 8));
            r[4] = customer >= 1 && customer <= Invoices::customers
                       ? names[static_cast<size_t>(customer)]
                       : std::string();
            r[5] = due == 0 ? std::string() : bench::amountByHand(due);
            r[6] = centsOf(due - paid) == 0 ? std::string() : bench::amountByHand(due - paid);
            r[7] = "0";
            r[8] = r[0];
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }

private:
    Invoices& i_;
    bool uncoveredOnly_;
    std::vector<std::string> cells_;
};

void InvoiceList(benchmark::State& state)
{
    Invoices& i = bench::companyOf<Invoices>(state.range(0));
    amb::ambinc::Ambinc& list = i.program->ambinc();
    InvoiceListFloor floor(i, list.paga.value() == 1);
    bench::listAgainstFloor(
        state, [&] { list.caricafatture(); }, [&] { floor.fill(); },
        [&] {
            return static_cast<size_t>(list.righeelenco() - 1) == floor.cells().size() / 9 &&
                   bench::gridShows(list.elenco, floor.cells(), 9);
        },
        i.count, "invoices");
    state.counters["righe"] = list.righeelenco() - 1;
}
BENCHMARK(InvoiceList)->Apply(bench::atThreeSizes)->Iterations(7);

class Ledger
{
public:
    explicit Ledger(long entries) : entries(entries), tot(err), con(err), gio(err)
    {
        {
            auto c = company.archive<amb::records::RecConto>("ambrelo.con");
            for (long n = 1; n <= accounts; ++n) {
                amb::records::RecConto a;
                a.codice = code(n);
                a.descrizione = "CONTO " + std::to_string(n);
                c.put(n, a);
            }
            auto g = company.archive<amb::records::RecMovimento>("ambrelo.gio");
            for (long n = 1; n <= entries; ++n) {
                amb::records::RecMovimento m;
                m.data = "2024" + std::to_string(10 + n % 3) + std::to_string(10 + n * 7 % 19);
                m.setRiga(1, {0, code(1 + n % accounts), 10.5});
                m.setRiga(2, {1, code(1 + (n * 13) % accounts), 7.25});
                m.annullato = n % 10 == 0 ? 1 : 0;
                g.put(n, m);
            }
        }
        company.setCounts(
            {{CounterSlot::Conti, accounts}, {CounterSlot::MovimentiContabili, entries}});
        settings.config[1] = "1";
        tot.open(company.companyFile("ambrelo.tot"));
        con.open(company.companyFile("ambrelo.con"));
        gio.open(company.companyFile("ambrelo.gio"));
    }
    long entries;
    bench::Company company;
    amb::printing::Settings settings{company.install(), 0};
    vb::Err err;
    amb::archives::CountersFile tot;
    vb::Archive<amb::records::RecConto> con;
    vb::Archive<amb::records::RecMovimento> gio;
};

// What the floors share: the numeric value of a code of digits (blanks after them), by hand;
// the rounding to the cent; the chart's records by the value of their codes, the first of each.
long codeValue(std::string_view code)
{
    long v = 0;
    for (char c : code) {
        if (c == ' ')
            break;
        if (c < '0' || c > '9')
            throw std::runtime_error("a code the floor does not read");
        v = v * 10 + (c - '0');
    }
    return v;
}
double centRounded(double v)
{
    return std::floor(v * 100 + 0.51) / 100;
}
struct ChartByHand
{
    // The chart's runs read into `runs`, whose memory the caller may keep from one pass to the
    // next.
    ChartByHand(Ledger& l, bool names, std::string& runs)
    {
        bench::FileRuns con(l.company.companyFile("ambrelo.con"), amb::records::RecConto::length,
                            runs);
        for (long n = 1; n <= accounts; ++n) {
            const std::string_view a = con.record(n);
            codes.push_back(vb::fromCp1252(a.substr(0, 10)));
            if (names)
                descriptions.push_back(vb::fromCp1252(a.substr(10, 40)));
            const long v = codeValue(a.substr(0, 10));
            if (v > 0)
                records.try_emplace(v, n);
        }
    }
    long find(std::string_view code) const
    {
        const auto it = records.find(codeValue(code));
        return it == records.end() ? 0 : it->second;
    }
    std::vector<std::string> codes, descriptions;
    std::unordered_map<long, long> records;
};

// The closing analysis's floor (balance sheet, to 31/12/2024, into 99.01.0001), on a journal of
// ordinary entries only (the floor refuses another kind rather than judge it): the chart read
// once in runs, codes and descriptions, the accounts of the class (group up to 50) kept; the
// journal's bytes read once in runs, of each entry the kind, flag, date and rows at their
// offsets; each row's rounded amount added to its account of the class, found by its code's
// value; the lines of the accounts whose rounded balance is not 0, in chart order. The runs of
// both files are read into memory kept from one analysis to the next.
struct ClosingRuns
{
    std::string chart, journal;
};
amb::yearend::Analysis closingByHand(Ledger& l, ClosingRuns& runs)
{
    const ChartByHand chart(l, true, runs.chart);
    std::vector<double> saldo(accounts + 1, 0);
    auto inClass = [](std::string_view code) {
        return (code[0] - '0') * 10 + (code[1] - '0') <= 50;
    };
    bench::FileRuns gio(l.company.companyFile("ambrelo.gio"), amb::records::RecMovimento::length,
                        runs.journal);
    for (long j = 1; j <= l.entries; ++j) {
        const std::string_view e = gio.record(j);
        int16_t kind = 0;
        std::memcpy(&kind, e.data() + 48, 2);
        if (kind != 0)
            throw std::runtime_error("an entry the closing floor does not judge");
        if (bench::annullatoByHand(e) == 1 || e.substr(0, 8) > "20241231")
            continue;
        for (int k = 1; k <= amb::records::righeMovimento; ++k) {
            const bench::RowByHand r = bench::rowByHand(e, k);
            if (r.importo == 0 || !inClass(r.conto))
                continue;
            const long a = chart.find(r.conto);
            if (a == 0 || !inClass(chart.codes[static_cast<size_t>(a - 1)]))
                continue;
            const double amount = centRounded(r.importo);
            saldo[static_cast<size_t>(a)] += r.segno == 0 ? amount : -amount;
        }
    }
    amb::yearend::Analysis out;
    for (long i = 1; i <= accounts; ++i) {
        const std::string& code = chart.codes[static_cast<size_t>(i - 1)];
        if (!inClass(code))
            continue;
        out.balances.push_back({i, code, saldo[static_cast<size_t>(i)]});
        const double rounded = centRounded(saldo[static_cast<size_t>(i)]);
        if (rounded != 0)
            out.lines.push_back({i, code, chart.descriptions[static_cast<size_t>(i - 1)], rounded});
    }
    return out;
}

bool sameLines(const amb::yearend::Analysis& a, const amb::yearend::Analysis& b)
{
    if (a.lines.size() != b.lines.size() || a.balances.size() != b.balances.size() ||
        !a.failure.empty())
        return false;
    for (size_t k = 0; k < a.lines.size(); ++k)
        if (a.lines[k].account != b.lines[k].account || a.lines[k].codice != b.lines[k].codice ||
            a.lines[k].descrizione != b.lines[k].descrizione ||
            std::llround(a.lines[k].saldo * 100) != std::llround(b.lines[k].saldo * 100))
            return false;
    for (size_t k = 0; k < a.balances.size(); ++k)
        if (a.balances[k].account != b.balances[k].account ||
            std::llround(a.balances[k].saldo * 100) != std::llround(b.balances[k].saldo * 100))
            return false;
    return true;
}

void ClosingAnalysis(benchmark::State& state)
{
    Ledger& l = bench::companyOf<Ledger>(state.range(0));
    amb::yearend::Analysis ours, floor;
    // The window keeps the memory of its runs from one analysis to the next.
    amb::yearend::AnalysisRuns runs;
    auto analyse = [&] {
        const amb::yearend::AccountIndex index(l.tot, l.con, runs.conti);
        ours = amb::yearend::analizzachiusura(l.settings, l.tot, l.con, l.gio, index,
                                              amb::yearend::Mode::BalanceSheet, "20241231",
                                              "99010001", runs);
    };
    ClosingRuns kept;
    auto byHand = [&] { floor = closingByHand(l, kept); };
    analyse();
    byHand();
    if (!sameLines(ours, floor)) {
        state.SkipWithError("the floor's lines are not the analysis's");
        return;
    }
    bench::oursAgainstFloor(state, analyse, byHand, l.entries);
    state.counters["conti"] = static_cast<double>(ours.lines.size());
}
BENCHMARK(ClosingAnalysis)->Apply(bench::atThreeSizes)->Iterations(9);

// The accounting check's floor: the chart's codes read once in runs; the journal's bytes read
// once in runs, of each entry the flag and rows at their offsets; each row of an entry in force
// with an amount listed and added, rounded, to its account's side; then each account's two
// progressives put under its record's lock, the record read again under it.
std::vector<amb::yearend::CheckRow> checkByHand(Ledger& l)
{
    std::string chartRuns;
    const ChartByHand chart(l, false, chartRuns);
    std::vector<std::pair<double, double>> sums(accounts);
    std::vector<amb::yearend::CheckRow> rows;
    bench::FileRuns gio(l.company.companyFile("ambrelo.gio"), amb::records::RecMovimento::length);
    for (long j = 1; j <= l.entries; ++j) {
        const std::string_view e = gio.record(j);
        if (bench::annullatoByHand(e) == 1)
            continue;
        for (int k = 1; k <= amb::records::righeMovimento; ++k) {
            const bench::RowByHand r = bench::rowByHand(e, k);
            if (r.importo == 0)
                continue;
            const long a = chart.find(r.conto);
            if (a <= 0 || a > accounts)
                continue;
            auto& [dare, avere] = sums[static_cast<size_t>(a - 1)];
            double& side = r.segno == 0 ? dare : avere;
            side = centRounded(r.importo + side);
            rows.push_back({a, r.segno, r.importo});
        }
    }
    vb::Err err;
    vb::Archive<amb::records::RecConto> con(err);
    if (!con.open(l.company.companyFile("ambrelo.con")))
        throw std::runtime_error("cannot open the chart");
    std::string bytes;
    for (long i = 1; i <= accounts; ++i) {
        const vb::FileLock lock = vb::lockRecord(con, i);
        if (!lock.locked() || con.file().read(i, bytes) == vb::ReadStatus::Failed)
            throw std::runtime_error("cannot read the chart");
        bytes.resize(amb::records::RecConto::length, '\0');
        std::memcpy(bytes.data() + 58, &sums[static_cast<size_t>(i - 1)].first, 8);
        std::memcpy(bytes.data() + 66, &sums[static_cast<size_t>(i - 1)].second, 8);
        if (!con.file().write(i, bytes))
            throw std::runtime_error("cannot write the chart");
    }
    return rows;
}

void AccountingCheck(benchmark::State& state)
{
    Ledger& l = bench::companyOf<Ledger>(state.range(0));
    amb::yearend::Check ours;
    std::vector<amb::yearend::CheckRow> floor;
    auto check = [&] {
        const amb::yearend::AccountIndex index(l.tot, l.con);
        ours = amb::yearend::controllocontabile(l.settings, l.tot, l.con, l.gio, index);
    };
    auto byHand = [&] { floor = checkByHand(l); };
    check();
    const std::string written = vb::readFileRange(l.err, l.con.path(), 0, accounts * 150);
    byHand();
    bool same = ours.failure.empty() && ours.rows.size() == floor.size() &&
                written == vb::readFileRange(l.err, l.con.path(), 0, accounts * 150);
    for (size_t k = 0; same && k < floor.size(); ++k)
        same = ours.rows[k].account == floor[k].account && ours.rows[k].segno == floor[k].segno &&
               ours.rows[k].importo == floor[k].importo;
    if (!same) {
        state.SkipWithError("the floor's rows or progressives are not the check's");
        return;
    }
    bench::oursAgainstFloor(state, check, byHand, l.entries);
    state.counters["righe"] = static_cast<double>(ours.rows.size());
}
BENCHMARK(AccountingCheck)->Apply(bench::atThreeSizes)->Iterations(9);

} // namespace
