// The sales still to invoice through their own window over DDTs of 1,000 customers, every
// tenth already invoiced and every fiftieth not to invoice: the short view of the year over
// 3,000, 10,000 and 30,000 DDTs beside a floor that reads the register in runs and the name
// index and the customers once and builds the same cells (checked equal to the grid's); and the
// detailed view of January over 30,000 DDTs, whose 2,500 DDTs each have a body file of three
// rows. The rows listed are counted beside each time.

#include "bench/bench_company.h"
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

// The short view's floor: the register's bytes in runs, of a DDT in the period its marks,
// customer, number and type decoded and the DDTs to invoice kept by customer; the name index
// and the customers read once, of each customer its name and deleted mark; and the cells ours
// writes, customer by customer in the index's order, an empty row after each.
class ShortFloor
{
public:
    explicit ShortFloor(Sales& sales) : s_(sales) {}

    void fill()
    {
        amb::invoicelists::VenditeDaFatturare& w = s_.window();
        const std::string from = amb::report::periodKey(w.text1[0]);
        const std::string to = amb::report::periodKey(w.text1[1]);
        struct Listed
        {
            int16_t numero;
            bool closing;
            std::string date;
        };
        std::unordered_map<int, std::vector<Listed>> byCustomer;
        bench::FileRuns bol(s_.s.company.companyFile("ambrelo.bol"), RecDdt::length);
        RecDdt d;
        for (long i = 1; i <= s_.count; ++i) {
            const std::string_view bytes = bol.record(i);
            const std::string_view date = bytes.substr(2, 8);
            if (date < from || date > to)
                continue;
            vb::decodeMembers<RecDdt, &RecDdt::numero, &RecDdt::scheda, &RecDdt::fatturare,
                              &RecDdt::cliente, &RecDdt::fatturato, &RecDdt::eliminato>(bytes, d);
            if (d.fatturare == 1 && d.eliminato == 0 && d.fatturato == 0 && d.scheda >= 0)
                byCustomer[d.cliente].push_back({d.numero, bytes[27] == 'R', std::string(date)});
        }
        vb::Err err;
        const std::string src = vb::readFile(err, s_.s.company.companyFile("ambrelo.src"));
        const std::string cli = vb::readFile(err, s_.s.company.companyFile("ambrelo.cli"));
        if (err)
            throw std::runtime_error("cannot read the customers");
        cells_.clear();
        RecIndice entry;
        RecCliente c;
        for (long k = 1; k <= customers; ++k) {
            vb::decodeMembers<RecIndice, &RecIndice::numrec>(
                bench::recordOf(src, k, RecIndice::length), entry);
            const auto found = byCustomer.find(entry.numrec);
            if (entry.numrec <= 0 || found == byCustomer.end())
                continue;
            vb::decodeMembers<RecCliente, &RecCliente::ragsoc1, &RecCliente::eliminato>(
                bench::recordOf(cli, entry.numrec, RecCliente::length), c);
            if (c.eliminato != 0)
                continue;
            bool first = true;
            for (const Listed& l : found->second) {
                std::array<std::string, columns>& row = cells_.emplace_back();
                if (first) {
                    row[8] = std::to_string(entry.numrec);
                    row[0] = vb::trim(c.ragsoc1);
                }
                first = false;
                row[1] = l.closing ? "Estinzione c/d" : std::to_string(l.numero);
                row[2] = bench::shownDateByHand(l.date);
            }
            cells_.emplace_back();
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    bool matchesTheGrid()
    {
        amb::invoicelists::VenditeDaFatturare& w = s_.window();
        return bench::gridShowsRows(w.elenco, w.righe(), cells_);
    }

private:
    static constexpr int columns = 9;
    Sales& s_;
    std::vector<std::array<std::string, columns>> cells_;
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

void BM_SalesToInvoiceDetailed(benchmark::State& state)
{
    Sales s(ddts, true);
    amb::invoicelists::VenditeDaFatturare& w = s.window();
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 2)
        throw std::runtime_error("the list is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_SalesToInvoiceDetailed)->Unit(benchmark::kMillisecond);

} // namespace
