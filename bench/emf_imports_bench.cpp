// Invoice issuing over 3,000, 10,000 and 30,000 issued invoices: the list of the invoice
// selector filled from all of them (the invoice and its customer read for each; the grid lists
// the first 15,999), beside a floor that reads the invoices once, each customer's name once,
// and builds the same cells; and, over 30,000, the rows file of a document of 500 rows written
// at the issue.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemff.h"
#include "sales/ambemf/ambemfr.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/issue_save.h"
#include "sales/ambemf/program.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long customerCount = 500;

class Company
{
public:
    explicit Company(long invoiceCount) : invoices_(invoiceCount)
    {
        company_.putCustomers(customerCount);
        {
            auto fte = company_.archive<amb::records::RecFattura>("ambrelo.fte");
            for (long n = 1; n <= invoiceCount; ++n) {
                amb::records::RecFattura a;
                a.numcli = static_cast<int16_t>(1 + n % customerCount);
                a.numero = std::to_string(n);
                a.dataemissione = "20240315";
                a.link = static_cast<float>(n);
                fte.put(n, a);
            }
        }
        company_.setCounts({{CounterSlot::FattureEmesse, invoiceCount}});
        company_.start(program_);
        program_->ambemf().bottone[ambemf::bottoneFattura].click();
        // The first showing loads the selector and fills it once.
        program_->ambemfx().comando[ambemf::comandoFattura].click();
    }
    ambemf::Program& program() { return *program_; }
    std::string companyFile(const std::string& name) { return company_.companyFile(name); }
    long invoices() const { return invoices_; }

private:
    long invoices_;
    bench::Company company_;
    std::unique_ptr<ambemf::Program> program_;
};

template <auto member> constexpr size_t offsetOf()
{
    return static_cast<size_t>(vb::fieldOffset<vb::RecordOf<member>, vb::fieldIndex<member>()>());
}

// A text member's stored bytes without their blanks (the texts here are plain ASCII).
template <auto member> std::string textOf(std::string_view record)
{
    constexpr size_t size = static_cast<size_t>(
        std::get<vb::fieldIndex<member>()>(vb::RecordOf<member>::fields).size());
    return vb::trim(std::string(record.substr(offsetOf<member>(), size)));
}

// The selector's floor: the invoices read once in runs, the deletion mark, number, issue date,
// customer and link of each taken from their bytes, each customer's name read once, the five
// cells of the first 15,999 invoices not deleted built, the others counted.
class SelectorFloor
{
public:
    explicit SelectorFloor(Company& c) : c_(c) {}
    void fill()
    {
        cells_.clear();
        customers_.clear();
        excluded_ = 0;
        std::vector<std::string> names(customerCount + 1);
        std::vector<bool> named(customerCount + 1);
        bench::FileRuns runs(c_.companyFile("ambrelo.fte"), amb::records::RecFattura::length);
        using amb::records::RecFattura;
        for (long n = 1; n <= c_.invoices(); ++n) {
            const std::string_view r = runs.record(n);
            int16_t gone = 0, customer = 0;
            std::memcpy(&gone, r.data() + offsetOf<&RecFattura::eliminata>(), 2);
            if (gone != 0)
                continue;
            if (cells_.size() >= (ambemf::righeSelettore - 1) * 5) {
                ++excluded_;
                continue;
            }
            std::memcpy(&customer, r.data() + offsetOf<&RecFattura::numcli>(), 2);
            float link = 0;
            std::memcpy(&link, r.data() + offsetOf<&RecFattura::link>(), sizeof link);
            if (!named[static_cast<size_t>(customer)]) {
                named[static_cast<size_t>(customer)] = true;
                names[static_cast<size_t>(customer)] =
                    textOf<&amb::records::RecCliente::ragsoc1>(nameRecord(customer));
            }
            cells_.push_back(textOf<&RecFattura::numero>(r));
            cells_.push_back(
                bench::shownDateByHand(r.substr(offsetOf<&RecFattura::dataemissione>(), 8)));
            cells_.push_back(names[static_cast<size_t>(customer)]);
            cells_.push_back(std::to_string(static_cast<long>(link)));
            cells_.push_back(std::to_string(n));
        }
    }
    bool same(const forms::FlexGrid& grid) const
    {
        return grid.rows() == static_cast<int>(cells_.size() / 5) + 1 &&
               bench::gridShows(grid, cells_, 5);
    }

private:
    // Customer n's record from the customers' file, read once per fill.
    std::string_view nameRecord(long n)
    {
        if (customers_.empty()) {
            vb::Err err;
            customers_ = vb::readFile(err, c_.companyFile("ambrelo.cli"));
        }
        return bench::recordOf(customers_, n, amb::records::RecCliente::length);
    }

    Company& c_;
    std::vector<std::string> cells_;
    std::string customers_;
    long excluded_ = 0;
};

void InvoiceSelectorFilled(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(state.range(0));
    ambemf::SelettoreDaImportare& sel = c.program().ambemff();
    SelectorFloor floor(c);
    bench::listAgainstFloor(
        state, [&] { sel.carica(); }, [&] { floor.fill(); }, [&] { return floor.same(sel.elenco); },
        c.invoices(), "invoices");
}
BENCHMARK(InvoiceSelectorFilled)->Apply(bench::atThreeSizes)->Iterations(6);

void BM_RowsFileOf500RowsWritten(benchmark::State& state)
{
    Company& c = bench::companyOf<Company>(30000);
    ambemf::Program& p = c.program();
    for (int r = 1; r <= ambemf::righeDocumento; ++r) {
        amb::docedit::RigaDoc& l = p.righe()[static_cast<size_t>(r)];
        l.numart = static_cast<int16_t>(r);
        l.codice = vb::padRight("ART" + std::to_string(r), 15);
        l.descrizione = vb::padRight("Articolo numero " + std::to_string(r), 60);
        l.quantita = 1.5;
        l.prezzo = 12.25;
        l.iva = 1;
    }
    p.documento().testata.link = 77;
    for (auto _ : state) {
        const ambemf::EsitoEmissione written = ambemf::scrivirigheemf(p);
        if (!written.ok)
            state.SkipWithError(written.message.c_str());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(c.companyFile("f77")));
}
BENCHMARK(BM_RowsFileOf500RowsWritten)->Unit(benchmark::kMillisecond);

} // namespace
