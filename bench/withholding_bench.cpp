// The withholding program over 3,000, 10,000 and 30,000 received invoices carrying withholding
// (two instalments each, one in nine a credit note, one in fifty deleted, one in three with its
// first instalment paid), a hundred suppliers: the main window's analysis and the payment
// window's instalments falling due in the year (at most the grid's 24,999 rows), each beside
// its floor (the same bytes read once, the same cells built by hand), the cells of both checked
// equal before they are timed.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "tax/ambkracc/ambkracc.h"
#include "tax/ambkracc/ambkracc_v.h"
#include "tax/ambkracc/program.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecFornitore;

constexpr long suppliers = 100;

std::string two(long v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

class Company
{
public:
    explicit Company(long invoices) : invoices_(invoices)
    {
        auto f = company_.archive<RecFornitore>("ambrelo.for");
        for (long n = 1; n <= suppliers; ++n) {
            RecFornitore r;
            r.nome = "STUDIO PROFESSIONALE " + std::to_string(n);
            f.put(n, r);
        }
        auto h = company_.archive<RecFattura>("ambrelo.ftr");
        auto h2 = company_.archive<RecFattura2>("ambrelo.f2r");
        for (long n = 1; n <= invoices_; ++n) {
            RecFattura a;
            RecFattura2 b;
            a.numcli = static_cast<int16_t>(1 + n % suppliers);
            a.numero = "P/" + std::to_string(n);
            a.dataemissione = "2024" + two(1 + n % 12) + two(1 + n % 28);
            a.dataregistrazione = a.dataemissione;
            a.imponibile[0] = 1000 + n % 97;
            a.imposta[0] = 220;
            a.notacredito = n % 9 == 0 ? 1 : 0;
            a.eliminata = n % 50 == 0 ? 1 : 0;
            amb::records::azzeraest(b);
            b.ritenuta = {100 + static_cast<double>(n % 13), 100, 0, 0};
            b.scadritenuta[0] = two(1 + n % 28) + two(1 + n % 12) + "2024";
            b.scadritenuta[1] = two(1 + n % 28) + two(1 + (n + 1) % 12) + "2024";
            if (n % 3 == 0)
                b.versritenuta[0] = "15062024";
            h.put(n, a);
            h2.put(n, b);
        }
        company_.setCounts({{CounterSlot::FattureRicevute, invoices_}});
        company_.start(program_);
        program_->ambkracc().bottone[ambkracc::bottoneVersamento].click();
        // The instalments fall due in 2024, whatever the year of the computer's date.
        program_->ambkraccV().text1[0].setText("01/01/2024");
        program_->ambkraccV().text1[1].setText("31/12/2024");
    }
    ambkracc::Program& program() { return *program_; }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    long invoices() const { return invoices_; }

private:
    long invoices_;
    bench::Company company_;
    std::unique_ptr<ambkracc::Program> program_;
};

template <class T> T at(std::string_view r, size_t offset)
{
    T v{};
    if (r.size() >= offset + sizeof v)
        std::memcpy(&v, r.data() + offset, sizeof v);
    return v;
}

std::string text(std::string_view r, size_t offset, size_t n)
{
    return offset + n <= r.size() ? std::string(r.substr(offset, n)) : std::string(n, ' ');
}

// The supplier names, read once.
std::vector<std::string> names(const std::string& path)
{
    bench::FileRuns f(path, RecFornitore::length);
    std::vector<std::string> out(suppliers + 1);
    for (long n = 1; n <= suppliers; ++n)
        out[static_cast<size_t>(n)] = text(f.record(n), 0, 40);
    return out;
}

double gross(std::string_view h, std::string_view h2)
{
    double g = 0;
    for (size_t k = 0; k < 8; ++k)
        g += at<double>(h, 94 + 8 * k) + at<double>(h, 158 + 8 * k) + at<double>(h, 222 + 8 * k);
    for (size_t k = 0; k < 4; ++k)
        g += at<double>(h2, 2 + 8 * k) + at<double>(h2, 34 + 8 * k) + at<double>(h2, 66 + 8 * k);
    return g;
}

// text() written into `out`, its room kept.
void textInto(std::string& out, std::string_view r, size_t offset, size_t n)
{
    if (offset + n <= r.size())
        out.assign(r.substr(offset, n));
    else
        out.assign(n, ' ');
}

// The memory the analysis floor reads its runs into, kept from one pass to the next.
struct FloorRuns
{
    std::string headers, seconds;
};

// The analysis by hand: record number, number, date, name, gross and withholding, written
// into the cells of the pass before (their room kept).
void analysisFloor(Company& c, std::vector<std::string>& cells, FloorRuns& runs)
{
    const std::vector<std::string> nome = names(c.file("ambrelo.for"));
    bench::FileRuns h(c.file("ambrelo.ftr"), RecFattura::length, runs.headers);
    bench::FileRuns h2(c.file("ambrelo.f2r"), RecFattura2::length, runs.seconds);
    size_t used = 0;
    auto cell = [&]() -> std::string& {
        if (used == cells.size())
            cells.emplace_back();
        return cells[used++];
    };
    std::string date;
    for (long n = 1; n <= c.invoices(); ++n) {
        const std::string_view b = h2.record(n);
        if (at<int16_t>(b, 0) != 999)
            continue;
        double w = 0;
        for (size_t i = 0; i < 4; ++i)
            w += at<double>(b, 398 + 8 * i);
        if (w == 0)
            continue;
        const std::string_view a = h.record(n);
        const double segno = at<int16_t>(a, 350) == 1 ? -1 : 1;
        const long party = at<int16_t>(a, 0);
        bench::numberInto(cell(), n);
        textInto(cell(), a, 2, 10);
        textInto(date, a, 22, 8);
        bench::shownDateInto(cell(), date);
        if (at<int16_t>(a, 520) == 1)
            cell() = "Fattura eliminata";
        else
            cell() = nome[static_cast<size_t>(party)];
        bench::amountInto(cell(), segno * gross(a, b));
        bench::amountInto(cell(), segno * w);
    }
    cells.resize(used);
}

// The instalments due in 2024 and unpaid, by hand: the visible columns 0 to 5.
std::vector<std::string> dueFloor(Company& c)
{
    const std::vector<std::string> nome = names(c.file("ambrelo.for"));
    bench::FileRuns h(c.file("ambrelo.ftr"), RecFattura::length);
    bench::FileRuns h2(c.file("ambrelo.f2r"), RecFattura2::length);
    std::vector<std::string> cells;
    auto key = [](const std::string& d) { return d.substr(4, 4) + d.substr(2, 2) + d.substr(0, 2); };
    // The list stops at the grid's 24,999 instalment rows: nothing past them is formatted.
    constexpr size_t full = 24999u * 6;
    for (long n = 1; n <= c.invoices() && cells.size() < full; ++n) {
        const std::string_view b = h2.record(n);
        if (at<int16_t>(b, 0) != 999)
            continue;
        double w = 0;
        for (size_t i = 0; i < 4; ++i)
            w += at<double>(b, 398 + 8 * i);
        const std::string_view a = h.record(n);
        if (w == 0 || at<int16_t>(a, 520) == 1)
            continue;
        const double segno = at<int16_t>(a, 350) == 1 ? -1 : 1;
        bool first = true;
        for (size_t i = 0; i < 4 && cells.size() < full; ++i) {
            const std::string scad = text(b, 430 + 8 * i, 8);
            const std::string k = key(scad);
            if (k < "20240101" || k > "20241231" || text(b, 462 + 8 * i, 8) != "        ")
                continue;
            if (first) {
                cells.push_back(text(a, 2, 10));
                cells.push_back(bench::shownDateByHand(text(a, 22, 8)));
                cells.push_back(nome[static_cast<size_t>(at<int16_t>(a, 0))]);
                cells.push_back(bench::amountByHand(gross(a, b)));
                first = false;
            } else {
                cells.insert(cells.end(), 4, std::string());
            }
            const double r = segno * at<double>(b, 398 + 8 * i);
            cells.push_back(r == 0 ? std::string() : bench::amountByHand(r));
            cells.push_back(scad.substr(0, 2) + "/" + scad.substr(2, 2) + "/" + scad.substr(4, 4));
        }
    }
    return cells;
}

void BM_AnalysisOfInvoicesWithWithholding(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    ambkracc::Ambkracc& w = c.program().ambkracc();
    std::vector<std::string> cells;
    FloorRuns runs;
    bench::listAgainstFloor(
        state, [&] { w.analizzafatture(); }, [&] { analysisFloor(c, cells, runs); },
        [&] { return bench::gridShows(w.elenco, cells, 6); }, c.invoices(), "invoices");
}
BENCHMARK(BM_AnalysisOfInvoicesWithWithholding)->Apply(bench::atThreeSizes);

void BM_WithholdingsFallingDue(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    ambkracc::AmbkraccV& w = c.program().ambkraccV();
    std::vector<std::string> cells;
    bench::listAgainstFloor(
        state, [&] { w.caricaritenute(); }, [&] { cells = dueFloor(c); },
        [&] { return bench::gridShows(w.elenco, cells, 6); }, c.invoices(), "invoices");
}
BENCHMARK(BM_WithholdingsFallingDue)->Apply(bench::atThreeSizes);

} // namespace
