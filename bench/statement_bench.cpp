// The simplified statement through its own window: the summary and the detail of a year over
// 3,000 and 30,000 issued and as many received invoices (splits, credit notes, customers and
// suppliers), with a year of takings on four columns. The rows shown are counted beside each
// time.

#include "bench/bench_company.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "common/records/takings.h"
#include "reports/ambblc/ambblc.h"
#include "reports/ambblc/program.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

constexpr long parties = 500;

void putInvoices(bench::Company& c, const std::string& header, const std::string& second,
                 long count)
{
    auto h = c.archive<RecFattura>(header);
    auto h2 = c.archive<RecFattura2>(second);
    for (long n = 1; n <= count; ++n) {
        RecFattura f;
        f.numcli = static_cast<int16_t>(1 + n % parties);
        f.numero = std::to_string(n);
        f.dataregistrazione = "2024" + std::to_string(10 + n % 3) + std::to_string(10 + n % 19);
        f.voce = static_cast<int16_t>(1 + n % 40);
        f.imponibile[0] = 100 + static_cast<double>(n % 97);
        f.imposta[0] = f.imponibile[0] * 0.22;
        f.esente[1] = n % 5 == 0 ? 20 : 0;
        f.notacredito = n % 11 == 0 ? 1 : 0;
        if (n % 3 == 0) {
            f.voce2 = static_cast<int16_t>(41 + n % 20);
            f.importovoce2 = 30;
        }
        RecFattura2 s;
        s.marcatore = amb::records::marcatoreFattura2;
        h.put(n, f);
        h2.put(n, s);
    }
}

void BM_SimplifiedStatement(benchmark::State& state)
{
    const long invoices = state.range(0);
    bench::Started<ambblc::Program> s([&](bench::Company& c) {
        {
            auto cli = c.archive<amb::records::RecCliente>("ambrelo.cli");
            auto forn = c.archive<amb::records::RecFornitore>("ambrelo.for");
            for (long n = 1; n <= parties; ++n) {
                amb::records::RecCliente r;
                r.ragsoc1 = "CLIENTE " + std::to_string(n);
                cli.put(n, r);
                amb::records::RecFornitore f;
                f.nome = "FORNITORE " + std::to_string(n);
                forn.put(n, f);
            }
        }
        putInvoices(c, "ambrelo.fte", "ambrelo.f2e", invoices);
        putInvoices(c, "ambrelo.ftr", "ambrelo.f2r", invoices);
        {
            auto cor = c.archive<amb::records::RecCorrispettivo>("amb2024.cor");
            for (long n = 1; n <= amb::records::RecCorrispettivo::recordsPerYear; ++n) {
                amb::records::RecCorrispettivo d;
                d.importo = {122, 110, 104, 0, 0, 0, 0, 0};
                cor.put(n, d);
            }
        }
        c.setCounts({{CounterSlot::Clienti, parties},
                     {CounterSlot::Fornitori, parties},
                     {CounterSlot::FattureEmesse, invoices},
                     {CounterSlot::FattureRicevute, invoices}});
    });
    ambblc::Ambblc& w = s.program->ambblc();
    w.text1[0].setText("01/01/2024");
    w.text1[1].setText("31/12/2024");
    w.nondett.setValue(1);
    w.dett.setValue(state.range(1) != 0 ? 1 : 0);
    for (auto _ : state)
        w.bottone[4].click();
    if (w.righe() <= 10)
        throw std::runtime_error("the statement is empty");
    state.counters["rows"] = w.righe() - 1;
}
BENCHMARK(BM_SimplifiedStatement)
    ->ArgsProduct({{3000, 30000}, {0, 1}})
    ->ArgNames({"invoices", "dett"})
    ->Unit(benchmark::kMillisecond);

} // namespace
