// The customers' address book, account cards and invoice cards through their own windows: the
// address book of 3,000, 10,000 and 30,000 customers filled, and sorted again by e-mail
// address, beside its floor; the account
// and invoice cards of the year over 30,000 issued invoices of 500 customers (every twentieth
// a credit note, every fiftieth deleted: the cards' rows stay below the grid's 31,999). The rows
// listed are counted beside each time.

#include "bench/bench_company.h"
#include "bench/floor_records.h"
#include "bench/ours_and_floor.h"
#include "common/printing/number_format.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "reports/ambstcs/program.h"
#include "reports/ambstct/program.h"
#include "reports/ambstic/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using amb::records::CounterSlot;

// Customers 1 .. count with their name-index entries, each with an address, a city and an
// e-mail address that sorts in another order than the names.
void putCustomers(bench::Company& company, long count)
{
    {
        auto cli = company.archive<amb::records::RecCliente>("ambrelo.cli");
        auto src = company.archive<amb::records::RecIndice>("ambrelo.src");
        for (long n = 1; n <= count; ++n) {
            amb::records::RecCliente c;
            c.ragsoc1 = bench::numbered("CLIENTE %05ld", n);
            c.indirizzo = bench::numbered("VIA ROMA %ld", n % 300 + 1);
            c.cap = "20100";
            c.citta = "MILANO (MI)";
            c.telefono1 = bench::numbered("02 %07ld", n);
            c.email = bench::numbered("c%05ld@example.it", (n * 7919) % count + 1);
            c.contocliente = bench::numbered("0202%04ld", n % 10000);
            cli.put(n, c);
            amb::records::RecIndice e;
            e.chiave = c.ragsoc1;
            e.numrec = static_cast<int16_t>(n);
            src.put(n, e);
        }
    }
    company.setCounts({{CounterSlot::Clienti, count}});
}

void putInvoices(bench::Company& company, long customers, long invoices)
{
    putCustomers(company, customers);
    company.putIssuedInvoices(invoices, [customers](long n) {
        amb::records::RecFattura f;
        f.numcli = static_cast<int16_t>(n % customers + 1);
        f.numero = std::to_string(n);
        f.dataregistrazione = bench::numbered("2024%02ld15", n % 12 + 1);
        f.dataemissione = f.dataregistrazione;
        f.imponibile[0] = 1000;
        f.imposta[0] = 220;
        f.rata = {610, 610, 0, 0};
        f.pagato = {610, 0, 0, 0};
        f.scadenza = {bench::numbered("15%02ld2024", n % 12 + 1),
                      bench::numbered("28%02ld2024", n % 12 + 1), "", ""};
        f.datapagamento = {f.scadenza[0], "", "", ""};
        f.notacredito = n % 20 == 0 ? 1 : 0;
        f.eliminata = n % 50 == 0 ? 1 : 0;
        f.pagamento = "1";
        return f;
    });
}

// The customers' address book of `count` customers, kept for the run.
struct Book
{
    explicit Book(long count)
        : customers(count), s([&](bench::Company& c) { putCustomers(c, count); })
    {
    }
    long customers;
    bench::Started<ambstct::Program> s;
};

// The address book's floor: the name index's bytes in runs (see FileRuns), each entry's record
// number at its offset; the customer of that number from runs of 1,024 records, each run read
// once; of a customer its deletion flag and, for a live one, the five texts the book shows
// (converted from cp1252) and its number: the book's eight cells. Sorted by e-mail, the rows
// in the order of the upper-cased address (all the addresses here are plain ASCII and none
// reads as a number), then of the address itself.
class BookFloor
{
public:
    explicit BookFloor(Book& b) : b_(b) {}

    void fill(bool byEmail)
    {
        using amb::records::RecCliente;
        bench::FileRuns src(b_.s.company.companyFile("ambrelo.src"),
                            amb::records::RecIndice::length);
        bench::RecordsByNumber customer(b_.s.company.companyFile("ambrelo.cli"),
                                        RecCliente::length);
        constexpr size_t columns = 8;
        cells_.clear();
        for (long e = 1; e <= b_.customers; ++e) {
            int16_t n;
            std::memcpy(&n, src.record(e).data() + 40, 2);
            const std::string_view c = customer.record(n);
            int16_t deleted;
            std::memcpy(&deleted, c.data() + 750, 2);
            if (deleted != 0)
                continue;
            cells_.resize(cells_.size() + columns);
            std::string* row = &cells_[cells_.size() - columns];
            row[0] = vb::decodeField<RecCliente, vb::fieldIndex<&RecCliente::ragsoc1>()>(c);
            row[1] = vb::decodeField<RecCliente, vb::fieldIndex<&RecCliente::telefono1>()>(c);
            row[2] = vb::decodeField<RecCliente, vb::fieldIndex<&RecCliente::telefono2>()>(c);
            row[3] = vb::decodeField<RecCliente, vb::fieldIndex<&RecCliente::telefono3>()>(c);
            row[4] = vb::decodeField<RecCliente, vb::fieldIndex<&RecCliente::email>()>(c);
            row[7] = std::to_string(n);
        }
        if (byEmail) {
            const size_t rows = cells_.size() / columns;
            std::vector<std::pair<std::string, size_t>> keys(rows);
            for (size_t r = 0; r < rows; ++r) {
                keys[r] = {cells_[r * columns + 4], r};
                for (char& ch : keys[r].first)
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            }
            std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
                if (a.first != b.first)
                    return a.first < b.first;
                return cells_[a.second * columns + 4] < cells_[b.second * columns + 4];
            });
            std::vector<std::string> sorted(cells_.size());
            for (size_t r = 0; r < rows; ++r)
                for (size_t k = 0; k < columns; ++k)
                    sorted[r * columns + k] = std::move(cells_[keys[r].second * columns + k]);
            cells_.swap(sorted);
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }

private:
    Book& b_;
    std::vector<std::string> cells_;
};

void AddressBook(benchmark::State& state)
{
    Book& b = bench::companyOf<Book>(state.range(0));
    amb::reportprogram::AddressBookWindow& w = b.s.program->ambstct();
    const bool byEmail = state.range(1) != 0;
    BookFloor floor(b);
    bench::listAgainstFloor(
        state,
        [&] {
            w.bottone[4].click();
            if (byEmail)
                w.srx[4].click();
        },
        [&] { floor.fill(byEmail); },
        [&] {
            return w.righe() == static_cast<int>(floor.cells().size() / 8) + 1 &&
                   bench::gridShows(w.elenco, floor.cells(), 8);
        },
        b.customers, "customers");
}
BENCHMARK(AddressBook)
    ->ArgsProduct({{3000, 10000, 30000}, {0, 1}})
    ->ArgNames({"customers", "byEmail"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);

// The cards of the year over `count` invoices of 500 customers, through the window `window`
// of the program `P`, kept for the run.
template <class P, auto window> struct CardsOf
{
    explicit CardsOf(long count)
        : invoices(count), s([&](bench::Company& c) { putInvoices(c, 500, count); })
    {
        w().text1[0].setText("01/01/2024");
        w().text1[1].setText("31/12/2024");
    }
    auto& w() { return ((*s.program).*window)(); }
    long invoices;
    bench::Started<P> s;
};
using Cards = CardsOf<ambstic::Program, &ambstic::Program::ambstic>;
using InvoiceCards = CardsOf<ambstcs::Program, &ambstcs::Program::ambstcs>;

// The start both cards' floors share: the invoices' and their second records' bytes in runs
// (see FileRuns), of each invoice its deletion flag and registration date compared as stored;
// for each live one of 2024, in archive order, `fn(first, second, current, customer, kind)`
// with its two records' bytes, whether the second's layout is current, its customer and kind.
template <class Fn> void liveInvoicesOf2024(bench::Company& company, long invoices, Fn fn)
{
    bench::FileRuns fte(company.companyFile("ambrelo.fte"), amb::records::RecFattura::length);
    bench::FileRuns f2e(company.companyFile("ambrelo.f2e"), amb::records::RecFattura2::length);
    const std::string_view from = "20240101", to = "20241231";
    for (long n = 1; n <= invoices; ++n) {
        const std::string_view f = fte.record(n);
        int16_t deleted;
        std::memcpy(&deleted, f.data() + 520, 2);
        if (deleted != 0)
            continue;
        const std::string_view date = f.substr(14, 8);
        if (date < from || date > to)
            continue;
        const std::string_view second = f2e.record(n);
        int16_t marker, customer, kind;
        std::memcpy(&marker, second.data(), 2);
        std::memcpy(&customer, f.data(), 2);
        std::memcpy(&kind, f.data() + 350, 2);
        fn(f, second, marker == amb::records::marcatoreFattura2, customer, kind);
    }
}

// An invoice's payment as the cards show it: the text of its payment mode, decoded.
std::string paymentOf(std::string_view invoice, std::span<const std::string> payments)
{
    const auto mode = vb::cint(vb::val(vb::fromCp1252(invoice.substr(356, 40))));
    if (mode && *mode >= 1 && static_cast<size_t>(*mode) < payments.size())
        return payments[static_cast<size_t>(*mode)];
    return {};
}

// The account cards' floor: the invoices' and their second records' bytes in runs (see
// FileRuns), of each invoice its registration date compared as stored and, for one of the
// period, its deletion flag, the instalments of both records (the second's when its layout is
// current), its customer, kind, number and payment (decoded: they are shown), kept by
// customer in archive order; the journal's collections have nothing to read here (no entry);
// then the name index in runs and each customer by number from runs, its deletion flag and
// name, and for a customer with rows the card's seven cells a row, its total and difference
// by a plain formatter. Less cannot make the cards.
class CardsFloor
{
public:
    CardsFloor(Cards& c, int decimals) : c_(c), decimals_(decimals) {}

    void fill()
    {
        struct Row
        {
            std::string date, text, payment;
            double amount;
            bool credit;
        };
        std::unordered_map<long, std::vector<Row>> byCustomer;
        const auto& payments = c_.w().descpagamento;
        liveInvoicesOf2024(c_.s.company, c_.invoices,
                           [&](std::string_view f, std::string_view second, bool current,
                               int16_t customer, int16_t kind) {
                               double due = 0;
                               for (size_t k = 0; k < 4; ++k) {
                                   double v;
                                   std::memcpy(&v, f.data() + 286 + k * 8, 8);
                                   due += v;
                               }
                               if (current)
                                   for (size_t k = 0; k < 2; ++k) {
                                       double v;
                                       std::memcpy(&v, second.data() + 130 + k * 8, 8);
                                       due += v;
                                   }
                               if (due <= 0)
                                   return;
                               const bool note = kind == 1;
                               Row r;
                               r.date = bench::shownDateByHand(vb::fromCp1252(f.substr(14, 8)));
                               r.text =
                                   std::string(note ? "Emessa nota credito " : "Emessa fattura ") +
                                   vb::fromCp1252(f.substr(2, 10));
                               r.payment = paymentOf(f, payments);
                               r.amount = due;
                               r.credit = !note;
                               byCustomer[customer].push_back(std::move(r));
                           });
        auto amount = [&](double v) {
            return v == 0 ? std::string() : bench::amountByHand(v, decimals_);
        };
        const double least = decimals_ == 0 ? 0.5 : 0.005;
        auto balance = [&](double v) { return std::fabs(v) < least ? std::string() : amount(v); };
        constexpr size_t columns = 7;
        cells_.clear();
        auto row = [&] {
            cells_.resize(cells_.size() + columns);
            return &cells_[cells_.size() - columns];
        };
        bench::cardCustomers(c_.s.company, 500, [&](long n, const std::string& name) {
            const auto it = byCustomer.find(n);
            if (it == byCustomer.end())
                return;
            double credit = 0, debit = 0;
            for (size_t i = 0; i < it->second.size(); ++i) {
                const Row& x = it->second[i];
                std::string* r = row();
                if (i == 0) {
                    r[0] = name;
                    r[6] = std::to_string(n);
                }
                r[1] = x.date;
                r[2] = x.text;
                r[3] = x.payment;
                r[x.credit ? 4 : 5] = amount(x.amount);
                (x.credit ? credit : debit) += x.amount;
            }
            std::string* t = row();
            t[2] = "Totale";
            t[4] = amount(credit);
            t[5] = amount(debit);
            std::string* d = row();
            d[2] = "Differenza";
            d[4] = balance(debit > credit ? 0 : credit - debit);
            d[5] = balance(debit > credit ? debit - credit : 0);
            row();
        });
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }

private:
    Cards& c_;
    int decimals_;
    std::vector<std::string> cells_;
};

void AccountCards(benchmark::State& state)
{
    Cards& c = bench::companyOf<Cards>(state.range(0));
    auto& w = c.w();
    CardsFloor floor(c, amb::printing::formimporto(c.s.program->settings(), 1) == "1" ? 0 : 2);
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); }, [&] { floor.fill(); },
        [&] {
            return w.righe() == static_cast<int>(floor.cells().size() / 7) + 1 &&
                   bench::gridShows(w.elenco, floor.cells(), 7);
        },
        c.invoices, "invoices");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(AccountCards)->Apply(bench::atThreeSizes)->Iterations(7);

// The invoice cards' floor: the invoices' and their second records' bytes in runs, of each its
// deletion flag, registration date, the amounts of its VAT lines on both records summed in
// their order (the second's as none when its layout is old), its kind, customer, number,
// issue date and payment (decoded where shown), kept by customer in archive order; then the
// name index and the customers as for the account cards, and each card's six cells a row and
// its total. Less cannot make the cards.
class InvoiceCardsFloor
{
public:
    InvoiceCardsFloor(InvoiceCards& c, int decimals) : c_(c), decimals_(decimals) {}

    void fill()
    {
        struct Row
        {
            std::string number, date, payment;
            double amount;
        };
        std::unordered_map<long, std::vector<Row>> byCustomer;
        const auto& payments = c_.w().descpagamento;
        auto at = [](std::string_view r, size_t offset) {
            double v;
            std::memcpy(&v, r.data() + offset, 8);
            return v;
        };
        liveInvoicesOf2024(c_.s.company, c_.invoices,
                           [&](std::string_view f, std::string_view second, bool current,
                               int16_t customer, int16_t kind) {
                               double total = 0;
                               for (size_t k = 0; k < 8; ++k)
                                   total +=
                                       at(f, 94 + k * 8) + at(f, 158 + k * 8) + at(f, 222 + k * 8);
                               if (current)
                                   for (size_t k = 0; k < 4; ++k)
                                       total += at(second, 2 + k * 8) + at(second, 34 + k * 8) +
                                                at(second, 66 + k * 8);
                               Row r;
                               r.number = vb::fromCp1252(f.substr(2, 10));
                               r.date = bench::shownDateByHand(vb::fromCp1252(f.substr(22, 8)));
                               r.payment = paymentOf(f, payments);
                               r.amount = (kind == 1 ? -1 : 1) * total;
                               byCustomer[customer].push_back(std::move(r));
                           });
        auto amount = [&](double v) {
            return v == 0 ? std::string() : bench::amountByHand(v, decimals_);
        };
        constexpr size_t columns = 6;
        cells_.clear();
        auto row = [&] {
            cells_.resize(cells_.size() + columns);
            return &cells_[cells_.size() - columns];
        };
        bench::cardCustomers(c_.s.company, 500, [&](long n, const std::string& name) {
            const auto it = byCustomer.find(n);
            if (it == byCustomer.end())
                return;
            double total = 0;
            for (size_t i = 0; i < it->second.size(); ++i) {
                const Row& x = it->second[i];
                std::string* r = row();
                if (i == 0) {
                    r[0] = name;
                    r[5] = " " + std::to_string(n);
                }
                r[1] = x.number;
                r[2] = x.date;
                r[3] = x.payment;
                r[4] = amount(x.amount);
                total += x.amount;
            }
            std::string* t = row();
            t[3] = "Totale";
            t[4] = amount(total);
            row();
        });
        benchmark::DoNotOptimize(cells_.data());
    }
    const std::vector<std::string>& cells() const { return cells_; }

private:
    InvoiceCards& c_;
    int decimals_;
    std::vector<std::string> cells_;
};

void InvoiceCardsOfTheYear(benchmark::State& state)
{
    InvoiceCards& c = bench::companyOf<InvoiceCards>(state.range(0));
    auto& w = c.w();
    InvoiceCardsFloor floor(c,
                            amb::printing::formimporto(c.s.program->settings(), 1) == "1" ? 0 : 2);
    bench::listAgainstFloor(
        state, [&] { w.bottone[4].click(); }, [&] { floor.fill(); },
        [&] {
            return w.righe() == static_cast<int>(floor.cells().size() / 6) + 1 &&
                   bench::gridShows(w.elenco, floor.cells(), 6);
        },
        c.invoices, "invoices");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(InvoiceCardsOfTheYear)->Apply(bench::atThreeSizes)->Iterations(7);

} // namespace
