// The sales still to invoice through their own window over 30,000 DDTs of 1,000 customers,
// every tenth already invoiced and every fiftieth not to invoice: the short view of the year,
// and the detailed view of January, whose 2,500 DDTs each have a body file of three rows. The
// rows listed are counted beside each time.

#include "bench/bench_company.h"
#include "common/archives/rows_file.h"
#include "common/records/ddt.h"
#include "reports/ambstcb/program.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long customers = 1000;
constexpr long ddts = 30000;

void fill(bench::Company& c)
{
    c.putIndexedCustomers(customers, [](long n) { return bench::numbered("CLIENTE %05ld", n); });
    {
        auto bol = c.archive<amb::records::RecDdt>("ambrelo.bol");
        for (long n = 1; n <= ddts; ++n) {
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
    c.setCounts({{CounterSlot::DocumentiTrasporto, ddts}});
}

void BM_SalesToInvoice(benchmark::State& state)
{
    bench::Started<ambstcb::Program> s(fill);
    amb::invoicelists::VenditeDaFatturare& w = s.program->window();
    const bool detailed = state.range(0) != 0;
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText(detailed ? "31/01/2024" : "31/12/2024");
    w.sint[detailed ? 1 : 0].setValue(true);
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 2)
        throw std::runtime_error("the list is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_SalesToInvoice)->Arg(0)->Arg(1)->ArgName("detailed")->Unit(benchmark::kMillisecond);

} // namespace
