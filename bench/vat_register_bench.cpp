// The sales VAT register of a year over issued invoices (one in thirteen a credit note, one in
// fifty deleted, one in seven with a line in the second part, one in nine with an exempt line):
// the register's compilation over 3,000, 10,000 and 30,000 invoices beside its floor, which
// builds the same rows (checked equal before it is timed), and the register's print file of the
// PDF route at the same sizes beside its floor, which writes the same bytes (checked equal
// before it is timed).

#include "bench/bench_company.h"
#include "bench/ours_and_floor.h"
#include "bench/print_file_floor.h"
#include "bench/vat_year.h"
#include "common/archives/code_tables.h"
#include "common/printing/number_format.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/report/print_file.h"
#include "common/report/print_file_lock.h"
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/vat_register.h"
#include "tax/ambiva/vat_register_print.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

std::string two(long v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

class SalesYear
{
public:
    explicit SalesYear(long invoices) : invoices_(invoices)
    {
        company_.putCustomers(200);
        {
            auto h = company_.archive<RecFattura>("ambrelo.fte");
            auto h2 = company_.archive<RecFattura2>("ambrelo.f2e");
            for (long n = 1; n <= invoices; ++n) {
                RecFattura a;
                RecFattura2 b;
                b.marcatore = amb::records::marcatoreFattura2;
                a.numero = std::to_string(n);
                a.numcli = static_cast<int16_t>(1 + n % 200);
                a.dataregistrazione = "2024" + two(1 + (n - 1) * 12 / invoices) + two(1 + n % 28);
                a.dataemissione = a.dataregistrazione;
                a.imponibile[static_cast<size_t>(n % 3)] = 100 + n % 17;
                a.imposta[static_cast<size_t>(n % 3)] = 22 + n % 5;
                if (n % 7 == 0) {
                    b.imponibile[0] = 6.5;
                    b.imposta[0] = 1.5;
                }
                if (n % 9 == 0)
                    a.esente[2] = 40;
                a.notacredito = n % 13 == 0 ? 1 : 0;
                a.eliminata = n % 50 == 0 ? 1 : 0;
                h.put(n, a);
                h2.put(n, b);
            }
        }
        company_.setCounts({{CounterSlot::FattureEmesse, invoices}});
        company_.start(program_);
    }
    ambiva::Program& program() { return *program_; }
    const vb::Installation& install() { return company_.install(); }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    long invoices() const { return invoices_; }

private:
    long invoices_;
    bench::Company company_;
    std::unique_ptr<ambiva::Program> program_;
};

// The register's floor: the two invoice archives read once each in runs (see FileRuns) and the
// customers' file once; of each invoice its register and deleted flag, and of a listed one the
// party, number, two dates, kind, protocol and the twelve VAT and exempt lines at their offsets;
// the party's four lines decoded on its first use; the same sums in the same order and the
// same rows: dates by hand, amounts with a plain formatter, each row's texts written once.
class RegisterFloor
{
public:
    RegisterFloor(SalesYear& y, const ambiva::SceltaRegistro& scelta,
                  const ambiva::Descrizioni& descrizioni, const amb::printing::Settings& s)
        : y_(y), scelta_(scelta), descrizioni_(descrizioni),
          decimals_(amb::printing::formimporto(s, 1) == "1" ? 0 : 2),
          annoNumero_(vb::val(s.generale.annonumero) == 1)
    {
    }

    void compute()
    {
        using amb::records::RecCliente;
        bench::FileRuns fte(y_.file("ambrelo.fte"), RecFattura::length);
        bench::FileRuns f2e(y_.file("ambrelo.f2e"), RecFattura2::length);
        vb::Err err;
        const std::string cli = vb::readFile(err, y_.file("ambrelo.cli"));
        if (err)
            throw std::runtime_error("cannot read the customers");
        parties_.assign(cli.size() / RecCliente::length + 2, Party{});
        righe_.clear();
        totperiodo_ = {};
        totriporto_ = {};
        bool riportoScritto = false;
        int protocollo = 0;
        for (long n = 1; n <= y_.invoices(); ++n) {
            const std::string_view e = fte.record(n);
            const int registro = bench::numberAt<int16_t>(e, offset<&RecFattura::registroiva>());
            if (scelta_.registro != 0 && scelta_.registro != registro + 1)
                continue;
            ++protocollo;
            if (bench::numberAt<int16_t>(e, offset<&RecFattura::eliminata>()) != 0)
                continue;
            const std::string_view second = f2e.record(n);
            double linee[3][13];
            for (int k = 1; k <= 12; ++k) {
                const auto member = [&](size_t first, size_t second8) {
                    return k <= 8
                               ? bench::numberAt<double>(e, first + static_cast<size_t>(k - 1) * 8)
                               : bench::numberAt<double>(second,
                                                         second8 + static_cast<size_t>(k - 9) * 8);
                };
                linee[0][k] =
                    member(offset<&RecFattura::imponibile>(), offset<&RecFattura2::imponibile>());
                linee[1][k] =
                    member(offset<&RecFattura::imposta>(), offset<&RecFattura2::imposta>());
                linee[2][k] = member(offset<&RecFattura::esente>(), offset<&RecFattura2::esente>());
            }
            const double segno =
                bench::numberAt<int16_t>(e, offset<&RecFattura::notacredito>()) == 1 ? -1 : 1;
            const std::string_view data = e.substr(offset<&RecFattura::dataregistrazione>(), 8);
            if (data < scelta_.datainizio) {
                if (!(data < scelta_.datariporto))
                    for (int k = 1; k <= 12; ++k) {
                        const double imp = segno * linee[0][k], iva = segno * linee[1][k];
                        if (imp != 0 || iva != 0) {
                            totriporto_[static_cast<size_t>(k)][0] += imp;
                            totriporto_[static_cast<size_t>(k)][1] += iva;
                        }
                        totriporto_[static_cast<size_t>(16 + k)][0] += segno * linee[2][k];
                    }
                continue;
            }
            if (data > scelta_.datafine)
                continue;
            if (!riportoScritto) {
                riporto("Riporto", nullptr);
                riportoScritto = true;
            }
            const Party& p = party(cli, bench::numberAt<int16_t>(e, offset<&RecFattura::numcli>()));
            const size_t primo = righe_.size();
            righe_.emplace_back();
            ambiva::RigaRegistro* riga = &righe_.back();
            (*riga)[0] = std::to_string(protocollo);
            const std::string_view emissione = e.substr(offset<&RecFattura::dataemissione>(), 8);
            (*riga)[1] = bench::shownDateByHand(data);
            (*riga)[2] = trimmed(e.substr(offset<&RecFattura::numero>(), 10));
            if (annoNumero_)
                (*riga)[2].append("/").append(emissione.substr(0, 4));
            (*riga)[3] = bench::shownDateByHand(emissione);
            double totale = 0;
            for (int k = 1; k <= 12; ++k)
                totale += linee[0][k] + linee[1][k] + linee[2][k];
            (*riga)[5] = amount(segno * totale);
            size_t r = 0;
            auto rigaDi = [&](size_t i) -> ambiva::RigaRegistro& {
                while (righe_.size() <= primo + i - 1)
                    righe_.emplace_back();
                return righe_[primo + i - 1];
            };
            for (int k = 1; k <= 12; ++k) {
                const double imp = segno * linee[0][k], iva = segno * linee[1][k];
                if (imp == 0 && iva == 0)
                    continue;
                ambiva::RigaRegistro& x = rigaDi(++r);
                x[6] = descrizioni_[static_cast<size_t>(k)][1];
                x[7] = amount(imp);
                x[8] = amount(iva);
                totperiodo_[static_cast<size_t>(k)][0] += imp;
                totperiodo_[static_cast<size_t>(k)][1] += iva;
            }
            for (int k = 1; k <= 12; ++k) {
                const double es = segno * linee[2][k];
                if (es == 0)
                    continue;
                ambiva::RigaRegistro& x = rigaDi(++r);
                x[6] = descrizioni_[static_cast<size_t>(k)][0];
                x[7] = amount(es);
                totperiodo_[static_cast<size_t>(16 + k)][0] += es;
            }
            // The party's lines down to its last that holds a text, or to the last line row.
            const size_t lines = scelta_.indirizzi ? 4 : 2;
            const std::string* testi[4] = {&p.riga1, scelta_.indirizzi ? &p.riga2 : &p.citta,
                                           &p.indirizzo, &p.citta};
            const bool pieni[4] = {true, scelta_.indirizzi ? p.pieno[1] : p.pieno[3], p.pieno[2],
                                   p.pieno[3]};
            size_t ultima = r;
            for (size_t i = 1; i <= lines; ++i)
                if (pieni[i - 1] && i > ultima)
                    ultima = i;
            for (size_t i = 1; i <= lines && i <= ultima; ++i)
                rigaDi(i)[4] = *testi[i - 1];
            const std::string chiave = " " + std::to_string(n);
            for (size_t i = primo; i < righe_.size(); ++i)
                righe_[i][ambiva::colonnaChiave] = chiave;
        }
        riporto("A riportare", &totperiodo_);
        benchmark::DoNotOptimize(righe_.data());
    }
    const std::vector<ambiva::RigaRegistro>& righe() const { return righe_; }

private:
    struct Party
    {
        bool letto = false;
        std::string riga1, riga2, indirizzo, citta;
        bool pieno[4] = {false, false, false, false};
    };
    template <auto member> static constexpr size_t offset()
    {
        using R = vb::RecordOf<member>;
        return static_cast<size_t>(vb::fieldOffset<R, vb::fieldIndex<member>()>());
    }
    static std::string trimmed(std::string_view bytes)
    {
        const size_t first = bytes.find_first_not_of(' ');
        if (first == std::string_view::npos)
            return {};
        return vb::fromCp1252(bytes.substr(first, bytes.find_last_not_of(' ') - first + 1));
    }
    std::string amount(double v) const
    {
        return v == 0 ? std::string() : bench::amountByHand(v, decimals_);
    }
    const Party& party(const std::string& cli, long k)
    {
        using amb::records::RecCliente;
        static const Party none{};
        if (k < 1 || static_cast<size_t>(k) >= parties_.size())
            return none;
        Party& p = parties_[static_cast<size_t>(k)];
        if (!p.letto) {
            const std::string_view r = bench::recordOf(cli, k, RecCliente::length);
            std::string* testi[4] = {&p.riga1, &p.riga2, &p.indirizzo, &p.citta};
            for (size_t i = 0; i < 4; ++i) {
                const std::string_view t = r.size() >= 40 * (i + 1) ? r.substr(40 * i, 40) : "";
                *testi[i] = r.empty() ? std::string() : vb::fromCp1252(t);
                p.pieno[i] = t.find_first_not_of(' ') != std::string_view::npos;
            }
            p.letto = true;
        }
        return p;
    }
    void riporto(const char* parola, const ambiva::TotaliRegistro* b)
    {
        double t1 = 0, t2 = 0;
        for (size_t i = 1; i <= 32; ++i)
            t1 += totriporto_[i][0] + (b ? (*b)[i][0] : 0);
        for (size_t i = 1; i <= 16; ++i)
            t2 += totriporto_[i][1] + (b ? (*b)[i][1] : 0);
        ambiva::RigaRegistro& r = righe_.emplace_back();
        r[4] = parola;
        r[5] = amount(t1 + t2);
        r[7] = amount(t1);
        r[8] = amount(t2);
    }

    SalesYear& y_;
    const ambiva::SceltaRegistro& scelta_;
    const ambiva::Descrizioni& descrizioni_;
    int decimals_;
    bool annoNumero_;
    std::vector<Party> parties_;
    std::vector<ambiva::RigaRegistro> righe_;
    ambiva::TotaliRegistro totperiodo_{};
    ambiva::TotaliRegistro totriporto_{};
};

// The register's print floor: the print file's bytes built in one text from the register's
// rows and written once (a temporary file put in place, as ours), under the print file's
// lock. The classic layout of a portrait page, its geometry worked out once; each cell's
// width measured once from the font's widths, an amount cell written as the row holds it
// (the register's amounts are already in the cell's format: checked equal with ours before
// timing) or as a run of "#" when wider than its column, numbers as the print statement
// writes them.
class PrintFloor
{
public:
    PrintFloor(const vb::Installation& install, const amb::printing::Settings& s,
               const std::vector<ambiva::RigaRegistro>& righe, const ambiva::TotaliRegistro& tot,
               const ambiva::Descrizioni& d)
        : install_(install), s_(s), righe_(righe), tot_(tot), d_(d),
          decimals_(amb::printing::formimporto(s, 1) == "1" ? 0 : 2)
    {
        const int larghezze[9] = {6, 11, 8, 11, 25, 13, 19, 12, 12};
        const char* titoli[9] = {"Reg.",   "Data",        "Fattura", "Data",   "Cliente",
                                 "Totale", "Descrizione", "Importo", "Imposta"};
        double unit = 200.0 / 117, x = 5;
        for (size_t i = 0; i < 9; ++i) {
            col_[i].c = std::floor(unit * larghezze[i]);
            col_[i].x = x;
            col_[i].numeric = i == 5 || i == 7 || i == 8;
            col_[i].titolo = titoli[i];
            x += col_[i].c;
        }
    }

    void write(const std::string& path)
    {
        amb::report::PrintFileLock lock(install_);
        if (!lock.locked())
            throw std::runtime_error("the floor cannot take the print file's lock");
        out_.clear();
        out_ += "#FILEFORMAT=ZUL-RTO\r\n";
        riga_ = 0;
        pagina_ = 1;
        const int P = 63;
        double totale = 0, imponibile = 0, imposta = 0;
        const std::string* cells[9];
        const std::string none;
        const auto emptyRows = [&](int count, bool rule) {
            for (int i = 1; i <= count; ++i) {
                for (auto& c : cells)
                    c = &none;
                row(cells, rule && i == count);
            }
        };
        size_t inizio = 0;
        for (size_t r = 0; r < righe_.size(); ++r) {
            const std::string& chiave = righe_[inizio][ambiva::colonnaChiave];
            if (!(r + 1 == righe_.size() || righe_[r + 1][ambiva::colonnaChiave] != chiave ||
                  chiave.empty()))
                continue;
            const int b = static_cast<int>(r - inizio + 1);
            if (b + riga_ > P - 1) {
                if (riga_ < P - 1)
                    emptyRows(P - riga_ - 1, true);
                const std::string a = "A riportare", t = amount(totale), i = amount(imponibile),
                                  v = amount(imposta);
                for (auto& c : cells)
                    c = &none;
                cells[4] = &a;
                cells[5] = &t;
                cells[7] = &i;
                cells[8] = &v;
                row(cells, false);
                ++pagina_;
            }
            for (size_t k = inizio; k <= r; ++k) {
                for (size_t c = 0; c < 9; ++c)
                    cells[c] = &righe_[k][c];
                row(cells, k == r);
                totale += value(righe_[k][5]);
                imponibile += value(righe_[k][7]);
                imposta += value(righe_[k][8]);
            }
            inizio = r + 1;
        }
        int voci = 0;
        for (size_t i = 1; i <= 32; ++i)
            if (tot_[i][0] != 0 || tot_[i][1] != 0)
                ++voci;
        if (voci > 0) {
            if (voci + riga_ > P - 1) {
                if (riga_ < P)
                    emptyRows(P - riga_, false);
                ++pagina_;
            }
            if (voci + riga_ < P - 1)
                emptyRows(P - (voci + riga_), true);
            const std::string etichetta = "Riepilogo importi";
            int m = 0;
            bool labelled = false;
            for (size_t i = 1; i <= 32; ++i) {
                const bool iva = i <= 16;
                if (iva ? tot_[i][0] == 0 && tot_[i][1] == 0 : tot_[i][0] == 0)
                    continue;
                ++m;
                const std::string a = amount(tot_[i][0]), v = iva ? amount(tot_[i][1]) : "";
                for (auto& c : cells)
                    c = &none;
                if (iva && !labelled)
                    cells[4] = &etichetta;
                labelled = labelled || iva;
                cells[6] = &d_[iva ? i : i - 16][iva ? 1 : 0];
                cells[7] = &a;
                cells[8] = &v;
                row(cells, m == voci);
            }
        }
        if (riga_ > 0)
            frame();
        bench::putPrintFile(path, out_);
    }

private:
    struct Column
    {
        double c, x;
        bool numeric;
        const char* titolo;
    };
    static double widthMm(std::string_view bytes, double size)
    {
        return bench::arialWidthMm(bytes, size);
    }
    void number(double v) { bench::printNumberLine(out_, v); }
    void text(double x1, double y1, double size, double colour, std::string_view bytes,
              const char* flags)
    {
        bench::printTextRecord(out_, x1, y1, size, colour, bytes, flags);
    }
    void line(double x1, double y1, double x2, double y2, double colour, int flag)
    {
        bench::printShapeRecord(out_, 1, x1, y1, x2, y2, colour, flag);
    }
    void row(const std::string* const (&cells)[9], bool rule)
    {
        const auto& tab = s_.tabstampa;
        const double size = tab[4].dimfont, y = std::floor(27.0 + 4 * riga_);
        for (size_t i = 0; i < 9; ++i) {
            const Column& k = col_[i];
            std::string bytes = vb::toCp1252(*cells[i]);
            double x1 = std::floor(k.x) + 1, sz = size;
            if (k.numeric) {
                // An amount wider than its column is a run of "#" as wide as the column holds.
                const size_t a = bytes.find_first_not_of(' ');
                const size_t digits =
                    a == std::string::npos ? 0 : bytes.find_last_not_of(' ') - a + 1;
                if (digits > 0 &&
                    widthMm(std::string_view(bytes).substr(a, digits), size) > k.c - 2) {
                    std::string hashes;
                    while (hashes.size() < digits && widthMm(hashes + "#", size) <= k.c - 2)
                        hashes += '#';
                    bytes = std::move(hashes);
                }
                const double t = std::floor(widthMm(bytes, size));
                x1 = i == 8 ? 205 - t - 2 : std::floor(k.x + k.c - t) - 2;
            } else {
                const auto trimmed = [&] {
                    const size_t a = bytes.find_first_not_of(' ');
                    return a == std::string::npos ? std::string_view()
                                                  : std::string_view(bytes).substr(
                                                        a, bytes.find_last_not_of(' ') - a + 1);
                };
                if (i == 2)
                    while (sz > 4 && widthMm(trimmed(), sz) > k.c - 2)
                        sz = std::max(4.0, std::ceil(sz) - 1);
                while (widthMm(trimmed(), sz) > k.c - 2) {
                    const std::string_view t = trimmed();
                    bytes = std::string(t.substr(0, t.empty() ? 0 : t.size() - 1));
                    if (t.size() <= 1)
                        break;
                }
            }
            text(x1, y, sz, tab[4].colfont, bytes, "0\r\n0\r\n");
        }
        if (rule)
            line(5, y + 4, 205, y + 4, 0, 1);
        if (++riga_ >= 63)
            frame();
    }
    void frame()
    {
        const auto& tab = s_.tabstampa;
        const int kind = tab[0].modo;
        const double b = kind == 1 ? 25.0 + 4 * (riga_ + 1) : kind == 2 ? 280 : 25;
        const double grid = tab[5].colfont, style1 = tab[1].colfont;
        bench::printShapeRecord(out_, 2, 5, 5, 205, b, grid, 0);
        line(5, 19, 205, 19, grid, 0);
        line(5, 25, 205, 25, grid, 0);
        for (size_t i = 1; i < 9; ++i)
            line(col_[i].x, 19, col_[i].x, std::floor(b), grid, 0);
        if (kind > 0) {
            text(6, b, 5, style1, "Ambrelo per Windows - www.ambrelo.it", " 0 \r\n 0 \r\n");
            text(6, 16, 7, style1, "Pagina " + std::to_string(pagina_) + "/2024", " 0 \r\n 0 \r\n");
        }
        text(6, 10, tab[1].dimfont, style1, "Registro iva vendite", " 0 \r\n 0 \r\n");
        for (size_t i = 1; i <= 3; ++i) {
            const std::string bytes = vb::toCp1252(s_.intestazione[i]);
            text(std::floor(205 - std::floor(widthMm(bytes, tab[2].dimfont)) - 1),
                 2.0 + 4 * static_cast<double>(i), tab[2].dimfont, tab[2].colfont, bytes,
                 " 0 \r\n 0 \r\n");
        }
        for (size_t i = 0; i < 9; ++i) {
            const Column& k = col_[i];
            const double x =
                k.numeric ? k.x + k.c - std::floor(widthMm(k.titolo, tab[3].dimfont)) - 2 : k.x + 1;
            text(x, 20, tab[3].dimfont, tab[3].colfont, k.titolo, " 0 \r\n 0 \r\n");
        }
        bench::printPageEnd(out_);
        riga_ = 0;
    }
    // The text of an amount cell as a number, the way the print adds the cells up.
    static double value(const std::string& t)
    {
        if (t.empty())
            return 0;
        char buf[64];
        size_t n = 0;
        for (const char c : t)
            if (c != '.' && n < sizeof buf - 1)
                buf[n++] = c == ',' ? '.' : c;
        buf[n] = 0;
        return std::strtod(buf, nullptr);
    }
    std::string amount(double v) const
    {
        return v == 0 ? std::string() : bench::amountByHand(v, decimals_);
    }

    const vb::Installation& install_;
    const amb::printing::Settings& s_;
    const std::vector<ambiva::RigaRegistro>& righe_;
    const ambiva::TotaliRegistro& tot_;
    const ambiva::Descrizioni& d_;
    int decimals_;
    Column col_[9];
    std::string out_;
    int riga_ = 0;
    long pagina_ = 1;
};

// The register of the whole year 2024 of the company of `invoices` invoices, with the
// descriptions of its code tables.
struct YearRegister
{
    explicit YearRegister(long invoices) : y(bench::companyOf<SalesYear>(invoices))
    {
        amb::archives::CodeTables tables;
        tables.leggitabelle(y.install().companyFile(0, "ambrelo.tab"));
        d = ambiva::descrizioniRegistro(tables, scelta.tipo);
    }
    // Our compilation of the register into `r`.
    void compute(ambiva::Registro& r) const
    {
        ambiva::Program& p = y.program();
        if (!ambiva::elaboraregistro(p.settings(), p.files(), scelta, d, r))
            throw std::runtime_error("the register cannot read the invoices");
    }
    SalesYear& y;
    const ambiva::SceltaRegistro scelta{ambiva::TipoRegistro::Vendite, 0, "20240101", "20241231",
                                        "20240101"};
    ambiva::Descrizioni d;
};

void SalesRegisterCompilation(benchmark::State& state)
{
    const YearRegister year(state.range(0));
    SalesYear& y = year.y;
    ambiva::Registro r;
    RegisterFloor floor(y, year.scelta, year.d, y.program().settings());
    bench::listAgainstFloor(
        state, [&] { year.compute(r); }, [&] { floor.compute(); },
        [&] { return r.righe == floor.righe(); }, y.invoices(), "invoices");
    state.counters["rows"] = static_cast<double>(r.righe.size());
}
BENCHMARK(SalesRegisterCompilation)->Apply(bench::atThreeSizes)->Iterations(7);

void SalesRegisterPrint(benchmark::State& state)
{
    const YearRegister year(state.range(0));
    SalesYear& y = year.y;
    ambiva::Program& p = y.program();
    ambiva::Registro r;
    year.compute(r);
    const std::string printFile = amb::report::printFilePath(y.install());
    PrintFloor floor(y.install(), p.settings(), r.righe, r.totperiodo, year.d);
    std::string ours;
    const auto print = [&] {
        ambiva::NumerazioneRegistro numeri{true, "1", "2024"};
        // The PDF program is not run: the print file is the work timed.
        // (the run of the PDF program reports no success: only the file is looked at.)
        std::filesystem::remove(printFile);
        (void)ambiva::stamparegistroiva(
            p.app(), y.install(), p.settings(),
            [](const std::string&) { return vb::ProcessStatus{}; }, 1, year.scelta.tipo, r.righe,
            r.totperiodo, year.d, numeri);
        if (!std::filesystem::exists(printFile))
            throw std::runtime_error("the register's print file was not written");
    };
    const auto bytes = [&] {
        vb::Err err;
        return vb::readFile(err, printFile);
    };
    print();
    ours = bytes();
    floor.write(printFile);
    if (bytes() != ours) {
        state.SkipWithError("the floor's print file differs from ours");
        return;
    }
    bench::oursAgainstFloor(
        state, print, [&] { floor.write(printFile); }, y.invoices());
    state.counters["rows"] = static_cast<double>(r.righe.size());
    state.counters["print_file_mb"] = static_cast<double>(ours.size()) / (1024 * 1024);
}
BENCHMARK(SalesRegisterPrint)->Apply(bench::atThreeSizes)->Iterations(5);

} // namespace
