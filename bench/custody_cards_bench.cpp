// The deposit program's customer cards over 15, 50 and 150 deposits (3,000, 10,000 and
// 30,000 records of ambrelo.dep) of 500 customers, twenty rows a deposit: a refresh of the
// window beside a floor that reads the archives' bytes once, files each line under its
// deposit's customer by record number and builds the same cells by hand.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/archives/order_archive.h"
#include "common/docreports/docreports.h"
#include "common/records/article.h"
#include "common/records/name_index.h"
#include "common/records/order_row.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/member_numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecRigaOrd;

constexpr long customers = 500;
constexpr long articles = 100;
constexpr int rowsPerDeposit = 20;
constexpr int columns = 9;

int16_t customerOf(long n)
{
    return static_cast<int16_t>(1 + (n * 7) % customers);
}

// The company: indexed customers, articles, and the deposits written as the program stores
// them (header values in every record, the first text by record, rows 1 .. 20 with some goods
// back).
void fill(const bench::Company& company, long deposits)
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

// The cards' cells by hand: the four archives read once each (the deposits in runs), of a
// record only the members a cell shows or a test reads, each at its offset; each line filed
// by its record number under its deposit's customer, each article's text made once.
class CardsFloor
{
public:
    CardsFloor(const bench::Company& c, long deposits) : c_(c), deposits_(deposits) {}

    void fill()
    {
        using amb::records::RecArticolo;
        using amb::records::RecCliente;
        using amb::records::RecIndice;
        vb::Err err;
        const std::string src = vb::readFile(err, c_.companyFile("ambrelo.src"));
        const std::string cli = vb::readFile(err, c_.companyFile("ambrelo.cli"));
        const std::string art = vb::readFile(err, c_.companyFile("ambrelo.art"));
        if (err)
            throw std::runtime_error("cannot read the company's archives");
        std::vector<std::string> articleText(articles + 1);
        for (long a = 1; a <= articles; ++a) {
            const std::string_view r = bench::recordOf(art, a, RecArticolo::length);
            articleText[static_cast<size_t>(a)] =
                vb::trim(vb::fromCp1252(r.substr(0, 15))) + " " + vb::fromCp1252(r.substr(15, 40));
        }
        // Each deposit's lines under its header's customer, in deposit and row order, their
        // texts made as they are read.
        struct Line
        {
            std::string numero, data, testo, articolo;
            double q, e;
        };
        bench::FileRuns dep(c_.companyFile("ambrelo.dep"), RecRigaOrd::length);
        std::vector<std::vector<Line>> byCustomer(customers + 1);
        for (long n = 1; n <= deposits_; ++n) {
            const long first = (n - 1) * amb::archives::righeOrdine + 1;
            const long cliente = vb::numberAt<&RecRigaOrd::cliente>(dep.record(first));
            for (int k = 0; k < amb::archives::righeOrdine; ++k) {
                const std::string_view r = dep.record(first + k);
                if (cliente < 1 || cliente > customers)
                    continue;
                // A line: a description other than blanks, a quantity or a price.
                const double q = vb::numberAt<&RecRigaOrd::quantita>(r);
                if (r.substr(142, 40).find_first_not_of(' ') == std::string_view::npos && q == 0 &&
                    vb::numberAt<&RecRigaOrd::prezzo>(r) == 0)
                    continue;
                const long articolo = vb::numberAt<&RecRigaOrd::articolo>(r);
                byCustomer[static_cast<size_t>(cliente)].push_back(
                    {vb::fromCp1252(r.substr(0, 10)), bench::shownDateByHand(r.substr(10, 8)),
                     vb::fromCp1252(r.substr(20, 40)),
                     articolo >= 1 && articolo <= articles
                         ? articleText[static_cast<size_t>(articolo)]
                         : vb::fromCp1252(r.substr(142, 40)) + vb::fromCp1252(r.substr(257, 10)),
                     q, vb::numberAt<&RecRigaOrd::evaso>(r)});
            }
        }
        auto quantity = [](double q) { return q == 0 ? std::string() : bench::amountByHand(q); };
        cells_.clear();
        for (long i = 1; i <= customers; ++i) {
            const long numrec =
                vb::numberAt<&RecIndice::numrec>(bench::recordOf(src, i, RecIndice::length));
            if (numrec < 1 || numrec > customers)
                continue;
            auto& rows = byCustomer[static_cast<size_t>(numrec)];
            const std::string_view c = bench::recordOf(cli, numrec, RecCliente::length);
            if (rows.empty() || vb::numberAt<&RecCliente::eliminato>(c) != 0)
                continue;
            double delivered = 0, returned = 0;
            for (size_t k = 0; k < rows.size(); ++k) {
                Line& l = rows[k];
                push(k == 0 ? vb::trim(vb::fromCp1252(c.substr(0, 40))) : std::string(),
                     std::move(l.numero), std::move(l.data), std::move(l.testo),
                     std::move(l.articolo), quantity(l.q), quantity(l.e), "",
                     k == 0 ? std::to_string(numrec) : std::string());
                delivered += l.q;
                returned += l.e;
            }
            push("", "", "", "Totale", "", quantity(delivered), quantity(returned), "", "");
            push("", "", "", "", "", "", "", "", "");
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    long rows() const { return static_cast<long>(cells_.size()) / columns; }
    bool matchesTheGrid(const forms::FlexGrid& grid) const
    {
        return bench::gridShows(grid, cells_, columns);
    }

private:
    // A row's nine cells, each taken over (or made) in place: no cell copied.
    template <class... Cells> void push(Cells&&... row)
    {
        static_assert(sizeof...(Cells) == columns);
        (cells_.emplace_back(std::forward<Cells>(row)), ...);
    }

    const bench::Company& c_;
    long deposits_;
    std::vector<std::string> cells_;
};

void DepositCustomerCards(benchmark::State& state)
{
    const long deposits = state.range(0) / amb::archives::righeOrdine;
    bench::Company company;
    fill(company, deposits);
    std::unique_ptr<ambdep::Program> program;
    company.start(program);
    program->ambdep().bottone[ambdep::bottoneSchedeClienti].click();
    amb::docreports::DocReport& w = program->report(ambdep::bottoneSchedeClienti);
    CardsFloor floor(company, deposits);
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
    state.counters["deposits"] = static_cast<double>(deposits);
    state.counters["customers"] = customers;
}
BENCHMARK(DepositCustomerCards)->Apply(bench::atThreeSizes);

} // namespace
