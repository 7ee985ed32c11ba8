// The export kit's export of 30,000 customers and of 30,000 issued invoices with every field
// ticked, comma-separated and at fixed width: the records read, the lines made and the file
// written whole.

#include "bench/bench_company.h"
#include "common/records/invoice.h"
#include "kits/ambkexp/export_archives.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <stdexcept>

namespace {

constexpr long recordCount = 30000;

bench::Company& company()
{
    static bench::Company* made = [] {
        auto* c = new bench::Company;
        c->putBlocks<amb::records::RecCliente>("ambrelo.cli", recordCount, 1, [](long n, int) {
            amb::records::RecCliente r;
            r.ragsoc1 = "CLIENTE \"" + std::to_string(n) + "\"";
            r.citta = "MILANO";
            r.email = "cliente" + std::to_string(n) + "@esempio.it";
            r.pagamento = static_cast<int16_t>(n % 70);
            return r;
        });
        c->putBlocks<amb::records::RecFattura>("ambrelo.fte", recordCount, 1, [](long n, int) {
            amb::records::RecFattura f;
            f.numcli = static_cast<int16_t>(n % recordCount + 1);
            f.numero = std::to_string(n);
            f.dataemissione = "20260315";
            f.notacredito = n % 10 == 0 ? 1 : 0;
            f.imponibile[0] = 10.5 * static_cast<double>(n % 97);
            f.imposta[0] = f.imponibile[0] / 5;
            return f;
        });
        c->putBlocks<amb::records::RecFattura2>(
            "ambrelo.f2e", recordCount, 1, [](long, int) { return amb::records::RecFattura2{}; });
        c->setCounts({{amb::records::CounterSlot::Clienti, recordCount},
                      {amb::records::CounterSlot::FattureEmesse, recordCount}});
        return c;
    }();
    return *made;
}

void exportAll(benchmark::State& state, int archivio, ambkexp::TipoFile tipo)
{
    bench::Company& c = company();
    ambkexp::Esportazione richiesta;
    richiesta.archivio = archivio;
    richiesta.campi.resize(ambkexp::catalogo(archivio).size());
    std::iota(richiesta.campi.begin(), richiesta.campi.end(), 1);
    richiesta.formato.tipo = tipo;
    richiesta.file = c.installation().root() + "/esportazione.txt";
    const ambkexp::TabelleExp tabelle;
    for (auto _ : state) {
        const auto esito = ambkexp::esporta(c.install(), 0, tabelle, richiesta);
        if (!esito.riuscita || esito.righe != recordCount)
            throw std::runtime_error("export failed: " + esito.messaggio);
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}

void BM_CustomersCsv(benchmark::State& s)
{
    exportAll(s, 0, ambkexp::TipoFile::Virgola);
}
void BM_CustomersFixed(benchmark::State& s)
{
    exportAll(s, 0, ambkexp::TipoFile::Fissa);
}
void BM_InvoicesCsv(benchmark::State& s)
{
    exportAll(s, 4, ambkexp::TipoFile::Virgola);
}
void BM_InvoicesFixed(benchmark::State& s)
{
    exportAll(s, 4, ambkexp::TipoFile::Fissa);
}

BENCHMARK(BM_CustomersCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomersFixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoicesCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoicesFixed)->Unit(benchmark::kMillisecond);

} // namespace
