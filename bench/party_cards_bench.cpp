// The customers' address book, account cards and invoice cards through their own windows: the
// address book of 3,000, 10,000 and 30,000 customers filled, and sorted again by e-mail
// address, beside its floor; the account
// and invoice cards of the year over 30,000 issued invoices of 500 customers (every twentieth
// a credit note, every fiftieth deleted: the cards' rows stay below the grid's 31,999). The rows
// listed are counted beside each time.

#include "bench/bench_company.h"
#include "bench/ledger_floor.h"
#include "bench/ours_and_floor.h"
#include "common/records/name_index.h"
#include "platform/vb/records.h"
#include "reports/ambstcs/program.h"
#include "reports/ambstct/program.h"
#include "reports/ambstic/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>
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

// The address book's floor: the name index's bytes in runs (see KeptRuns), each entry's record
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
        bench::KeptRuns src(b_.s.company.companyFile("ambrelo.src"),
                            amb::records::RecIndice::length);
        vb::Err err;
        vb::RandomFile cli(err, RecCliente::length);
        if (!cli.open(b_.s.company.companyFile("ambrelo.cli"), vb::Access::Read))
            throw std::runtime_error("cannot open the customers");
        long first = 0;
        std::string run;
        auto customer = [&](long n) {
            constexpr long perRun = 1024;
            const long at = (n - 1) / perRun * perRun + 1;
            if (first != at) {
                first = at;
                cli.readRun(at, perRun, run);
                if (err)
                    throw std::runtime_error("cannot read the customers");
            }
            return bench::recordOf(run, n - at + 1, RecCliente::length);
        };
        constexpr size_t columns = 8;
        cells_.clear();
        for (long e = 1; e <= b_.customers; ++e) {
            int16_t n;
            std::memcpy(&n, src.record(e).data() + 40, 2);
            const std::string_view c = customer(n);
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

// The cards of the year: the account cards (invoices and the journal's collections, here an
// empty journal) or the invoice cards.
template <class P, class W> void cards(benchmark::State& state, W& (P::*window)())
{
    bench::Started<P> s([](bench::Company& c) { putInvoices(c, 500, 30000); });
    W& w = ((*s.program).*window)();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 3)
        throw std::runtime_error("the cards are empty");
    state.counters["rows"] = w.righe() - 1;
}

void BM_AccountCards(benchmark::State& state)
{
    cards<ambstic::Program, amb::reportprogram::AccountCardsWindow>(state,
                                                                    &ambstic::Program::ambstic);
}
BENCHMARK(BM_AccountCards)->Unit(benchmark::kMillisecond);

void BM_InvoiceCards(benchmark::State& state)
{
    cards<ambstcs::Program, amb::reportprogram::InvoiceCardsWindow>(state,
                                                                    &ambstcs::Program::ambstcs);
}
BENCHMARK(BM_InvoiceCards)->Unit(benchmark::kMillisecond);

} // namespace
