// The simplified statement through its own window, beside its floor: the summary and the detail
// of a year over 3,000, 10,000 and 30,000 issued and as many received invoices (splits, credit
// notes, customers and suppliers), with a year of takings on four columns. The rows shown are
// counted beside each time.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/printing/number_format.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "common/records/takings.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "reports/ambblc/ambblc.h"
#include "reports/ambblc/program.h"
#include "reports/ambblc/statement.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

// Used both as the number of customers and suppliers written and as the modulus for party numbers,
// so each invoice points at a party record that exists.
constexpr long parties = 500;

// Works out every field from the record number, so the issued and received pairs hold the same
// figures and each run measures the same data.
void putInvoices(bench::Company& c, const std::string& header, const std::string& second,
                 long count)
{
    auto h = c.archive<RecFattura>(header);
    auto h2 = c.archive<RecFattura2>(second);
    for (long n = 1; n <= count; ++n) {
        RecFattura f;
        f.numcli = static_cast<int16_t>(1 + n % parties);
        f.numero = std::to_string(n);
        // The month runs over 10 to 12 and the day over 10 to 28, so each date exists and falls in
        // 2024: invoice 20 gives "20241211".
        f.dataregistrazione = "2024" + std::to_string(10 + n % 3) + std::to_string(10 + n % 19);
        f.voce = static_cast<int16_t>(1 + n % 40);
        f.imponibile[0] = 100 + static_cast<double>(n % 97);
        f.imposta[0] = f.imponibile[0] * 0.22;
        f.esente[1] = n % 5 == 0 ? 20 : 0;
        f.notacredito = n % 11 == 0 ? 1 : 0;
        // Every third invoice moves 30 to a second position. Main positions are 1 to 40 and second
        // ones 41 to 60, so the two never meet, and 30 stays below the smallest taxable amount of
        // 100. Invoice 3 has 103 taxable: 30 goes to position 44 and 73 stays on position 4.
        if (n % 3 == 0) {
            f.voce2 = static_cast<int16_t>(41 + n % 20);
            f.importovoce2 = 30;
        }
        RecFattura2 s;
        // Without this mark the floor takes the second record as not current and counts its slots
        // 9 to 12 as zero.
        s.marcatore = amb::records::marcatoreFattura2;
        h.put(n, f);
        h2.put(n, s);
    }
}

// The statement's company of `count` issued and as many received invoices, kept for the run.
struct Statement
{
    // The company's files are filled while `s` is being initialised; the body runs afterwards
    // because it needs the started program.
    explicit Statement(long count)
        : invoices(count), s([&](bench::Company& c) {
              {
                  auto cli = c.archive<amb::records::RecCliente>("ambrelo.cli");
                  auto forn = c.archive<amb::records::RecFornitore>("ambrelo.for");
                  for (long n = 1; n <= parties; ++n) {
                      amb::records::RecCliente r;
                      r.ragsoc1 = "CLIENTE " + std::to_string(n);
                      cli.put(n, r);
                      amb::records::RecFornitore f;
                      f.nome = "FORNITORE " + std::to_string(n);
                      forn.put(n, f);
                  }
              }
              putInvoices(c, "ambrelo.fte", "ambrelo.f2e", count);
              putInvoices(c, "ambrelo.ftr", "ambrelo.f2r", count);
              {
                  auto cor = c.archive<amb::records::RecCorrispettivo>("amb2024.cor");
                  for (long n = 1; n <= amb::records::RecCorrispettivo::recordsPerYear; ++n) {
                      amb::records::RecCorrispettivo d;
                      d.importo = {122, 110, 104, 0, 0, 0, 0, 0};
                      cor.put(n, d);
                  }
              }
              // These counts must match the numbers of records written above.
              c.setCounts({{CounterSlot::Clienti, parties},
                           {CounterSlot::Fornitori, parties},
                           {CounterSlot::FattureEmesse, count},
                           {CounterSlot::FattureRicevute, count}});
          })
    {
        ambblc::Ambblc& w = s.program->ambblc();
        // The period must be the same as the floor's `from` and `to`. It is set once here, while
        // `dett` is set at the start of each benchmark.
        w.text1[0].setText("01/01/2024");
        w.text1[1].setText("31/12/2024");
        w.nondett.setValue(1);
    }
    // Invoices on each side, not in total: the floor reads this many issued and as many received.
    long invoices;
    bench::Started<ambblc::Program> s;
};

// The statement's floor: of each issued and received invoice (bytes in runs, see FileRuns) its
// deletion flag, registration date and, for one of the period, the amounts of its twelve VAT
// slots (the second record's when its layout is current), its kind, positions and their
// shares, summed by position and, for the detail, kept with the number (trimmed) and date;
// the received ones' VAT not deductible at the codes' shares of the tables the program read;
// the year's takings (372 day records, the file without VAT absent here) net of VAT at the
// rates read; the deductible costs at the positions' percentages; then the summary's or the
// detail's cells, the detail's rows taken as the grid takes them (each kind of row keeping the
// rows it needs free), the parties' names read by number from their files. Less cannot give
// the statement.
class StatementFloor
{
public:
    // Keeps a reference, so the statement must outlive the floor. `decimals` is 0 for whole
    // amounts; with other values amounts are rounded to the cent.
    StatementFloor(Statement& st, int decimals) : st_(st), decimals_(decimals) {}

    // Works in three stages: sums by position, deductible shares from the cost sums, then the
    // cells. Sums and cells start afresh on each call, so it can be timed repeatedly.
    void fill(bool detail)
    {
        using amb::records::RecFattura;
        using amb::records::RecFattura2;
        const ambblc::Parametri& par = st_.s.program->ambblc().parametri();
        // Adds 0.51 rather than 0.50 before the floor, which lifts a half that binary arithmetic
        // left slightly low. With two decimals 12.345 becomes 1234.5, then 1235.01, and gives
        // 12.35.
        auto rounded = [&](double v) {
            return decimals_ == 0 ? std::floor(v + 0.51) : std::floor(v * 100 + 0.51) / 100;
        };
        // One detail row: the date stays as yyyymmdd until shown, and the amount already carries
        // the credit note's sign.
        struct Part
        {
            std::string number, date;
            int party;
            double amount;
        };
        // First index is the position, second is 0 for revenue, 1 for costs and 2 for deductible
        // costs. The takings have their own row at `corrispettiviIva`, so that index and `voci`
        // must stay below 104.
        std::array<std::array<double, 3>, 104> sums{};
        std::array<std::array<std::vector<Part>, ambblc::voci + 1>, 2> parts;
        // Copies the bytes because a double inside a packed record need not be aligned. The caller
        // must pass an offset with eight bytes left in the record.
        auto at = [](std::string_view r, size_t offset) {
            double v;
            std::memcpy(&v, r.data() + offset, 8);
            return v;
        };
        auto int16At = [](std::string_view r, size_t offset) {
            int16_t v;
            std::memcpy(&v, r.data() + offset, 2);
            return v;
        };
        // Dates written as yyyymmdd sort as text in calendar order, so plain string comparison is
        // enough; both ends are included.
        const std::string_view from = "20240101", to = "20241231";
        for (int side = 0; side < 2; ++side) {
            bench::FileRuns h(st_.s.company.companyFile(side == 0 ? "ambrelo.fte" : "ambrelo.ftr"),
                              RecFattura::length);
            bench::FileRuns h2(st_.s.company.companyFile(side == 0 ? "ambrelo.f2e" : "ambrelo.f2r"),
                               RecFattura2::length);
            for (long n = 1; n <= st_.invoices; ++n) {
                const std::string_view f = h.record(n);
                // The two files are paired by record number alone.
                const std::string_view f2 = h2.record(n);
                if (int16At(f, 520) != 0)
                    continue;
                const std::string_view date = f.substr(14, 8);
                if (date < from || date > to)
                    continue;
                const bool current = int16At(f2, 0) == amb::records::marcatoreFattura2;
                // Slots 1 to 8 lie in the first record and 9 to 12 in the second, eight bytes
                // apart. With offsets 94 and 2, slot 3 is read at 110 of the first record and slot
                // 10 at 10 of the second.
                auto slot = [&](size_t first, size_t second, int k) {
                    if (k <= 8)
                        return at(f, first + static_cast<size_t>(k - 1) * 8);
                    return current ? at(f2, second + static_cast<size_t>(k - 9) * 8) : 0.0;
                };
                const int sign = int16At(f, 350) == 1 ? -1 : 1;
                double amount = 0;
                for (int k = 1; k <= 12; ++k)
                    amount += slot(94, 2, k) + slot(222, 66, k);
                // Only received invoices take this step: VAT that cannot be deducted becomes part
                // of the cost. At a share of 40, VAT of 22 has 8.80 deductible and adds 13.20.
                if (side == 1)
                    for (int k = 1; k <= 12; ++k) {
                        const double p = par.detraibilita[static_cast<size_t>(k)];
                        if (p == 100)
                            continue;
                        const double vat = slot(158, 34, k);
                        amount += vat - rounded(p * vat / 100);
                    }
                const int party = int16At(f, 0);
                // Stays empty for the summary, which is thus spared the decoding and trimming.
                std::string number;
                if (detail)
                    number = vb::trim(vb::fromCp1252(f.substr(2, 10)));
                // Positions outside the range are pulled to its ends, so a main position of 0 is
                // counted under 1. The sign is applied here, so split shares and remainder both
                // follow it.
                auto put = [&](int position, double share) {
                    const int v = std::clamp(position, 1, ambblc::voci);
                    sums[static_cast<size_t>(v)][static_cast<size_t>(side)] += sign * share;
                    if (detail)
                        parts[static_cast<size_t>(side)][static_cast<size_t>(v)].push_back(
                            {number, vb::fromCp1252(date), party, sign * share});
                };
                // Each split share is taken off the amount, and what is left goes to the main
                // position below. A share with position 0 is skipped and so remains in that rest.
                for (const auto& [position, offset] : {std::pair{int16At(f, 414), size_t{418}},
                                                       std::pair{int16At(f, 416), size_t{426}}}) {
                    const double share = at(f, offset);
                    if (share == 0 || position == 0)
                        continue;
                    put(position, share);
                    amount -= share;
                }
                if (amount != 0)
                    put(int16At(f, 12), amount);
            }
        }
        {
            bench::FileRuns cor(st_.s.company.companyFile("amb2024.cor"),
                                amb::records::RecCorrispettivo::length);
            for (long d = 1; d <= amb::records::RecCorrispettivo::recordsPerYear; ++d) {
                const std::string_view day = cor.record(d);
                for (size_t k = 1; k <= 8; ++k) {
                    // A day with no record in the file counts as no takings.
                    const double v = day.empty() ? 0 : at(day, (k - 1) * 8);
                    // VAT is taken out and the result rounded to the cent for each day and column
                    // before adding, whatever `decimals_` is; rounding the year's sum instead
                    // could differ. At a rate of 22, 122 gives 100.00.
                    if (par.colonne[k] && v != 0)
                        sums[ambblc::corrispettiviIva][0] +=
                            std::floor((v / ((par.aliquoteVendita[k] + 100) / 100) + 0.005) * 100) /
                            100;
                }
            }
        }
        // Must follow the invoice loop, since it needs the finished cost sums. The percentage is
        // held as text: "80" on costs of 250 gives 200.
        for (size_t v = 1; v <= ambblc::voci; ++v)
            sums[v][2] = rounded(vb::val(par.percentuale[v]) * sums[v][1] / 100);
        cells_.clear();
        // Starts at 1 for the grid's heading row, which is not among the cells.
        int rows = 1;
        // Adds an empty row only if `free` more would still fit below 32,000, otherwise returns
        // null. With `free` 12 the last row is granted when `rows` is 31,987. The pointer holds
        // only until the next call, as growing the vector may move the strings.
        auto take = [&](int free) -> std::string* {
            if (rows + free >= 32000)
                return nullptr;
            ++rows;
            cells_.resize(cells_.size() + columns);
            return &cells_[cells_.size() - columns];
        };
        auto amount = [&](double v) {
            return v == 0 ? std::string() : bench::amountByHand(v, decimals_);
        };
        auto nonZero = [&](double v) { return rounded(v) != 0; };
        const auto& b = sums;
        if (!detail) {
            double revenue = 0, costs = 0, deductible = 0;
            for (size_t v = 1; v <= ambblc::voci; ++v) {
                if (!nonZero(b[v][0]) && !nonZero(b[v][1]))
                    continue;
                // No null check is needed in the summary: it has at most one row per position and
                // a few closing ones, far from the limit.
                std::string* c = take(5);
                c[0] = par.ricavo[v];
                c[1] = amount(b[v][0]);
                c[2] = par.costo[v];
                c[3] = amount(b[v][1]);
                c[4] = amount(b[v][2]);
                revenue += b[v][0];
                costs += b[v][1];
                deductible += b[v][2];
            }
            std::string* c = take(4);
            c[0] = "Corrispettivi";
            c[1] = amount(b[ambblc::corrispettiviIva][0]);
            revenue += b[ambblc::corrispettiviIva][0];
            take(2);
            c = take(1);
            c[0] = "Totale ricavi";
            c[1] = amount(revenue);
            c[2] = "Totale costi";
            c[3] = amount(costs);
            c[4] = amount(deductible);
            const double diff = rounded(revenue - deductible);
            // A surplus goes in the revenue columns 0 and 1, a shortfall as a positive figure in
            // the cost columns 2 and 3; a zero difference gets no row.
            if (diff != 0) {
                c = take(0);
                c[diff > 0 ? 0 : 2] = "Differenza tra ricavi e costi deducibili";
                c[diff > 0 ? 1 : 3] = amount(std::fabs(diff));
            }
            benchmark::DoNotOptimize(cells_.data());
            return;
        }
        std::string names[2];
        // Only the detail shows names, so the summary returns before these reads.
        const std::string parties[2] = {
            vb::readFile(err_, st_.s.company.companyFile("ambrelo.cli")),
            vb::readFile(err_, st_.s.company.companyFile("ambrelo.for"))};
        if (err_)
            throw std::runtime_error("cannot read the parties");
        const int lengths[2] = {amb::records::RecCliente::length,
                                amb::records::RecFornitore::length};
        // Writes the position's rows, its description on the first only. Returns false when no row
        // was written, for lack of either invoices or room; a list cut short by the limit still
        // returns true.
        auto lines = [&](int side, size_t v, const std::string& text) {
            bool first = true;
            for (const Part& d : parts[static_cast<size_t>(side)][v]) {
                std::string* c = take(12);
                if (c == nullptr)
                    break;
                if (first)
                    c[0] = text;
                first = false;
                c[1] = d.number;
                c[2] = bench::shownDateByHand(d.date);
                c[3] = vb::fromCp1252(
                    bench::recordOf(parties[side], d.party, lengths[side]).substr(0, 40));
                c[4] = amount(d.amount);
            }
            return !first;
        };
        auto line = [&](int free, int column, const std::string& text) {
            if (std::string* c = take(free))
                c[column] = text;
        };
        double revenue = 0, costs = 0, deductible = 0;
        // The rows kept free fall from 12 here to 0 at the final difference, so when invoice rows
        // fill the grid, the headings, totals and closing lines still find room.
        line(12, 0, "R I C A V I");
        take(12);
        for (size_t v = 1; v <= ambblc::voci; ++v) {
            // The order of the tests matters: `lines` writes rows as it is called, so a position
            // whose total rounds to zero must be ruled out first.
            if (!nonZero(b[v][0]) || !lines(0, v, par.ricavo[v]))
                continue;
            if (std::string* c = take(11)) {
                c[3] = "Totale " + par.ricavo[v];
                c[5] = amount(b[v][0]);
            }
            take(11);
            // Reached only for positions whose rows were listed, so the total leaves out the
            // others.
            revenue += b[v][0];
        }
        if (std::string* c = take(10)) {
            c[0] = "Corrispettivi";
            c[5] = amount(b[ambblc::corrispettiviIva][0]);
        }
        revenue += b[ambblc::corrispettiviIva][0];
        take(8);
        if (std::string* c = take(7)) {
            c[0] = "Totale Ricavi";
            c[5] = amount(revenue);
        }
        take(6);
        line(5, 0, "C O S T I");
        take(4);
        for (size_t v = 1; v <= ambblc::voci; ++v) {
            if (!nonZero(b[v][1]) || !lines(1, v, par.costo[v]))
                continue;
            if (std::string* c = take(4)) {
                c[3] = "Totale " + par.costo[v] + "/Quota deducibile";
                c[4] = amount(b[v][1]);
                c[5] = amount(b[v][2]);
            }
            take(4);
            costs += b[v][1];
            deductible += b[v][2];
        }
        if (std::string* c = take(2)) {
            c[0] = "Totale Costi/Totale costi deducibili";
            c[4] = amount(costs);
            c[5] = amount(deductible);
        }
        take(1);
        if (std::string* c = take(0)) {
            c[0] = "Differenza tra ricavi e costi deducibili";
            // Unlike the summary, the detail keeps the sign and uses one column; a zero difference
            // leaves the cell blank but the row is still there.
            c[5] = amount(rounded(revenue - deductible));
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    // Cells row by row, `columns` to a row, without the heading; the next `fill` replaces them.
    const std::vector<std::string>& cells() const { return cells_; }
    static constexpr size_t columns = 7;

private:
    Statement& st_;
    int decimals_;
    vb::Err err_;
    std::vector<std::string> cells_;
};

void SimplifiedStatement(benchmark::State& state)
{
    Statement& st = bench::companyOf<Statement>(state.range(0));
    ambblc::Ambblc& w = st.s.program->ambblc();
    const bool detail = state.range(1) != 0;
    // The statement is shared by the summary and detail runs of one size, so the choice must be
    // set each time.
    w.dett.setValue(detail ? 1 : 0);
    // The settings decide the decimals: if 1 is written as plain "1" amounts are whole, otherwise
    // they have two decimals.
    StatementFloor floor(st,
                         amb::printing::formimporto(st.s.program->settings(), 1) == "1" ? 0 : 2);
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); }, [&] { floor.fill(detail); },
        [&] {
            // The row count is compared as well as the cells, the extra 1 being the heading row,
            // so surplus rows in the window do not pass unnoticed.
            return w.righe() ==
                       static_cast<int>(floor.cells().size() / StatementFloor::columns) + 1 &&
                   bench::gridShows(w.elenco, floor.cells(), StatementFloor::columns);
        },
        st.invoices, "invoices");
    state.counters["rows"] = w.righe() - 1;
}
// Three sizes, each as summary (0) and detail (1), make six benchmarks of seven iterations.
BENCHMARK(SimplifiedStatement)
    ->ArgsProduct({{3000, 10000, 30000}, {0, 1}})
    ->ArgNames({"invoices", "dett"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);

} // namespace
