// The issued-invoice program over 3,000, 10,000 and 30,000 invoices of 500 customers, each
// beside a floor that reads each file once, does the same arithmetic and builds the same
// cell texts:
// - the browser's list of all of them, against the floor's cells (checked equal to the grid's);
// - the reorder of both archives by invoice number and by date, with the list filled again,
//   against reading both archives once, sorting the keys, writing each reordered archive
//   once and the list floor.

#include "bench/bench_company.h"
#include "bench/invoice_floor.h"
#include "bench/ours_and_floor.h"
#include "common/printing/number_format.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;

constexpr long customerCount = 500;

class Company : public bench::InvoiceCompany<ambfte::Program>
{
public:
    explicit Company(long invoices) : InvoiceCompany(invoices)
    {
        company_.putCustomers(customerCount);
        {
            auto fte = company_.archive<RecFattura>("ambrelo.fte");
            auto f2e = company_.archive<RecFattura2>("ambrelo.f2e");
            std::mt19937 random(11);
            std::uniform_int_distribution<long> number(1, 99999);
            for (long n = 1; n <= invoices; ++n) {
                RecFattura a;
                a.numcli = static_cast<int16_t>(1 + n % customerCount);
                a.numero = std::to_string(number(random));
                a.dataregistrazione = "2024" + std::string(n % 2 ? "03" : "11") + "15";
                a.dataemissione = a.dataregistrazione;
                a.imponibile[0] = 100 + static_cast<double>(n % 113);
                a.imposta[0] = 22;
                a.notacredito = n % 17 == 0 ? 1 : 0;
                RecFattura2 b;
                amb::records::azzeraest(b);
                if (n % 5 == 0)
                    b.percorsopdf = "/archivio/fatture/" + std::to_string(n) + ".pdf";
                if (n % 7 == 0)
                    b.numeropa = static_cast<double>(n);
                fte.put(n, a);
                f2e.put(n, b);
            }
        }
        company_.setCounts({{CounterSlot::FattureEmesse, invoices}});
        start();
    }
    ambfte::Ambfte& list() { return program().ambfte(); }
};

// The list's eight visible cells of every invoice, from each archive read once.
class ListFloor : public bench::RegisterFloor<ListFloor, Company, RecCliente>
{
public:
    explicit ListFloor(Company& c)
        : RegisterFloor(c, {"ambrelo.fte", "ambrelo.f2e", "ambrelo.cli", customerCount})
    {
    }

    static constexpr bool protocol = false, progressive = true;
    void cellsOf(long i, const RecFattura& a, const RecFattura2& b, std::string_view pdf,
                 std::string* row)
    {
        const double total = bench::invoiceTotalByHand(a, b);
        row[0] = std::to_string(i);
        row[1] = bench::shownDateByHand(a.dataregistrazione);
        row[2] = vb::trim(a.numero);
        row[3] = bench::shownDateByHand(a.dataemissione);
        row[4] = a.eliminata == 1 ? "Fattura eliminata" : names_[static_cast<size_t>(a.numcli)];
        row[5] = total == 0 ? std::string() : bench::amountByHand(total, c_.decimals());
        row[6] = b.numeropa >= 1 ? "PA" : "";
        row[7] = bench::pdfCellByHand(b, pdf);
    }
};

void InvoiceList(benchmark::State& state)
{
    bench::registerAgainstFloor<Company, ListFloor>(state);
}
BENCHMARK(InvoiceList)->Apply(bench::atThreeSizes)->Iterations(9);

// The reorder's floor: the keys by invoice number or by date, and a second record not yet
// marked as written blanked as the program blanks it.
void reorderFloor(Company& c, ListFloor& list, int order)
{
    RecFattura a;
    RecFattura2 b;
    std::string blanked;
    bench::reorderFloor(
        c.file("ambrelo.fte"), c.file("ambrelo.f2e"), c.file("floor.$$$"), c.file("floor.$2$"), c.file("floor.fte"), c.file("floor.f2e"),
        c.invoices(),
        [&](std::string_view record, long i, std::string& key) {
            vb::decodeMembers<RecFattura, &RecFattura::numero, &RecFattura::dataregistrazione,
                              &RecFattura::protocollo, &RecFattura::eliminata>(record, a);
            if (a.eliminata == 1)
                return false;
            key = ambfte::Ambfte::chiaveRiordino(a, order, i);
            return true;
        },
        [&](std::string_view second) {
            vb::decodeMembers<RecFattura2, &RecFattura2::marcatore>(second, b);
            if (b.marcatore == amb::records::marcatoreFattura2)
                return second;
            RecFattura2 whole = vb::decodeRecord<RecFattura2>(second);
            amb::records::azzeraest(whole);
            blanked = vb::encodeRecord(whole);
            return std::string_view(blanked);
        },
        [&] { list.fill(); });
}

void InvoiceReorder(benchmark::State& state)
{
    bench::reorderAgainstFloor<Company, ListFloor>(
        state, 0, [](int order) { return 1 - order; },
        [](Company& c, int order) { c.list().riordinafat(order); }, reorderFloor,
        "the reorder lost invoices or the floor's list is not the grid's");
}
BENCHMARK(InvoiceReorder)->Apply(bench::atThreeSizes)->Iterations(21);

} // namespace
