// The issued-invoice list, the due-date schedule and the overdue list over 3,000, 10,000 and
// 30,000 issued invoices of 500 customers, and the turnover analysis of those customers, each
// built through the program's own window beside a floor that reads each file once in runs,
// decodes only the members its cells show, does the same arithmetic and builds the same cells
// by hand (checked equal to the grid's before both are timed).

#include "bench/bench_company.h"
#include "bench/floor_bytes.h"
#include "bench/ours_and_floor.h"
#include "common/archives/analysis_file.h"
#include "common/printing/number_format.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "platform/vb/lock.h"
#include "platform/vb/records.h"
#include "reports/ambstca/program.h"
#include "reports/ambstcd/program.h"
#include "reports/ambstcf/program.h"
#include "reports/ambstcu/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using bench::amountCell;
using bench::at;
using bench::cents;
using bench::offsetOf;
using bench::textAt;

// Builds companies whose data follow fixed arithmetic rules, then has four report windows list
// them while hand-written code produces the same rows. fill writes the archives, Lists keeps a
// program started on them, and each benchmark types a period into the window before handing
// listAgainstFloor the button click, the floor and a check. A floor leaves its rows in one flat
// vector of texts, eleven, twelve or eight to a row with the total row last, and the check
// compares that vector with the grid. The period is written twice, dd/mm/yyyy for the window and
// yyyymmdd for the floor, and the two must agree.
constexpr long customers = 500;

// `invoices` invoices of 2024, each of two instalments (the second due in 2025), the first
// collected on every other one, one in thirteen a credit note, one in fifty deleted.
void fill(bench::Company& company, long invoices)
{
    // Record n is named from 100000 + n, so all the names have the same number of digits and sort
    // as text in record order.
    company.putIndexedCustomers(customers, [](long n) {
        std::string name = std::to_string(100000 + n);
        return "CLIENTE " + name;
    });
    {
        // Both archives live only inside this block, so they are destroyed before the count of
        // issued invoices is set.
        auto fte = company.archive<RecFattura>("ambrelo.fte");
        auto f2e = company.archive<RecFattura2>("ambrelo.f2e");
        for (long n = 1; n <= invoices; ++n) {
            RecFattura f;
            // The remainder keeps the customer number within 1 to 500: invoice 499 goes to
            // customer 500 and invoice 500 to customer 1. The floors index their names and sums by
            // this number.
            f.numcli = static_cast<int16_t>(1 + n % customers);
            f.numero = std::to_string(n);
            // Adding 101 and dropping the first digit pads the month to two places: n = 11 gives
            // 112 and "12", n = 12 gives 101 and "01".
            const std::string month = std::to_string(101 + n % 12).substr(1);
            f.dataregistrazione = "2024" + month + "15";
            f.dataemissione = f.dataregistrazione;
            f.imponibile[0] = 100;
            f.imposta[0] = 22;
            // Due dates are stored day first (ddmmyyyy), unlike the registration and issue dates
            // above, which are yyyymmdd. The two instalments of 61 add up to the 122 of taxable
            // amount and tax.
            f.scadenza = {"15" + month + "2024", "15" + month + "2025", "", ""};
            f.rata = {61, 61, 0, 0};
            f.pagato = {n % 2 == 0 ? 61.0 : 0.0, 0, 0, 0};
            f.pagamento = " 1";
            f.notacredito = n % 13 == 0 ? 1 : 0;
            f.eliminata = n % 50 == 0 ? 1 : 0;
            RecFattura2 f2;
            amb::records::azzeraest(f2);
            fte.put(n, f);
            f2e.put(n, f2);
        }
    }
    company.setCounts({{CounterSlot::FattureEmesse, invoices}});
}

// The company of `invoices` invoices and report program P started on it.
template <class P> class Lists
{
public:
    // The lambda captures the constructor's parameter, not the member, so the filling does not
    // depend on the order in which the members are initialised.
    explicit Lists(long invoices)
        : invoices_(invoices), started_([invoices](bench::Company& c) { fill(c, invoices); })
    {
    }
    P& program() { return *started_.program; }
    std::string file(const std::string& name) const { return started_.company.companyFile(name); }
    long invoices() const { return invoices_; }
    // The decimals the amount cells show by the program's settings.
    int decimals() { return amb::printing::formimporto(program().settings(), 1) == "1" ? 0 : 2; }

private:
    long invoices_;
    bench::Started<P> started_;
};

// The customers' names as stored, 40 characters, read once.
std::vector<std::string> customerNames(const std::string& path)
{
    bench::FileRuns f(path, RecCliente::length);
    // One place more than there are customers, so that a record number is the index itself; place
    // 0 stays empty.
    std::vector<std::string> out(customers + 1);
    for (long n = 1; n <= customers; ++n)
        out[static_cast<size_t>(n)] = std::string(textAt(f.record(n), 0, 40));
    return out;
}

// The schedule's eleven cells of every open instalment due from `from` to `to` ("yyyymmdd",
// `from` empty for no lower bound), and the total row, by hand: the two archives read once in
// runs, of each invoice only the members the cells need.
void scheduleFloor(const std::string& fte, const std::string& f2e, const std::string& cli,
                   long count, const std::string& from, const std::string& to,
                   const std::vector<std::string>& terms, int decimals,
                   std::vector<std::string>& cells)
{
    const std::vector<std::string> names = customerNames(cli);
    bench::FileRuns first(fte, RecFattura::length);
    bench::FileRuns second(f2e, RecFattura2::length);
    cells.clear();
    double total = 0;
    for (long n = 1; n <= count; ++n) {
        const std::string_view a = first.record(n);
        const std::string_view b = second.record(n);
        if (at<int16_t>(a, offsetOf<&RecFattura::eliminata>()) != 0)
            continue;
        // The second record's instalments count only when it begins with the marker. Without it
        // they are replaced by blank dates and zero amounts, which add nothing to the sums and
        // never count as open.
        const bool extended = at<int16_t>(b, 0) == amb::records::marcatoreFattura2;
        struct
        {
            std::string_view due;
            double amount, paid;
        } six[6];
        double due = 0, paid = 0;
        // Four instalments come from the first record and two from the second. A date of eight
        // characters and a double both take 8 bytes, so one step serves all three arrays: k = 2
        // reads at offset + 16, k = 5 at the second record's offset + 8.
        for (size_t k = 0; k < 6; ++k) {
            if (k < 4)
                six[k] = {textAt(a, offsetOf<&RecFattura::scadenza>() + 8 * k, 8),
                          at<double>(a, offsetOf<&RecFattura::rata>() + 8 * k),
                          at<double>(a, offsetOf<&RecFattura::pagato>() + 8 * k)};
            else if (extended)
                six[k] = {textAt(b, offsetOf<&RecFattura2::scadenza>() + 8 * (k - 4), 8),
                          at<double>(b, offsetOf<&RecFattura2::rata>() + 8 * (k - 4)),
                          at<double>(b, offsetOf<&RecFattura2::pagato>() + 8 * (k - 4))};
            else
                six[k] = {"        ", 0, 0};
            due += six[k].amount;
            paid += six[k].paid;
        }
        // The invoice is judged as a whole before its instalments: with 61 and 61 due and 0 and
        // 122 paid it is left out, although its first instalment alone looks open.
        if (!(cents(due) > cents(paid)))
            continue;
        // A credit note lowers the total: invoice 13, with nothing collected and its first
        // instalment due on 15/02/2024, gives a row of -61.
        const double sign = at<int16_t>(a, offsetOf<&RecFattura::notacredito>()) == 1 ? -1 : 1;
        const std::string_view term = textAt(a, offsetOf<&RecFattura::pagamento>(), 40);
        // The payment code is the number at the start of the text, after blanks: " 1" gives 1. No
        // digits give 0, and whatever falls outside 1 to 60 takes description 0, so terms must
        // hold 61 entries.
        int t = 0;
        size_t i = term.find_first_not_of(' ');
        for (; i < term.size() && term[i] >= '0' && term[i] <= '9'; ++i)
            t = t * 10 + (term[i] - '0');
        const std::string& description =
            t >= 1 && t <= 60 ? terms[static_cast<size_t>(t)] : terms[0];
        std::string number, date, amount;
        // The invoice's own cells are built at its first instalment that falls in the period and
        // reused for the following ones, so an invoice with nothing to show costs no formatting.
        bool shown = false;
        for (const auto& r : six) {
            const double open = cents(r.amount - r.paid);
            if (!(open > 0))
                continue;
            std::string key;
            // Turns ddmmyyyy into yyyymmdd, "15022024" into "20240215", so that comparing texts
            // compares dates. The same key goes into the row as a sort cell.
            key.append(r.due.substr(4, 4)).append(r.due.substr(2, 2)).append(r.due.substr(0, 2));
            // Both ends of the period are included. A blank due date compares lower than any
            // digits, so a lower bound excludes it, while without one an open instalment with no
            // date is listed.
            if ((!from.empty() && key < from) || key > to)
                continue;
            if (!shown) {
                shown = true;
                number = std::string(textAt(a, offsetOf<&RecFattura::numero>(), 10));
                date = bench::shownDateByHand(textAt(a, offsetOf<&RecFattura::dataemissione>(), 8));
                amount = amountCell(sign * due, decimals);
            }
            const std::string& name = names[static_cast<size_t>(at<int16_t>(a, 0))];
            std::string shownDue;
            shownDue.append(r.due.substr(0, 2)).append("/");
            shownDue.append(r.due.substr(2, 2)).append("/").append(r.due.substr(4, 4));
            // Seven cells are the visible ones and the last four repeat number, name, due date and
            // description as sort keys. The fourth cell is the whole invoice's amount, the sixth
            // what is still open of this instalment.
            cells.insert(cells.end(),
                         {number, date, name, amount, shownDue, amountCell(sign * open, decimals),
                          description, number, name, key, description});
            total += sign * open;
        }
    }
    // The keys of nines and z's compare higher than those of the generated rows, which keeps the
    // total last in ascending order. This row too must have exactly eleven cells, because the
    // check divides by that width.
    cells.insert(cells.end(), {"", "", "Totale", "", "", amountCell(total, decimals), "",
                               "99999999", "zzzzzz", "99999999", "zzzzzz"});
    benchmark::DoNotOptimize(cells.data());
}

// The schedule or overdue window W of program P built again (its button 4) beside the floor of
// its period.
template <class P, class W>
void scheduleAgainstFloor(benchmark::State& state, W& (*window)(P&), const char* from,
                          const char* to)
{
    auto& c = bench::companyOf<Lists<P>>(state.range(0));
    W& w = window(c.program());
    std::vector<std::string> terms;
    // The descriptions are copied here, outside the floor's lambda, and keep their positions,
    // since the floor looks them up by payment code.
    for (const auto& t : w.pagamenti())
        terms.push_back(t.descrizione);
    // Shared by the two lambdas below: the floor refills it at each run and the check reads what
    // the last run left.
    std::vector<std::string> cells;
    const std::string dadata = from, adata = to;
    const int decimals = c.decimals();
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); },
        [&] {
            scheduleFloor(c.file("ambrelo.fte"), c.file("ambrelo.f2e"), c.file("ambrelo.cli"),
                          c.invoices(), dadata, adata, terms, decimals, cells);
        },
        [&] {
            // The grid has one row more than the floor, whose vector already includes the total:
            // two instalments and the total make 33 cells, 3 rows, and righe() must be 4.
            return w.righe() == static_cast<int>(cells.size() / 11) + 1 &&
                   bench::gridShows(w.elenco, cells, 11);
        },
        c.invoices(), "invoices");
}

auto& scheduleOf(ambstcd::Program& p)
{
    auto& w = p.window();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    return w;
}

void Schedule(benchmark::State& state)
{
    scheduleAgainstFloor<ambstcd::Program>(state, scheduleOf, "20240101", "20241231");
}
BENCHMARK(Schedule)->Apply(bench::atThreeSizes);

auto& overdueOf(ambstcu::Program& p)
{
    // This window takes a single date, the end of the period. As fill writes no due date before
    // 2024, the floor selects the same instalments here as for the whole-year schedule.
    auto& w = p.window();
    w.text1[0].setText("31/12/2024");
    return w;
}

void Overdue(benchmark::State& state)
{
    scheduleAgainstFloor<ambstcu::Program>(state, overdueOf, "", "20241231");
}
BENCHMARK(Overdue)->Apply(bench::atThreeSizes);

// A number as the list's hidden keys write it (Str): a whole number's digits after a blank, or
// its minus; other numbers to fifteen significant digits.
std::string strByHand(double v)
{
    char text[32];
    // The bounds keep the cast to long long in range and send infinities to the other branch. 122
    // gives " 122" and -122 gives "-122"; a negative zero is not below zero and gives " 0".
    if (v == std::trunc(v) && v > -1e15 && v < 1e15)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
    else
        std::snprintf(text, sizeof text, "%.15g", v);
    return v < 0 ? std::string(text) : " " + std::string(text);
}

// The invoice list's twelve cells of every invoice registered from `from` to `to`, and the
// total row, by hand.
void invoiceListFloor(const std::string& fte, const std::string& f2e, const std::string& cli,
                      long count, const std::string& from, const std::string& to, int decimals,
                      std::vector<std::string>& cells)
{
    const std::vector<std::string> names = customerNames(cli);
    bench::FileRuns first(fte, RecFattura::length);
    bench::FileRuns second(f2e, RecFattura2::length);
    cells.clear();
    double total = 0, highest = 0;
    for (long n = 1; n <= count; ++n) {
        const std::string_view a = first.record(n);
        const std::string_view registered =
            textAt(a, offsetOf<&RecFattura::dataregistrazione>(), 8);
        // Dates are stored as yyyymmdd, so text order is date order. The test comes before the
        // second record is asked for, which is then needed only for invoices in the period.
        if (registered < from || registered > to)
            continue;
        const std::string_view b = second.record(n);
        const bool extended = at<int16_t>(b, 0) == amb::records::marcatoreFattura2;
        // A deleted invoice is listed without an amount.
        const bool deleted = at<int16_t>(a, offsetOf<&RecFattura::eliminata>()) != 0;
        double amount = 0;
        // Eight rows of taxable amount, tax and exempt amount come from the first record, and four
        // more from the second when it carries the marker. A generated invoice gives 100 + 22 =
        // 122.
        for (size_t k = 0; k < 8 && !deleted; ++k)
            amount += at<double>(a, offsetOf<&RecFattura::imponibile>() + 8 * k) +
                      at<double>(a, offsetOf<&RecFattura::imposta>() + 8 * k) +
                      at<double>(a, offsetOf<&RecFattura::esente>() + 8 * k);
        if (extended && !deleted)
            for (size_t k = 0; k < 4; ++k)
                amount += at<double>(b, offsetOf<&RecFattura2::imponibile>() + 8 * k) +
                          at<double>(b, offsetOf<&RecFattura2::imposta>() + 8 * k) +
                          at<double>(b, offsetOf<&RecFattura2::esente>() + 8 * k);
        // Deleted credit notes, such as invoice 650, are left out of the change of sign and stay
        // at zero.
        if (!deleted && at<int16_t>(a, offsetOf<&RecFattura::notacredito>()) == 1)
            amount = -amount;
        std::string protocol = strByHand(at<double>(a, offsetOf<&RecFattura::protocollo>()));
        // Drops the blank that strByHand puts before a number that is not negative; at least one
        // digit always follows, so the search cannot fail.
        protocol.erase(0, protocol.find_first_not_of(' '));
        const std::string number(textAt(a, offsetOf<&RecFattura::numero>(), 10));
        const std::string issued(textAt(a, offsetOf<&RecFattura::dataemissione>(), 8));
        const std::string& name = names[static_cast<size_t>(at<int16_t>(a, 0))];
        // Six visible cells, then six sort keys. A deleted invoice shows the notice in place of
        // the name but keeps the customer's name as its key, so it still sorts among that
        // customer's invoices.
        cells.insert(cells.end(),
                     {std::to_string(n), protocol, number, bench::shownDateByHand(issued),
                      deleted ? std::string("Fattura eliminata") : name,
                      amountCell(amount, decimals), strByHand(static_cast<double>(n)), protocol,
                      number, issued, name, strByHand(amount)});
        total += amount;
        highest = std::max(highest, amount);
    }
    // The total's numeric key must exceed every amount even when credit notes pull the total down:
    // 500 and -400 give a total of 100 and a key of 501. As highest starts at 0, a list of
    // negative amounts gives 1.
    cells.insert(cells.end(), {"", "", "", "", "Totale", amountCell(total, decimals), "",
                               "zzzzzz99999999", "zzzzzz99999999", "zzzzzz99999999", "zzzzzzTotale",
                               strByHand(std::max(total, highest) + 1)});
    benchmark::DoNotOptimize(cells.data());
}

void InvoiceList(benchmark::State& state)
{
    auto& c = bench::companyOf<Lists<ambstcf::Program>>(state.range(0));
    auto& w = c.program().window();
    // Half a year.
    w.text1[0].setText("01/01/2024");
    // Months 01 to 06 belong to remainders 0 to 5 of n by 12, so half the invoices are listed:
    // 1,500 of 3,000, plus the total row.
    w.text1[1].setText("30/06/2024");
    std::vector<std::string> cells;
    const int decimals = c.decimals();
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); },
        [&] {
            invoiceListFloor(c.file("ambrelo.fte"), c.file("ambrelo.f2e"), c.file("ambrelo.cli"),
                             c.invoices(), "20240101", "20240630", decimals, cells);
        },
        [&] {
            return w.righe() == static_cast<int>(cells.size() / 12) + 1 &&
                   bench::gridShows(w.elenco, cells, 12);
        },
        c.invoices(), "invoices");
}
BENCHMARK(InvoiceList)->Apply(bench::atThreeSizes);

// The turnover analysis by hand: each invoice registered from `from` to `to` summed into its
// customer's three figures in one pass of the two archives read in runs, the sums written to
// the work file in one write under its whole-file lock (as ours takes it) held until the
// listing has them, and each customer's eight cells in the order of the name index, with the
// total row.
void turnoverFloor(const std::string& fte, const std::string& f2e, const std::string& cli,
                   const std::string& src, const std::string& tmp, long count,
                   const std::string& from, const std::string& to, int decimals,
                   std::vector<std::string>& cells)
{
    // All sums start at zero; customer p is at place p - 1, the same order in which the records go
    // into the work file.
    std::vector<std::array<double, 3>> sums(customers);
    {
        bench::FileRuns first(fte, RecFattura::length);
        bench::FileRuns second(f2e, RecFattura2::length);
        for (long n = 1; n <= count; ++n) {
            const std::string_view a = first.record(n);
            const std::string_view registered =
                textAt(a, offsetOf<&RecFattura::dataregistrazione>(), 8);
            if (registered < from || registered > to ||
                at<int16_t>(a, offsetOf<&RecFattura::eliminata>()) != 0)
                continue;
            const long p = at<int16_t>(a, offsetOf<&RecFattura::numcli>());
            // A number outside the customer range would index past the sums, so such an invoice is
            // passed over.
            if (p < 1 || p > customers)
                continue;
            const std::array<double, 3> sum = bench::invoiceSums(a, second.record(n));
            const double sign = at<int16_t>(a, offsetOf<&RecFattura::notacredito>()) == 1 ? -1 : 1;
            std::array<double, 3>& s = sums[static_cast<size_t>(p - 1)];
            for (size_t k = 0; k < 3; ++k)
                s[k] += sign * sum[k];
        }
    }
    vb::Err err;
    // Taken only once the sums are ready and both invoice readers are closed, so the invoice pass
    // does not lengthen the time the lock is held.
    vb::FileLock lock(err, tmp, amb::archives::AnalysisFile::attesa);
    if (!lock.locked())
        throw std::runtime_error("the work file cannot be locked");
    {
        std::string bytes(sums.size() * amb::records::RecAnalisi::length, '\0');
        // Each record begins with the customer's three doubles, 24 bytes; whatever remains of the
        // record's length stays zero.
        for (size_t k = 0; k < sums.size(); ++k)
            std::memcpy(&bytes[k * amb::records::RecAnalisi::length], sums[k].data(), 24);
        // This mode opens an existing file without emptying it, so bytes beyond the customers'
        // records remain; it fails if the file does not exist.
        std::FILE* out = std::fopen(tmp.c_str(), "r+b");
        const bool written =
            out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        // The order matters: a null file is never closed, an opened one is closed even after a
        // short write, and an error on closing, when buffered bytes are written out, also counts
        // as a failure.
        if (out == nullptr || std::fclose(out) != 0 || !written)
            throw std::runtime_error("the work file cannot be written");
    }
    bench::FileRuns names(cli, RecCliente::length);
    bench::FileRuns index(src, amb::records::RecIndice::length);
    cells.clear();
    std::array<double, 3> totals{};
    double highest = 0;
    for (long e = 1; e <= customers; ++e) {
        // The index entry gives the customer's record number, so rows follow the index's order
        // while names and sums are fetched by p.
        const long p = at<int16_t>(index.record(e), offsetOf<&amb::records::RecIndice::numrec>());
        if (p < 1 || p > customers)
            continue;
        const std::string_view c = names.record(p);
        if (at<int16_t>(c, offsetOf<&RecCliente::eliminato>()) != 0)
            continue;
        const std::array<double, 3>& s = sums[static_cast<size_t>(p - 1)];
        // Customers with no turnover get no row. In this data customers 1, 51, 101 and so on up to
        // 451 have only deleted invoices, because their invoice numbers are all multiples of 50.
        if (s[0] == 0 && s[1] == 0 && s[2] == 0)
            continue;
        const std::string name(textAt(c, 0, 40));
        const double total = s[0] + s[1] + s[2];
        cells.insert(cells.end(), {name, amountCell(s[0], decimals), amountCell(s[1], decimals),
                                   amountCell(s[2], decimals), amountCell(total, decimals), name,
                                   strByHand(total), std::to_string(p)});
        for (size_t k = 0; k < 3; ++k)
            totals[k] += s[k];
        highest = std::max(highest, total);
    }
    // Held up to here so that the work file stays locked for the whole listing; the total row
    // needs only the sums in memory.
    lock.release();
    const double total = totals[0] + totals[1] + totals[2];
    // The name key and the record number 99999 lie beyond those of the 500 customers, and the
    // numeric key is one above the larger of the total and the highest row.
    cells.insert(cells.end(),
                 {"Totale", amountCell(totals[0], decimals), amountCell(totals[1], decimals),
                  amountCell(totals[2], decimals), amountCell(total, decimals), "zzzzzzTotale",
                  strByHand(std::max(total, highest) + 1), "99999"});
    benchmark::DoNotOptimize(cells.data());
}

void Turnover(benchmark::State& state)
{
    auto& c = bench::companyOf<Lists<ambstca::Program>>(state.range(0));
    auto& w = c.program().window();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    std::vector<std::string> cells;
    const int decimals = c.decimals();
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); },
        [&] {
            turnoverFloor(c.file("ambrelo.fte"), c.file("ambrelo.f2e"), c.file("ambrelo.cli"),
                          c.file("ambrelo.src"), c.file("ambrelo.tmp"), c.invoices(), "20240101",
                          "20241231", decimals, cells);
        },
        [&] {
            // Requiring more than eight cells demands at least one customer besides the total, so
            // two empty listings cannot pass as equal.
            return w.righe() == static_cast<int>(cells.size() / 8) + 1 && cells.size() > 8 &&
                   bench::gridShows(w.elenco, cells, 8);
        },
        c.invoices(), "invoices");
}
BENCHMARK(Turnover)->Apply(bench::atThreeSizes);

} // namespace
