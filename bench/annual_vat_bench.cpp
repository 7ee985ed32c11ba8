// The year's figures of the annual VAT communication over 30,000 issued and 30,000 received
// invoices of the company and as many of the comparison company (one in five with deferred
// VAT, one in fifty deleted, one in seven with VAT in the second part), and a year of takings.
// The eighteen boxes are printed once before they are timed.

#include "bench/bench_company.h"
#include "bench/vat_year.h"
#include "common/archives/takings_file.h"
#include "common/printing/settings.h"
#include "common/records/invoice.h"
#include "common/records/takings.h"
#include "common/vat/invoice_pass.h"
#include "tax/ambdiva/figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

constexpr long fatture = 30000;

class Year
{
public:
    Year()
    {
        company_.installation().addCompany(1, "ANNO PRECEDENTE");
        for (int c : {0, 1})
            for (const char* ext : {"e", "r"})
                putInvoices(c, ext);
        vb::Err err;
        for (int c : {0, 1}) {
            amb::archives::CountersFile tot(err);
            if (!tot.open(company_.install().companyFile(c, "ambrelo.tot")))
                throw std::runtime_error("cannot open the counters");
            for (CounterSlot slot : {CounterSlot::FattureEmesse, CounterSlot::FattureRicevute}) {
                amb::records::RecContatore r = tot.read(slot);
                r.count = static_cast<int16_t>(fatture);
                if (!tot.write(slot, r))
                    throw std::runtime_error("cannot write the counters");
            }
        }
        bench::putTakingsYear(company_.companyFile("amb2014.cor"));
        tabelle.aliquote[1] = 22;
        tabelle.detraibilita[1] = 40;
        tabelle.detraibilita[2] = 100;
        tabelle.flag.flagesenzioni[1] = {"2", "2"};
        tabelle.flag.flagaliquote[2][2] = "1";
        settings_.caricaconfig();
    }
    const vb::Installation& install() { return company_.install(); }

    ambdiva::TabelleIva tabelle;
    const amb::printing::Settings& settings() const { return settings_; }

private:
    void putInvoices(int company, const char* ext)
    {
        bench::ArchiveWriter<RecFattura> h(
            company_.install().companyFile(company, std::string("ambrelo.ft") + ext));
        bench::ArchiveWriter<RecFattura2> h2(
            company_.install().companyFile(company, std::string("ambrelo.f2") + ext));
        const std::string anno = company == 0 ? "2014" : "2013";
        for (long n = 1; n <= fatture; ++n) {
            RecFattura a;
            RecFattura2 b;
            b.marcatore = n % 11 == 0 ? 0 : amb::records::marcatoreFattura2;
            bench::fatturaIva(n, anno, "2014", a, b);
            a.esente[0] = n % 4 == 0 ? 15 : 0;
            h.put(n, a);
            h2.put(n, b);
        }
    }

    bench::Company company_;
    amb::printing::Settings settings_{company_.install(), 0};
};

Year& year()
{
    static Year y;
    return y;
}

ambdiva::Cifre figures(Year& y)
{
    vb::Err err;
    amb::vat::InvoiceArchives corrente(err), confronto(err);
    corrente.open(y.install(), 0);
    confronto.open(y.install(), 1);
    const ambdiva::Fonti in{y.settings(), corrente, &confronto, y.install(), 0, "2014", y.tabelle};
    ambdiva::Cifre c;
    if (!ambdiva::calcolaimporti(err, in, c))
        throw std::runtime_error("cannot read the archives: " + err.description());
    return c;
}

void BM_AnnualFigures(benchmark::State& state)
{
    Year& y = year();
    static const bool printed = [&] {
        const ambdiva::Cifre c = figures(y);
        for (int i = 0; i < ambdiva::numeroImporti; ++i)
            std::printf("box %2d: %s\n", i, c.importi[static_cast<std::size_t>(i)].c_str());
        return true;
    }();
    (void)printed;
    for (auto _ : state) {
        ambdiva::Cifre c = figures(y);
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations() * 4 * fatture);
}
BENCHMARK(BM_AnnualFigures)->Unit(benchmark::kMillisecond);

} // namespace
