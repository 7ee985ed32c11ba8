// The withholding program's certificates side over 5,000 suppliers in name order and 30,000
// received invoices with withholding (two instalments each, the first paid in the
// certificates' period, one in nine a credit note, ten tribute codes): the certificates of the
// period, and the detail cards of every supplier with the instalments falling due from February
// to May, each through its window.

#include "bench/bench_company.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "common/records/supplier.h"
#include "tax/ambkracc/ambkracc.h"
#include "tax/ambkracc/ambkracc_c.h"
#include "tax/ambkracc/ambkracc_x.h"
#include "tax/ambkracc/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecFornitore;

constexpr long suppliers = 5000;
constexpr long invoices = 30000;

std::string two(long v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

class Company
{
public:
    Company()
    {
        auto f = company_.archive<RecFornitore>("ambrelo.for");
        auto srf = company_.archive<amb::records::RecIndice>("ambrelo.srf");
        for (long n = 1; n <= suppliers; ++n) {
            RecFornitore r;
            r.nome = "STUDIO PROFESSIONALE " + std::to_string(100000 + n);
            r.citta = "BERGAMO";
            f.put(n, r);
            srf.put(n, {r.nome, static_cast<int16_t>(n)});
        }
        auto h = company_.archive<RecFattura>("ambrelo.ftr");
        auto h2 = company_.archive<RecFattura2>("ambrelo.f2r");
        for (long n = 1; n <= invoices; ++n) {
            RecFattura a;
            RecFattura2 b;
            a.numcli = static_cast<int16_t>(1 + n % suppliers);
            a.numero = "P/" + std::to_string(n);
            a.dataemissione = "2024" + two(1 + n % 12) + two(1 + n % 28);
            a.imponibile[0] = 1000 + n % 97;
            a.imposta[0] = 220;
            a.notacredito = n % 9 == 0 ? 1 : 0;
            amb::records::azzeraest(b);
            b.ritenuta = {100 + static_cast<double>(n % 13), 100, 0, 0};
            b.imponibilerit = {500, 500, 0, 0};
            b.scadritenuta[0] = two(1 + n % 28) + two(2 + n % 11) + "2024";
            b.scadritenuta[1] = two(1 + n % 28) + "122024";
            b.versritenuta[0] = b.scadritenuta[0];
            b.codicetributo = static_cast<int16_t>(n % 11);
            h.put(n, a);
            h2.put(n, b);
        }
        company_.setCounts(
            {{CounterSlot::Fornitori, suppliers}, {CounterSlot::FattureRicevute, invoices}});
        company_.start(program_);
        program_->ambkracc().bottone[ambkracc::bottoneCertificazioni].click();
        // The payments lie in 2024, whatever the year of the computer's date.
        program_->ambkraccC().text1[0].setText("01/02/2024");
        program_->ambkraccC().text1[1].setText("31/01/2025");
        program_->ambkracc().bottone[ambkracc::bottoneDettaglio].click();
        // The instalments falling due from February to May: some 21,000 rows, within the grid.
        program_->ambkraccX().text1[0].setText("01/02/2024");
        program_->ambkraccX().text1[1].setText("31/05/2024");
        program_->ambkraccX().scd.setValue(1);
    }
    ambkracc::Program& program() { return *program_; }

private:
    bench::Company company_;
    std::unique_ptr<ambkracc::Program> program_;
};

Company& company()
{
    static Company c;
    return c;
}

void BM_CertificatesOfAPeriod(benchmark::State& state)
{
    ambkracc::AmbkraccC& w = company().program().ambkraccC();
    for (auto _ : state)
        w.calcolacertificazioni();
    state.counters["certificates"] = static_cast<double>(w.numerorighe - 1);
    state.counters["invoices"] = benchmark::Counter(static_cast<double>(invoices),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CertificatesOfAPeriod)->Unit(benchmark::kMillisecond);

void BM_DetailCardsOfAllSuppliers(benchmark::State& state)
{
    ambkracc::AmbkraccX& w = company().program().ambkraccX();
    for (auto _ : state)
        w.elaboradettaglioritenute();
    state.counters["rows"] = static_cast<double>(w.numerorighe - 1);
    state.counters["invoices"] = benchmark::Counter(static_cast<double>(invoices),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DetailCardsOfAllSuppliers)->Unit(benchmark::kMillisecond);

} // namespace
