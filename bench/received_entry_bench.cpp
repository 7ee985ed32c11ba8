// The search of a received invoice's journal entry over 30,000 entries, as the movement window
// runs it when an invoice's entry is updated and as the deletion runs it: the entry sought is
// the last one, every tenth entry is annulled and the invoice's own stamp is also carried by
// payment entries and an annulled earlier entry, which the search passes over.

#include "bench/bench_company.h"
#include "common/archives/counters_file.h"
#include "common/payments/journal.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using amb::records::CounterSlot;
using amb::records::RecMovimento;

constexpr long entries = 30000;
constexpr double stamp = 45322.5;

class Journal
{
public:
    Journal()
    {
        {
            auto gio = company.archive<RecMovimento>("ambrelo.gio");
            for (long n = 1; n <= entries; ++n) {
                RecMovimento m;
                m.data = "20240131";
                m.descrizione = "MOVIMENTO " + std::to_string(n);
                m.collegamento = 40000 + static_cast<double>(n) / 1000;
                m.tipofattura = "2";
                m.annullato = n % 10 == 0 ? 1 : 0;
                if (n == entries / 2) {
                    m.collegamento = stamp; // annulled before: not in force
                    m.annullato = 1;
                } else if (n % 1000 == 1) {
                    m.collegamento = stamp; // payments of the invoice
                    m.tipo = static_cast<int16_t>(
                        amb::records::TipoMovimentoContabile::IncassoPagamento);
                } else if (n == entries) {
                    m.collegamento = stamp;
                    m.annullato = 0;
                }
                m.setRiga(1, {1, "40010001", 122});
                m.setRiga(2, {0, "60010001", 122});
                gio.put(n, m);
            }
        }
        company.setCounts({{CounterSlot::MovimentiContabili, entries}});
        tot.open(company.companyFile("ambrelo.tot"));
        gio.open(company.companyFile("ambrelo.gio"));
    }
    bench::Company company;
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecMovimento> gio{err};
};

void ReceivedEntrySearchOver30000(benchmark::State& state)
{
    Journal j;
    long found = 0;
    for (auto _ : state) {
        found = amb::payments::findInvoiceEntry(j.tot, j.gio, stamp, "2").numero;
    }
    if (found != entries)
        state.SkipWithError(("the entry in force was not found: " + std::to_string(found)).c_str());
    state.counters["voce"] = static_cast<double>(found);
}
BENCHMARK(ReceivedEntrySearchOver30000)->Unit(benchmark::kMillisecond);

} // namespace
