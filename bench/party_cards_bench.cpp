// The customers' address book, account cards and invoice cards through their own windows: the
// address book of 30,000 customers filled and sorted again by e-mail address, and the account
// and invoice cards of the year over 30,000 issued invoices of 500 customers (every twentieth
// a credit note, every fiftieth deleted: the cards' rows stay below the grid's 31,999). The rows
// listed are counted beside each time.

#include "bench/bench_company.h"
#include "reports/ambstcs/program.h"
#include "reports/ambstct/program.h"
#include "reports/ambstic/program.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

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

void BM_AddressBook(benchmark::State& state)
{
    bench::Started<ambstct::Program> s([](bench::Company& c) { putCustomers(c, 30000); });
    amb::reportprogram::AddressBookWindow& w = s.program->ambstct();
    for (auto _ : state) {
        w.bottone[4].click();
        if (state.range(0) != 0)
            w.srx[4].click();
    }
    if (w.righe() <= 1)
        throw std::runtime_error("the address book is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_AddressBook)->Arg(0)->Arg(1)->ArgName("byEmail")->Unit(benchmark::kMillisecond);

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
