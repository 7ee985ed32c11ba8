// The sales still to invoice through their own window over DDTs of 1,000 customers, every
// tenth already invoiced and every fiftieth not to invoice: the short view of the year over
// 3,000, 10,000 and 30,000 DDTs beside a floor that reads the register in runs and the name
// index and the customers once and builds the same cells (checked equal to the grid's); and the
// detailed view of January over the same 3,000, 10,000 and 30,000 DDTs, whose January DDTs (250
// to 2,500) each have a body file of three rows, beside a floor that also reads each body file
// whole and works out its rows by hand. The rows listed are counted beside each time.

#include "bench/bench_company.h"
#include "bench/by_hand.h"
#include "bench/ours_and_floor.h"
#include "common/archives/rows_file.h"
#include "common/records/customer.h"
#include "common/records/ddt.h"
#include "common/records/name_index.h"
#include "common/report/report_window.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "reports/ambstcb/program.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecCliente;
using amb::records::RecDdt;
using amb::records::RecIndice;

constexpr long customers = 1000;
constexpr long ddts = 30000;

void fill(bench::Company& c, long count)
{
    c.putIndexedCustomers(customers, [](long n) { return bench::numbered("CLIENTE %05ld", n); });
    {
        auto bol = c.archive<amb::records::RecDdt>("ambrelo.bol");
        for (long n = 1; n <= count; ++n) {
            const long month = 1 + n % 12;
            amb::records::RecDdt d;
            d.numero = static_cast<int16_t>(n);
            d.data = bench::numbered("2024%02ld", month) + bench::numbered("%02ld", 1 + n % 28);
            d.serial = static_cast<float>(n);
            d.cliente = static_cast<int16_t>(1 + n % customers);
            d.fatturare =
                static_cast<int16_t>(n % 50 == 0 ? amb::records::StatoFatturazione::NonFatturare
                                                 : amb::records::StatoFatturazione::Fatturare);
            d.fatturato = n % 10 == 0 ? 1 : 0;
            bol.put(n, d);
            if (month != 1)
                continue;
            amb::archives::GoodsRows body;
            body.testata = std::vector<std::string>(
                static_cast<size_t>(amb::archives::goodsHeaderLines(amb::archives::GoodsKind::Ddt)),
                "");
            body.testata[0] = std::to_string(d.cliente);
            for (size_t i = 0; i < 3; ++i)
                body.righe[i] = {"0", "",  "ART" + std::to_string(i + 1), "ARTICOLO", "PZ", "10",
                                 "5", "1", std::to_string(3 + i),         "10,5"};
            vb::Err err;
            if (!amb::archives::writeGoodsRows(err,
                                               c.companyFile(amb::archives::goodsFileName(
                                                   amb::archives::GoodsKind::Ddt, d.serial)),
                                               amb::archives::GoodsKind::Ddt, body))
                throw std::runtime_error("cannot write a DDT body");
        }
    }
    c.setCounts({{CounterSlot::DocumentiTrasporto, count}});
}

// The window over `count` DDTs, its period and view set.
struct Sales
{
    explicit Sales(long count, bool detailed = false)
        : count(count), s([count](bench::Company& c) { fill(c, count); })
    {
        amb::invoicelists::VenditeDaFatturare& w = window();
        w.text1[0].setText("01/01/2024");
        w.text1[1].setText(detailed ? "31/01/2024" : "31/12/2024");
        w.sint[detailed ? 1 : 0].setValue(true);
    }
    amb::invoicelists::VenditeDaFatturare& window() { return s.program->window(); }
    long count;
    bench::Started<ambstcb::Program> s;
};

// A DDT to invoice as the floors keep it.
struct ListedDdt
{
    int16_t numero;
    bool closing;
    float serial;
    std::string date;
};

// The floors' pass: the register's bytes in runs, of a DDT in the window's period its marks,
// customer, number and type decoded (its serial too `withSerial`), the DDTs to invoice kept by
// customer; then the name index and the customers read once, and `each(numrec, name, ddts)` for
// each live customer with some, in the index's order.
template <class Each> void toInvoiceByCustomer(Sales& s, bool withSerial, Each each)
{
    amb::invoicelists::VenditeDaFatturare& w = s.window();
    const std::string from = amb::report::periodKey(w.text1[0]);
    const std::string to = amb::report::periodKey(w.text1[1]);
    std::unordered_map<int, std::vector<ListedDdt>> byCustomer;
    bench::FileRuns bol(s.s.company.companyFile("ambrelo.bol"), RecDdt::length);
    RecDdt d;
    for (long i = 1; i <= s.count; ++i) {
        const std::string_view bytes = bol.record(i);
        const std::string_view date = bytes.substr(2, 8);
        if (date < from || date > to)
            continue;
        vb::decodeMembers<RecDdt, &RecDdt::numero, &RecDdt::scheda, &RecDdt::fatturare,
                          &RecDdt::cliente, &RecDdt::fatturato, &RecDdt::eliminato>(bytes, d);
        if (d.fatturare != 1 || d.eliminato != 0 || d.fatturato != 0 || d.scheda < 0)
            continue;
        if (withSerial)
            vb::decodeMembers<RecDdt, &RecDdt::serial>(bytes, d);
        byCustomer[d.cliente].push_back({d.numero, bytes[27] == 'R', d.serial, std::string(date)});
    }
    vb::Err err;
    const std::string src = vb::readFile(err, s.s.company.companyFile("ambrelo.src"));
    const std::string cli = vb::readFile(err, s.s.company.companyFile("ambrelo.cli"));
    if (err)
        throw std::runtime_error("cannot read the customers");
    RecIndice entry;
    RecCliente c;
    for (long k = 1; k <= customers; ++k) {
        vb::decodeMembers<RecIndice, &RecIndice::numrec>(bench::recordOf(src, k, RecIndice::length),
                                                         entry);
        const auto found = byCustomer.find(entry.numrec);
        if (entry.numrec <= 0 || found == byCustomer.end())
            continue;
        vb::decodeMembers<RecCliente, &RecCliente::ragsoc1, &RecCliente::eliminato>(
            bench::recordOf(cli, entry.numrec, RecCliente::length), c);
        if (c.eliminato == 0)
            each(entry.numrec, vb::trim(c.ragsoc1), found->second);
    }
}

// What both views' floors hold: the cells, checked against the window's grid, and the row of a
// DDT (its customer's record number and name on the customer's first).
class SalesFloor
{
public:
    bool matchesTheGrid()
    {
        amb::invoicelists::VenditeDaFatturare& w = s_.window();
        return bench::gridShowsRows(w.elenco, w.righe(), cells_);
    }

protected:
    static constexpr int columns = 9;
    using Row = std::array<std::string, columns>;
    explicit SalesFloor(Sales& sales) : s_(sales) {}
    Row& ddtRow(int numrec, const std::string& name, const ListedDdt& l, bool first)
    {
        Row& row = cells_.emplace_back();
        if (first) {
            row[8] = std::to_string(numrec);
            row[0] = name;
        }
        row[1] = l.closing ? "Estinzione c/d" : std::to_string(l.numero);
        row[2] = bench::shownDateByHand(l.date);
        return row;
    }
    Sales& s_;
    std::vector<Row> cells_;
};

// The short view's floor: the floors' pass, and the cells ours writes, customer by customer in
// the index's order, an empty row after each.
class ShortFloor : public SalesFloor
{
public:
    explicit ShortFloor(Sales& sales) : SalesFloor(sales) {}

    void fill()
    {
        cells_.clear();
        toInvoiceByCustomer(
            s_, false,
            [&](int numrec, const std::string& name, const std::vector<ListedDdt>& ddts) {
                bool first = true;
                for (const ListedDdt& l : ddts) {
                    ddtRow(numrec, name, l, first);
                    first = false;
                }
                cells_.emplace_back();
            });
        benchmark::DoNotOptimize(cells_.data());
    }
};

void SalesToInvoiceShort(benchmark::State& state)
{
    Sales& s = bench::companyOf<Sales>(state.range(0));
    ShortFloor floor(s);
    bench::listAgainstFloor(
        state, [&] { s.window().bottone[4].click(); }, [&] { floor.fill(); },
        [&] { return floor.matchesTheGrid(); }, s.count, "ddt");
    state.counters["rows"] = s.window().righe() - 1;
}
BENCHMARK(SalesToInvoiceShort)->Apply(bench::atThreeSizes)->Iterations(9);

// The detailed view's floor: the floors' pass, each DDT to invoice kept with its serial, and
// of each its body file read whole and cut into lines by hand; of each row with a description or
// a quantity its article, quantity, price, discounts and amount (by the suite's rounding) as the
// list shows them; each customer's total and empty row after its DDTs, the grand total last.
class DetailedFloor : public SalesFloor
{
public:
    explicit DetailedFloor(Sales& sales) : SalesFloor(sales) {}

    void fill()
    {
        cells_.clear();
        double grand = 0;
        toInvoiceByCustomer(
            s_, true, [&](int numrec, const std::string& name, const std::vector<ListedDdt>& ddts) {
                bool first = true;
                double total = 0;
                for (const ListedDdt& l : ddts) {
                    Row* row = &ddtRow(numrec, name, l, first);
                    first = false;
                    articleRows(l.serial, row, total);
                }
                Row& sum = cells_.emplace_back();
                sum[3] = "Importo complessivo";
                sum[7] = amountShown(total);
                grand += total;
                cells_.emplace_back();
            });
        Row& last = cells_.emplace_back();
        last[0] = "Totale complessivo";
        last[7] = amountShown(grand);
        benchmark::DoNotOptimize(cells_.data());
    }

private:
    static std::string amountShown(double v)
    {
        return v == 0 ? std::string() : bench::amountByHand(v);
    }
    // A number as the body files write it: blanks around it, points of thousands, a decimal comma.
    static double numberOf(std::string_view t)
    {
        std::string plain;
        for (char ch : t)
            if (ch != '.' && ch != ' ')
                plain.push_back(ch == ',' ? '.' : ch);
        return plain.empty() ? 0 : std::strtod(plain.c_str(), nullptr);
    }
    static double rounded(double v) { return std::floor(v * 100 + 0.51) / 100; }

    // The rows of the body of `serial`: the first on the DDT's own row, the others after it.
    void articleRows(float serial, Row* row, double& total)
    {
        vb::Err err;
        const std::string body = vb::readFile(
            err, s_.s.company.companyFile("b" + std::to_string(static_cast<long>(serial))));
        if (err)
            throw std::runtime_error("cannot read a DDT body");
        std::vector<std::string_view> lines;
        for (size_t at = 0; at < body.size();) {
            const size_t end = body.find("\r\n", at);
            lines.push_back(std::string_view(body).substr(
                at, (end == std::string::npos ? body.size() : end) - at));
            at = end == std::string::npos ? body.size() : end + 2;
        }
        constexpr size_t header = 10;
        for (size_t r = 0; header + r * 10 + 10 <= lines.size() && r < 200; ++r) {
            const std::string_view* cell = &lines[header + r * 10];
            const std::string_view code = bench::trimmedView(cell[2]);
            const std::string_view text = bench::trimmedView(cell[3]);
            const double q = numberOf(cell[8]);
            if (text.empty() && !(q > 0))
                continue;
            if (row == nullptr)
                row = &cells_.emplace_back();
            Row& g = *row;
            row = nullptr;
            g[3] = code.empty()   ? std::string(text)
                   : text.empty() ? std::string(code)
                                  : std::string(code) + " " + std::string(text);
            if (q != 0)
                g[4] = bench::quantityByHand(q);
            const double price = numberOf(cell[9]);
            g[5] = amountShown(price);
            const std::string_view s1 = bench::trimmedView(cell[5]);
            const std::string_view s2 = bench::trimmedView(cell[6]);
            const double d1 = numberOf(s1), d2 = numberOf(s2);
            if (d1 != 0)
                g[6] = s1;
            if (d1 > 0 && d2 > 0)
                g[6] += "+";
            if (d2 > 0)
                g[6] += s2;
            double amount = rounded(q != 0 ? price * q : price);
            amount -= std::floor(amount * d1 + 0.51) / 100;
            amount -= std::floor(amount * d2 + 0.51) / 100;
            amount = rounded(amount);
            g[7] = amountShown(amount);
            total += amount;
        }
    }
};

// The window over `count` DDTs in its detailed view of January.
struct DetailedSales : Sales
{
    explicit DetailedSales(long count) : Sales(count, true) {}
};

void SalesToInvoiceDetailed(benchmark::State& state)
{
    DetailedSales& s = bench::companyOf<DetailedSales>(state.range(0));
    DetailedFloor floor(s);
    bench::listAgainstFloor(
        state, [&] { s.window().bottone[4].click(); }, [&] { floor.fill(); },
        [&] { return floor.matchesTheGrid(); }, s.count, "ddt");
    state.counters["rows"] = s.window().righe() - 1;
}
BENCHMARK(SalesToInvoiceDetailed)->Apply(bench::atThreeSizes)->Iterations(9);

} // namespace
