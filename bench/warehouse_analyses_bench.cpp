// The warehouse analyses through their own windows over 30,000 movements of 1,000 articles
// sold to 200 customers: the sales to customers one by one (also at 3,000 and 10,000
// movements, beside a floor that builds the same cells) and grouped by article, and the
// article cards of every article with a carry-forward. The rows shown are counted beside each
// time.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "bench/report_floor.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/movement.h"
#include "common/records/name_index.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/member_numbers.h"
#include "platform/vb/strings.h"
#include "reports/ambstcm/program.h"
#include "reports/ambstms/ambstms.h"
#include "reports/ambstms/program.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using amb::records::CounterSlot;

constexpr long articles = 1000;
constexpr long customers = 200;

// Articles 1 .. 1,000 with their code index, and `movements` movements: one in three a load,
// the others sales, a twelfth of them in December of the year before.
void fill(bench::Company& c, long movements)
{
    c.putIndexedCustomers(customers, [](long n) { return "CLIENTE " + std::to_string(10000 + n); });
    {
        auto art = c.archive<amb::records::RecArticolo>("ambrelo.art");
        auto sra = c.archive<amb::records::RecIndiceCod>("ambrelo.sra");
        for (long n = 1; n <= articles; ++n) {
            amb::records::RecArticolo a;
            a.codice = "ART" + std::to_string(10000 + n);
            a.descrizione = "ARTICOLO " + std::to_string(n);
            art.put(n, a);
            amb::records::RecIndiceCod e;
            e.codice = a.codice;
            e.record = static_cast<int16_t>(n);
            sra.put(n, e);
        }
        auto mag = c.archive<amb::records::RecMovMag>("ambrelo.mag");
        for (long n = 1; n <= movements; ++n) {
            amb::records::RecMovMag m;
            m.data = n % 12 == 0 ? "20231215" : "2024" + std::to_string(10 + n % 3) + "15";
            m.descrizione = "MOVIMENTO " + std::to_string(n);
            m.progressivi = 1;
            m.articolo = static_cast<int16_t>(1 + n * 7 % articles);
            m.anagrafica = static_cast<int16_t>(1 + n % customers);
            m.quantita = 1 + static_cast<double>(n % 5);
            m.prezzo = 2.5;
            m.tipo = n % 3 == 0 ? 0 : 1;
            mag.put(n, m);
        }
    }
    c.setCounts({{CounterSlot::Clienti, customers},
                 {CounterSlot::Articoli, articles},
                 {CounterSlot::MovimentiMagazzino, movements}});
}

// The sales to customers one by one by hand: the movements read once in runs, of each the
// members the filter and the cells need at their offsets, filed by customer in record order;
// each article's text and each customer's name made once; then, in the name index's order,
// each customer with sales: its rows, its total row and an empty row.
struct SalesFloor
{
    std::vector<std::string> cells; // 8 to a row from column 0

    void operator()(const bench::Company& c, long movements)
    {
        using amb::records::RecArticolo;
        using amb::records::RecCliente;
        using amb::records::RecIndice;
        using amb::records::RecMovMag;
        struct Sale
        {
            std::string_view data;
            long articolo;
            double q, p;
        };
        vb::Err err;
        const std::string art = vb::readFile(err, c.companyFile("ambrelo.art"));
        const std::string cli = vb::readFile(err, c.companyFile("ambrelo.cli"));
        const std::string src = vb::readFile(err, c.companyFile("ambrelo.src"));
        const std::string mag = vb::readFile(err, c.companyFile("ambrelo.mag"));
        if (err)
            throw std::runtime_error("cannot read the company's archives");
        std::vector<std::string> testo(articles + 1);
        for (long a = 1; a <= articles; ++a) {
            const std::string_view r = bench::recordOf(art, a, RecArticolo::length);
            testo[static_cast<size_t>(a)] =
                vb::trim(vb::fromCp1252(r.substr(0, 15))) + " " + vb::fromCp1252(r.substr(15, 40));
        }
        std::vector<std::vector<Sale>> perCliente(customers + 1);
        for (long n = 1; n <= movements; ++n) {
            const std::string_view m = bench::recordOf(mag, n, RecMovMag::length);
            if (vb::numberAt<&RecMovMag::annullato>(m) == 1 ||
                vb::numberAt<&RecMovMag::progressivi>(m) != 1 ||
                vb::numberAt<&RecMovMag::tipo>(m) != 1)
                continue;
            const std::string_view d = m.substr(0, 8);
            if (d < "20240101" || d > "20241231")
                continue;
            const long party = vb::numberAt<&RecMovMag::anagrafica>(m);
            if (party < 1 || party > customers)
                continue;
            perCliente[static_cast<size_t>(party)].push_back(
                {d, vb::numberAt<&RecMovMag::articolo>(m), vb::numberAt<&RecMovMag::quantita>(m),
                 vb::numberAt<&RecMovMag::prezzo>(m)});
        }
        const auto amount = [](double v) {
            return v == 0 ? std::string() : bench::amountByHand(v);
        };
        cells.clear();
        for (long i = 1; i <= customers; ++i) {
            const long n =
                vb::numberAt<&RecIndice::numrec>(bench::recordOf(src, i, RecIndice::length));
            if (n < 1 || n > customers || perCliente[static_cast<size_t>(n)].empty())
                continue;
            const std::string_view cr = bench::recordOf(cli, n, RecCliente::length);
            if (vb::numberAt<&RecCliente::eliminato>(cr) != 0)
                continue;
            double totale = 0;
            bool primo = true;
            for (const Sale& s : perCliente[static_cast<size_t>(n)]) {
                const double v = std::round(s.p * s.q * 100) / 100;
                cells.insert(cells.end(), {primo ? vb::fromCp1252(cr.substr(0, 40)) : std::string(),
                                           bench::shownDateByHand(s.data),
                                           s.articolo >= 1 && s.articolo <= articles
                                               ? testo[static_cast<size_t>(s.articolo)]
                                               : std::string(),
                                           amount(s.q), amount(s.p), amount(v), std::string(),
                                           primo ? " " + std::to_string(n) : std::string()});
                primo = false;
                totale += v;
            }
            cells.insert(cells.end(), {"", "", "Totale", "", "", amount(totale), "", ""});
            cells.insert(cells.end(), 8, std::string());
        }
    }
};

void BM_SalesToCustomers(benchmark::State& state)
{
    const long movements = state.range(0);
    bench::Started<ambstcm::Program> s([&](bench::Company& c) { fill(c, movements); });
    amb::partysales::PartySales& w = s.program->ambstcm();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.raggr.setValue(0);
    SalesFloor floor;
    bench::reportAgainstFloor(
        state, w, [&] { floor(s.company, movements); }, floor.cells, 8, movements, "movements");
}
BENCHMARK(BM_SalesToCustomers)->Apply(bench::atThreeSizes);

void BM_SalesToCustomersGrouped(benchmark::State& state)
{
    bench::Started<ambstcm::Program> s([&](bench::Company& c) { fill(c, state.range(0)); });
    amb::partysales::PartySales& w = s.program->ambstcm();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.raggr.setValue(1);
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 3)
        throw std::runtime_error("the list is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_SalesToCustomersGrouped)
    ->Arg(30000)
    ->ArgName("movements")
    ->Unit(benchmark::kMillisecond);

void BM_ArticleCards(benchmark::State& state)
{
    bench::Started<ambstms::Program> s([&](bench::Company& c) { fill(c, state.range(0)); });
    ambstms::Ambstms& w = s.program->ambstms();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.text1[2].setText("01/12/2023");
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 3)
        throw std::runtime_error("the list is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_ArticleCards)->Arg(30000)->ArgName("movements")->Unit(benchmark::kMillisecond);

} // namespace
