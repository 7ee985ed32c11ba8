// The VAT program's reports over 3,000, 10,000 and 30,000 issued and as many received invoices
// of one year (one in five with deferred VAT collected in part, one in fifty deleted, one in
// seven with VAT in the second part), customers and suppliers, and a year of takings: the
// settlement detail of the first quarter and the VAT summary by code of the year, each through
// its window, their figures printed as counters; the summary beside its floor, whose cells are
// checked to be the grid's before both are timed.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "bench/vat_year.h"
#include "common/archives/code_tables.h"
#include "common/archives/takings_file.h"
#include "common/printing/number_format.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "common/records/takings.h"
#include "platform/vb/files.h"
#include "tax/ambiva/ambival.h"
#include "tax/ambiva/ambivall.h"
#include "tax/ambiva/ambivar.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/vat_rules.h"
#include "tax/ambiva/vat_summary.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

constexpr long parties = 500;

class Year
{
public:
    explicit Year(long invoices) : invoices_(invoices)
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
        company_.setCounts({{CounterSlot::FattureEmesse, invoices_},
                            {CounterSlot::FattureRicevute, invoices_},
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
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    long invoices() const { return invoices_; }

private:
    void putInvoices(const char* ext)
    {
        auto h = company_.archive<RecFattura>(std::string("ambrelo.ft") + ext);
        auto h2 = company_.archive<RecFattura2>(std::string("ambrelo.f2") + ext);
        for (long n = 1; n <= invoices_; ++n) {
            RecFattura a;
            RecFattura2 b;
            b.marcatore = amb::records::marcatoreFattura2;
            a.numcli = static_cast<int16_t>(1 + n % parties);
            bench::fatturaIva(n, "2024", "2024", a, b);
            h.put(n, a);
            h2.put(n, b);
        }
    }

    long invoices_;
    bench::Company company_;
    std::unique_ptr<ambiva::Program> program_;
};

void QuarterDetail(benchmark::State& state)
{
    Year& y = bench::companyOf<Year>(state.range(0));
    ambiva::Ambivall& d = y.program().ambivall();
    d.load();
    d.leggetabelleiva();
    for (auto _ : state)
        d.elabora();
    state.counters["rows"] = d.righe();
    state.counters["sales_vat"] = d.ivavendite;
    state.counters["purchase_vat"] = d.ivaacquisti;
    state.counters["takings_vat"] = d.ivacorrispettivi;
    state.counters["invoices"] = 2.0 * static_cast<double>(y.invoices());
}
BENCHMARK(QuarterDetail)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The summary's floor: the four invoice archives read once each in runs (see FileRuns) and the
// two takings files once; of each invoice its deleted flag and registration date, and of one in
// the range its kind and the twelve slots' taxable, VAT and exempt amounts at their offsets (of
// a second part in the older layout none); the sums slot by slot in the summary's order, the
// deductible share by calcperc, the takings' VAT by scorporaiva; then the amount cells of the
// grid, by a plain formatter. The labels of the grid are the code tables' and do not change.
class SummaryFloor
{
public:
    SummaryFloor(Year& y, const amb::printing::Settings& s) : y_(y), s_(s)
    {
        aliquote_[1] = 22;
        detraibilita_[1] = 40;
    }

    void fill()
    {
        using ambiva::TotaleRiepilogo;
        t_ = {};
        invoices("ambrelo.fte", "ambrelo.f2e", [&](int k, double sg, const Slots& x) {
            t_[k][ambiva::imponibileVendite] += sg * x.imponibile[k];
            t_[k][ambiva::impostaVendite] += sg * x.imposta[k];
            t_[k][ambiva::esenteVendite] += sg * x.esente[k];
        });
        takings();
        invoices("ambrelo.ftr", "ambrelo.f2r", [&](int k, double sg, const Slots& x) {
            const double iva = x.imposta[k];
            t_[k][ambiva::imponibileAcquisti] += sg * x.imponibile[k];
            t_[k][ambiva::impostaAcquisti] += sg * iva;
            t_[k][ambiva::detraibileAcquisti] +=
                sg * amb::printing::calcperc(s_, iva, detraibilita_[static_cast<size_t>(k)]);
            t_[k][ambiva::esenteAcquisti] += sg * x.esente[k];
        });
        cells_.clear();
        for (int k = 1; k <= 12; ++k) {
            put(k, 2, t_[k][ambiva::imponibileVendite]);
            put(k, 3, t_[k][ambiva::impostaVendite]);
            put(k, 7, t_[k][ambiva::esenteVendite]);
            const int r = k + 14;
            put(r, 2, t_[k][ambiva::imponibileAcquisti]);
            put(r, 3, t_[k][ambiva::impostaAcquisti]);
            put(r, 4, t_[k][ambiva::detraibileAcquisti]);
            difference(r, 5, shown(t_[k][ambiva::impostaAcquisti]),
                       shown(t_[k][ambiva::detraibileAcquisti]));
            put(r, 7, t_[k][ambiva::esenteAcquisti]);
        }
        const double vendite = sum(ambiva::impostaVendite);
        const double acquisti = sum(ambiva::impostaAcquisti);
        const double detraibile = sum(ambiva::detraibileAcquisti);
        put(ambiva::rigaTotaliVendite, 2, sum(ambiva::imponibileVendite));
        put(ambiva::rigaTotaliVendite, 3, vendite);
        put(ambiva::rigaTotaliVendite, 7, sum(ambiva::esenteVendite));
        put(ambiva::rigaTotaliAcquisti, 2, sum(ambiva::imponibileAcquisti));
        put(ambiva::rigaTotaliAcquisti, 3, acquisti);
        put(ambiva::rigaTotaliAcquisti, 4, detraibile);
        difference(ambiva::rigaTotaliAcquisti, 5, acquisti, detraibile);
        put(ambiva::rigaTotaliAcquisti, 7, sum(ambiva::esenteAcquisti));
        put(ambiva::rigaRiepilogo, 2, vendite);
        put(ambiva::rigaRiepilogo + 1, 2, acquisti);
        put(ambiva::rigaRiepilogo + 2, 2, detraibile);
        difference(ambiva::rigaRiepilogo + 3, 2, acquisti, detraibile);
        difference(ambiva::rigaRiepilogo + 4, 2, vendite, detraibile);
        benchmark::DoNotOptimize(cells_.data());
    }
    // Whether the summary's grid shows the floor's cells.
    bool matches(const forms::FlexGrid& grid) const
    {
        for (const Cell& c : cells_)
            if (grid.textMatrix(c.row, c.column) != c.text)
                return false;
        return true;
    }

private:
    struct Slots
    {
        double imponibile[13], imposta[13], esente[13];
    };
    struct Cell
    {
        int row, column;
        std::string text;
    };

    double sum(ambiva::TotaleRiepilogo kind) const
    {
        double v = 0;
        for (int k = 1; k <= 12; ++k)
            v += t_[k][kind];
        return v;
    }
    std::string amount(double v) const { return v == 0 ? std::string() : bench::amountByHand(v); }
    void put(int r, int c, double v) { cells_.push_back({r, c, amount(v)}); }
    // An amount as its cell shows it, read back: rounded to the cent as printf rounds it.
    static double shown(double v)
    {
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.2f", v);
        return v == 0 ? 0 : std::strtod(digits, nullptr);
    }
    // A difference: nothing when it rounds to no cent.
    void difference(int r, int c, double a, double b)
    {
        const double d = a - b;
        cells_.push_back({r, c, std::floor(d * 100 + 0.51) == 0 ? std::string() : amount(d)});
    }

    template <class Each> void invoices(const char* headers, const char* seconds, Each each)
    {
        using amb::records::RecFattura;
        using amb::records::RecFattura2;
        bench::FileRuns fh(y_.file(headers), RecFattura::length);
        bench::FileRuns f2(y_.file(seconds), RecFattura2::length);
        Slots x;
        for (long n = 1; n <= y_.invoices(); ++n) {
            const std::string_view h = fh.record(n);
            const std::string_view b = f2.record(n);
            if (number<int16_t>(h, 520) != 0)
                continue;
            const std::string_view data = h.substr(14, 8);
            if (data < "20240101" || data > "20241231")
                continue;
            const bool nuova = number<int16_t>(b, 0) == amb::records::marcatoreFattura2;
            for (size_t k = 1; k <= 12; ++k) {
                if (k <= 8) {
                    x.imponibile[k] = number<double>(h, 94 + 8 * (k - 1));
                    x.imposta[k] = number<double>(h, 158 + 8 * (k - 1));
                    x.esente[k] = number<double>(h, 222 + 8 * (k - 1));
                } else {
                    x.imponibile[k] = nuova ? number<double>(b, 2 + 8 * (k - 9)) : 0;
                    x.imposta[k] = nuova ? number<double>(b, 34 + 8 * (k - 9)) : 0;
                    x.esente[k] = nuova ? number<double>(b, 66 + 8 * (k - 9)) : 0;
                }
            }
            const double sg = number<int16_t>(h, 350) == 1 ? -1 : 1;
            for (int k = 1; k <= 12; ++k)
                each(k, sg, x);
        }
    }
    void takings()
    {
        vb::Err err;
        const std::string cor = vb::readFile(err, y_.file("amb2024.cor"));
        const std::string crr = vb::readFile(err, y_.file("amb2024.crr"));
        if (err)
            throw std::runtime_error("the floor cannot read the takings");
        constexpr int length = amb::records::RecCorrispettivo::length;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) {
                const long r = amb::records::takingsRecord(m, d);
                const std::string_view con = bench::recordOf(cor, r, length);
                const std::string_view senza = bench::recordOf(crr, r, length);
                for (int k = 1; k <= 8; ++k) {
                    const double lordo = number<double>(con, 8 * static_cast<size_t>(k - 1));
                    const double iva =
                        ambiva::scorporaiva(lordo, aliquote_[static_cast<size_t>(k)]);
                    t_[k][ambiva::imponibileVendite] += lordo - iva;
                    t_[k][ambiva::impostaVendite] += iva;
                    t_[k][ambiva::esenteVendite] +=
                        number<double>(senza, 8 * static_cast<size_t>(k - 1));
                }
            }
    }
    template <class T> static T number(std::string_view bytes, size_t at)
    {
        T v{};
        if (at + sizeof(T) <= bytes.size())
            std::memcpy(&v, bytes.data() + at, sizeof(T));
        return v;
    }

    Year& y_;
    const amb::printing::Settings& s_;
    ambiva::PerCodice aliquote_{};
    ambiva::PerCodice detraibilita_{};
    std::array<std::array<double, 7>, 17> t_{};
    std::vector<Cell> cells_;
};

void YearSummary(benchmark::State& state)
{
    Year& y = bench::companyOf<Year>(state.range(0));
    ambiva::Ambivar& r = y.program().ambivar();
    r.load();
    r.leggetabelleiva();
    r.text1[0].setText("01/01/2024");
    r.text1[1].setText("31/12/2024");
    r.corr.setValue(1);
    SummaryFloor floor(y, y.program().settings());
    bench::listAgainstFloor(
        state, [&] { r.elabora(); }, [&] { floor.fill(); },
        [&] { return !r.totali().errore && floor.matches(r.elenco); }, 2 * y.invoices(),
        "invoices");
    state.counters["sales_vat"] = r.totali().somma(ambiva::impostaVendite);
    state.counters["purchase_vat"] = r.totali().somma(ambiva::impostaAcquisti);
    state.counters["deductible"] = r.totali().somma(ambiva::detraibileAcquisti);
}
BENCHMARK(YearSummary)->Apply(bench::atThreeSizes)->Iterations(10);

} // namespace
