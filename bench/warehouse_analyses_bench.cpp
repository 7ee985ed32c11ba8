// The warehouse analyses through their own windows over 3,000, 10,000 and 30,000 movements of
// 1,000 articles sold to 200 customers, each beside a floor that builds the same cells: the
// sales to customers one by one and grouped by article, and the article cards of every article
// with a carry-forward. The rows shown are counted beside each time.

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

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A file's bytes whole into `into`, whose memory the caller keeps from one pass to the next: it
// is grown (and so cleared) only for a file larger than any before.
void wholeFileInto(const std::string& path, std::string& into)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat st = {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw std::runtime_error("cannot read " + path);
    }
    const auto size = static_cast<size_t>(st.st_size);
    if (into.capacity() < size)
        into.reserve(size);
    into.resize(size);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, into.data() + got, size - got, static_cast<off_t>(got));
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got != size)
        throw std::runtime_error("cannot read " + path);
}

// The sales to customers by hand: the movements read once in runs, of each the members the
// filter and the cells need at their offsets, filed by customer in record order; each article's
// text and each customer's name made once; then, in the name index's order, each customer with
// sales: its rows (one a sale, or grouped one an article in article order with its quantity,
// average price and value summed, articles whose quantities add up to 0 left out), its total
// row and an empty row.
struct SalesFloor
{
    bool grouped = false;
    std::vector<std::string> cells; // 8 to a row from column 0
    std::string art, cli, src, mag; // the files' bytes, their memory kept from pass to pass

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
        wholeFileInto(c.companyFile("ambrelo.art"), art);
        wholeFileInto(c.companyFile("ambrelo.cli"), cli);
        wholeFileInto(c.companyFile("ambrelo.src"), src);
        wholeFileInto(c.companyFile("ambrelo.mag"), mag);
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
        const auto text = [&](long a) {
            return a >= 1 && a <= articles ? testo[static_cast<size_t>(a)] : std::string();
        };
        // The grouped sums, by article number, and the articles a customer's sales met.
        std::vector<double> sumQ(articles + 1), sumV(articles + 1);
        std::vector<long> met;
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
            const auto row = [&](std::string data, std::string articolo, std::string q,
                                 std::string p, std::string v) {
                cells.insert(cells.end(), {primo ? vb::fromCp1252(cr.substr(0, 40)) : std::string(),
                                           std::move(data), std::move(articolo), std::move(q),
                                           std::move(p), std::move(v), std::string(),
                                           primo ? " " + std::to_string(n) : std::string()});
                primo = false;
            };
            if (!grouped) {
                for (const Sale& s : perCliente[static_cast<size_t>(n)]) {
                    const double v = std::round(s.p * s.q * 100) / 100;
                    row(bench::shownDateByHand(s.data), text(s.articolo), amount(s.q), amount(s.p),
                        amount(v));
                    totale += v;
                }
            } else {
                met.clear();
                for (const Sale& s : perCliente[static_cast<size_t>(n)]) {
                    const size_t a = s.articolo >= 0 && s.articolo <= articles
                                         ? static_cast<size_t>(s.articolo)
                                         : 0;
                    if (sumQ[a] == 0 && sumV[a] == 0)
                        met.push_back(static_cast<long>(a));
                    sumQ[a] += s.q;
                    sumV[a] += std::round(s.p * s.q * 100) / 100;
                }
                std::sort(met.begin(), met.end());
                met.erase(std::unique(met.begin(), met.end()), met.end());
                for (const long a : met) {
                    const double q = sumQ[static_cast<size_t>(a)], v = sumV[static_cast<size_t>(a)];
                    sumQ[static_cast<size_t>(a)] = sumV[static_cast<size_t>(a)] = 0;
                    if (q == 0)
                        continue;
                    row({}, text(a), bench::quantityByHand(q), amount(v / q), amount(v));
                    totale += v;
                }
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
    const long movements = state.range(0);
    bench::Started<ambstcm::Program> s([&](bench::Company& c) { fill(c, movements); });
    amb::partysales::PartySales& w = s.program->ambstcm();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.raggr.setValue(1);
    SalesFloor floor;
    floor.grouped = true;
    bench::reportAgainstFloor(
        state, w, [&] { floor(s.company, movements); }, floor.cells, 8, movements, "movements");
}
BENCHMARK(BM_SalesToCustomersGrouped)->Apply(bench::atThreeSizes);

// The article cards by hand: the movements read once in runs, of each the members the cards
// show or the carry reads, at their offsets, filed by article in record order (the carry from
// 1 December 2023 summed by article); the code index and the articles read once; then, in the
// index's order, each article not deleted with movements of the period: "Riporto iniziale",
// its movements, "A riportare" and an empty row.
struct CardsFloor
{
    std::vector<std::string> cells; // 7 to a row from column 0

    void operator()(const bench::Company& c, long movements)
    {
        using amb::records::RecArticolo;
        using amb::records::RecIndiceCod;
        using amb::records::RecMovMag;
        struct Line
        {
            long n;
            std::string_view data, descrizione;
            bool carico;
            double q;
        };
        struct Card
        {
            double riportoCarichi = 0, riportoScarichi = 0;
            std::vector<Line> lines;
        };
        vb::Err err;
        const std::string art = vb::readFile(err, c.companyFile("ambrelo.art"));
        const std::string sra = vb::readFile(err, c.companyFile("ambrelo.sra"));
        const std::string mag = vb::readFile(err, c.companyFile("ambrelo.mag"));
        if (err)
            throw std::runtime_error("cannot read the company's archives");
        std::vector<Card> cards(articles + 1);
        for (long n = 1; n <= movements; ++n) {
            const std::string_view m = bench::recordOf(mag, n, RecMovMag::length);
            if (vb::numberAt<&RecMovMag::annullato>(m) == 1)
                continue;
            const long a = vb::numberAt<&RecMovMag::articolo>(m);
            if (a < 1 || a > articles)
                continue;
            const std::string_view d = m.substr(0, 8);
            const bool carico = vb::numberAt<&RecMovMag::tipo>(m) == 0;
            const double q = vb::numberAt<&RecMovMag::quantita>(m);
            Card& card = cards[static_cast<size_t>(a)];
            if (d < "20240101") {
                if (d >= "20231201")
                    (carico ? card.riportoCarichi : card.riportoScarichi) += q;
            } else if (d <= "20241231") {
                card.lines.push_back({n, d, m.substr(8, 40), carico, q});
            }
        }
        const auto q = bench::quantityByHand;
        cells.clear();
        for (long i = 1; i <= articles; ++i) {
            const long n =
                vb::numberAt<&RecIndiceCod::record>(bench::recordOf(sra, i, RecIndiceCod::length));
            if (n < 1 || n > articles || cards[static_cast<size_t>(n)].lines.empty())
                continue;
            const std::string_view r = bench::recordOf(art, n, RecArticolo::length);
            if (vb::numberAt<&RecArticolo::eliminato>(r) != 0)
                continue;
            const Card& card = cards[static_cast<size_t>(n)];
            double carichi = card.riportoCarichi, scarichi = card.riportoScarichi;
            cells.insert(cells.end(), {vb::trim(vb::fromCp1252(r.substr(0, 15))) + " " +
                                           vb::trim(vb::fromCp1252(r.substr(15, 40))),
                                       "", "", "Riporto iniziale", q(carichi), q(scarichi),
                                       " " + std::to_string(n)});
            for (const Line& l : card.lines) {
                (l.carico ? carichi : scarichi) += l.q;
                cells.insert(cells.end(),
                             {"", std::to_string(l.n), bench::shownDateByHand(l.data),
                              vb::fromCp1252(l.descrizione), l.carico ? q(l.q) : std::string(),
                              l.carico ? std::string() : q(l.q), ""});
            }
            cells.insert(cells.end(), {"", "", "", "A riportare", q(carichi), q(scarichi), ""});
            cells.insert(cells.end(), 7, std::string());
        }
    }
};

void BM_ArticleCards(benchmark::State& state)
{
    const long movements = state.range(0);
    bench::Started<ambstms::Program> s([&](bench::Company& c) { fill(c, movements); });
    ambstms::Ambstms& w = s.program->ambstms();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.text1[2].setText("01/12/2023");
    CardsFloor floor;
    bench::reportAgainstFloor(
        state, w, [&] { floor(s.company, movements); }, floor.cells, 7, movements, "movements");
}
BENCHMARK(BM_ArticleCards)->Apply(bench::atThreeSizes);

} // namespace
