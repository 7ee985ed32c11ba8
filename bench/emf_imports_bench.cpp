// Invoice issuing over 30,000 issued invoices: the list of the invoice selector filled from
// all of them (the invoice and its customer read for each; the grid lists the first 15,999),
// and the rows file of a document of 500 rows written at the issue.

#include "bench/bench_company.h"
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

#include <filesystem>
#include <memory>
#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long invoiceCount = 30000;
constexpr long customerCount = 500;

class Company
{
public:
    Company()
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

private:
    bench::Company company_;
    std::unique_ptr<ambemf::Program> program_;
};

Company& company()
{
    static Company c;
    return c;
}

void BM_InvoiceSelectorFilledFrom30000Invoices(benchmark::State& state)
{
    Company& c = company();
    ambemf::SelettoreDaImportare& sel = c.program().ambemff();
    for (auto _ : state) {
        sel.carica();
        benchmark::DoNotOptimize(sel.elenco.rows());
    }
    const int last = ambemf::righeSelettore - 1;
    if (sel.elenco.rows() != ambemf::righeSelettore ||
        sel.elenco.textMatrix(last, 2) != "CLIENTE " + std::to_string(1 + last % customerCount))
        state.SkipWithError("the list does not hold the invoices it can with their customers");
    state.counters["invoices"] = static_cast<double>(invoiceCount);
}
BENCHMARK(BM_InvoiceSelectorFilledFrom30000Invoices)->Unit(benchmark::kMillisecond);

void BM_RowsFileOf500RowsWritten(benchmark::State& state)
{
    Company& c = company();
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
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(c.companyFile("f77")));
}
BENCHMARK(BM_RowsFileOf500RowsWritten)->Unit(benchmark::kMillisecond);

} // namespace
