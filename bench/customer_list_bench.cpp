// The customer list through its own window over 3,000, 10,000 and 30,000 customers: the fill
// of the whole list and of a range of names, each beside a floor that walks the name index and
// the customer archive read in runs, decodes only the members the rows show and the rule
// tests, and builds the same cells by hand (checked equal to the grid's before both are
// timed); and the PDF route's print file of every marked row with the default columns,
// beside a floor that writes the same print file by hand (below).

#include "bench/bench_company.h"
#include "bench/floor_bytes.h"
#include "bench/ours_and_floor.h"
#include "bench/print_file_floor.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "platform/vb/files.h"
#include "reports/ambstcc/ambstcc.h"
#include "reports/ambstcc/program.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using amb::records::RecCliente;
using amb::records::RecIndice;
using bench::at;
using bench::offsetOf;
using bench::storedText;

void fill(bench::Company& company, long customers)
{
    company.putIndexedCustomers(customers, [](long n) {
        char name[32];
        std::snprintf(name, sizeof name, "CLIENTE %05ld", n);
        return std::string(name);
    });
}

// The company of `customers` customers and the list started on it.
class Customers
{
public:
    explicit Customers(long customers)
        : customers_(customers), started_([customers](bench::Company& c) { fill(c, customers); })
    {
    }
    ambstcc::Ambstcc& window() { return started_.program->ambstcc(); }
    ambstcc::Program& program() { return *started_.program; }
    vb::Installation& install() { return started_.company.install(); }
    std::string file(const std::string& name) const { return started_.company.companyFile(name); }
    long customers() const { return customers_; }
    // The memory the floor reads the index's and the customers' runs into, kept from one pass
    // to the next.
    std::string& indexRuns() { return indexRuns_; }
    std::string& customerRuns() { return customerRuns_; }

private:
    long customers_;
    bench::Started<ambstcc::Program> started_;
    std::string indexRuns_, customerRuns_;
};

// The stored text without its blanks at either end, in capitals.
std::string upperTrimmed(std::string_view s)
{
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    std::string out(s.substr(first, s.find_last_not_of(' ') - first + 1));
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The postcode and city cell: the city alone when the postcode's value is 0.
std::string placeCell(std::string_view cap, std::string_view city)
{
    const std::string code(cap);
    if (std::strtod(code.c_str(), nullptr) == 0)
        return std::string(city);
    const size_t first = code.find_first_not_of(' ');
    return code.substr(first, code.find_last_not_of(' ') - first + 1) + " " + std::string(city);
}

// The list's six cells of every live customer whose name lies from `from` to `to` (in
// capitals; "\xFE" for no upper bound), in name-index order: the index and the customers
// read in runs into memory kept from one pass to the next.
void listFloor(Customers& c, const std::string& from, const std::string& to,
               std::vector<std::string>& cells)
{
    bench::FileRuns index(c.file("ambrelo.src"), RecIndice::length, c.indexRuns());
    bench::FileRuns cli(c.file("ambrelo.cli"), RecCliente::length, c.customerRuns());
    cells.clear();
    for (long e = 1; e <= c.customers(); ++e) {
        const long n = at<int16_t>(index.record(e), offsetOf<&RecIndice::numrec>());
        if (n < 1)
            continue;
        const std::string_view r = cli.record(n);
        if (at<int16_t>(r, offsetOf<&RecCliente::eliminato>()) != 0)
            continue;
        const std::string key = upperTrimmed(storedText<&RecCliente::ragsoc1>(r));
        if (from > key || key > to)
            continue;
        if (storedText<&RecCliente::indeti>(r) == "1")
            cells.insert(cells.end(), {std::string(storedText<&RecCliente::nomesec1>(r)),
                                       std::string(storedText<&RecCliente::nomesec2>(r)),
                                       std::string(storedText<&RecCliente::indirizzosec>(r)),
                                       placeCell(storedText<&RecCliente::capsec>(r),
                                                 storedText<&RecCliente::cittasec>(r)),
                                       "SI", std::to_string(n)});
        else
            cells.insert(cells.end(), {std::string(storedText<&RecCliente::ragsoc1>(r)),
                                       std::string(storedText<&RecCliente::ragsoc2>(r)),
                                       std::string(storedText<&RecCliente::indirizzo>(r)),
                                       placeCell(storedText<&RecCliente::cap>(r),
                                                 storedText<&RecCliente::citta>(r)),
                                       "SI", std::to_string(n)});
    }
    benchmark::DoNotOptimize(cells.data());
}

void listAgainstFloor(benchmark::State& state, const char* to, const std::string& toKey)
{
    Customers& c = bench::companyOf<Customers>(state.range(0));
    ambstcc::Ambstcc& w = c.window();
    w.t_fine.setText(to);
    std::vector<std::string> cells;
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); },
        [&] { listFloor(c, std::string(1, '\0'), toKey, cells); },
        [&] {
            return !cells.empty() && w.righe() - 1 == static_cast<int>(cells.size() / 6) &&
                   bench::gridShows(w.elenco, cells, 6);
        },
        c.customers(), "customers");
    state.counters["rows"] = static_cast<double>(cells.size() / 6);
}

void BM_CustomerListFill(benchmark::State& state)
{
    listAgainstFloor(state, "", "\xFE");
}
BENCHMARK(BM_CustomerListFill)->Apply(bench::atThreeSizes);

void BM_CustomerListNames(benchmark::State& state)
{
    listAgainstFloor(state, "CLIENTE 1", "CLIENTE 1");
}
BENCHMARK(BM_CustomerListNames)->Apply(bench::atThreeSizes);

// The PDF route's print file of every marked row with the default columns (number, the
// two name lines, address, postcode, city). Ours is timed up to the print file, the PDF
// program not started: the file is what the PDF is made from, and the PDF program's own
// share is timed in its own benchmarks. The floor walks the grid's marks and record numbers
// as ours does, takes the printed members' bytes from the customer archive read whole once,
// and writes the same print file by hand (bench::ListingFloor), checked equal to ours byte
// for byte before both are timed.
void BM_CustomerListPdfFile(benchmark::State& state)
{
    Customers& c = bench::companyOf<Customers>(state.range(0));
    c.program().runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    ambstcc::Ambstcc& w = c.window();
    w.t_fine.setText("");
    w.bottone[4].click();
    const amb::printing::Settings& s = c.program().settings();
    bench::ListingFloor floor(c.install(), s,
                              {{"Numero", 6},
                               {"Nominativo", 22},
                               {"Nominativo (riga 2)", 22},
                               {"Indirizzo", 22},
                               {"CAP", 6},
                               {"Città", 22}},
                              "Elenco clienti");
    std::string archive; // the archive's bytes, their memory kept from pass to pass
    const auto floorPrint = [&] {
        floor.begin();
        char number[24];
        bench::markedRecords(
            w.elenco, w.righe(), ambstcc::colonnaSegno, ambstcc::colonnaRecord,
            c.file("ambrelo.cli"), RecCliente::length, archive, [&](long n, std::string_view rec) {
                const std::string_view cells[6] = {
                    {number, static_cast<size_t>(std::snprintf(number, sizeof number, "%ld", n))},
                    storedText<&RecCliente::ragsoc1>(rec),
                    storedText<&RecCliente::ragsoc2>(rec),
                    storedText<&RecCliente::indirizzo>(rec),
                    storedText<&RecCliente::cap>(rec),
                    storedText<&RecCliente::citta>(rec)};
                floor.row(cells);
            });
        floor.finish();
    };
    bench::printFileAgainstFloor(
        state, c.install(), [&] { w.bottone[1].click(); }, floorPrint, c.customers());
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_CustomerListPdfFile)->Apply(bench::atThreeSizes);

} // namespace
