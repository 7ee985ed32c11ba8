// The VAT program's reports over 30,000 issued and 30,000 received invoices of one year (one in
// five with deferred VAT collected in part, one in fifty deleted, one in seven with VAT in the
// second part), customers and suppliers, and a year of takings: the settlement detail of the
// first quarter and the VAT summary by code of the year, each through its window, their
// figures printed as counters.

#include "bench/bench_company.h"
#include "bench/vat_year.h"
#include "common/archives/code_tables.h"
#include "common/archives/takings_file.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "common/records/takings.h"
#include "tax/ambiva/ambival.h"
#include "tax/ambiva/ambivall.h"
#include "tax/ambiva/ambivar.h"
#include "tax/ambiva/program.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

constexpr long invoices = 30000;
constexpr long parties = 500;

class Year
{
public:
    Year()
    {
        putInvoices("e");
        putInvoices("r");
        auto cli = company_.archive<amb::records::RecCliente>("ambrelo.cli");
        auto forn = company_.archive<amb::records::RecFornitore>("ambrelo.for");
        for (long n = 1; n <= parties; ++n) {
            amb::records::RecCliente c;
            c.ragsoc1 = "CLIENTE " + std::to_string(n);
            cli.put(n, c);
            amb::records::RecFornitore f;
            f.nome = "FORNITORE " + std::to_string(n);
            forn.put(n, f);
        }
        company_.setCounts({{CounterSlot::FattureEmesse, invoices},
                            {CounterSlot::FattureRicevute, invoices},
                            {CounterSlot::Clienti, parties}});
        vb::Err err;
        if (!amb::archives::ensureTakingsYear(err, company_.install(), 0, 2024))
            throw std::runtime_error("cannot make the takings year");
        bench::putTakingsYear(company_.companyFile("amb2024.cor"));
        amb::archives::CodeTables tables;
        auto issued = tables.vatCodeIssued(1);
        issued.iva = "22";
        tables.setVatCodeIssued(1, issued);
        auto received = tables.vatCodeReceived(1);
        received.iva = "22";
        received.detr = "40";
        tables.setVatCodeReceived(1, received);
        if (!tables.scrivitabelle(company_.companyFile("ambrelo.tab"), err))
            throw std::runtime_error("cannot write the code tables");
        company_.start(program_);
        ambiva::Ambival& liq = program_->ambival();
        liq.mostra();
        liq.anno.setText("2024");
    }
    ambiva::Program& program() { return *program_; }

private:
    void putInvoices(const char* ext)
    {
        auto h = company_.archive<RecFattura>(std::string("ambrelo.ft") + ext);
        auto h2 = company_.archive<RecFattura2>(std::string("ambrelo.f2") + ext);
        for (long n = 1; n <= invoices; ++n) {
            RecFattura a;
            RecFattura2 b;
            b.marcatore = amb::records::marcatoreFattura2;
            a.numcli = static_cast<int16_t>(1 + n % parties);
            bench::fatturaIva(n, "2024", "2024", a, b);
            h.put(n, a);
            h2.put(n, b);
        }
    }

    bench::Company company_;
    std::unique_ptr<ambiva::Program> program_;
};

Year& year()
{
    static Year y;
    return y;
}

void QuarterDetail(benchmark::State& state)
{
    ambiva::Ambivall& d = year().program().ambivall();
    d.load();
    d.leggetabelleiva();
    for (auto _ : state)
        d.elabora();
    state.counters["rows"] = d.righe();
    state.counters["sales_vat"] = d.ivavendite;
    state.counters["purchase_vat"] = d.ivaacquisti;
    state.counters["takings_vat"] = d.ivacorrispettivi;
    state.counters["invoices"] = 2.0 * invoices;
}
BENCHMARK(QuarterDetail)->Unit(benchmark::kMillisecond)->Iterations(10);

void YearSummary(benchmark::State& state)
{
    ambiva::Ambivar& r = year().program().ambivar();
    r.load();
    r.leggetabelleiva();
    r.text1[0].setText("01/01/2024");
    r.text1[1].setText("31/12/2024");
    r.corr.setValue(1);
    for (auto _ : state)
        r.elabora();
    state.counters["sales_vat"] = r.totali().somma(ambiva::impostaVendite);
    state.counters["purchase_vat"] = r.totali().somma(ambiva::impostaAcquisti);
    state.counters["deductible"] = r.totali().somma(ambiva::detraibileAcquisti);
    state.counters["invoices"] = 2.0 * invoices;
}
BENCHMARK(YearSummary)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
