// The register of collections through its own window over 3,000, 10,000 and 30,000 issued
// invoices of 1,000 customers, each with its first instalment collected (the second's date is
// set, its amount 0): the fill of the year (sorted by collection date) and of one month, each
// beside a floor that reads each file once in runs, keeps of each collected instalment only
// what its row shows, sorts them and builds the same cells by hand (checked equal to the
// grid's before both are timed); and the PDF route's print file of the year beside a floor
// that writes the same print file by hand (below).

#include "bench/bench_company.h"
#include "bench/floor_bytes.h"
#include "bench/ours_and_floor.h"
#include "bench/print_file_floor.h"
#include "common/printing/number_format.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "reports/ambstci/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using bench::amountCell;
using bench::at;
using bench::offsetOf;

constexpr long customers = 1000;

void fill(bench::Company& company, long invoices)
{
    company.putIndexedCustomers(customers, [](long n) {
        char name[32];
        std::snprintf(name, sizeof name, "CLIENTE %05ld", n);
        return std::string(name);
    });
    {
        auto fte = company.archive<amb::records::RecFattura>("ambrelo.fte");
        auto f2e = company.archive<amb::records::RecFattura2>("ambrelo.f2e");
        for (long n = 1; n <= invoices; ++n) {
            amb::records::RecFattura f;
            f.numcli = static_cast<int16_t>(n % customers + 1);
            f.numero = std::to_string(n);
            f.dataregistrazione = "20240110";
            f.dataemissione = "20240110";
            f.imponibile[0] = 1000;
            f.imposta[0] = 220;
            f.rata = {400, 400, 420, 0};
            f.pagato = {400, 0, 0, 0};
            char d1[16];
            char d2[16];
            std::snprintf(d1, sizeof d1, "%02ld%02ld2024", n % 28 + 1, n % 12 + 1);
            std::snprintf(d2, sizeof d2, "%02ld%02ld2024", (n + 7) % 28 + 1, (n + 5) % 12 + 1);
            f.datapagamento = {d1, d2, "", ""};
            f.notacredito = n % 50 == 0 ? 1 : 0;
            f.pagamento = "1";
            amb::records::RecFattura2 s;
            amb::records::azzeraest(s);
            fte.put(n, f);
            f2e.put(n, s);
        }
    }
    company.setCounts({{amb::records::CounterSlot::FattureEmesse, invoices}});
}

// The company of `invoices` invoices and the register started on it.
class Register
{
public:
    explicit Register(long invoices)
        : invoices_(invoices), started_([invoices](bench::Company& c) { fill(c, invoices); })
    {
        decimals_ = amb::printing::formimporto(started_.program->settings(), 1) == "1" ? 0 : 2;
    }
    amb::reportprogram::RegisterWindow& window() { return started_.program->ambstci(); }
    ambstci::Program& program() { return *started_.program; }
    vb::Installation& install() { return started_.company.install(); }
    std::string file(const std::string& name) const { return started_.company.companyFile(name); }
    long invoices() const { return invoices_; }
    int decimals() const { return decimals_; }

private:
    long invoices_;
    int decimals_ = 2;
    bench::Started<ambstci::Program> started_;
};

// `n` bytes at `offset`, blanks where the record is cut short.
void copyAt(std::string_view r, size_t offset, size_t n, char* out)
{
    for (size_t i = 0; i < n; ++i)
        out[i] = offset + i < r.size() ? r[offset + i] : ' ';
}

std::string shownOfYmd(const char* ymd)
{
    std::string out(ymd + 6, 2);
    out.append("/").append(ymd + 4, 2).append("/").append(ymd, 4);
    return out;
}

// What the floor keeps of a collected instalment until it is sorted.
struct Collected
{
    char key[8];
    char number[10];
    char issued[8];
    double total, amount;
    long record;
    int party, term;
};

// The register's nine cells of every instalment collected from `from` to `to` ("yyyymmdd"),
// by collection date, and the total row.
void registerFloor(Register& c, const std::string& from, const std::string& to,
                   const std::array<std::string, 61>& terms, std::vector<Collected>& rows,
                   std::vector<std::string>& cells)
{
    bench::FileRuns cli(c.file("ambrelo.cli"), RecCliente::length);
    std::vector<std::string> names(customers + 1);
    for (long n = 1; n <= customers; ++n) {
        const std::string_view r = cli.record(n);
        names[static_cast<size_t>(n)] = std::string(r.substr(0, std::min<size_t>(40, r.size())));
    }
    bench::FileRuns first(c.file("ambrelo.fte"), RecFattura::length);
    bench::FileRuns second(c.file("ambrelo.f2e"), RecFattura2::length);
    rows.clear();
    for (long n = 1; n <= c.invoices(); ++n) {
        const std::string_view a = first.record(n);
        if (at<int16_t>(a, offsetOf<&RecFattura::eliminata>()) != 0)
            continue;
        const std::string_view b = second.record(n);
        const bool extended = at<int16_t>(b, 0) == amb::records::marcatoreFattura2;
        const double sign = at<int16_t>(a, offsetOf<&RecFattura::notacredito>()) == 1 ? -1 : 1;
        double total = 0;
        for (size_t k = 0; k < 8; ++k)
            total += at<double>(a, offsetOf<&RecFattura::imponibile>() + 8 * k) +
                     at<double>(a, offsetOf<&RecFattura::imposta>() + 8 * k) +
                     at<double>(a, offsetOf<&RecFattura::esente>() + 8 * k);
        if (extended)
            for (size_t k = 0; k < 4; ++k)
                total += at<double>(b, offsetOf<&RecFattura2::imponibile>() + 8 * k) +
                         at<double>(b, offsetOf<&RecFattura2::imposta>() + 8 * k) +
                         at<double>(b, offsetOf<&RecFattura2::esente>() + 8 * k);
        for (size_t k = 0; k < 6; ++k) {
            if (k >= 4 && !extended)
                break;
            const std::string_view r = k < 4 ? a : b;
            const size_t date = k < 4 ? offsetOf<&RecFattura::datapagamento>() + 8 * k
                                      : offsetOf<&RecFattura2::datapagamento>() + 8 * (k - 4);
            const size_t paid = k < 4 ? offsetOf<&RecFattura::pagato>() + 8 * k
                                      : offsetOf<&RecFattura2::pagato>() + 8 * (k - 4);
            const double amount = sign * at<double>(r, paid);
            char dmy[8];
            copyAt(r, date, 8, dmy);
            Collected x{};
            std::memcpy(x.key, dmy + 4, 4);
            std::memcpy(x.key + 4, dmy + 2, 2);
            std::memcpy(x.key + 6, dmy, 2);
            const std::string_view key(x.key, 8);
            if (amount == 0 || key < from || key > to)
                continue;
            copyAt(a, offsetOf<&RecFattura::numero>(), 10, x.number);
            copyAt(a, offsetOf<&RecFattura::dataemissione>(), 8, x.issued);
            x.total = sign * total;
            x.amount = amount;
            x.record = n;
            x.party = at<int16_t>(a, 0);
            int term = 0;
            const std::string_view t(a.data() + offsetOf<&RecFattura::pagamento>(), 40);
            for (size_t i = t.find_first_not_of(' '); i < t.size() && t[i] >= '0' && t[i] <= '9';
                 ++i)
                term = term * 10 + (t[i] - '0');
            x.term = term;
            rows.push_back(x);
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Collected& x, const Collected& y) {
        return std::memcmp(x.key, y.key, 8) < 0;
    });
    cells.clear();
    double sum = 0;
    for (const Collected& x : rows) {
        const std::string& name =
            x.party >= 1 && x.party <= customers ? names[static_cast<size_t>(x.party)] : "";
        cells.insert(cells.end(),
                     {shownOfYmd(x.key), std::string(x.number, 10), shownOfYmd(x.issued),
                      amountCell(x.total, c.decimals()), name, amountCell(x.amount, c.decimals()),
                      x.term >= 1 && x.term <= 60 ? terms[static_cast<size_t>(x.term)] : "",
                      std::string(x.key, 8), std::to_string(x.record)});
        sum += x.amount;
    }
    cells.insert(cells.end(),
                 {"Totale", "", "", "", "", amountCell(sum, c.decimals()), "", "", ""});
    benchmark::DoNotOptimize(cells.data());
}

void registerAgainstFloor(benchmark::State& state, const char* to, const char* toKey)
{
    Register& c = bench::companyOf<Register>(state.range(0));
    auto& w = c.window();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText(to);
    std::vector<Collected> rows;
    std::vector<std::string> cells;
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); },
        [&] { registerFloor(c, "20240101", toKey, w.descpagamento, rows, cells); },
        [&] {
            return w.righe() - 2 == static_cast<int>(rows.size()) && !rows.empty() &&
                   bench::gridShows(w.elenco, cells, 9);
        },
        c.invoices(), "invoices");
    state.counters["rows"] = static_cast<double>(rows.size());
}

void BM_CollectionsRegisterFill(benchmark::State& state)
{
    registerAgainstFloor(state, "31/12/2024", "20241231");
}
BENCHMARK(BM_CollectionsRegisterFill)->Apply(bench::atThreeSizes);

void BM_CollectionsRegisterMonth(benchmark::State& state)
{
    registerAgainstFloor(state, "31/01/2024", "20240131");
}
BENCHMARK(BM_CollectionsRegisterMonth)->Apply(bench::atThreeSizes);

// The PDF route's print file of the year's register: every row of the grid, the total row
// too, in the seven printed columns. Ours is timed up to the print file, the PDF program not
// started: the file is what the PDF is made from, and the PDF program's own share is timed in
// its own benchmarks. The floor takes the grid's cells as ours does (the amounts already in
// their cells' format) and writes the same print file by hand (bench::ListingFloor), checked
// equal to ours byte for byte before both are timed.
void BM_CollectionsRegisterPdfFile(benchmark::State& state)
{
    Register& c = bench::companyOf<Register>(state.range(0));
    c.program().runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
    amb::reportprogram::RegisterWindow& w = c.window();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.bottone[4].click();
    bench::ListingFloor floor(c.install(), c.program().settings(),
                              {{"Incasso", 10},
                               {"Fattura", 11},
                               {"Data", 10},
                               {"Importo", 11, true},
                               {"Cliente", 25},
                               {"Incassato", 11, true},
                               {"Modalità di incasso", 25}},
                              "Registro incassi fatture emesse", {.utf8Cells = true});
    const auto floorPrint = [&] {
        floor.begin();
        std::string_view cells[7];
        for (int r = 1; r < w.righe(); ++r) {
            for (int k = 0; k < 7; ++k)
                cells[k] = w.elenco.textMatrix(r, k);
            floor.row(cells);
        }
        floor.finish();
    };
    bench::printFileAgainstFloor(
        state, c.install(), [&] { w.bottone[1].click(); }, floorPrint, c.invoices());
    state.counters["rows"] = w.righe() - 2;
}
BENCHMARK(BM_CollectionsRegisterPdfFile)->Apply(bench::atThreeSizes);

} // namespace
