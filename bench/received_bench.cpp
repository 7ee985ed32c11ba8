// The received-invoice program over 3,000, 10,000 and 30,000 registrations of 500 suppliers,
// each beside a floor that reads each file once and does the same work:
// - the register's list of all of them, against the floor's cells (checked equal to the
//   grid's);
// - the reorder of both archives by registration date and by protocol, with the list filled
//   again, against reading both archives once, sorting the keys, writing each reordered
//   archive once and the list floor;
// - the record editor's duplicate-number check of a number no registration has (the whole
//   archive read), against reading the archive once and comparing supplier and number.

#include "bench/bench_company.h"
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

class Company
{
public:
    explicit Company(long invoices) : invoices_(invoices)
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
        company_.start(program_);
    }
    ambftr::Ambftr& reg() { return program_->ambftr(); }
    ambftr::ReceivedFiles& files() { return program_->files(); }
    ambtest::HeadlessHost& host() { return company_.host; }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    long invoices() const { return invoices_; }
    int decimals() const
    {
        return amb::printing::formimporto(program_->settings(), 1) == "1" ? 0 : 2;
    }

private:
    long invoices_;
    bench::Company company_;
    std::unique_ptr<ambftr::Program> program_;
};

// The list's eight visible cells of every registration, from each archive read once.
class ListFloor
{
public:
    explicit ListFloor(Company& c) : c_(c) {}

    void fill()
    {
        vb::Err err;
        const std::string ftr = vb::readFile(err, c_.file("ambrelo.ftr"));
        const std::string f2r = vb::readFile(err, c_.file("ambrelo.f2r"));
        const std::string forn = vb::readFile(err, c_.file("ambrelo.for"));
        names_.assign(supplierCount + 1, std::string());
        for (long k = 1; k <= supplierCount; ++k)
            names_[static_cast<size_t>(k)] =
                vb::decodeField<RecFornitore, 0>(bench::recordOf(forn, k, RecFornitore::length));
        cells_.assign(static_cast<size_t>(c_.invoices()) * 8, std::string());
        RecFattura a;
        RecFattura2 b;
        for (long i = 1; i <= c_.invoices(); ++i) {
            vb::decodeMembers<RecFattura, &RecFattura::numcli, &RecFattura::numero,
                              &RecFattura::dataregistrazione, &RecFattura::dataemissione,
                              &RecFattura::imponibile, &RecFattura::imposta, &RecFattura::esente,
                              &RecFattura::notacredito, &RecFattura::protocollo,
                              &RecFattura::eliminata>(bench::recordOf(ftr, i, RecFattura::length),
                                                      a);
            vb::decodeMembers<RecFattura2, &RecFattura2::marcatore, &RecFattura2::imponibile,
                              &RecFattura2::imposta, &RecFattura2::esente,
                              &RecFattura2::percorsopdf>(
                bench::recordOf(f2r, i, RecFattura2::length), b);
            double total = 0;
            for (int k = 0; k < 8; ++k)
                total += a.imponibile[k] + a.imposta[k] + a.esente[k];
            for (int k = 0; k < 4; ++k)
                total += b.imponibile[k] + b.imposta[k] + b.esente[k];
            if (a.notacredito == 1)
                total = -total;
            std::string* row = &cells_[static_cast<size_t>(i - 1) * 8];
            row[0] = std::to_string(i);
            row[1] = vb::trim(vb::str(a.protocollo));
            row[2] = bench::shownDateByHand(a.dataregistrazione);
            row[3] = vb::trim(a.numero);
            row[4] = bench::shownDateByHand(a.dataemissione);
            row[5] = a.eliminata == 1 ? "Fattura eliminata" : names_[static_cast<size_t>(a.numcli)];
            row[6] = total == 0 ? std::string() : bench::amountByHand(total, c_.decimals());
            row[7] = b.marcatore == amb::records::marcatoreFattura2 &&
                             b.percorsopdf.find_first_not_of(' ') != std::string::npos
                         ? "PDF"
                         : "";
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    bool matchesTheGrid() const { return bench::gridShows(c_.reg().elenco, cells_, 8); }

private:
    Company& c_;
    std::vector<std::string> names_;
    std::vector<std::string> cells_;
};

void ReceivedList(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    ListFloor floor(c);
    auto ours = [&] { c.reg().bottone[1].click(); };
    ours();
    floor.fill();
    if (c.reg().rigalista() != c.invoices() + 1 || !floor.matchesTheGrid()) {
        state.SkipWithError("the floor's cells are not the list's");
        return;
    }
    bench::oursAgainstFloor(
        state, ours, [&] { floor.fill(); }, c.invoices());
    state.counters["invoices"] = static_cast<double>(c.invoices());
}
BENCHMARK(ReceivedList)->Apply(bench::atThreeSizes)->Iterations(9);

// The reorder's floor: both archives read once, the keys of the live registrations sorted,
// each archive written reordered once (into files of its own), and the list floor.
void reorderFloor(Company& c, ListFloor& list, int kind)
{
    vb::Err err;
    const std::string ftr = vb::readFile(err, c.file("ambrelo.ftr"));
    const std::string f2r = vb::readFile(err, c.file("ambrelo.f2r"));
    std::vector<std::pair<std::string, long>> keys;
    keys.reserve(static_cast<size_t>(c.invoices()));
    RecFattura a;
    for (long i = 1; i <= c.invoices(); ++i) {
        vb::decodeMembers<RecFattura, &RecFattura::dataregistrazione, &RecFattura::protocollo,
                          &RecFattura::eliminata>(bench::recordOf(ftr, i, RecFattura::length), a);
        if (a.eliminata != 1)
            keys.emplace_back(amb::archives::chiaveRiordino(a, kind, i), i);
    }
    std::sort(keys.begin(), keys.end());
    std::string out1 = ftr, out2 = f2r;
    for (size_t k = 0; k < keys.size(); ++k) {
        const long from = keys[k].second;
        out1.replace(k * RecFattura::length, RecFattura::length,
                     bench::recordOf(ftr, from, RecFattura::length));
        out2.replace(k * RecFattura2::length, RecFattura2::length,
                     bench::recordOf(f2r, from, RecFattura2::length));
    }
    if (!vb::writeFile(err, c.file("floor.ftr"), out1) ||
        !vb::writeFile(err, c.file("floor.f2r"), out2))
        return;
    list.fill();
}

void ReceivedReorder(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    ListFloor list(c);
    int kind = 1;
    auto ours = [&] {
        kind = 3 - kind;
        c.host().answerNext(forms::MsgResult::Yes);
        c.reg().riordinaftr(kind);
    };
    bench::oursAgainstFloor(
        state, ours, [&] { reorderFloor(c, list, kind); }, c.invoices());
    if (c.reg().contatore().count != c.invoices() || !list.matchesTheGrid())
        state.SkipWithError("the reorder lost registrations or the floor's list is not the grid's");
    state.counters["invoices"] = static_cast<double>(c.invoices());
}
BENCHMARK(ReceivedReorder)->Apply(bench::atThreeSizes)->Iterations(6);

void ReceivedDuplicateCheck(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    const std::string numero = "NESSUNO";
    bool found = true;
    auto ours = [&] { found = ambftr::numeroArchiviato(c.files(), numero, 1); };
    bool floorFound = true;
    auto floor = [&] {
        vb::Err err;
        const std::string ftr = vb::readFile(err, c.file("ambrelo.ftr"));
        floorFound = false;
        RecFattura a;
        for (long i = 1; i <= c.invoices() && !floorFound; ++i) {
            vb::decodeMembers<RecFattura, &RecFattura::numcli, &RecFattura::numero>(
                bench::recordOf(ftr, i, RecFattura::length), a);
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
