// The issued-invoice program over 3,000, 10,000 and 30,000 invoices of 500 customers, each
// beside a floor that reads each file once, does the same arithmetic and builds the same
// cell texts:
// - the browser's list of all of them, against the floor's cells (checked equal to the grid's);
// - the reorder of both archives by invoice number and by date, with the list filled again,
//   against reading both archives once, sorting the keys, writing each reordered archive
//   once and the list floor.

#include "bench/bench_company.h"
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

class Company
{
public:
    explicit Company(long invoices) : invoices_(invoices)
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
        company_.start(program_);
    }
    ambfte::Ambfte& browser() { return program_->ambfte(); }
    ambtest::HeadlessHost& host() { return company_.host; }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    long invoices() const { return invoices_; }
    // The decimals the amount cells show by the program's settings.
    int decimals() const
    {
        return amb::printing::formimporto(program_->settings(), 1) == "1" ? 0 : 2;
    }

private:
    long invoices_;
    bench::Company company_;
    std::unique_ptr<ambfte::Program> program_;
};

// The list's eight visible cells of every invoice, from each archive read once.
class ListFloor
{
public:
    explicit ListFloor(Company& c) : c_(c) {}

    void fill()
    {
        vb::Err err;
        const std::string fte = vb::readFile(err, c_.file("ambrelo.fte"));
        const std::string f2e = vb::readFile(err, c_.file("ambrelo.f2e"));
        const std::string cli = vb::readFile(err, c_.file("ambrelo.cli"));
        names_.assign(customerCount + 1, std::string());
        for (long k = 1; k <= customerCount; ++k)
            names_[static_cast<size_t>(k)] =
                vb::decodeField<RecCliente, 0>(bench::recordOf(cli, k, RecCliente::length));
        cells_.assign(static_cast<size_t>(c_.invoices()) * 8, std::string());
        RecFattura a;
        RecFattura2 b;
        for (long i = 1; i <= c_.invoices(); ++i) {
            vb::decodeMembers<RecFattura, &RecFattura::numcli, &RecFattura::numero,
                              &RecFattura::dataregistrazione, &RecFattura::dataemissione,
                              &RecFattura::imponibile, &RecFattura::imposta, &RecFattura::esente,
                              &RecFattura::notacredito, &RecFattura::eliminata>(
                bench::recordOf(fte, i, RecFattura::length), a);
            vb::decodeMembers<RecFattura2, &RecFattura2::marcatore, &RecFattura2::imponibile,
                              &RecFattura2::imposta, &RecFattura2::esente,
                              &RecFattura2::percorsopdf, &RecFattura2::numeropa>(
                bench::recordOf(f2e, i, RecFattura2::length), b);
            double total = 0;
            for (int k = 0; k < 8; ++k)
                total += a.imponibile[k] + a.imposta[k] + a.esente[k];
            for (int k = 0; k < 4; ++k)
                total += b.imponibile[k] + b.imposta[k] + b.esente[k];
            if (a.notacredito == 1)
                total = -total;
            std::string* row = &cells_[static_cast<size_t>(i - 1) * 8];
            row[0] = std::to_string(i);
            row[1] = bench::shownDateByHand(a.dataregistrazione);
            row[2] = vb::trim(a.numero);
            row[3] = bench::shownDateByHand(a.dataemissione);
            row[4] = a.eliminata == 1 ? "Fattura eliminata" : names_[static_cast<size_t>(a.numcli)];
            row[5] = total == 0 ? std::string() : bench::amountByHand(total, c_.decimals());
            row[6] = b.numeropa >= 1 ? "PA" : "";
            row[7] = b.marcatore == amb::records::marcatoreFattura2 &&
                             b.percorsopdf.find_first_not_of(' ') != std::string::npos
                         ? "PDF"
                         : "";
        }
        benchmark::DoNotOptimize(cells_.data());
    }
    // Whether the browser's grid shows the floor's cells.
    bool matchesTheGrid() const { return bench::gridShows(c_.browser().elenco, cells_, 8); }

private:
    Company& c_;
    std::vector<std::string> names_;
    std::vector<std::string> cells_;
};

void InvoiceList(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    ListFloor floor(c);
    auto ours = [&] { c.browser().bottone[1].click(); };
    ours();
    floor.fill();
    if (c.browser().rigalista() != c.invoices() + 1 || !floor.matchesTheGrid()) {
        state.SkipWithError("the floor's cells are not the list's");
        return;
    }
    bench::oursAgainstFloor(
        state, ours, [&] { floor.fill(); }, c.invoices());
    state.counters["invoices"] = static_cast<double>(c.invoices());
}
BENCHMARK(InvoiceList)->Apply(bench::atThreeSizes)->Iterations(9);

// The reorder's floor: both archives read once, the keys of the live invoices sorted, each
// archive written reordered once (into files of its own), and the list floor.
void reorderFloor(Company& c, ListFloor& list, int order)
{
    vb::Err err;
    const std::string fte = vb::readFile(err, c.file("ambrelo.fte"));
    const std::string f2e = vb::readFile(err, c.file("ambrelo.f2e"));
    std::vector<std::pair<std::string, long>> keys;
    keys.reserve(static_cast<size_t>(c.invoices()));
    RecFattura a;
    for (long i = 1; i <= c.invoices(); ++i) {
        vb::decodeMembers<RecFattura, &RecFattura::numero, &RecFattura::dataregistrazione,
                          &RecFattura::protocollo, &RecFattura::eliminata>(
            bench::recordOf(fte, i, RecFattura::length), a);
        if (a.eliminata != 1)
            keys.emplace_back(ambfte::Ambfte::chiaveRiordino(a, order, i), i);
    }
    std::sort(keys.begin(), keys.end());
    std::string out1 = fte, out2 = f2e;
    RecFattura2 b;
    for (size_t k = 0; k < keys.size(); ++k) {
        const long from = keys[k].second;
        out1.replace(k * RecFattura::length, RecFattura::length,
                     bench::recordOf(fte, from, RecFattura::length));
        const std::string_view second = bench::recordOf(f2e, from, RecFattura2::length);
        vb::decodeMembers<RecFattura2, &RecFattura2::marcatore>(second, b);
        if (b.marcatore == amb::records::marcatoreFattura2) {
            out2.replace(k * RecFattura2::length, RecFattura2::length, second);
        } else {
            RecFattura2 whole = vb::decodeRecord<RecFattura2>(second);
            amb::records::azzeraest(whole);
            out2.replace(k * RecFattura2::length, RecFattura2::length, vb::encodeRecord(whole));
        }
    }
    if (!vb::writeFile(err, c.file("floor.fte"), out1) ||
        !vb::writeFile(err, c.file("floor.f2e"), out2))
        return;
    list.fill();
}

void InvoiceReorder(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    ListFloor list(c);
    int order = 0;
    auto ours = [&] {
        order = 1 - order;
        c.host().answerNext(forms::MsgResult::Yes);
        c.browser().riordinafat(order);
    };
    bench::oursAgainstFloor(
        state, ours, [&] { reorderFloor(c, list, order); }, c.invoices());
    if (c.browser().contatore().count != c.invoices() || !list.matchesTheGrid())
        state.SkipWithError("the reorder lost invoices or the floor's list is not the grid's");
    state.counters["invoices"] = static_cast<double>(c.invoices());
}
BENCHMARK(InvoiceReorder)->Apply(bench::atThreeSizes)->Iterations(6);

} // namespace
