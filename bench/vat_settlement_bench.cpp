// The VAT program over 3,000, 10,000 and 30,000 issued and as many received invoices of one
// year (one in five with deferred VAT collected in part, one in fifty deleted, one in seven with
// VAT in the second part) and a year of takings: the settlement's totals of a month and of the
// year and the period grid of the main window, each beside its floor, the cells of both checked
// equal before they are timed.

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "bench/vat_year.h"
#include "common/archives/takings_file.h"
#include "common/printing/number_format.h"
#include "common/records/invoice.h"
#include "common/records/takings.h"
#include "tax/ambiva/period_grid.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/settlement_sheet.h"
#include "tax/ambiva/settlement_totals.h"
#include "tax/ambiva/vat_rules.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

std::string two(long v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

class Year
{
public:
    explicit Year(long invoices) : invoices_(invoices)
    {
        putInvoices("e");
        putInvoices("r");
        company_.setCounts(
            {{CounterSlot::FattureEmesse, invoices}, {CounterSlot::FattureRicevute, invoices}});
        vb::Err err;
        if (!amb::archives::ensureTakingsYear(err, company_.install(), 0, 2024))
            throw std::runtime_error("cannot make the takings year");
        bench::putTakingsYear(company_.companyFile("amb2024.cor"));
        company_.start(program_);
        tab.aliquote[1] = aliquote[1] = 22;
        tab.detraibilita[1] = detraibilita[1] = 40;
        tab.forfettarie[2] = 4;
    }
    ambiva::Program& program() { return *program_; }
    const vb::Installation& install() { return company_.install(); }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    long invoices() const { return invoices_; }

    ambiva::TabelleLiquidazione tab;
    ambiva::PerCodice aliquote{};
    ambiva::PerCodice detraibilita{};

private:
    void putInvoices(const char* ext)
    {
        auto h = company_.archive<RecFattura>(std::string("ambrelo.ft") + ext);
        auto h2 = company_.archive<RecFattura2>(std::string("ambrelo.f2") + ext);
        for (long n = 1; n <= invoices_; ++n) {
            RecFattura a;
            RecFattura2 b;
            b.marcatore = n % 11 == 0 ? 0 : amb::records::marcatoreFattura2;
            b.percorsopdf = "C:\\AMBWIN\\PDF\\FATTURA" + std::to_string(n) + ".PDF";
            bench::fatturaIva(n, "2024", "2024", a, b);
            if (n % 10 == 0)
                b.termineiva = two(1 + (n / 10) % 12) + "2024";
            h.put(n, a);
            h2.put(n, b);
        }
    }

    long invoices_;
    bench::Company company_;
    std::unique_ptr<ambiva::Program> program_;
};

// The texts of the five boxes the totals fill, as the settlement window writes them.
std::vector<std::string> boxesOf(const amb::printing::Settings& s, const ambiva::Totali& t)
{
    std::vector<std::string> cells;
    for (double v : {t.ivavendite, t.ivacompensazione, t.ivacorrispettivi, t.ivaacquisti,
                     t.ivanondetraibile})
        cells.push_back(ambiva::testoImporto(amb::printing::arrotimporto(s, v)));
    return cells;
}

// The cells of the grid's months, as the main window writes them.
std::vector<std::string> cellsOf(const amb::printing::Settings& s, const ambiva::Griglia& g)
{
    std::vector<std::string> cells;
    for (int m = 1; m <= 12; ++m) {
        const ambiva::CellePeriodo& c = g.mese[static_cast<size_t>(m)];
        for (double v : {c.vendite, c.corrispettivi, c.acquisti, c.detraibile, c.nondetraibile,
                         c.differenza()})
            cells.push_back(amb::printing::formimporto(s, v));
    }
    return cells;
}

// The floor: each archive read once, in blocks of 1,024 records of the header file and of the
// second-part file into buffers kept from one run to the next (a block of both stays in the
// cache while its invoices are worked out, where whole files of 25 MB do not), and the takings
// file in one read. Of each invoice only the members the VAT rules look at are taken straight
// from its bytes at their offsets, and only when the rules reach them (no record and no text
// decoded: the dates are read as digits, the flags as bytes; a deleted invoice stops at its
// flag, the deferred-VAT table is read only for a deferred invoice); then the rules' own
// arithmetic in the rules' order (the sums slot by slot, the deductible share by calcperc, the
// deferred share by arrotimporto) and the cells. Nothing less gives the same figures: every byte
// taken is one a figure depends on, and each is read once.
class Floor
{
public:
    explicit Floor(Year& y) : y_(y), s_(y.program().settings()) {}

    std::vector<std::string> settlement(int posizione)
    {
        const ambiva::Periodo p = ambiva::periodoDi(posizione, 2024);
        ambiva::Totali t;
        Invoice f;
        pass("ambrelo.fte", "ambrelo.f2e", [&](const char* h, const char* b) {
            if (!header(h, f))
                return;
            second(b, f, true);
            if (f.differita) {
                t.ivavendite += quota(f, p) * f.segno;
                return;
            }
            const int r = registration(f, p);
            if (r == 0)
                return;
            for (int k = 1; k <= 12; ++k) {
                const double perc = y_.tab.forfettarie[static_cast<size_t>(k)];
                if (perc <= 0)
                    continue;
                const double imponibile = f.imponibile[static_cast<size_t>(k - 1)];
                t.detrforfettaria[static_cast<size_t>(k)].imponibile += f.segno * imponibile;
                t.detrforfettaria[static_cast<size_t>(k)].iva +=
                    f.segno * amb::printing::calcperc(s_, imponibile, perc);
            }
            t.ivavendite += r == 2 ? 0 : total(f) * f.segno;
        });
        for (int k = 1; k <= 16; ++k)
            t.ivacompensazione += t.detrforfettaria[static_cast<size_t>(k)].iva;
        pass("ambrelo.ftr", "ambrelo.f2r", [&](const char* h, const char* b) {
            if (!header(h, f))
                return;
            if (!f.differita) {
                if (registration(f, p) != 1)
                    return;
                second(b, f, true);
                t.ivaacquisti += total(f) * f.segno;
                t.ivanondetraibile += nonDeductible(f) * f.segno;
                return;
            }
            second(b, f, true);
            const double iva = quota(f, p);
            t.ivaacquisti += iva * f.segno;
            const double totale = total(f);
            const double nd = nonDeductible(f);
            if (nd <= 0)
                return;
            t.ivanondetraibile +=
                (totale == iva ? nd : amb::printing::arrotimporto(s_, nd / totale * iva)) * f.segno;
        });
        readInto(cor_, "amb2024.cor");
        for (int m = p.mesei; m <= p.mesef; ++m)
            for (int d = 1; d <= 31; ++d)
                if (!(p.acconto && m == p.mesef && d > 20))
                    t.ivacorrispettivi += day(m, d);
        return boxesOf(s_, t);
    }

    std::vector<std::string> grid()
    {
        ambiva::Griglia g;
        Invoice f;
        pass("ambrelo.fte", "ambrelo.f2e", [&](const char* h, const char* b) {
            const int m = header(h, f) ? month(f) : 0;
            if (m == 0)
                return;
            second(b, f, false);
            g.mese[static_cast<size_t>(m)].vendite += total(f) * f.segno;
        });
        readInto(cor_, "amb2024.cor");
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d)
                g.mese[static_cast<size_t>(m)].corrispettivi += day(m, d);
        pass("ambrelo.ftr", "ambrelo.f2r", [&](const char* h, const char* b) {
            const int m = header(h, f) ? month(f) : 0;
            if (m == 0)
                return;
            second(b, f, false);
            const double iva = total(f);
            const double nd = nonDeductible(f);
            ambiva::CellePeriodo& c = g.mese[static_cast<size_t>(m)];
            c.acquisti += iva * f.segno;
            c.detraibile += (iva - nd) * f.segno;
            c.nondetraibile += nd * f.segno;
        });
        return cellsOf(s_, g);
    }

private:
    // The members of one invoice the rules read.
    struct Invoice
    {
        bool eliminata = false;
        bool differita = false;
        int segno = 1;
        int anno = 0, mese = 0, giorno = 0; // of the registration
        int meseEmissione = 0, annoEmissione = 0;
        double imponibile[12]{};
        double imposta[12]{};
        double competenza[8]{};
        int periodo[8][2]{}; // month, year
        int termine[2]{};    // month, year; 0 when blank
    };

    static double number(const char* b, size_t at)
    {
        double v;
        std::memcpy(&v, b + at, sizeof v);
        return v;
    }
    static int16_t integer(const char* b, size_t at)
    {
        int16_t v;
        std::memcpy(&v, b + at, sizeof v);
        return v;
    }
    static int digits(const char* b, size_t at, int count)
    {
        int v = 0;
        for (int i = 0; i < count && b[at + static_cast<size_t>(i)] >= '0' &&
                        b[at + static_cast<size_t>(i)] <= '9';
             ++i)
            v = v * 10 + (b[at + static_cast<size_t>(i)] - '0');
        return v;
    }

    // The header's members; false for a deleted invoice, which counts nowhere.
    static bool header(const char* h, Invoice& f)
    {
        f.eliminata = integer(h, 520) != 0;
        if (f.eliminata)
            return false;
        f.segno = integer(h, 350) != 0 ? -1 : 1;
        f.differita = h[459] >= '1' && h[459] <= '9';
        f.anno = digits(h, 14, 4);
        f.mese = digits(h, 18, 2);
        f.giorno = digits(h, 20, 2);
        if (f.differita) {
            f.annoEmissione = digits(h, 22, 4);
            f.meseEmissione = digits(h, 26, 2);
        }
        for (size_t k = 0; k < 8; ++k) {
            f.imponibile[k] = number(h, 94 + 8 * k);
            f.imposta[k] = number(h, 158 + 8 * k);
        }
        return true;
    }
    // The second part's members; the grid (`whole` false) reads only its VAT, cleaned or not.
    static void second(const char* b, Invoice& f, bool whole)
    {
        for (size_t k = 0; k < 4; ++k)
            f.imposta[8 + k] = number(b, 34 + 8 * k);
        if (!whole)
            return;
        if (integer(b, 0) != amb::records::marcatoreFattura2) {
            // An older second part counts with its header alone.
            for (size_t k = 8; k < 12; ++k)
                f.imponibile[k] = f.imposta[k] = 0;
            for (size_t j = 0; j < 8; ++j)
                f.competenza[j] = 0, f.periodo[j][0] = f.periodo[j][1] = 0;
            f.termine[0] = f.termine[1] = 0;
            return;
        }
        for (size_t k = 0; k < 4; ++k)
            f.imponibile[8 + k] = number(b, 2 + 8 * k);
        if (!f.differita)
            return;
        for (size_t j = 0; j < 8; ++j) {
            f.competenza[j] = number(b, 226 + 8 * j);
            f.periodo[j][0] = digits(b, 290 + 6 * j, 2);
            f.periodo[j][1] = digits(b, 292 + 6 * j, 4);
        }
        f.termine[0] = digits(b, 572, 2);
        f.termine[1] = digits(b, 574, 4);
    }

    static bool inPeriod(int anno, int mese, const ambiva::Periodo& p)
    {
        return anno == p.anno && mese >= p.mesei && mese <= p.mesef;
    }
    // 0 outside the period, 1 inside, 2 cut by the December advance.
    static int registration(const Invoice& f, const ambiva::Periodo& p)
    {
        if (!inPeriod(f.anno, f.mese, p))
            return 0;
        return p.acconto && f.mese == p.mesef && f.giorno > 20 ? 2 : 1;
    }
    static int month(const Invoice& f)
    {
        if (f.anno != 2024)
            return 0;
        return f.mese < 1 ? 1 : (f.mese > 12 ? 12 : f.mese);
    }
    static double total(const Invoice& f)
    {
        double t = 0;
        for (double v : f.imposta)
            t += v;
        return t;
    }
    double nonDeductible(const Invoice& f) const
    {
        return bench::nonDeductibleByHand(s_, f.imposta, y_.tab.detraibilita);
    }
    static double quota(const Invoice& f, const ambiva::Periodo& p)
    {
        double iva = 0, incassata = 0;
        for (size_t j = 0; j < 8; ++j) {
            if (inPeriod(f.periodo[j][1], f.periodo[j][0], p))
                iva += f.competenza[j];
            incassata += f.competenza[j];
        }
        const bool blank = f.termine[0] == 0 && f.termine[1] == 0;
        const int mese = blank ? f.meseEmissione : f.termine[0];
        const int anno = blank ? f.annoEmissione + 1 : f.termine[1];
        if (inPeriod(anno, mese, p)) {
            const double residuo = total(f) - incassata;
            if (residuo > 0)
                iva += residuo;
        }
        return iva;
    }
    double day(int m, int d) const
    {
        const std::string_view r = bench::recordOf(cor_, amb::records::takingsRecord(m, d),
                                                   amb::records::RecCorrispettivo::length);
        double iva = 0;
        for (size_t k = 0; k < 8; ++k)
            iva += ambiva::scorporaiva(r.size() >= 64 ? number(r.data(), 8 * k) : 0,
                                       y_.aliquote[k + 1]);
        return iva;
    }

    int openFile(const char* name) const
    {
        const std::string path = y_.file(name);
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0)
            throw std::runtime_error("the floor cannot open " + path);
        return fd;
    }
    // Records first .. first + count - 1 into the front of `buffer`, which only ever grows: a
    // shorter last block leaves the rest as it was, and no block fills memory before reading.
    static void readBlock(int fd, long first, long count, int length, std::string& buffer)
    {
        const size_t bytes = static_cast<size_t>(count) * static_cast<size_t>(length);
        if (buffer.size() < bytes)
            buffer.resize(bytes);
        const ssize_t got =
            ::pread(fd, buffer.data(), bytes, static_cast<off_t>(first - 1) * length);
        if (got != static_cast<ssize_t>(bytes))
            throw std::runtime_error("the floor cannot read its invoices");
    }
    // Invoices 1 .. the count, `each` given the bytes of each header and its second part.
    template <class Each> void pass(const char* headers, const char* seconds, Each each)
    {
        const int fh = openFile(headers);
        const int f2 = openFile(seconds);
        constexpr long block = 1024;
        for (long first = 1; first <= y_.invoices(); first += block) {
            const long count = std::min(block, y_.invoices() - first + 1);
            readBlock(fh, first, count, RecFattura::length, bh_);
            readBlock(f2, first, count, RecFattura2::length, b2_);
            for (size_t k = 0; k < static_cast<size_t>(count); ++k)
                each(bh_.data() + k * RecFattura::length, b2_.data() + k * RecFattura2::length);
        }
        ::close(fh);
        ::close(f2);
    }
    void readInto(std::string& buffer, const char* name) const
    {
        const int fd = openFile(name);
        struct stat st;
        if (::fstat(fd, &st) != 0)
            throw std::runtime_error(std::string("the floor cannot read ") + name);
        buffer.resize(static_cast<size_t>(st.st_size));
        const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), 0);
        ::close(fd);
        if (got != static_cast<ssize_t>(buffer.size()))
            throw std::runtime_error(std::string("the floor cannot read ") + name);
    }

    Year& y_;
    const amb::printing::Settings& s_;
    std::string bh_, b2_, cor_;
};

std::vector<std::string> ourSettlement(Year& y, int posizione)
{
    ambiva::Program& p = y.program();
    const ambiva::Totali t = ambiva::calcolaliquidazione(p.settings(), p.files(), y.install(), 0,
                                                         posizione, "2024", y.tab);
    if (t.errore)
        throw std::runtime_error("the settlement cannot read " + t.errore.file());
    return boxesOf(p.settings(), t);
}

std::vector<std::string> ourGrid(Year& y)
{
    ambiva::Program& p = y.program();
    vb::Err err;
    amb::archives::TakingsFile cor(err);
    cor.open(y.file("amb2024.cor"), vb::Access::Read);
    const ambiva::Griglia g = ambiva::calcolaperiodi(err, p.settings(), p.files().corrente, &cor,
                                                     2024, y.aliquote, y.detraibilita);
    if (err)
        throw std::runtime_error("the grid cannot read " + err.file());
    return cellsOf(p.settings(), g);
}

void timeBoth(benchmark::State& state, const std::function<std::vector<std::string>()>& ours,
              const std::function<std::vector<std::string>()>& floor, long records)
{
    std::vector<std::string> a, b;
    if (ours() != floor()) {
        state.SkipWithError("the floor's cells are not ours");
        return;
    }
    // Two more runs of each before the timed ones: the first path timed on a company just made
    // would otherwise pay for its files coming into the cache.
    for (int k = 0; k < 2; ++k) {
        a = ours();
        b = floor();
    }
    bench::oursAgainstFloor(
        state, [&] { a = ours(); }, [&] { b = floor(); }, records);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
}

// A month (June) and the year.
void MonthlySettlement(benchmark::State& state)
{
    Year& y = bench::companyOf<Year>(state.range(0));
    Floor f(y);
    timeBoth(
        state, [&] { return ourSettlement(y, 10); }, [&] { return f.settlement(10); },
        2 * y.invoices());
}
BENCHMARK(MonthlySettlement)->Apply(bench::atThreeSizes)->Iterations(15);

void YearlySettlement(benchmark::State& state)
{
    Year& y = bench::companyOf<Year>(state.range(0));
    Floor f(y);
    timeBoth(
        state, [&] { return ourSettlement(y, ambiva::annuale); },
        [&] { return f.settlement(ambiva::annuale); }, 2 * y.invoices());
}
BENCHMARK(YearlySettlement)->Apply(bench::atThreeSizes)->Iterations(15);

void PeriodGrid(benchmark::State& state)
{
    Year& y = bench::companyOf<Year>(state.range(0));
    Floor f(y);
    timeBoth(
        state, [&] { return ourGrid(y); }, [&] { return f.grid(); }, 2 * y.invoices());
}
BENCHMARK(PeriodGrid)->Apply(bench::atThreeSizes)->Iterations(15);

} // namespace
