// The deposit program's customer cards over 150 deposits (30,000 records of ambrelo.dep) of
// 500 customers, twenty rows a deposit: a refresh of the window beside a floor that reads the
// archives' bytes once, files each deposit under its header's customer and builds the same
// cells by hand.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/archives/order_archive.h"
#include "common/docreports/docreports.h"
#include "common/records/article.h"
#include "common/records/name_index.h"
#include "common/records/order_row.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecRigaOrd;

constexpr long customers = 500;
constexpr long articles = 100;
constexpr long deposits = 150;
constexpr int rowsPerDeposit = 20;
constexpr int columns = 9;

int16_t customerOf(long n)
{
    return static_cast<int16_t>(1 + (n * 7) % customers);
}

// The company: indexed customers, articles, and the deposits written as the program stores
// them (header values in every record, the first text by record, rows 1 .. 20 with some goods
// back).
void fill(const bench::Company& company)
{
    company.putIndexedCustomers(customers,
                                [](long n) { return "CLIENTE " + std::to_string(100000 + n); });
    {
        auto art = company.archive<amb::records::RecArticolo>("ambrelo.art");
        for (long n = 1; n <= articles; ++n) {
            amb::records::RecArticolo a;
            a.codice = "A" + std::to_string(1000 + n);
            a.descrizione = "ARTICOLO " + std::to_string(n);
            art.put(n, a);
        }
    }
    company.putBlocks<RecRigaOrd>(
        "ambrelo.dep", deposits, amb::archives::righeOrdine, [](long n, int k) {
            RecRigaOrd r;
            r.numero = std::to_string(n);
            r.data = "20240315";
            r.dataevasione = "20240615";
            r.cliente = customerOf(n);
            r.testo1 = k == 1 ? "DEPOSITO " + std::to_string(n) : "VETTORE";
            if (k <= rowsPerDeposit) {
                // Every fourth row is a free text with the article past the count.
                r.articolo =
                    static_cast<int16_t>(k % 4 == 0 ? articles + 1 : 1 + (n + k) % articles);
                r.descrizione = "RIGA " + std::to_string(k);
                r.quantita = k;
                r.evaso = k % 3 == 0 ? 1 : 0;
                r.prezzo = 2.5;
            }
            return r;
        });
    company.setCounts({{CounterSlot::Articoli, articles}, {CounterSlot::ContiDeposito, deposits}});
}

// The cards' cells by hand, from the bytes of the four archives read whole.
class CardsFloor
{
public:
    explicit CardsFloor(const bench::Company& c) : c_(c) {}

    void fill()
    {
        vb::Err err;
        const std::string src = vb::readFile(err, c_.companyFile("ambrelo.src"));
        const std::string cli = vb::readFile(err, c_.companyFile("ambrelo.cli"));
        const std::string art = vb::readFile(err, c_.companyFile("ambrelo.art"));
        const std::string dep = vb::readFile(err, c_.companyFile("ambrelo.dep"));
        if (err)
            throw std::runtime_error("cannot read the company's archives");
        // Each deposit's rows under its header's customer, in deposit and row order.
        std::vector<std::vector<RecRigaOrd>> byCustomer(customers + 1);
        for (long n = 1; n <= deposits; ++n) {
            const long first = (n - 1) * amb::archives::righeOrdine + 1;
            RecRigaOrd h;
            vb::decodeMembers<RecRigaOrd, &RecRigaOrd::cliente>(
                bench::recordOf(dep, first, RecRigaOrd::length), h);
            if (h.cliente < 1 || h.cliente > customers)
                continue;
            for (int k = 0; k < amb::archives::righeOrdine; ++k) {
                RecRigaOrd r = vb::decodeRecord<RecRigaOrd>(
                    bench::recordOf(dep, first + k, RecRigaOrd::length));
                if (!vb::trim(r.descrizione).empty() || r.quantita != 0 || r.prezzo != 0)
                    byCustomer[static_cast<size_t>(h.cliente)].push_back(std::move(r));
            }
        }
        auto quantity = [](double q) { return q == 0 ? std::string() : bench::amountByHand(q); };
        cells_.clear();
        for (long i = 1; i <= customers; ++i) {
            const auto e = vb::decodeRecord<amb::records::RecIndice>(
                bench::recordOf(src, i, amb::records::RecIndice::length));
            const auto& rows = byCustomer[static_cast<size_t>(e.numrec)];
            if (rows.empty())
                continue;
            amb::records::RecCliente c;
            vb::decodeMembers<amb::records::RecCliente, &amb::records::RecCliente::ragsoc1>(
                bench::recordOf(cli, e.numrec, amb::records::RecCliente::length), c);
            double delivered = 0, returned = 0;
            for (size_t k = 0; k < rows.size(); ++k) {
                const RecRigaOrd& r = rows[k];
                std::string article;
                if (r.articolo >= 1 && r.articolo <= articles) {
                    const auto a = vb::decodeRecord<amb::records::RecArticolo>(
                        bench::recordOf(art, r.articolo, amb::records::RecArticolo::length));
                    article = vb::trim(a.codice) + " " + vb::padRight(a.descrizione, 40);
                } else {
                    article = vb::padRight(r.descrizione, 40) + vb::padRight(r.descrizione2, 10);
                }
                push({k == 0 ? vb::trim(c.ragsoc1) : "", r.numero, bench::shownDateByHand(r.data),
                      r.testo1, article, quantity(r.quantita), quantity(r.evaso), "",
                      k == 0 ? std::to_string(e.numrec) : ""});
                delivered += r.quantita;
                returned += r.evaso;
            }
            push({"", "", "", "Totale", "", quantity(delivered), quantity(returned), "", ""});
            push({"", "", "", "", "", "", "", "", ""});
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    long rows() const { return static_cast<long>(cells_.size()) / columns; }
    bool matchesTheGrid(const forms::FlexGrid& grid) const
    {
        return bench::gridShows(grid, cells_, columns);
    }

private:
    void push(std::initializer_list<std::string> row)
    {
        cells_.insert(cells_.end(), row.begin(), row.end());
    }

    const bench::Company& c_;
    std::vector<std::string> cells_;
};

void DepositCustomerCards150Deposits(benchmark::State& state)
{
    bench::Company company;
    fill(company);
    std::unique_ptr<ambdep::Program> program;
    company.start(program);
    program->ambdep().bottone[ambdep::bottoneSchedeClienti].click();
    amb::docreports::DocReport& w = program->report(ambdep::bottoneSchedeClienti);
    CardsFloor floor(company);
    auto ours = [&] { w.bottone[4].click(); };
    ours();
    floor.fill();
    if (w.righe() != floor.rows() + 1 || !floor.matchesTheGrid(w.elenco)) {
        state.SkipWithError("the floor's cells are not the cards'");
        return;
    }
    bench::oursAgainstFloor(
        state, ours, [&] { floor.fill(); }, deposits * amb::archives::righeOrdine);
    state.counters["rows"] = static_cast<double>(floor.rows());
    state.counters["deposits"] = deposits;
    state.counters["customers"] = customers;
}
BENCHMARK(DepositCustomerCards150Deposits)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
