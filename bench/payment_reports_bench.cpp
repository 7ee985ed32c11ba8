// The payment status and the payment check of the issued invoices of 2,000 customers, and the
// article list, each through its own window over 3,000, 10,000 and 30,000 invoices or
// articles beside its floor: the fill of the whole list (the payment status also with only
// its uncovered invoices and with the collections' detail, the article list also with a
// supplier code) and the article list's PDF route with the default columns. The rows listed
// are counted beside each time.

#include "bench/bench_company.h"
#include "bench/floor_bytes.h"
#include "bench/ours_and_floor.h"
#include "bench/print_file_floor.h"
#include "common/printing/number_format.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "common/report/report_window.h"
#include "platform/vb/codepage.h"
#include "platform/vb/working_date.h"
#include "reports/ambstcp/program.h"
#include "reports/ambstcx/program.h"
#include "reports/ambstma/ambstma.h"
#include "reports/ambstma/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using bench::amountCell;
using bench::at;
using bench::balanceCell;
using bench::cents;
using bench::offsetOf;
using bench::textAt;
constexpr long customers = 2000;

void fillInvoices(bench::Company& company, long invoices)
{
    vb::Err err;
    if (!vb::setWorkingDate(err, company.install(), vb::Date::fromDmy(5, 3, 2024)))
        throw std::runtime_error("cannot set the working date");
    company.putIndexedCustomers(customers, [](long n) {
        char name[32];
        std::snprintf(name, sizeof name, "CLIENTE %05ld", n);
        return std::string(name);
    });
    {
        auto fte = company.archive<amb::records::RecFattura>("ambrelo.fte");
        auto f2e = company.archive<amb::records::RecFattura2>("ambrelo.f2e");
        for (long n = 1; n <= invoices; ++n) {
            amb::records::RecFattura h;
            h.numcli = static_cast<int16_t>(1 + n % customers);
            h.numero = std::to_string(n);
            char date[32];
            std::snprintf(date, sizeof date, "2024%02ld%02ld", 1 + n % 12, 1 + n % 28);
            h.dataregistrazione = date;
            h.dataemissione = date;
            h.pagamento = std::to_string(1 + n % 60);
            h.rata = {100.0 + n % 7, 50, 0, 0};
            h.pagato = {n % 2 ? 100.0 + n % 7 : 0, 0, 0, 0};
            h.datapagamento = {n % 2 ? "01032024" : "", "", "", ""};
            amb::records::RecFattura2 s;
            amb::records::azzeraest(s);
            s.rata = {n % 5 ? 0 : 20.0, 0};
            fte.put(n, h);
            f2e.put(n, s);
        }
    }
    company.setCounts({{amb::records::CounterSlot::FattureEmesse, invoices}});
}

using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;

// The company of `invoices` invoices and report program P started on it.
template <class P> class Invoices
{
public:
    explicit Invoices(long invoices)
        : invoices_(invoices),
          started_([invoices](bench::Company& c) { fillInvoices(c, invoices); })
    {
    }
    P& program() { return *started_.program; }
    std::string file(const std::string& name) const { return started_.company.companyFile(name); }
    long invoices() const { return invoices_; }

private:
    long invoices_;
    bench::Started<P> started_;
};
using Status = Invoices<ambstcx::Program>;
using Check = Invoices<ambstcp::Program>;

// Whether invoice bytes `a` are of an invoice not deleted and registered from `from` to `to`:
// the invoices both floors list.
bool liveInPeriod(std::string_view a, const std::string& from, const std::string& to)
{
    if (at<int16_t>(a, offsetOf<&RecFattura::eliminata>()) != 0)
        return false;
    const std::string_view registered = textAt(a, offsetOf<&RecFattura::dataregistrazione>(), 8);
    return registered >= from && registered <= to;
}

// The payment status's nine cells of every invoice registered from `from` to `to`, the
// collections' rows under it when `detail`, only those left uncovered when `uncovered`, and the
// total row, by hand, cut where the grid is full.
void statusFloor(Status& c, const std::string& from, const std::string& to, bool uncovered,
                 bool detail, const amb::reportprogram::PaymentModeNames& modes,
                 std::vector<std::string>& cells)
{
    constexpr int capacity = amb::report::ReportWindow::capacitaGriglia;
    bench::FileRuns cli(c.file("ambrelo.cli"), RecCliente::length);
    std::vector<std::string> names(customers + 1);
    for (long n = 1; n <= customers; ++n)
        names[static_cast<size_t>(n)] = std::string(textAt(cli.record(n), 0, 40));
    bench::FileRuns first(c.file("ambrelo.fte"), RecFattura::length);
    bench::FileRuns second(c.file("ambrelo.f2e"), RecFattura2::length);
    cells.clear();
    int rows = 1;
    double total = 0, open = 0;
    for (long n = 1; n <= c.invoices(); ++n) {
        const std::string_view a = first.record(n);
        if (!liveInPeriod(a, from, to))
            continue;
        const std::string_view b = second.record(n);
        const bool extended = at<int16_t>(b, 0) == amb::records::marcatoreFattura2;
        double due = 0, paid = 0;
        std::array<double, 6> collected{};
        std::array<std::string_view, 6> on;
        for (size_t k = 0; k < 6; ++k) {
            if (k >= 4 && !extended)
                break;
            const std::string_view r = k < 4 ? a : b;
            const size_t i = k < 4 ? k : k - 4;
            due += at<double>(
                r,
                (k < 4 ? offsetOf<&RecFattura::rata>() : offsetOf<&RecFattura2::rata>()) + 8 * i);
            collected[k] = at<double>(
                r, (k < 4 ? offsetOf<&RecFattura::pagato>() : offsetOf<&RecFattura2::pagato>()) +
                       8 * i);
            paid += collected[k];
            on[k] = textAt(r,
                           (k < 4 ? offsetOf<&RecFattura::datapagamento>()
                                  : offsetOf<&RecFattura2::datapagamento>()) +
                               8 * i,
                           8);
        }
        const double sign = at<int16_t>(a, offsetOf<&RecFattura::notacredito>()) == 1 ? -1 : 1;
        due *= sign;
        paid *= sign;
        if (uncovered && !(cents(due) > cents(paid)))
            continue;
        if (rows + 1 >= capacity)
            break;
        ++rows;
        const std::string_view term = textAt(a, offsetOf<&RecFattura::pagamento>(), 40);
        int t = 0;
        for (size_t i = term.find_first_not_of(' ');
             i < term.size() && term[i] >= '0' && term[i] <= '9'; ++i)
            t = t * 10 + (term[i] - '0');
        const std::string& mode = modes[static_cast<size_t>(t >= 0 && t <= 60 ? t : 0)];
        const std::string number(textAt(a, offsetOf<&RecFattura::numero>(), 10));
        const std::string& name = names[static_cast<size_t>(at<int16_t>(a, 0))];
        cells.insert(cells.end(),
                     {number,
                      bench::shownDateByHand(textAt(a, offsetOf<&RecFattura::dataemissione>(), 8)),
                      name, amountCell(due), balanceCell(due - paid), mode, number, name, mode});
        total += due;
        open += due - paid;
        if (!detail)
            continue;
        bool full = false;
        for (size_t k = 0; k < 6 && !full; ++k) {
            if (collected[k] == 0)
                continue;
            if (rows + 1 >= capacity) {
                full = true;
                break;
            }
            ++rows;
            const std::string_view d = on[k];
            std::string text = "Versato " + amountCell(collected[k]) + " il ";
            text.append(d.substr(0, 2)).append("/").append(d.substr(2, 2)).append("/");
            text.append(d.substr(4, 4));
            cells.insert(cells.end(), {"", "", "", "", "", text, "", "", ""});
        }
        if (full)
            break;
    }
    cells.insert(cells.end(), {"", "", "Totale", amountCell(total), balanceCell(open), "",
                               "zzzzzz99999999", "zzzzzzTotale", "zzzzzzPagamento"});
    benchmark::DoNotOptimize(cells.data());
}

void statusAgainstFloor(benchmark::State& state, bool uncovered, bool detail)
{
    Status& c = bench::companyOf<Status>(state.range(0));
    amb::paystatus::PaymentStatus& w = c.program().ambstcx();
    w.vis.setValue(uncovered ? 1 : 0);
    w.dett.setValue(detail ? 1 : 0);
    const std::string from = amb::report::periodKey(w.text1[0]);
    const std::string to = amb::report::periodKey(w.text1[1]);
    std::vector<std::string> cells;
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); },
        [&] { statusFloor(c, from, to, uncovered, detail, w.modalita(), cells); },
        [&] {
            return w.righe() == static_cast<int>(cells.size() / 9) + 1 && w.righe() > 2 &&
                   bench::gridShows(w.elenco, cells, 9);
        },
        c.invoices(), "invoices");
    state.counters["rows"] = w.righe() - 1;
}

void BM_PaymentStatusFill(benchmark::State& state)
{
    statusAgainstFloor(state, false, false);
}
BENCHMARK(BM_PaymentStatusFill)->Apply(bench::atThreeSizes);

void BM_PaymentStatusUncovered(benchmark::State& state)
{
    statusAgainstFloor(state, true, false);
}
BENCHMARK(BM_PaymentStatusUncovered)->Apply(bench::atThreeSizes);

void BM_PaymentStatusDetail(benchmark::State& state)
{
    statusAgainstFloor(state, false, true);
}
BENCHMARK(BM_PaymentStatusDetail)->Apply(bench::atThreeSizes);

// The payment check by hand: the invoices registered from `from` to `to` gathered by customer
// in one pass, then the customers in name-index order, each with its invoices' seven cells
// (its name, address and city beside the first three), its total row and an empty row, and the
// grand total.
void checkFloor(Check& c, const std::string& from, const std::string& to,
                const amb::reportprogram::PaymentModeNames& modes, std::vector<std::string>& cells)
{
    constexpr int capacity = amb::report::ReportWindow::capacitaGriglia;
    struct Line
    {
        std::string number, date;
        int mode;
        double due, paid;
    };
    std::vector<std::vector<Line>> byParty(customers + 1);
    bench::FileRuns first(c.file("ambrelo.fte"), RecFattura::length);
    bench::FileRuns second(c.file("ambrelo.f2e"), RecFattura2::length);
    for (long n = 1; n <= c.invoices(); ++n) {
        const std::string_view a = first.record(n);
        if (!liveInPeriod(a, from, to))
            continue;
        const long party = at<int16_t>(a, 0);
        if (party < 1 || party > customers)
            continue;
        const std::string_view b = second.record(n);
        const bool extended = at<int16_t>(b, 0) == amb::records::marcatoreFattura2;
        double due = 0, paid = 0;
        for (size_t k = 0; k < 4; ++k) {
            due += at<double>(a, offsetOf<&RecFattura::rata>() + 8 * k);
            paid += at<double>(a, offsetOf<&RecFattura::pagato>() + 8 * k);
        }
        if (extended)
            for (size_t k = 0; k < 2; ++k) {
                due += at<double>(b, offsetOf<&RecFattura2::rata>() + 8 * k);
                paid += at<double>(b, offsetOf<&RecFattura2::pagato>() + 8 * k);
            }
        const double sign = at<int16_t>(a, offsetOf<&RecFattura::notacredito>()) == 1 ? -1 : 1;
        const std::string_view term = textAt(a, offsetOf<&RecFattura::pagamento>(), 40);
        int t = 0;
        for (size_t i = term.find_first_not_of(' ');
             i < term.size() && term[i] >= '0' && term[i] <= '9'; ++i)
            t = t * 10 + (term[i] - '0');
        byParty[static_cast<size_t>(party)].push_back(
            {std::string(textAt(a, offsetOf<&RecFattura::numero>(), 10)),
             bench::shownDateByHand(textAt(a, offsetOf<&RecFattura::dataemissione>(), 8)),
             t >= 0 && t <= 60 ? t : 0, sign * due, sign * paid});
    }
    vb::Err err;
    const std::string cli = vb::readFile(err, c.file("ambrelo.cli"));
    bench::FileRuns index(c.file("ambrelo.src"), amb::records::RecIndice::length);
    cells.clear();
    int rows = 1;
    double dueTotal = 0, paidTotal = 0;
    auto row = [&](std::initializer_list<std::string> seven) {
        cells.insert(cells.end(), seven);
        ++rows;
    };
    for (long i = 1; i <= customers; ++i) {
        const long n = at<int16_t>(index.record(i), offsetOf<&amb::records::RecIndice::numrec>());
        if (n < 1 || n > customers || byParty[static_cast<size_t>(n)].empty())
            continue;
        const std::string_view r = bench::recordOf(cli, n, RecCliente::length);
        if (at<int16_t>(r, offsetOf<&RecCliente::eliminato>()) != 0)
            continue;
        const std::string name(textAt(r, 0, 40));
        const std::string city(textAt(r, offsetOf<&RecCliente::citta>(), 40));
        const std::string address(textAt(r, offsetOf<&RecCliente::indirizzo>(), 40));
        double due = 0, paid = 0;
        int lines = 0;
        for (const Line& l : byParty[static_cast<size_t>(n)]) {
            if (rows + 3 >= capacity)
                goto full;
            row({lines == 0   ? name
                 : lines == 1 ? "- " + address
                 : lines == 2 ? "- " + city
                              : std::string(),
                 l.number, l.date, modes[static_cast<size_t>(l.mode)], amountCell(l.due),
                 balanceCell(l.due - l.paid), lines == 0 ? std::to_string(n) : std::string()});
            lines = std::min(lines + 1, 3);
            due += l.due;
            paid += l.paid;
        }
        if (rows + 1 >= capacity)
            goto full;
        row({lines == 1 || lines == 2 ? "- " + city : std::string(), "Totale", "", "",
             amountCell(due), balanceCell(due - paid), ""});
        if (rows + 1 < capacity)
            row({"", "", "", "", "", "", ""});
        dueTotal += due;
        paidTotal += paid;
    }
full:
    if (rows < capacity)
        row({"Totale complessivo", "", "", "", amountCell(dueTotal),
             balanceCell(dueTotal - paidTotal), ""});
    benchmark::DoNotOptimize(cells.data());
}

void BM_PaymentCheckFill(benchmark::State& state)
{
    Check& c = bench::companyOf<Check>(state.range(0));
    amb::paystatus::PaymentCheck& w = c.program().ambstcp();
    const std::string from = amb::report::periodKey(w.text1[0]);
    const std::string to = amb::report::periodKey(w.text1[1]);
    std::vector<std::string> cells;
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); }, [&] { checkFloor(c, from, to, w.modalita(), cells); },
        [&] {
            return w.righe() == static_cast<int>(cells.size() / 7) + 1 && w.righe() > 2 &&
                   bench::gridShows(w.elenco, cells, 7);
        },
        c.invoices(), "invoices");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_PaymentCheckFill)->Apply(bench::atThreeSizes);

void fillArticles(bench::Company& company, long count)
{
    {
        auto art = company.archive<amb::records::RecArticolo>("ambrelo.art");
        auto sra = company.archive<amb::records::RecIndiceCod>("ambrelo.sra");
        for (long n = 1; n <= count; ++n) {
            amb::records::RecArticolo a;
            char code[32];
            std::snprintf(code, sizeof code, "ART%06ld", n);
            a.codice = code;
            a.descrizione = std::string("Articolo ") + code;
            a.categoria = std::to_string(n % 4);
            a.um = n % 2 ? "PZ" : "KG";
            a.codicebarre = std::to_string(8000000000000LL + n);
            a.codfornitore2 = n % 3 ? "0001" : "0002";
            a.disponibile = n % 10;
            a.eliminato = n % 50 == 0 ? 1 : 0;
            amb::records::RecIndiceCod e;
            e.codice = code;
            e.record = static_cast<int16_t>(n);
            art.put(n, a);
            sra.put(n, e);
        }
    }
    std::string categories;
    for (int k = 0; k < 4; ++k)
        categories += "Categoria " + std::to_string(k) + "\r\n";
    company.writeFile("ambrelo.tb2", categories);
    company.setCounts({{amb::records::CounterSlot::Articoli, count}});
}

// The company of `count` articles and the article list started on it.
class ArticleList
{
public:
    explicit ArticleList(long count)
        : count_(count), started_([count](bench::Company& c) { fillArticles(c, count); })
    {
        started_.program->runProgram = [](const std::string&) { return vb::ProcessStatus{}; };
        vb::Err err;
        const std::string tb2 = vb::readFile(err, file("ambrelo.tb2"));
        for (size_t at = 0, k = 1; at < tb2.size() && k < categories_.size(); ++k) {
            const size_t end = tb2.find("\r\n", at);
            categories_[k] = vb::fromCp1252(std::string_view(tb2).substr(at, end - at));
            at = end == std::string::npos ? tb2.size() : end + 2;
        }
    }
    ambstma::Ambstma& window() { return started_.program->ambstma(); }
    ambstma::Program& program() { return *started_.program; }
    vb::Installation& install() { return started_.company.install(); }
    std::string file(const std::string& name) const { return started_.company.companyFile(name); }
    long count() const { return count_; }
    // The category names as the list's start reads them: element c + 1 for category c.
    const std::array<std::string, 201>& categories() const { return categories_; }
    // The memory the floor reads the article runs and the code index's runs into, kept from
    // one pass to the next.
    std::string& articleRuns() { return articleRuns_; }
    std::string& indexRuns() { return indexRuns_; }

private:
    long count_;
    bench::Started<ambstma::Program> started_;
    std::array<std::string, 201> categories_{};
    std::string articleRuns_, indexRuns_;
};

// Whether stored text `t` begins with `prefix` (in capitals), letters compared in capitals.
bool startsUpper(std::string_view t, std::string_view prefix)
{
    if (t.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(t[i])) != static_cast<unsigned char>(prefix[i]))
            return false;
    return true;
}

// Each article of the code index, in its order, that the list keeps with its supplier box
// holding `supplier` (in capitals, "" for any) and no other filter: the code index read in
// runs and the article archive in runs (the index names the articles in their own order) into
// memory kept from one pass to the next; of each article only the members the rows show and
// the filter tests, at their offsets. `each(n, record)` gets the bytes.
template <class Each> void articlesByHand(ArticleList& c, std::string_view supplier, Each each)
{
    using amb::records::RecArticolo;
    using amb::records::RecIndiceCod;
    bench::FileRuns art(c.file("ambrelo.art"), RecArticolo::length, c.articleRuns());
    bench::FileRuns sra(c.file("ambrelo.sra"), RecIndiceCod::length, c.indexRuns());
    for (long e = 1; e <= c.count(); ++e) {
        const long n = at<int16_t>(sra.record(e), offsetOf<&RecIndiceCod::record>());
        if (n < 1)
            continue;
        const std::string_view r = art.record(n);
        if (r.empty() || at<int16_t>(r, offsetOf<&RecArticolo::eliminato>()) != 0 ||
            bench::trimmedView(bench::storedText<&RecArticolo::codice>(r)).empty())
            continue;
        if (!supplier.empty() &&
            !startsUpper(bench::storedText<&RecArticolo::codfornitore1>(r), supplier) &&
            !startsUpper(bench::storedText<&RecArticolo::codfornitore2>(r), supplier) &&
            !startsUpper(bench::storedText<&RecArticolo::codfornitore3>(r), supplier))
            continue;
        each(n, r);
    }
}

// Whether stored bytes are plain ASCII (each below 0x80), eight at a time: a text of eight
// or more has its last eight read again over the ones before instead of byte by byte.
bool plainAscii(std::string_view t)
{
    uint64_t high = 0;
    if (t.size() >= 8) {
        uint64_t word;
        for (size_t i = 0; i + 8 <= t.size(); i += 8) {
            std::memcpy(&word, t.data() + i, 8);
            high |= word;
        }
        std::memcpy(&word, t.data() + t.size() - 8, 8);
        high |= word;
    } else {
        for (const char ch : t)
            high |= static_cast<unsigned char>(ch);
    }
    return (high & 0x8080808080808080ull) == 0;
}

// A text cell of stored bytes: the bytes themselves when they are plain ASCII (their own UTF-8),
// converted from Windows-1252 otherwise.
void textCell(std::string& cell, std::string_view bytes)
{
    if (plainAscii(bytes))
        cell.assign(bytes);
    else
        vb::fromCp1252(bytes, cell);
}

// The category name of an article's stored category (position as text), the number read where
// it is stored as strtol reads it: blanks, a sign, then the digits.
const std::string& categoryOf(ArticleList& c, std::string_view r)
{
    static const std::string none;
    const std::string_view stored = bench::storedText<&amb::records::RecArticolo::categoria>(r);
    size_t i = 0;
    while (i < stored.size() && std::isspace(static_cast<unsigned char>(stored[i])))
        ++i;
    const bool negative = i < stored.size() && stored[i] == '-';
    if (i < stored.size() && (stored[i] == '-' || stored[i] == '+'))
        ++i;
    long position = 0;
    for (; i < stored.size() && stored[i] >= '0' && stored[i] <= '9' && position <= 1000; ++i)
        position = position * 10 + (stored[i] - '0');
    const long k = (negative ? -position : position) + 1;
    return k >= 1 && k <= 200 ? c.categories()[static_cast<size_t>(k)] : none;
}

// The list's fill, with the supplier box empty (0) or holding "0002" (1), beside its floor:
// the seven cells of each row by hand.
void BM_ArticleListFill(benchmark::State& state)
{
    using amb::records::RecArticolo;
    ArticleList& c = bench::companyOf<ArticleList>(state.range(0));
    ambstma::Ambstma& w = c.window();
    const std::string supplier = state.range(1) != 0 ? "0002" : "";
    w.Text[1].setText(supplier);
    std::vector<std::string> cells;
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); },
        [&] {
            // The cells written into those of the pass before, their room kept.
            size_t used = 0;
            auto next = [&]() -> std::string& {
                if (used == cells.size())
                    cells.emplace_back();
                return cells[used++];
            };
            articlesByHand(c, supplier, [&](long n, std::string_view r) {
                textCell(next(), bench::storedText<&RecArticolo::codice>(r));
                textCell(next(), bench::storedText<&RecArticolo::descrizione>(r));
                textCell(next(), bench::storedText<&RecArticolo::um>(r));
                next() = categoryOf(c, r);
                textCell(next(), bench::storedText<&RecArticolo::codicebarre>(r));
                next() = "SI";
                bench::numberInto(next(), n);
            });
            cells.resize(used);
            benchmark::DoNotOptimize(cells.data());
        },
        [&] {
            return !cells.empty() && w.righe() - 1 == static_cast<int>(cells.size() / 7) &&
                   bench::gridShows(w.elenco, cells, 7);
        },
        c.count(), "articles");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_ArticleListFill)
    ->ArgsProduct({{3000, 10000, 30000}, {0, 1}})
    ->ArgNames({"", "supplier"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The PDF route's print file of every marked row with the default columns (code,
// description, unit, category, barcode). Ours is timed up to the print file, the PDF program
// not started: the file is what the PDF is made from, and the PDF program's own share is
// timed in its own benchmarks. The floor walks the grid's marks and record numbers as ours
// does, takes the printed members' bytes from the article archive read whole once, and
// writes the same print file by hand (bench::ListingFloor), checked equal to ours byte for
// byte before both are timed.
void BM_ArticleListPdfFile(benchmark::State& state)
{
    using amb::records::RecArticolo;
    ArticleList& c = bench::companyOf<ArticleList>(state.range(0));
    ambstma::Ambstma& w = c.window();
    w.Text[1].setText("");
    w.bottone[4].click();
    bench::ListingFloor floor(
        c.install(), c.program().settings(),
        {{"Codice", 20}, {"Descrizione", 49}, {"U.M.", 8}, {"C.M.", 8}, {"Codice barre", 15}},
        "Elenco articoli");
    std::string archive; // the archive's bytes, their memory kept from pass to pass
    const auto floorPrint = [&] {
        floor.begin();
        bench::markedRecords(
            w.elenco, w.righe(), ambstma::colonnaSegno, ambstma::colonnaRecord,
            c.file("ambrelo.art"), RecArticolo::length, archive, [&](long, std::string_view a) {
                floor.row({bench::storedText<&RecArticolo::codice>(a),
                           bench::storedText<&RecArticolo::descrizione>(a),
                           bench::storedText<&RecArticolo::um>(a), categoryOf(c, a),
                           bench::storedText<&RecArticolo::codicebarre>(a)});
            });
        floor.finish();
    };
    bench::printFileAgainstFloor(
        state, c.install(), [&] { w.bottone[1].click(); }, floorPrint, c.count());
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_ArticleListPdfFile)->Apply(bench::atThreeSizes);

} // namespace
