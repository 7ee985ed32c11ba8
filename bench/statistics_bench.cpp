// The statistics kits through their own windows: the customer turnover over 3,000, 10,000 and
// 30,000 issued invoices in the working company and as many in the comparison company (1,000
// customers each, filtered by a name prefix), and the warehouse sales over 3,000, 10,000 and 30,000
// movements of 500 articles filtered by an article prefix; each beside a floor that reads the
// same bytes once and adds the same figures by month (the warehouse floor builds the grid's
// amount cells too).

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "kits/ambkstm1/program.h"
#include "kits/ambkstv1/program.h"
#include "kits/kitstat/statistica.h"
#include "platform/vb/member_numbers.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecMovMag;

constexpr long customers = 1000;
constexpr long articles = 500;

std::string customerName(long n)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s %05ld", n % 2 ? "ALFA" : "BETA", n);
    return name;
}

void setCounts(const std::string& path, std::initializer_list<std::pair<CounterSlot, long>> counts)
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    if (!tot.open(path))
        throw std::runtime_error("cannot open " + path);
    for (const auto& [slot, count] : counts) {
        auto c = tot.read(slot);
        c.count = static_cast<int16_t>(count);
        if (!tot.write(slot, c))
            throw std::runtime_error("cannot write " + path);
    }
}

// Customers and `invoices` invoices of one company, its folder `file` names the archives in.
void putInvoices(const std::function<std::string(const std::string&)>& file, int year,
                 long invoices)
{
    {
        bench::ArchiveWriter<RecCliente> cli(file("ambrelo.cli"));
        for (long n = 1; n <= customers; ++n) {
            RecCliente c;
            c.ragsoc1 = customerName(n);
            cli.put(n, c);
        }
        bench::ArchiveWriter<RecFattura> fte(file("ambrelo.fte"));
        bench::ArchiveWriter<RecFattura2> f2e(file("ambrelo.f2e"));
        for (long n = 1; n <= invoices; ++n) {
            RecFattura f;
            f.numcli = static_cast<int16_t>(n % customers + 1);
            char data[32];
            std::snprintf(data, sizeof data, "%04d%02ld10", year, n % 12 + 1);
            f.dataregistrazione = data;
            f.imponibile[0] = 1000;
            f.imposta[0] = 220;
            f.esente[1] = 50;
            f.notacredito = n % 50 == 0 ? 1 : 0;
            RecFattura2 s;
            s.imponibile[0] = 10;
            fte.put(n, f);
            f2e.put(n, s);
        }
    }
    setCounts(file("ambrelo.tot"),
              {{CounterSlot::Clienti, customers}, {CounterSlot::FattureEmesse, invoices}});
}

void fillInvoices(bench::Company& company, long invoices)
{
    putInvoices([&](const std::string& f) { return company.companyFile(f); }, 2024, invoices);
    company.installation().addCompany(1, "ANNO PRECEDENTE");
    putInvoices([&](const std::string& f) { return company.install().companyFile(1, f); }, 2023,
                invoices);
}

void fillMovements(bench::Company& company, long movements)
{
    company.putCustomers(customers);
    {
        bench::ArchiveWriter<amb::records::RecArticolo> art(company.companyFile("ambrelo.art"));
        for (long n = 1; n <= articles; ++n) {
            amb::records::RecArticolo a;
            char code[32];
            std::snprintf(code, sizeof code, "%s%04ld", n % 5 ? "VT" : "AB", n);
            a.codice = code;
            a.categoria = std::to_string(n % 20);
            art.put(n, a);
        }
        bench::ArchiveWriter<RecMovMag> mag(company.companyFile("ambrelo.mag"));
        for (long n = 1; n <= movements; ++n) {
            RecMovMag m;
            char data[32];
            std::snprintf(data, sizeof data, "2024%02ld15", n % 12 + 1);
            m.data = data;
            m.articolo = static_cast<int16_t>(n % articles + 1);
            m.anagrafica = static_cast<int16_t>(n % 10 ? n % customers + 1 : 0);
            m.quantita = static_cast<double>(n % 7 + 1);
            m.prezzo = 2.5;
            m.tipo = n % 4 ? 1 : 0;
            m.annullato = n % 97 == 0 ? 1 : 0;
            mag.put(n, m);
        }
    }
    company.setCounts(
        {{CounterSlot::Articoli, articles}, {CounterSlot::MovimentiMagazzino, movements}});
}

// The memory the invoices floor reads into, kept from one pass to the next as the window keeps
// its own.
struct InvoiceFloorBuffers
{
    std::string fte, f2e, cli;
};

// The invoices floor: header, second record and customer bytes read once each, the members
// summed taken at their offsets.
std::array<double, 13> invoiceFloor(const vb::Installation& install, int company, long invoices,
                                    InvoiceFloorBuffers& buffers)
{
    std::array<double, 13> mesi{};
    bench::FileRuns fte(install.companyFile(company, "ambrelo.fte"), RecFattura::length,
                        buffers.fte);
    bench::FileRuns f2e(install.companyFile(company, "ambrelo.f2e"), RecFattura2::length,
                        buffers.f2e);
    vb::Err err;
    vb::RandomFile cli(err, RecCliente::length);
    cli.open(install.companyFile(company, "ambrelo.cli"), vb::Access::Read);
    cli.readRun(1, customers, buffers.cli);
    const std::string& clienti = buffers.cli;
    for (long n = 1; n <= invoices; ++n) {
        const std::string_view f = fte.record(n);
        const std::string_view s = f2e.record(n);
        const long c = vb::numberAt<&RecFattura::numcli>(f);
        const std::string_view name = bench::recordOf(clienti, c, RecCliente::length);
        if (vb::numberAt<&RecFattura::eliminata>(f) != 0 || name.substr(0, 4) != "ALFA")
            continue;
        double v = 0;
        for (int k = 0; k < 8; ++k) {
            double a = 0, e = 0;
            std::memcpy(&a, f.data() + 94 + 8 * k, 8);
            std::memcpy(&e, f.data() + 222 + 8 * k, 8);
            v += a + e;
        }
        for (int k = 0; k < 4; ++k) {
            double a = 0, e = 0;
            std::memcpy(&a, s.data() + 2 + 8 * k, 8);
            std::memcpy(&e, s.data() + 66 + 8 * k, 8);
            v += a + e;
        }
        const int m = (f[18] - '0') * 10 + (f[19] - '0');
        mesi[static_cast<size_t>(m)] += vb::numberAt<&RecFattura::notacredito>(f) == 1 ? -v : v;
    }
    return mesi;
}

// Whether a series of the window holds the floor's monthly sums, to the cent.
bool sameMonths(const amb::kitstat::Mesi& ours, const std::array<double, 13>& floor)
{
    for (size_t m = 1; m <= 12; ++m)
        if (std::abs(ours[m] - floor[m]) > 0.005)
            return false;
    return floor[1] != 0;
}

void BM_CustomerTurnoverTwoCompanies(benchmark::State& state)
{
    const long invoices = state.range(0);
    bench::Started<ambkstv1::Program> s([&](bench::Company& c) { fillInvoices(c, invoices); });
    amb::kitstat::Statistica& w = s.program->statistica();
    w.nomi.setValue(1);
    w.Text1.setText("alfa");
    for (int i = 0; i < w.Combo1.listCount(); ++i)
        if (w.Combo1.list(i).starts_with("001 "))
            w.Combo1.setListIndex(i);
    w.prec.setValue(1);
    if (w.prec.value() != 1 || w.elenco.textMatrix(14, 4).empty())
        throw std::runtime_error("the comparison company is not counted");
    std::array<double, 13> floor0{}, floor1{};
    InvoiceFloorBuffers buffers;
    bench::listAgainstFloor(
        state, [&] { w.bottone[amb::kitstat::bottoneAggiorna].click(); },
        [&] {
            floor0 = invoiceFloor(s.company.install(), 0, invoices, buffers);
            floor1 = invoiceFloor(s.company.install(), 1, invoices, buffers);
        },
        [&] { return sameMonths(w.serie[0], floor0) && sameMonths(w.serie[1], floor1); },
        2 * invoices, "invoices");
    state.counters["january"] = w.serie[0][1];
}
BENCHMARK(BM_CustomerTurnoverTwoCompanies)->Apply(bench::atThreeSizes);

// The warehouse floor: the movements read once in runs, the articles' codes once (each
// article's verdict on the prefix worked out once), of a movement only the members the sum
// needs taken at their offsets; quantities and values added by month, then the grid's amount
// cells of both series written as the window shows them: each month, its running total (none
// after the last month with a figure), the year's totals on row 14.
struct WarehouseFloor
{
    std::array<double, 13> quantita{}, valore{};
    std::vector<std::string> cells; // rows 1 .. 12 columns 1 .. 4, then row 14 columns 2 and 4
    std::string runs, codici;       // what it reads into, kept from one pass to the next

    void operator()(bench::Company& company, long movements)
    {
        quantita.fill(0);
        valore.fill(0);
        bench::FileRuns mag(company.companyFile("ambrelo.mag"), RecMovMag::length, runs);
        vb::Err err;
        vb::RandomFile art(err, amb::records::RecArticolo::length);
        if (!art.open(company.companyFile("ambrelo.art"), vb::Access::Read))
            throw std::runtime_error("cannot open the articles");
        art.readRun(1, articles, codici);
        std::vector<signed char> passa(articles + 1, -1);
        for (long n = 1; n <= movements; ++n) {
            const std::string_view m = mag.record(n);
            if (vb::numberAt<&RecMovMag::anagrafica>(m) <= 0 ||
                vb::numberAt<&RecMovMag::tipo>(m) != 1 ||
                vb::numberAt<&RecMovMag::annullato>(m) != 0)
                continue;
            const long a = vb::numberAt<&RecMovMag::articolo>(m);
            if (a < 1 || a > articles)
                continue;
            signed char& v = passa[static_cast<size_t>(a)];
            if (v < 0) {
                const std::string_view codice =
                    bench::recordOf(codici, a, amb::records::RecArticolo::length);
                v = codice.size() >= 2 &&
                    std::toupper(static_cast<unsigned char>(codice[0])) == 'A' &&
                    std::toupper(static_cast<unsigned char>(codice[1])) == 'B';
            }
            if (v == 0)
                continue;
            const char d4 = m[4], d5 = m[5];
            const int month =
                d4 >= '0' && d4 <= '9' && d5 >= '0' && d5 <= '9' ? (d4 - '0') * 10 + (d5 - '0') : 0;
            const size_t k = month >= 1 && month <= 12 ? static_cast<size_t>(month) : 0;
            const double q = vb::numberAt<&RecMovMag::quantita>(m);
            quantita[k] += q;
            valore[k] += q * vb::numberAt<&RecMovMag::prezzo>(m);
        }
        cells.assign(12 * 4 + 2, std::string());
        int last[2] = {0, 0};
        for (int k = 12; k >= 1 && last[0] == 0; --k)
            last[0] = quantita[static_cast<size_t>(k)] != 0 ? k : 0;
        for (int k = 12; k >= 1 && last[1] == 0; --k)
            last[1] = valore[static_cast<size_t>(k)] != 0 ? k : 0;
        // formimporto writes nothing for 0.
        const auto amount = [](double v) {
            return v == 0 ? std::string() : bench::amountByHand(v);
        };
        double running[2] = {0, 0};
        for (int k = 1; k <= 12; ++k) {
            const double v[2] = {quantita[static_cast<size_t>(k)], valore[static_cast<size_t>(k)]};
            for (int s = 0; s < 2; ++s) {
                running[s] += v[s];
                cells[static_cast<size_t>((k - 1) * 4 + 2 * s)] = amount(v[s]);
                if (k <= last[s])
                    cells[static_cast<size_t>((k - 1) * 4 + 2 * s + 1)] = amount(running[s]);
            }
        }
        cells[48] = amount(running[0]);
        cells[49] = amount(running[1]);
    }

    bool shownBy(const forms::FlexGrid& grid) const
    {
        for (int k = 1; k <= 12; ++k)
            for (int c = 1; c <= 4; ++c)
                if (grid.textMatrix(k, c) != cells[static_cast<size_t>((k - 1) * 4 + c - 1)])
                    return false;
        return grid.textMatrix(14, 2) == cells[48] && grid.textMatrix(14, 4) == cells[49];
    }
};

void BM_WarehouseSales(benchmark::State& state)
{
    const long movements = state.range(0);
    bench::Started<ambkstm1::Program> s([&](bench::Company& c) { fillMovements(c, movements); });
    amb::kitstat::Statistica& w = s.program->statistica();
    w.arti.setValue(1);
    w.Text3.setText("ab");
    WarehouseFloor floor;
    bench::listAgainstFloor(
        state, [&] { w.bottone[amb::kitstat::bottoneAggiorna].click(); },
        [&] { floor(s.company, movements); }, [&] { return floor.shownBy(w.elenco); }, movements,
        "movements");
    if (w.serie[0][3] != floor.quantita[3] || floor.quantita[3] == 0)
        state.SkipWithError("the floor adds other figures");
    state.counters["march"] = w.serie[0][3];
}
BENCHMARK(BM_WarehouseSales)->Apply(bench::atThreeSizes);

} // namespace
