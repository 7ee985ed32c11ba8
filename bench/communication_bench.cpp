// The operations communication over 30,000 issued and 30,000 received invoices and 10,000
// fiscal receipts of the data year, all marked for it, with 500 customers and 500 suppliers:
// the gathering in analytic and in aggregated form through the window, and the telematic file
// of each list, their sizes printed as counters. The analytic list needs more rows than the
// grid holds and is cut at its 25,000 rows; its telematic file (refused for a cut list) is
// timed over those rows as if they were the whole list.

#include "bench/bench_company.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "tax/ambdope/ambdope.h"
#include "tax/ambdope/program.h"
#include "tax/ambdope/telematic_file.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

constexpr long invoices = 30000;
constexpr long receipts = 10000;
constexpr long parties = 500;

// A VAT number of eleven digits with its check digit.
std::string partitaIva(long n)
{
    std::string s = "0" + std::string(9 - std::to_string(n).size(), '0') + std::to_string(n);
    int x = 0, y = 0;
    for (int i = 0; i < 10; ++i) {
        const int d = s[static_cast<std::size_t>(i)] - '0';
        if (i % 2 == 0)
            x += d;
        else
            y += 2 * d > 9 ? 2 * d - 9 : 2 * d;
    }
    return s + std::to_string((10 - (x + y) % 10) % 10);
}

class Year
{
public:
    Year()
    {
        putDocuments("ambrelo.fte", "ambrelo.f2e", invoices);
        putDocuments("ambrelo.ftr", "ambrelo.f2r", invoices);
        putDocuments("ambrelo.ric", nullptr, receipts);
        auto cli = company_.archive<amb::records::RecCliente>("ambrelo.cli");
        auto forn = company_.archive<amb::records::RecFornitore>("ambrelo.for");
        for (long n = 1; n <= parties; ++n) {
            amb::records::RecCliente c;
            c.ragsoc1 = "CLIENTE " + std::to_string(n);
            c.partitaiva = partitaIva(n);
            c.codicefiscale = c.partitaiva; // a company: its tax code is its VAT number
            cli.put(n, c);
            amb::records::RecFornitore f;
            f.nome = "FORNITORE " + std::to_string(n);
            f.partitaiva = partitaIva(n + (n % 2 == 0 ? 0 : 1000)); // half are customers too
            forn.put(n, f);
        }
        company_.setCounts({{CounterSlot::FattureEmesse, invoices},
                            {CounterSlot::FattureRicevute, invoices},
                            {CounterSlot::RicevuteFiscali, receipts},
                            {CounterSlot::Clienti, parties},
                            {CounterSlot::Fornitori, parties}});
        company_.start(program_);
    }
    ambdope::Program& program() { return *program_; }

private:
    void putDocuments(const char* headers, const char* seconds, long count)
    {
        auto h = company_.archive<RecFattura>(headers);
        for (long n = 1; n <= count; ++n) {
            RecFattura a = bench::documentOfYear(n, parties);
            a.notacredito = n % 13 == 0 ? 1 : 0;
            h.put(n, a);
        }
        if (!seconds)
            return;
        auto h2 = company_.archive<RecFattura2>(seconds);
        for (long n = 1; n <= count; ++n) {
            RecFattura2 b;
            b.marcatore = amb::records::marcatoreFattura2;
            b.imponibile[0] = n % 7 == 0 ? 6.5 : 0;
            h2.put(n, b);
        }
    }

    bench::Company company_;
    std::unique_ptr<ambdope::Program> program_;
};

Year& year()
{
    static Year y;
    return y;
}

void Gathering(benchmark::State& state, int form)
{
    ambdope::Ambdope& w = year().program().ambdope();
    for (auto _ : state)
        w.Combo4.setListIndex(form == 0 ? 1 : 0), w.Combo4.setListIndex(form);
    state.counters["rows"] = year().program().elenco.righeusate();
    state.counters["cut"] = year().program().elenco.tagliato ? 1 : 0;
    state.counters["documents"] = 2.0 * invoices + receipts;
}

void TelematicFile(benchmark::State& state, int form)
{
    ambdope::Ambdope& w = year().program().ambdope();
    w.Combo4.setListIndex(form);
    const ambdope::Frontespizio f = w.frontespizio();
    ambdope::Elenco elenco = year().program().elenco;
    state.counters["cut"] = elenco.tagliato ? 1 : 0;
    elenco.tagliato = false;
    std::size_t bytes = 0;
    long details = 0;
    for (auto _ : state) {
        const ambdope::FileTelematico file =
            ambdope::creafiletelematico(f, "2014", "01234567897", elenco);
        bytes = file.byte.size();
        details = file.conteggi.dettagli;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["detail_records"] = static_cast<double>(details);
}

BENCHMARK_CAPTURE(Gathering, analytic, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Gathering, aggregated, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TelematicFile, analytic, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TelematicFile, aggregated, 1)->Unit(benchmark::kMillisecond);

} // namespace
