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
#include "platform/vb/codepage.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/vat_register.h"
#include "tax/ambiva/vat_register_print.h"

#include <benchmark/benchmark.h>

#include <cmath>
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

// Two benchmarks time the program's VAT register, first its compilation from the invoice archives
// and then its print file, each against a floor written by hand. SalesYear writes the year of
// invoices and starts the program on them, and YearRegister adds the selection and the code
// descriptions that both sides share. RegisterFloor rebuilds the rows from the raw archive bytes
// and is compared with the program's rows. PrintFloor starts from rows and totals that the program
// has already compiled, so the print benchmark compiles the register once before anything is
// timed.
std::string two(long v)
{
    // Month 3 becomes 03 and month 12 stays as it is. The fixed width keeps a date at eight
    // characters, which the comparisons of dates as text depend on.
    return (v < 10 ? "0" : "") + std::to_string(v);
}

class SalesYear
{
public:
    explicit SalesYear(long invoices) : invoices_(invoices)
    {
        // The 200 customers match the % 200 that picks each invoice's customer below, so every
        // number from 1 to 200 finds its record.
        company_.putCustomers(200);
        {
            auto h = company_.archive<RecFattura>("ambrelo.fte");
            // The second part of invoice n is put at record n as well, even when it holds no
            // amounts, because the floor pairs the two archives by record number alone.
            auto h2 = company_.archive<RecFattura2>("ambrelo.f2e");
            for (long n = 1; n <= invoices; ++n) {
                RecFattura a;
                RecFattura2 b;
                b.marcatore = amb::records::marcatoreFattura2;
                a.numero = std::to_string(n);
                a.numcli = static_cast<int16_t>(1 + n % 200);
                // The months advance with the invoice number: of 3,000 invoices the first 250 fall
                // in January and number 251 opens February. The days run from 1 to 28, so they are
                // valid in every month, but they repeat in cycles and the invoices are not in date
                // order.
                a.dataregistrazione = "2024" + two(1 + (n - 1) * 12 / invoices) + two(1 + n % 28);
                a.dataemissione = a.dataregistrazione;
                // The amounts rotate over the first three VAT lines, with a taxable amount from
                // 100 to 116 and a tax from 22 to 26, so a listed invoice always has at least one
                // line to show.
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
        // The program is started last, when the archives have been closed by the end of their
        // block and the counter of issued invoices is set.
        company_.start(program_);
    }
    ambiva::Program& program() { return *program_; }
    const vb::Installation& install() { return company_.install(); }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    long invoices() const { return invoices_; }

private:
    long invoices_;
    // Members are destroyed in reverse order, so the program goes before the company whose files
    // it works on. Swapping the two declarations would turn that round.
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
    // The year, the selection and the descriptions are held by reference and must outlive the
    // floor.
    RegisterFloor(SalesYear& y, const ambiva::SceltaRegistro& scelta,
                  const ambiva::Descrizioni& descrizioni, const amb::printing::Settings& s)
        : y_(y), scelta_(scelta), descrizioni_(descrizioni),
          decimals_(amb::printing::formimporto(s, 1) == "1" ? 0 : 2),
          annoNumero_(vb::val(s.generale.annonumero) == 1)
    {
    }

    // An invoice passes the register test, then the deletion test, then the dates. The order
    // matters, because the protocol number is counted between the first two. Rows, totals and
    // customers are all reset at the start, so that each pass repeats the whole work.
    void compute()
    {
        using amb::records::RecCliente;
        bench::FileRuns fte(y_.file("ambrelo.fte"), RecFattura::length);
        bench::FileRuns f2e(y_.file("ambrelo.f2e"), RecFattura2::length);
        vb::Err err;
        const std::string cli = vb::readFile(err, y_.file("ambrelo.cli"));
        if (err)
            throw std::runtime_error("cannot read the customers");
        // Customers are looked up by number counted from 1, so a file of 200 records gives 202
        // slots and number 200 stays in range. Assigning fresh entries also makes every pass
        // decode its customers again.
        parties_.assign(cli.size() / RecCliente::length + 2, Party{});
        righe_.clear();
        totperiodo_ = {};
        totriporto_ = {};
        bool riportoScritto = false;
        int protocollo = 0;
        for (long n = 1; n <= y_.invoices(); ++n) {
            const std::string_view e = fte.record(n);
            const int registro = bench::numberAt<int16_t>(e, offset<&RecFattura::registroiva>());
            // A selection of 0 takes every register. Otherwise the selection counts from 1 and the
            // stored number from 0, so selection 1 matches a stored 0.
            if (scelta_.registro != 0 && scelta_.registro != registro + 1)
                continue;
            // A deleted invoice still uses up its protocol number: with invoice 50 deleted, the
            // register goes from 49 to 51.
            ++protocollo;
            if (bench::numberAt<int16_t>(e, offset<&RecFattura::eliminata>()) != 0)
                continue;
            const std::string_view second = f2e.record(n);
            // The second index is the line number from 1 to 12. Slot 0 is never filled and must
            // not be read.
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
            // A credit note is stored with positive amounts, and this factor turns them negative
            // in the rows and the totals alike.
            const double segno =
                bench::numberAt<int16_t>(e, offset<&RecFattura::notacredito>()) == 1 ? -1 : 1;
            const std::string_view data = e.substr(offset<&RecFattura::dataregistrazione>(), 8);
            // Invoices before the period give no rows. Those from the carry date onwards are added
            // to the amounts brought forward, and earlier ones are ignored. In this benchmark both
            // dates are 1 January 2024, so nothing is brought forward.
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
            // The opening row waits for the first invoice to be listed, so a period without
            // invoices gets the closing row alone.
            if (!riportoScritto) {
                riporto("Riporto", nullptr);
                riportoScritto = true;
            }
            const Party& p = party(cli, bench::numberAt<int16_t>(e, offset<&RecFattura::numcli>()));
            const size_t primo = righe_.size();
            righe_.emplace_back();
            // This pointer is good only until the vector grows. The cells of the invoice's first
            // row are therefore filled before rigaDi can add rows, and the start of the invoice is
            // remembered as an index.
            ambiva::RigaRegistro* riga = &righe_.back();
            (*riga)[0] = std::to_string(protocollo);
            const std::string_view emissione = e.substr(offset<&RecFattura::dataemissione>(), 8);
            (*riga)[1] = bench::shownDateByHand(data);
            (*riga)[2] = trimmed(e.substr(offset<&RecFattura::numero>(), 10));
            // With the yearly numbering, invoice 17 of 2024 is shown as 17/2024, the year being
            // that of the issue date and not of the registration.
            if (annoNumero_)
                (*riga)[2].append("/").append(emissione.substr(0, 4));
            (*riga)[3] = bench::shownDateByHand(emissione);
            // The lines are summed as stored and the sign is applied once at the end. Invoice 13,
            // a credit note of 113 plus 25 of tax, shows -138.
            double totale = 0;
            for (int k = 1; k <= 12; ++k)
                totale += linee[0][k] + linee[1][k] + linee[2][k];
            (*riga)[5] = amount(segno * totale);
            size_t r = 0;
            // Row i of the invoice counts from 1, and row 1 is the one already holding its number
            // and dates. Missing rows are added on demand, and any reference obtained earlier may
            // be lost when that happens.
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
            // With addresses the customer takes up to four rows; without them it takes two, and
            // the second shows the city directly under the name.
            const std::string* testi[4] = {&p.riga1, scelta_.indirizzi ? &p.riga2 : &p.citta,
                                           &p.indirizzo, &p.citta};
            const bool pieni[4] = {true, scelta_.indirizzi ? p.pieno[1] : p.pieno[3], p.pieno[2],
                                   p.pieno[3]};
            // The last row is the greater of the amount rows used and the last customer text that
            // is not blank. With one amount row and a city in fourth place the invoice takes four
            // rows, even if the texts in between are blank.
            size_t ultima = r;
            for (size_t i = 1; i <= lines; ++i)
                if (pieni[i - 1] && i > ultima)
                    ultima = i;
            for (size_t i = 1; i <= lines && i <= ultima; ++i)
                rigaDi(i)[4] = *testi[i - 1];
            // Every row of an invoice gets the same key, the invoice's record number after a
            // blank. The print relies on it to keep those rows together, while the opening and
            // closing rows have none.
            const std::string chiave = " " + std::to_string(n);
            for (size_t i = primo; i < righe_.size(); ++i)
                righe_[i][ambiva::colonnaChiave] = chiave;
        }
        // The closing row adds the period to the amounts brought forward, whereas the opening row
        // passes null and shows the latter alone.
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
    // The offset of a member is worked out at compile time from the record's own layout, so a
    // changed record moves the reads with it.
    template <auto member> static constexpr size_t offset()
    {
        using R = vb::RecordOf<member>;
        return static_cast<size_t>(vb::fieldOffset<R, vb::fieldIndex<member>()>());
    }
    // The blanks are cut from the raw bytes before the conversion, and a field of blanks alone
    // gives an empty text.
    static std::string trimmed(std::string_view bytes)
    {
        const size_t first = bytes.find_first_not_of(' ');
        if (first == std::string_view::npos)
            return {};
        return vb::fromCp1252(bytes.substr(first, bytes.find_last_not_of(' ') - first + 1));
    }
    std::string amount(double v) const
    {
        // Zero is shown as an empty cell, which the print later reads back as 0.
        return v == 0 ? std::string() : bench::amountByHand(v, decimals_);
    }
    // A customer is decoded at its first invoice and reused after that. A number outside the file
    // gives one shared empty customer, so the invoice is still listed, without a name. The
    // reference stays valid because the table is not resized during a pass.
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
                // The four texts are the record's first four fields of 40 bytes each. A blank
                // field keeps its blanks as text but is marked as not filled, and that mark
                // decides how many rows the customer needs.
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
        // The taxable sum runs over all 32 entries, since it includes the exempt amounts in 17 to
        // 32, while the tax sum stops at 16.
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

// The register's print floor: the register's rows on portrait pages as the register lays
// them out (an invoice's rows whole on a page, the carry row at every page change, the summary
// of the amounts after the last invoice), written by hand through bench::ListingFloor; an
// amount cell written as the row holds it (the register's amounts are already in the cell's
// format: checked equal with ours before timing), the carried totals by hand.
class PrintFloor
{
public:
    // Rows, totals and descriptions are held by reference, so the compiled register has to stay
    // alive and unchanged while this floor is used.
    PrintFloor(const vb::Installation& install, const amb::printing::Settings& s,
               const std::vector<ambiva::RigaRegistro>& righe, const ambiva::TotaliRegistro& tot,
               const ambiva::Descrizioni& d)
        : righe_(righe), tot_(tot), d_(d),
          decimals_(amb::printing::formimporto(s, 1) == "1" ? 0 : 2),
          out_(install, s, columns, "Registro iva vendite",
               {.datedPages = false, .utf8Cells = true})
    {
    }

    // The rows are gathered into groups by key and each group is written whole, after a page
    // change if it does not fit. The running totals follow what has been written, ready for the
    // next carry row.
    void write()
    {
        out_.begin();
        long pagina = 1;
        out_.etichetta = "1/2024";
        const auto nextPage = [&] { out_.etichetta = std::to_string(++pagina) + "/2024"; };
        const int P = out_.perPage();
        double totale = 0, imponibile = 0, imposta = 0;
        // The cells are views and own no text, so whatever they point to must still exist when
        // row() is called. That is why the formatted amounts below are kept in named strings.
        std::string_view cells[9];
        const auto blank = [&] {
            for (auto& c : cells)
                c = {};
        };
        // The rule, when asked for, goes under the last of the empty rows only.
        const auto emptyRows = [&](int count, bool rule) {
            blank();
            for (int i = 1; i <= count; ++i)
                out_.row(cells, rule && i == count);
        };
        size_t inizio = 0;
        for (size_t r = 0; r < righe_.size(); ++r) {
            const std::string& chiave = righe_[inizio][ambiva::colonnaChiave];
            // A group ends at the last row of all, where the next key differs, or at a row without
            // a key. The opening and closing rows therefore each stand alone.
            if (!(r + 1 == righe_.size() || righe_[r + 1][ambiva::colonnaChiave] != chiave ||
                  chiave.empty()))
                continue;
            const int b = static_cast<int>(r - inizio + 1);
            // One row of every page is kept for the carry row. With 50 rows to a page, 47 used and
            // 3 to come, 50 exceeds 49: two empty rows are written and the carry row takes the
            // fiftieth.
            if (b + out_.riga() > P - 1) {
                if (out_.riga() < P - 1)
                    emptyRows(P - out_.riga() - 1, true);
                const std::string t = amount(totale), i = amount(imponibile), v = amount(imposta);
                blank();
                cells[4] = "A riportare";
                cells[5] = t;
                cells[7] = i;
                cells[8] = v;
                out_.row(cells, false);
                nextPage();
            }
            for (size_t k = inizio; k <= r; ++k) {
                for (size_t c = 0; c < 9; ++c)
                    cells[c] = righe_[k][c];
                out_.row(cells, k == r);
                // The totals are added up from the printed texts, so they agree with the amounts
                // on the page as rounded there. The opening row is counted too, which brings the
                // earlier amounts into every carry row.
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
            // The summary is kept on one page as well. If it does not fit, the page is filled with
            // empty rows and, unlike between invoices, no carry row is written.
            if (voci + out_.riga() > P - 1) {
                if (out_.riga() < P)
                    emptyRows(P - out_.riga(), false);
                nextPage();
            }
            // Empty rows push the summary to the foot of the page: with 50 rows to a page, 10 used
            // and 5 entries, 35 empty rows leave the summary on rows 46 to 50.
            if (voci + out_.riga() < P - 1)
                emptyRows(P - (voci + out_.riga()), true);
            int m = 0;
            bool labelled = false;
            for (size_t i = 1; i <= 32; ++i) {
                const bool iva = i <= 16;
                if (iva ? tot_[i][0] == 0 && tot_[i][1] == 0 : tot_[i][0] == 0)
                    continue;
                ++m;
                const std::string a = amount(tot_[i][0]), v = iva ? amount(tot_[i][1]) : "";
                blank();
                // The heading goes on the first VAT entry alone; exempt entries never carry it,
                // even when there are no others.
                if (iva && !labelled)
                    cells[4] = "Riepilogo importi";
                labelled = labelled || iva;
                // Entries 1 to 16 take the VAT description of their own code, and later ones the
                // exempt description of the code 16 lower: entry 19 uses column 0 of code 3.
                cells[6] = d_[iva ? i : i - 16][iva ? 1 : 0];
                cells[7] = a;
                cells[8] = v;
                out_.row(cells, m == voci);
            }
        }
        out_.finish();
    }

private:
    // The columns stand in the order of the register's first nine cells, which are copied across
    // by index, so the two must change together.
    static constexpr bench::PrintColumn columns[9] = {
        {"Reg.", 6},         {"Data", 11},          {"Fattura", 8, false, true},
        {"Data", 11},        {"Cliente", 25},       {"Totale", 13, true},
        {"Descrizione", 19}, {"Importo", 12, true}, {"Imposta", 12, true}};
    // The text of an amount cell as a number, the way the print adds the cells up.
    static double value(const std::string& t)
    {
        if (t.empty())
            return 0;
        // The thousands points are dropped and the decimal comma becomes a point, so 1.234,56 is
        // read as 1234.56; a minus sign passes through unchanged.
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

    const std::vector<ambiva::RigaRegistro>& righe_;
    const ambiva::TotaliRegistro& tot_;
    const ambiva::Descrizioni& d_;
    int decimals_;
    bench::ListingFloor out_;
};

// The register of the whole year 2024 of the company of `invoices` invoices, with the
// descriptions of its code tables.
struct YearRegister
{
    // The selection is a member with its own initial value, declared before the descriptions, so
    // it is already set when its type is used here to choose them.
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
    // Register 0 selects them all, and the carry starts on the same day as the period, so the year
    // has nothing brought forward.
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
    // The register is compiled here once, outside the timed work, and both sides then print the
    // very same rows and totals.
    const YearRegister year(state.range(0));
    SalesYear& y = year.y;
    ambiva::Program& p = y.program();
    ambiva::Registro r;
    year.compute(r);
    const std::string printFile = amb::report::printFilePath(y.install());
    PrintFloor floor(y.install(), p.settings(), r.righe, r.totperiodo, year.d);
    const auto print = [&] {
        // The numbering is made anew for each pass, so that every print starts at page 1 of 2024,
        // the same label the floor begins with.
        ambiva::NumerazioneRegistro numeri{true, "1", "2024"};
        // The PDF program is not run: the print file is the work timed.
        // (the run of the PDF program reports no success: only the file is looked at.)
        std::filesystem::remove(printFile);
        (void)ambiva::stamparegistroiva(
            p.app(), y.install(), p.settings(),
            [](const std::string&) { return vb::ProcessStatus{}; }, 1, year.scelta.tipo, r.righe,
            r.totperiodo, year.d, numeri);
        // The old file was removed just before the print, so finding one here proves that this
        // pass wrote it.
        if (!std::filesystem::exists(printFile))
            throw std::runtime_error("the register's print file was not written");
    };
    bench::printFileAgainstFloor(
        state, y.install(), print, [&] { floor.write(); }, y.invoices());
    state.counters["rows"] = static_cast<double>(r.righe.size());
}
BENCHMARK(SalesRegisterPrint)->Apply(bench::atThreeSizes)->Iterations(5);

} // namespace
