// The year's figures of the annual VAT communication over 3,000, 10,000 and 30,000 issued and
// as many received invoices of the company and as many of the comparison company (one in five
// with deferred VAT, one in fifty deleted, one in seven with VAT in the second part), and a year
// of takings, beside a floor whose eighteen boxes are checked to be ours before both are timed.
// The boxes of the largest year are printed once.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "bench/vat_year.h"
#include "common/archives/takings_file.h"
#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "common/records/invoice.h"
#include "common/records/takings.h"
#include "common/vat/invoice_pass.h"
#include "platform/vb/files.h"
#include "platform/vb/optional_file.h"
#include "tax/ambdiva/communication.h"
#include "tax/ambdiva/figures.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

class Year
{
public:
    explicit Year(long fatture) : fatture_(fatture)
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
                r.count = static_cast<int16_t>(fatture_);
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
        // Opened once and held, as the program holds its archives from its start to its end.
        corrente.open(company_.install(), 0);
        confronto.open(company_.install(), 1);
    }
    const vb::Installation& install() { return company_.install(); }
    long fatture() const { return fatture_; }

    ambdiva::TabelleIva tabelle;
    const amb::printing::Settings& settings() const { return settings_; }
    // The failures of reads through the archives below.
    vb::Err err;
    amb::vat::InvoiceArchives corrente{err}, confronto{err};

private:
    void putInvoices(int company, const char* ext)
    {
        bench::ArchiveWriter<RecFattura> h(
            company_.install().companyFile(company, std::string("ambrelo.ft") + ext));
        bench::ArchiveWriter<RecFattura2> h2(
            company_.install().companyFile(company, std::string("ambrelo.f2") + ext));
        const std::string anno = company == 0 ? "2014" : "2013";
        for (long n = 1; n <= fatture_; ++n) {
            RecFattura a;
            RecFattura2 b;
            b.marcatore = n % 11 == 0 ? 0 : amb::records::marcatoreFattura2;
            bench::fatturaIva(n, anno, "2014", a, b);
            a.esente[0] = n % 4 == 0 ? 15 : 0;
            h.put(n, a);
            h2.put(n, b);
        }
    }

    long fatture_;
    bench::Company company_;
    amb::printing::Settings settings_{company_.install(), 0};
};

ambdiva::Cifre figures(Year& y)
{
    const ambdiva::Fonti in{y.settings(), y.corrente, &y.confronto, y.install(), 0, "2014",
                            y.tabelle};
    ambdiva::Cifre c;
    if (!ambdiva::calcolaimporti(y.err, in, c))
        throw std::runtime_error("cannot read the archives: " + y.err.description());
    return c;
}

// The floor: the eight invoice archives (issued and received, of the company and of the
// comparison company) read once each in runs (see FileRuns) and the two takings files once; of
// each invoice only the members the rules read, at their offsets, and only when the rules reach
// them (a deleted invoice stops at its flag, the deferred-VAT table is read for a deferred one,
// the amounts of the comparison company's only for a deferred one); the rules' arithmetic in
// their order (the deductible share by calcperc, a deferred purchase's non-deductible share per
// quarter by arrotimporto, the takings' VAT by scorporaiva), the code classes taken once from
// the tables; then the boxes by hand.
class Floor
{
public:
    explicit Floor(Year& y) : y_(y), s_(y.settings())
    {
        for (int lato = 0; lato < 2; ++lato)
            for (int k = 1; k <= 12; ++k) {
                classe_[lato][k] = y.tabelle.classe(k, lato);
                strumentale_[lato][k] = y.tabelle.strumentale(k, lato);
            }
    }

    std::array<std::string, ambdiva::numeroImporti> boxes()
    {
        ambdiva::Totali a, p;
        pass(0, 0, false, a);
        pass(1, 0, true, a);
        takings(a);
        pass(0, 1, false, p);
        pass(1, 1, true, p);
        std::array<std::string, ambdiva::numeroImporti> b;
        b[ambdiva::totaleattive] = euro(a.T + a.N + a.E);
        b[ambdiva::attivenonimponibili] = euro(a.N);
        b[ambdiva::attiveesenti] = euro(a.E);
        b[ambdiva::cessionistrumentali] = euro(a.S);
        b[ambdiva::totalepassive] = euro(p.T + p.N + p.E);
        b[ambdiva::passivenonimponibili] = euro(p.N);
        b[ambdiva::passiveesenti] = euro(p.E);
        b[ambdiva::acquististrumentali] = euro(p.S);
        const long long dovuta = whole(a.V), detratta = whole(p.V - p.D);
        b[ambdiva::ivaesigibile] = std::to_string(dovuta);
        b[ambdiva::ivadetratta] = std::to_string(detratta);
        if (dovuta > detratta)
            b[ambdiva::ivadebito] = std::to_string(dovuta - detratta);
        else if (dovuta < detratta)
            b[ambdiva::ivacredito] = std::to_string(detratta - dovuta);
        return b;
    }

private:
    static long long whole(double x) { return static_cast<long long>(std::floor(x + 0.51 + 1e-9)); }
    static std::string euro(double x) { return std::to_string(whole(x)); }
    // The collected shares of months `mesei` .. `mesef` of the year.
    static double shares(const bench::DeferralByHand& f, int mesei, int mesef)
    {
        double v = 0;
        for (size_t j = 0; j < 8; ++j)
            if (f.periodo[j][1] == anno && f.periodo[j][0] >= mesei && f.periodo[j][0] <= mesef)
                v += f.competenza[j];
        return v;
    }

    // One side's pass (0 sales, 1 purchases) over the archives of company `c`.
    void pass(int c, int lato, bool confronto, ambdiva::Totali& t)
    {
        const std::string ext = lato == 0 ? "e" : "r";
        bench::VatSlotsByHand f;
        bench::DeferralByHand d;
        bench::liveInvoicesByHand(
            y_.install().companyFile(c, "ambrelo.ft" + ext),
            y_.install().companyFile(c, "ambrelo.f2" + ext), y_.fatture(), headerRuns_,
            secondRuns_,
            [&](long, std::string_view h, std::string_view b,
                const bench::InvoiceFlagsByHand& flags) {
                const int sg = flags.segno;
                const bool differita = flags.differita;
                const bool registrata = !confronto && bench::digitsAt(h, 14, 4) == anno;
                if (!differita && !registrata)
                    return;
                f.readVat(h, b);
                if (differita) {
                    d.read(b, f.nuova);
                    if (lato == 0) {
                        t.V += sg * shares(d, 1, 12);
                    } else {
                        const double totale = f.iva();
                        const double nd = f.nonDeductible(s_, y_.tabelle.detraibilita);
                        for (int q = 0; q < 4; ++q) {
                            const double iva = shares(d, q * 3 + 1, q * 3 + 3);
                            t.V += iva * sg;
                            if (nd > 0)
                                t.D += (totale == iva
                                            ? nd
                                            : amb::printing::arrotimporto(s_, nd / totale * iva)) *
                                       sg;
                        }
                    }
                }
                if (!registrata)
                    return;
                double imponibile = 0, esenti = 0, nonimponibili = 0;
                f.readAmounts(h, b);
                for (size_t k = 0; k < 12; ++k) {
                    const double i = f.imponibile[k];
                    imponibile += i;
                    if (strumentale_[lato][k + 1])
                        t.S += sg * i;
                    const int classe = classe_[lato][k + 1];
                    if (classe == amb::archives::FlagCodiciIva::esente)
                        esenti += f.esente[k];
                    else if (classe == amb::archives::FlagCodiciIva::nonImponibile)
                        nonimponibili += f.esente[k];
                }
                t.T += sg * imponibile;
                t.E += sg * esenti;
                t.N += sg * nonimponibili;
                if (differita)
                    return;
                t.V += sg * f.iva();
                if (lato == 1)
                    t.D += sg * f.nonDeductible(s_, y_.tabelle.detraibilita);
            });
    }
    std::string takingsFile(const char* name) const
    {
        vb::Err err;
        std::string bytes = vb::readFile(err, y_.install().companyFile(0, name));
        vb::clearIfMissing(err);
        if (err)
            throw std::runtime_error(std::string("the floor cannot read ") + name);
        return bytes;
    }
    void takings(ambdiva::Totali& a) const
    {
        const std::string cor = takingsFile("amb2014.cor");
        const std::string crr = takingsFile("amb2014.crr");
        bench::takingsByHand(cor, crr, [&](int k, double lordo, double s) {
            const double iva = amb::vat::scorporaiva(lordo, y_.tabelle.aliquote[k]);
            a.V += iva;
            a.T += lordo - iva;
            if (classe_[0][k] == amb::archives::FlagCodiciIva::esente)
                a.E += s;
            else if (classe_[0][k] == amb::archives::FlagCodiciIva::nonImponibile)
                a.N += s;
        });
    }

    static constexpr int anno = 2014;
    Year& y_;
    const amb::printing::Settings& s_;
    int classe_[2][13]{};
    bool strumentale_[2][13]{};
    std::string headerRuns_, secondRuns_; // the runs' memory, kept from one pass to the next
};

void BM_AnnualFigures(benchmark::State& state)
{
    Year& y = bench::companyOf<Year>(state.range(0));
    if (state.range(0) == 30000) {
        static const bool printed = [&] {
            const ambdiva::Cifre c = figures(y);
            for (int i = 0; i < ambdiva::numeroImporti; ++i)
                std::printf("box %2d: %s\n", i, c.importi[static_cast<std::size_t>(i)].c_str());
            return true;
        }();
        (void)printed;
    }
    Floor floor(y);
    ambdiva::Cifre c;
    std::array<std::string, ambdiva::numeroImporti> b;
    bench::listAgainstFloor(
        state, [&] { c = figures(y); }, [&] { b = floor.boxes(); }, [&] { return c.importi == b; },
        4 * y.fatture(), "invoices");
}
BENCHMARK(BM_AnnualFigures)->Apply(bench::atThreeSizes)->Iterations(7);

} // namespace
