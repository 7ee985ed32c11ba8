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
#include "platform/vb/codepage.h"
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

// Party numbers run from 1 to this one in both the customer and the supplier file, and putInvoices
// deals them out in turn, so every invoice names a party that exists.
constexpr long parties = 500;

// One company on disk with the program started on it. The constructor does all the writing, so a
// benchmark that gets a Year finds archives, counters, takings and code tables in place. The rates
// and the year set here are repeated as constants in the two floors and must change together with
// them.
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
        // The counts must agree with the records put above, and invoices_ is also the upper bound
        // both floors use when they walk the archives.
        company_.setCounts({{CounterSlot::FattureEmesse, invoices_},
                            {CounterSlot::FattureRicevute, invoices_},
                            {CounterSlot::Clienti, parties}});
        // The takings files of 2024 are made first, and putTakingsYear then works on the .cor file
        // of that year.
        vb::Err err;
        if (!amb::archives::ensureTakingsYear(err, company_.install(), 0, 2024))
            throw std::runtime_error("cannot make the takings year");
        bench::putTakingsYear(company_.companyFile("amb2024.cor"));
        // Code 1 alone is given values: 22 as the rate on both sides and 40 as the deductible
        // share on purchases. The floors hold the same 22 and 40 at index 1 of their arrays.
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
        // Started last, once every file is written; program_ is empty until this call, so nothing
        // above may use it.
        company_.start(program_);
        ambiva::Ambival& liq = program_->ambival();
        liq.mostra();
        liq.anno.setText("2024");
    }
    ambiva::Program& program() { return *program_; }
    std::string file(const std::string& name) const { return company_.companyFile(name); }
    long invoices() const { return invoices_; }

private:
    // The extension letter picks the pair of files: "e" writes ambrelo.fte and ambrelo.f2e, "r"
    // the received pair. Record n of the one file and record n of the other are the two halves of
    // the same invoice, which is how the floors join them again.
    void putInvoices(const char* ext)
    {
        auto h = company_.archive<RecFattura>(std::string("ambrelo.ft") + ext);
        auto h2 = company_.archive<RecFattura2>(std::string("ambrelo.f2") + ext);
        for (long n = 1; n <= invoices_; ++n) {
            RecFattura a;
            RecFattura2 b;
            b.marcatore = amb::records::marcatoreFattura2;
            // The remainder keeps the number within 1 to 500: invoice 499 goes to party 500,
            // invoice 500 to party 1. It therefore fits the 16-bit field at every size.
            a.numcli = static_cast<int16_t>(1 + n % parties);
            bench::fatturaIva(n, "2024", "2024", a, b);
            h.put(n, a);
            h2.put(n, b);
        }
    }

    long invoices_;
    // Declared before program_ so that it is destroyed after it: the program goes while its
    // company still exists.
    bench::Company company_;
    std::unique_ptr<ambiva::Program> program_;
};

// The detail's floor: the four invoice archives read once each in runs (see FileRuns), the
// parties' and the takings files once; of each invoice only the members the VAT rules read, at
// their offsets, and only when the rules reach them (a deleted invoice stops at its flag, the
// deferred-VAT table is read for a deferred one); of one that counts VAT in the period the
// members its rows show; the rules' arithmetic in the rules' order (the deductible share by
// calcperc, the deferred share by arrotimporto, the takings' VAT by scorporaiva); the rows of
// the grid with the grid's row limit, texts by hand and amounts by a plain formatter.
class DetailFloor
{
public:
    // The two arrays repeat what Year writes in the code tables for code 1, the other codes
    // staying at zero. The year and settings are held by reference and must outlive the floor.
    DetailFloor(Year& y, const amb::printing::Settings& s, const ambiva::Periodo& p)
        : y_(y), s_(s), p_(p)
    {
        aliquote_[1] = 22;
        detraibilita_[1] = 40;
    }

    // Builds the whole list afresh on each call: issued invoices, takings, received invoices, then
    // the closing figures. documents adds to the three member totals, so they are cleared here
    // first; without that a second fill would double them and the rows would no longer match the
    // grid.
    void fill()
    {
        cells_.clear();
        righe_ = 1;
        vendite_ = acquisti_ = nondetraibile_ = 0;
        heading("DETTAGLIO FATTURE EMESSE");
        // The reserve covers what must still follow: a blank row, the next heading and the ten
        // rows of the closing figures make 12, and one is spare. For the received invoices only
        // the ten remain, hence 11 below.
        documents(true, 13);
        const double corrispettivi = takings();
        nextRow();
        heading("DETTAGLIO FATTURE RICEVUTE");
        documents(false, 11);
        const double debito = vendite_ + corrispettivi;
        const double credito = acquisti_ - nondetraibile_;
        line(2, "RIEPILOGO", 0);
        line(1, "Importo iva sulle vendite", vendite_);
        line(1, "Importo iva sui corrispettivi", corrispettivi);
        line(1, "Importo complessivo iva a debito", debito);
        line(2, "Importo iva sugli acquisti", acquisti_);
        line(1, "Importo iva non detraibile", nondetraibile_);
        line(1, "Importo complessivo iva a credito", credito);
        // The comparison is made on amounts rounded to the cent, so two totals that differ by less
        // do not count as a debit. Equal totals take the credit branch, where the difference is
        // zero and its cell stays blank.
        if (!(rounded(debito) > rounded(credito)))
            line(2, "Differenza a credito", rounded(credito - debito));
        else
            line(2, "Differenza a debito", rounded(debito - credito));
        benchmark::DoNotOptimize(cells_.data());
    }
    // Rows 1 .. of the grid, nine columns each.
    const std::vector<std::string>& cells() const { return cells_; }
    int righe() const { return righe_; }

private:
    static constexpr int capacity = 30000;

    // Adds nine empty cells and returns the number of the new row, or -1 when the row would cut
    // into the keepFree rows. With a reserve of 11 the last row granted is 29988, since 29989 + 11
    // reaches the capacity; the ten closing rows then still fit. cells_ holds 9 * (righe_ - 1)
    // strings at all times.
    int nextRow(int keepFree = 0)
    {
        if (righe_ + keepFree >= capacity)
            return -1;
        cells_.resize(cells_.size() + 9);
        return righe_++;
    }
    // Rows count from 1 because row 0 is not stored. The reference lasts until the next nextRow,
    // whose resize may move the strings, so callers ask for the cell again by its row number.
    std::string& cell(int r, int c)
    {
        return cells_[static_cast<size_t>(r - 1) * 9 + static_cast<size_t>(c)];
    }
    void heading(const char* text)
    {
        const int r = nextRow();
        if (r >= 0)
            cell(r, 4) = text;
    }
    // A passo of 2 leaves an empty row above the text, a passo of 1 puts it directly below the
    // previous one.
    void line(int passo, const char* text, double v)
    {
        if (passo == 2)
            nextRow();
        const int r = nextRow();
        if (r < 0)
            return;
        cell(r, 4) = text;
        cell(r, 8) = amount(v);
    }
    // The extra hundredth absorbs binary error at the half cent: 1.005 * 100 comes out just under
    // 100.5, which with 0.5 would fall to 1.00 and with 0.51 gives 1.01. A negative half goes up
    // towards zero, so -1.005 becomes -1.00.
    static double rounded(double v) { return std::floor(v * 100 + 0.51) / 100; }
    static std::string amount(double v) { return v == 0 ? std::string() : bench::amountByHand(v); }
    // Both end months are included, and the period lies within one year. An empty 0/0 month of the
    // deferral table fails the test on the year.
    bool inPeriod(int anno, int mese) const
    {
        return anno == p_.anno && mese >= p_.mesei && mese <= p_.mesef;
    }
    double nonDeductible(const bench::VatSlotsByHand& f) const
    {
        return f.nonDeductible(s_, detraibilita_);
    }

    // The names of a parties' file, each decoded on its first use.
    struct Names
    {
        std::string bytes;
        int length;
        std::vector<std::string> names;
        std::vector<bool> read;
        // Numbers below 1 give an empty name, and a record shorter than 40 bytes does too. The
        // separate read flags are needed because an empty name is also a valid result that need
        // not be decoded twice. The reference may dangle after the next call, which can resize the
        // vector, so it is copied into a cell at once.
        const std::string& operator()(long n)
        {
            static const std::string none;
            if (n < 1)
                return none;
            if (static_cast<size_t>(n) >= names.size()) {
                names.resize(static_cast<size_t>(n) + 1);
                read.resize(static_cast<size_t>(n) + 1);
            }
            if (!read[static_cast<size_t>(n)]) {
                const std::string_view r = bench::recordOf(bytes, n, length);
                names[static_cast<size_t>(n)] =
                    r.size() >= 40 ? vb::fromCp1252(r.substr(0, 40)) : std::string();
                read[static_cast<size_t>(n)] = true;
            }
            return names[static_cast<size_t>(n)];
        }
    };

    // Walks one side's invoices, adding their VAT for the period to the member totals and writing
    // their rows. The work on each is ordered by cost: flags and date first, VAT next, and all
    // amounts and texts just for an invoice that gets a row.
    void documents(bool emesse, int riservate)
    {
        using amb::records::RecFattura;
        using amb::records::RecFattura2;
        vb::Err err;
        Names names{vb::readFile(err, y_.file(emesse ? "ambrelo.cli" : "ambrelo.for")),
                    emesse ? amb::records::RecCliente::length : amb::records::RecFornitore::length,
                    {},
                    {}};
        if (err)
            throw std::runtime_error("the floor cannot read the parties");
        bench::VatSlotsByHand f;
        bench::DeferralByHand t;
        bench::liveInvoicesByHand(
            y_.file(emesse ? "ambrelo.fte" : "ambrelo.ftr"),
            y_.file(emesse ? "ambrelo.f2e" : "ambrelo.f2r"), y_.invoices(), headerRuns_,
            secondRuns_,
            [&](long n, std::string_view h, std::string_view b,
                const bench::InvoiceFlagsByHand& flags) {
                const int segno = flags.segno;
                const bool differita = flags.differita;
                const int anno = bench::digitsAt(h, 14, 4), mese = bench::digitsAt(h, 18, 2),
                          giorno = bench::digitsAt(h, 20, 2);
                const bool dentro = inPeriod(anno, mese);
                // An ordinary invoice counts by its registration date; with acconto the last month
                // closes on day 20, so the 20th counts and the 21st does not. A deferred invoice
                // passes whatever its date, because its collections or its deadline may fall in
                // the period even when its registration does not.
                if (!differita && (!dentro || (p_.acconto && mese == p_.mesef && giorno > 20)))
                    return;
                f.readVat(h, b);
                double iva = 0, nd = 0, residuo = 0;
                bool incasso[8] = {};
                if (!differita) {
                    iva = f.iva() * segno;
                    if (!emesse)
                        nd = nonDeductible(f) * segno;
                } else {
                    t.read(b, f.nuova);
                    // quota gathers the VAT that falls in the period, incassata what was collected
                    // in any month. The second is needed to know what is still open at the
                    // deadline.
                    double quota = 0, incassata = 0;
                    for (size_t j = 0; j < 8; ++j) {
                        incasso[j] = inPeriod(t.periodo[j][1], t.periodo[j][0]);
                        if (incasso[j])
                            quota += t.competenza[j];
                        incassata += t.competenza[j];
                    }
                    int termineMese = t.termine[0], termineAnno = t.termine[1];
                    // With no deadline stored, it is the month of the document date one year on: a
                    // document of 20230215 falls due in 02/2024, inside the first quarter of 2024.
                    if (termineMese == 0 && termineAnno == 0) {
                        termineMese = bench::digitsAt(h, 26, 2);
                        termineAnno = bench::digitsAt(h, 22, 4) + 1;
                    }
                    // At the deadline the VAT not yet collected becomes due. Of 220 with 100
                    // collected in the period and 50 before it, resto is 70 and quota becomes 170.
                    // A collection equal to or above the VAT leaves nothing to add.
                    if (inPeriod(termineAnno, termineMese)) {
                        const double resto = f.iva() - incassata;
                        if (resto > 0) {
                            quota += resto;
                            residuo = resto;
                        }
                    }
                    iva = quota * segno;
                    if (!emesse) {
                        const double tot = f.iva();
                        const double ndt = nonDeductible(f);
                        if (ndt > 0)
                            nd = (tot == quota ? ndt : rounded(ndt / tot * quota)) * segno;
                    }
                }
                // The totals are taken before a row is asked for, so an invoice that finds the
                // grid full still counts in the closing figures.
                if (emesse)
                    vendite_ += iva;
                else {
                    acquisti_ += iva;
                    nondetraibile_ += nd;
                }
                if (iva == 0)
                    return;
                const int r = nextRow(riservate);
                if (r < 0)
                    return;
                f.readAmounts(h, b);
                // The document total is shown without segno, while the VAT cells carry it.
                double totale = 0;
                for (size_t k = 0; k < 12; ++k)
                    totale += f.imponibile[k] + f.imposta[k] + f.esente[k];
                const std::string_view registrata = h.substr(14, 8);
                cell(r, 0) = std::to_string(n);
                cell(r, 1) = bench::shownDateByHand(registrata);
                std::string_view numero = h.substr(2, 10);
                const size_t first = numero.find_first_not_of(' ');
                // A number of blanks alone must be caught here, since substr from npos would
                // throw.
                numero = first == std::string_view::npos
                             ? std::string_view()
                             : numero.substr(first, numero.find_last_not_of(' ') - first + 1);
                cell(r, 2) = vb::fromCp1252(numero);
                cell(r, 3) = bench::shownDateByHand(h.substr(22, 8));
                cell(r, 4) = names(bench::numberAt<int16_t>(h, 0));
                cell(r, 5) = amount(totale);
                // The non-deductible VAT gets a row of its own below the one it belongs to, unless
                // it is zero or the grid is full.
                auto nonDetraibile = [&](double v) {
                    if (v == 0)
                        return;
                    const int x = nextRow(riservate);
                    if (x < 0)
                        return;
                    cell(x, 6) = "Non detrabile";
                    cell(x, 8) = amount(v);
                };
                if (!differita) {
                    cell(r, 6) = "Normale";
                    cell(r, 7)
                        .assign(registrata.substr(4, 2))
                        .append("/")
                        .append(registrata.substr(0, 4));
                    cell(r, 8) = amount(iva);
                    nonDetraibile(nd);
                    return;
                }
                cell(r, 6) = "Differita";
                const double ivaDocumento = f.iva();
                // Stays zero for issued invoices, whose nd is never set, so share gives nothing
                // for them and no non-deductible rows appear.
                const double nondetrDocumento = nd == 0 ? 0 : nonDeductible(f);
                // Splits the document's non-deductible VAT over one collection in proportion, with
                // the same exception for the whole amount as above. It works on unsigned figures;
                // segno is applied by the caller, otherwise the comparison with ivaDocumento would
                // fail for a negative document.
                auto share = [&](double v) {
                    if (nondetrDocumento <= 0 || v == 0 || ivaDocumento == 0)
                        return 0.0;
                    return v == ivaDocumento ? nondetrDocumento
                                             : rounded(v * (nondetrDocumento / ivaDocumento));
                };
                int riga = r;
                bool primo = true;
                // The first share goes on the invoice's own row r, each later one on a new row
                // that fills just the last columns. Each is followed by its non-deductible row, so
                // two collections on a received invoice can take four rows.
                auto write = [&](std::string competenza, double v) {
                    if (!primo) {
                        riga = nextRow(riservate);
                        if (riga < 0)
                            return;
                    }
                    primo = false;
                    cell(riga, 7) = std::move(competenza);
                    cell(riga, 8) = amount(v * segno);
                    nonDetraibile(share(v) * segno);
                };
                for (size_t j = 0; j < 8; ++j)
                    if (incasso[j]) {
                        // The table holds each month as six digits, month before year, one after
                        // the other: "022024" is shown as 02/2024.
                        const std::string_view m = b.substr(290 + 6 * j, 6);
                        write(std::string(m.substr(0, 2)) + "/" + std::string(m.substr(2, 4)),
                              t.competenza[j]);
                    }
                if (residuo > 0)
                    write("Termine diff.", residuo);
            });
    }
    // Adds up the VAT contained in the gross takings of the period's days, with the same cut after
    // day 20 as the invoices when acconto is set. Slot k of a day's record belongs to VAT code k +
    // 1, hence the shifted index of the rate.
    double takings() const
    {
        vb::Err err;
        const std::string cor = vb::readFile(err, y_.file("amb2024.cor"));
        if (err)
            throw std::runtime_error("the floor cannot read the takings");
        double iva = 0;
        for (int m = p_.mesei; m <= p_.mesef; ++m)
            for (int d = 1; d <= 31; ++d) {
                if (p_.acconto && m == p_.mesef && d > 20)
                    continue;
                const std::string_view r = bench::recordOf(cor, amb::records::takingsRecord(m, d),
                                                           amb::records::RecCorrispettivo::length);
                for (size_t k = 0; k < 8; ++k)
                    iva += ambiva::scorporaiva(bench::numberAt<double>(r, 8 * k), aliquote_[k + 1]);
            }
        return iva;
    }

    Year& y_;
    const amb::printing::Settings& s_;
    ambiva::Periodo p_;
    ambiva::PerCodice aliquote_{};
    ambiva::PerCodice detraibilita_{};
    std::vector<std::string> cells_;
    int righe_ = 1;
    double vendite_ = 0, acquisti_ = 0, nondetraibile_ = 0;
    std::string headerRuns_, secondRuns_; // the runs' memory, kept from one fill to the next
};

void QuarterDetail(benchmark::State& state)
{
    Year& y = bench::companyOf<Year>(state.range(0));
    ambiva::Ambivall& d = y.program().ambivall();
    d.load();
    d.leggetabelleiva();
    // A list index of -1 means that nothing is selected; the first period is then taken. Reading
    // the program's own combo box keeps the floor on the period the window works with.
    const int posizione = y.program().ambival().Combo1.listIndex();
    DetailFloor floor(y, y.program().settings(),
                      ambiva::periodoDi(posizione < 0 ? 0 : posizione, 2024));
    bench::listAgainstFloor(
        state, [&] { d.elabora(); }, [&] { floor.fill(); },
        [&] { return d.righe() == floor.righe() && bench::gridShows(d.elenco, floor.cells(), 9); },
        2 * y.invoices(), "invoices");
    state.counters["rows"] = d.righe();
    state.counters["sales_vat"] = d.ivavendite;
    state.counters["purchase_vat"] = d.ivaacquisti;
    state.counters["takings_vat"] = d.ivacorrispettivi;
}
// The number of iterations is fixed, so the library does not choose it from the measured time.
BENCHMARK(QuarterDetail)->Apply(bench::atThreeSizes)->Iterations(10);

// The summary's floor: the four invoice archives read once each in runs (see FileRuns) into
// buffers kept from one fill to the next, and the two takings files once; of each invoice its
// deleted flag and registration date, and of one in the range its kind and the twelve slots'
// taxable, VAT and exempt amounts at their offsets (of a second part in the older layout none);
// the sums slot by slot in the summary's order, the deductible share by calcperc, the takings'
// VAT by scorporaiva; then the amount cells of the grid, by a plain formatter. The labels of the
// grid are the code tables' and do not change.
class SummaryFloor
{
public:
    // Code 1 again has the 22 and 40 that Year writes in the tables; both references must outlive
    // the floor.
    SummaryFloor(Year& y, const amb::printing::Settings& s) : y_(y), s_(s)
    {
        aliquote_[1] = 22;
        detraibilita_[1] = 40;
    }

    // Sums into t_ by code and kind, then turns the sums into cells. Takings are added to the
    // sales columns after the issued invoices, and all sums must be complete before the first cell
    // is put. Codes count from 1 and the slots of an invoice from 0, hence k - 1.
    void fill()
    {
        using ambiva::TotaleRiepilogo;
        t_ = {};
        invoices("ambrelo.fte", "ambrelo.f2e",
                 [&](int k, double sg, const bench::VatSlotsByHand& x) {
                     t_[k][ambiva::imponibileVendite] += sg * x.imponibile[k - 1];
                     t_[k][ambiva::impostaVendite] += sg * x.imposta[k - 1];
                     t_[k][ambiva::esenteVendite] += sg * x.esente[k - 1];
                 });
        takings();
        invoices(
            "ambrelo.ftr", "ambrelo.f2r", [&](int k, double sg, const bench::VatSlotsByHand& x) {
                const double iva = x.imposta[k - 1];
                t_[k][ambiva::imponibileAcquisti] += sg * x.imponibile[k - 1];
                t_[k][ambiva::impostaAcquisti] += sg * iva;
                // The deductible share is worked out on each slot of each invoice and then added,
                // not on the year's sum, so any rounding in calcperc happens at that level.
                t_[k][ambiva::detraibileAcquisti] +=
                    sg * amb::printing::calcperc(s_, iva, detraibilita_[static_cast<size_t>(k)]);
                t_[k][ambiva::esenteAcquisti] += sg * x.esente[k - 1];
            });
        cells_.clear();
        for (int k = 1; k <= 12; ++k) {
            put(k, 2, t_[k][ambiva::imponibileVendite]);
            put(k, 3, t_[k][ambiva::impostaVendite]);
            put(k, 7, t_[k][ambiva::esenteVendite]);
            // The purchases stand 14 rows below the sales of the same code: code 1 in rows 1 and
            // 15, code 12 in rows 12 and 26.
            const int r = k + 14;
            put(r, 2, t_[k][ambiva::imponibileAcquisti]);
            put(r, 3, t_[k][ambiva::impostaAcquisti]);
            put(r, 4, t_[k][ambiva::detraibileAcquisti]);
            // A code's row subtracts the amounts as displayed, the totals further down the
            // unrounded sums. The two can differ by a cent: 10.004 less 4.006 gives 5.99 from the
            // displayed 10.00 and 4.01, but 6.00 from the raw values.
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
        // The last two figures are the non-deductible VAT, purchases less deductible, and the
        // balance, sales less deductible.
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
        // Without this test a difference of -0.004 would not count as zero and would go to the
        // formatter; here -0.4 + 0.51 has floor 0 and the cell stays blank. At 0.005 the floor is
        // 1 and the amount is shown.
        cells_.push_back({r, c, std::floor(d * 100 + 0.51) == 0 ? std::string() : amount(d)});
    }

    // Calls each twelve times for an invoice that is not deleted and is registered in the year,
    // with the code, the sign and the slots. Both files advance together by record number.
    template <class Each> void invoices(const char* headers, const char* seconds, Each each)
    {
        using amb::records::RecFattura;
        using amb::records::RecFattura2;
        bench::FileRuns fh(y_.file(headers), RecFattura::length, headerRuns_);
        bench::FileRuns f2(y_.file(seconds), RecFattura2::length, secondRuns_);
        bench::VatSlotsByHand x;
        for (long n = 1; n <= y_.invoices(); ++n) {
            const std::string_view h = fh.record(n);
            const std::string_view b = f2.record(n);
            if (bench::numberAt<int16_t>(h, 520) != 0)
                continue;
            // Dates are eight digits, year first, so comparing them as text orders them by day;
            // both bounds are included. They match the dates YearSummary sets in the window.
            const std::string_view data = h.substr(14, 8);
            if (data < "20240101" || data > "20241231")
                continue;
            x.readVat(h, b);
            x.readAmounts(h, b);
            // Kind 1 is subtracted from the sums, any other kind added.
            const double sg = bench::numberAt<int16_t>(h, 350) == 1 ? -1 : 1;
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
        // The gross amount is split so that its parts add up to it again: if 22 of a takings of
        // 122 is VAT, 100 goes to the taxable sum and 22 to the VAT.
        bench::takingsByHand(cor, crr, [&](int k, double lordo, double senza) {
            const double iva = ambiva::scorporaiva(lordo, aliquote_[static_cast<size_t>(k)]);
            t_[k][ambiva::imponibileVendite] += lordo - iva;
            t_[k][ambiva::impostaVendite] += iva;
            t_[k][ambiva::esenteVendite] += senza;
        });
    }

    Year& y_;
    const amb::printing::Settings& s_;
    ambiva::PerCodice aliquote_{};
    ambiva::PerCodice detraibilita_{};
    // First index the code, with 0 unused, second index the kind of total.
    std::array<std::array<double, 7>, 17> t_{};
    std::vector<Cell> cells_;
    std::string headerRuns_, secondRuns_; // the runs' memory, kept from one fill to the next
};

void YearSummary(benchmark::State& state)
{
    Year& y = bench::companyOf<Year>(state.range(0));
    ambiva::Ambivar& r = y.program().ambivar();
    r.load();
    r.leggetabelleiva();
    // The range and the takings switch below must agree with SummaryFloor, which has 2024 written
    // into its date test and always adds the takings.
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
