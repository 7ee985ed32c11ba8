// The VAT program over 30,000 issued and 30,000 received invoices of one year (one in five
// with deferred VAT collected in part, one in fifty deleted): the period grid of the main
// window and the yearly settlement's totals over the archives and the takings.

#include "bench/bench_company.h"
#include "common/archives/takings_file.h"
#include "common/records/invoice.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/settlement_totals.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using amb::records::CounterSlot;

constexpr long invoices = 30000;

std::string two(long v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

void putInvoices(const bench::Company& company, const char* ext)
{
    auto h = company.archive<amb::records::RecFattura>(std::string("ambrelo.ft") + ext);
    auto h2 = company.archive<amb::records::RecFattura2>(std::string("ambrelo.f2") + ext);
    for (long n = 1; n <= invoices; ++n) {
        amb::records::RecFattura a;
        amb::records::RecFattura2 b;
        b.marcatore = amb::records::marcatoreFattura2;
        const long month = 1 + n % 12;
        a.dataregistrazione = "2024" + two(month) + two(1 + n % 28);
        a.dataemissione = a.dataregistrazione;
        a.imponibile[static_cast<size_t>(n % 3)] = 100 + n % 17;
        a.imposta[static_cast<size_t>(n % 3)] = 22 + n % 5;
        b.imposta[0] = n % 7 == 0 ? 1.5 : 0;
        a.notacredito = n % 13 == 0 ? 1 : 0;
        a.eliminata = n % 50 == 0 ? 1 : 0;
        if (n % 5 == 0) {
            a.ivadifferita = "1";
            b.ivacompetenza[0] = 10;
            b.periodoiva[0] = two(month) + "2024";
        }
        h.put(n, a);
        h2.put(n, b);
    }
}

class Year
{
public:
    Year()
    {
        putInvoices(company, "e");
        putInvoices(company, "r");
        company.setCounts(
            {{CounterSlot::FattureEmesse, invoices}, {CounterSlot::FattureRicevute, invoices}});
        vb::Err err;
        if (!amb::archives::ensureTakingsYear(err, company.install(), 0, 2024))
            throw std::runtime_error("cannot make the takings year");
        amb::archives::TakingsFile cor(err);
        cor.open(company.companyFile("amb2024.cor"));
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 28; ++d) {
                amb::records::RecCorrispettivo r;
                r.importo[0] = 122.0 + d;
                if (!cor.putDay(m, d, r))
                    throw std::runtime_error("cannot write the takings");
            }
    }
    bench::Company company;
};

void PeriodGridOf30000And30000(benchmark::State& state)
{
    Year y;
    std::unique_ptr<ambiva::Program> program;
    y.company.start(program);
    ambiva::PerCodice aliquote{};
    ambiva::PerCodice detraibilita{};
    aliquote[1] = 22;
    detraibilita[1] = 40;
    double differenza = 0;
    for (auto _ : state) {
        vb::Err err;
        amb::archives::TakingsFile cor(err);
        cor.open(y.company.companyFile("amb2024.cor"), vb::Access::Read);
        const ambiva::Griglia g = ambiva::calcolaperiodi(
            program->settings(), program->files().corrente, &cor, 2024, aliquote, detraibilita);
        differenza = g.anno().differenza();
        benchmark::DoNotOptimize(differenza);
    }
    state.counters["differenza"] = differenza;
}
BENCHMARK(PeriodGridOf30000And30000)->Unit(benchmark::kMillisecond);

void YearlySettlementOf30000And30000(benchmark::State& state)
{
    Year y;
    std::unique_ptr<ambiva::Program> program;
    y.company.start(program);
    ambiva::TabelleLiquidazione tab;
    tab.aliquote[1] = 22;
    tab.detraibilita[1] = 40;
    tab.forfettarie[2] = 4;
    ambiva::Totali t;
    for (auto _ : state) {
        t = ambiva::calcolaliquidazione(program->settings(), program->files(), y.company.install(),
                                        0, ambiva::annuale, "2024", tab);
        benchmark::DoNotOptimize(t);
    }
    state.counters["vendite"] = t.ivavendite;
    state.counters["acquisti"] = t.ivaacquisti;
    state.counters["corrispettivi"] = t.ivacorrispettivi;
}
BENCHMARK(YearlySettlementOf30000And30000)->Unit(benchmark::kMillisecond);

} // namespace
