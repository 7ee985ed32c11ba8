// The received-invoice program over 3,000, 10,000 and 30,000 registrations of 500 suppliers,
// each beside a floor that reads each file once and does the same work:
// - the register's list of all of them, against the floor's cells (checked equal to the
//   grid's);
// - the reorder of both archives by registration date and by protocol, with the list filled
//   again, against reading both archives once, sorting the keys, writing each reordered
//   archive once and the list floor;
// - the record editor's duplicate-number check of a number no registration has (the whole
//   archive read in runs), against reading the archive once, in runs too, and comparing
//   supplier and number.

#include "bench/bench_company.h"
#include "bench/invoice_floor.h"
#include "bench/ours_and_floor.h"
#include "common/archives/invoice_reorder.h"
#include "common/printing/number_format.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/program.h"
#include "purchases/ambftr/received_save.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecFornitore;

constexpr long supplierCount = 500;

class Company : public bench::InvoiceCompany<ambftr::Program>
{
public:
    explicit Company(long invoices) : InvoiceCompany(invoices)
    {
        {
            auto forn = company_.archive<RecFornitore>("ambrelo.for");
            for (long n = 1; n <= supplierCount; ++n) {
                RecFornitore f;
                f.nome = "FORNITORE " + std::to_string(n);
                forn.put(n, f);
            }
            auto ftr = company_.archive<RecFattura>("ambrelo.ftr");
            auto f2r = company_.archive<RecFattura2>("ambrelo.f2r");
            for (long n = 1; n <= invoices; ++n) {
                RecFattura a;
                a.numcli = static_cast<int16_t>(1 + n % supplierCount);
                a.numero = "A/" + std::to_string(n);
                a.dataregistrazione = "2024" + std::string(n % 2 ? "03" : "11") + "15";
                a.dataemissione = a.dataregistrazione;
                a.protocollo = static_cast<double>((n * 7919) % invoices + 1);
                a.imponibile[0] = 100 + static_cast<double>(n % 113);
                a.imposta[0] = 22;
                a.notacredito = n % 17 == 0 ? 1 : 0;
                RecFattura2 b;
                amb::records::azzeraest(b);
                if (n % 5 == 0)
                    b.percorsopdf = "/archivio/ricevute/" + std::to_string(n) + ".pdf";
                ftr.put(n, a);
                f2r.put(n, b);
            }
        }
        company_.setCounts(
            {{CounterSlot::Fornitori, supplierCount}, {CounterSlot::FattureRicevute, invoices}});
        start();
    }
    ambftr::Ambftr& list() { return program().ambftr(); }
    ambftr::ReceivedFiles& files() { return program().files(); }
};

// The list's eight visible cells of every registration, from each archive read once.
class ListFloor : public bench::RegisterFloor<ListFloor, Company, RecFornitore>
{
public:
    explicit ListFloor(Company& c)
        : RegisterFloor(c, {"ambrelo.ftr", "ambrelo.f2r", "ambrelo.for", supplierCount})
    {
    }

    static constexpr bool protocol = true, progressive = false;
    void cellsOf(long i, const RecFattura& a, const RecFattura2& b, std::string_view pdf,
                 std::string* row)
    {
        const double total = bench::invoiceTotalByHand(a, b);
        row[0] = std::to_string(i);
        row[1] = vb::trim(vb::str(a.protocollo));
        row[2] = bench::shownDateByHand(a.dataregistrazione);
        row[3] = vb::trim(a.numero);
        row[4] = bench::shownDateByHand(a.dataemissione);
        row[5] = a.eliminata == 1 ? "Fattura eliminata" : names_[static_cast<size_t>(a.numcli)];
        row[6] = total == 0 ? std::string() : bench::amountByHand(total, c_.decimals());
        row[7] = bench::pdfCellByHand(b, pdf);
    }
};

void ReceivedList(benchmark::State& state)
{
    bench::registerAgainstFloor<Company, ListFloor>(state);
}
BENCHMARK(ReceivedList)->Apply(bench::atThreeSizes)->Iterations(9);

// The reorder's floor: the keys by registration date or by protocol, each second record
// written as it stands.
void reorderFloor(Company& c, ListFloor& list, int kind)
{
    RecFattura a;
    bench::reorderFloor(
        c.file("ambrelo.ftr"), c.file("ambrelo.f2r"), c.file("floor.$$$"), c.file("floor.$2$"), c.file("floor.ftr"), c.file("floor.f2r"),
        c.invoices(),
        [&](std::string_view record, long i, std::string& key) {
            vb::decodeMembers<RecFattura, &RecFattura::dataregistrazione, &RecFattura::protocollo,
                              &RecFattura::eliminata>(record, a);
            if (a.eliminata == 1)
                return false;
            key = amb::archives::chiaveRiordino(a, kind, i);
            return true;
        },
        [](std::string_view second) { return second; }, [&] { list.fill(); });
}

void ReceivedReorder(benchmark::State& state)
{
    bench::reorderAgainstFloor<Company, ListFloor>(
        state, 1, [](int kind) { return 3 - kind; },
        [](Company& c, int kind) { c.list().riordinaftr(kind); }, reorderFloor,
        "the reorder lost registrations or the floor's list is not the grid's");
}
BENCHMARK(ReceivedReorder)->Apply(bench::atThreeSizes)->Iterations(21);

void ReceivedDuplicateCheck(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    const std::string numero = "NESSUNO";
    bool found = true;
    auto ours = [&] { found = ambftr::numeroArchiviato(c.files(), numero, 1); };
    bool floorFound = true;
    auto floor = [&] {
        bench::FileRuns ftr(c.file("ambrelo.ftr"), RecFattura::length, 64);
        floorFound = false;
        RecFattura a;
        for (long i = 1; i <= c.invoices() && !floorFound; ++i) {
            vb::decodeMembers<RecFattura, &RecFattura::numcli, &RecFattura::numero>(ftr.record(i),
                                                                                    a);
            floorFound = a.numcli == 1 && vb::trim(a.numero) == numero;
        }
        benchmark::DoNotOptimize(floorFound);
    };
    ours();
    floor();
    if (found || floorFound) {
        state.SkipWithError("a number no registration has was found");
        return;
    }
    bench::oursAgainstFloor(state, ours, floor, c.invoices());
    state.counters["invoices"] = static_cast<double>(c.invoices());
}
BENCHMARK(ReceivedDuplicateCheck)->Apply(bench::atThreeSizes)->Iterations(9);

} // namespace
