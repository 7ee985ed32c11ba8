/*
 * Builds the payment check in two passes. The first scans the invoices of the period and groups
 * the ones to list by the record number of their party; the second walks the name index and writes
 * a block of rows for each party that has such invoices. The grouping is needed because invoices
 * are scanned by record number while the listing follows the names. The second pass depends on the
 * first having read everything, and file errors are reported only after the grid is finished.
 */
#include "common/paystatus/payment_check.h"

#include "common/paystatus/invoice_figures.h"
#include "common/printing/number_format.h"
#include "common/records/name_index.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace amb::paystatus {

using records::RecFattura;
using records::RecFattura2;
using records::RecIndice;
using report::GridColumn;
using report::ListingColumn;

namespace {

constexpr auto destra = forms::Alignment::Right;

// The untitled seventh column is chiaveIntestatario, so its position must stay 6. It has no
// counterpart in stampa, whose six columns match the first six here.
constexpr std::array<GridColumn, 7> griglia(const char* nome)
{
    return {{{nome, 5200},
             {"Fattura", 1000},
             {"Data", 1000},
             {"Forma di pagamento", 4900},
             {"Importo", 1000, destra},
             {"Scoperto", 0, destra},
             {"", -1}}};
}
constexpr std::array<ListingColumn, 6> stampa(const char* nome)
{
    return {{{nome, 25, 0},
             {"Fattura", 10, 0},
             {"Data", 10, 0},
             {"Forma di pagamento", 30, 0},
             {"Importo", 10, 1},
             {"Scoperto", 10, 1}}};
}
constexpr auto grigliaClienti = griglia("Cliente");
constexpr auto grigliaFornitori = griglia("Fornitore");
constexpr auto stampaClienti = stampa("Cliente");
constexpr auto stampaFornitori = stampa("Fornitore");

// An invoice of the period as the check lists it, signed.
struct Riga
{
    // Everything is kept ready to show, since the record it comes from is overwritten by the next
    // invoice.
    std::string numero, data, modo;
    double importo = 0, pagato = 0;
};

} // namespace

PaymentCheck::PaymentCheck(reportprogram::ReportProgram& program, payments::Side side)
    : SideReport(program, side), indice_(program.err())
{
    const bool clienti = side == payments::Side::Collections;
    collegaPeriodo(text1);
    Label4.setCaption(clienti ? "Dal cliente" : "Dal fornitore");
    Label5.setCaption(clienti ? "Al cliente" : "Al fornitore");
    clipag.setCaption(clienti ? "Stampa un cliente/pagina" : "Stampa un fornitore/pagina");
    // The received side has no agent.
    Label1.setVisible(clienti);
    Text3.setVisible(clienti);
    Text3.setMaxLength(40);
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    // The box changes the rows as well as the printing: the grand total is written only while it
    // is off. So a click computes the grid again.
    clipag.Click = [this] { elaboracontrollopagamenti(); };
    // This replaces the handler set by SideReport, so it has to close the shared archives itself
    // besides the name index.
    QueryUnload = [this](bool&, forms::UnloadMode) {
        archivi_.close();
        indice_.close();
        program_.endProgram();
    };
}

std::span<const GridColumn> PaymentCheck::colonne() const
{
    return perLato<GridColumn>(grigliaClienti, grigliaFornitori);
}

std::span<const ListingColumn> PaymentCheck::colonneStampa() const
{
    return perLato<ListingColumn>(stampaClienti, stampaFornitori);
}

void PaymentCheck::avviata()
{
    modalita_ = reportprogram::leggimodalita(app(), program_.companyFile("ambrelo.tab"));
    archivi_.open(program_, side_);
    indice_.open(
        program_.companyFile(side_ == payments::Side::Collections ? "ambrelo.src" : "ambrelo.srf"));
    // The grid waits, empty, for the first computation.
    endFill();
    show();
}

bool PaymentCheck::nuovaPagina(int r) const
{
    // The key column is filled only on a party's first row, so later invoice rows, subtotals and
    // empty rows never begin a page.
    return clipag.value() == 1 && !vb::trim(elenco.textMatrix(r, chiaveIntestatario)).empty();
}

void PaymentCheck::elaboracontrollopagamenti()
{
    const bool clienti = side_ == payments::Side::Collections;
    const report::NameRange nomi = report::NameRange::of(t_inizio.text(), t_fine.text());
    const std::string dal = report::periodKey(text1[0]);
    const std::string al = report::periodKey(text1[1]);
    // 0 means no filter by agent. Text without a leading number also gives 0, so an empty box
    // lists every agent.
    const double agente = clienti ? vb::val(Text3.text()) : 0;
    const bool scoperte = vis.value() == 1;
    const printing::Settings& s = program_.settings();
    // contatori[1] bounds the headers and their second records; contatori[0] bounds the name index
    // in the second pass.
    const long fatture = program_.contatori[1];

    beginFill();
    // The invoices of the period, once, by the record number of their party.
    std::unordered_map<long, std::vector<Riga>> perIntestatario;
    // The second records are read in runs beside the headers, each decoded into one record
    // kept for the pass, only the instalments' members.
    vb::Beside<RecFattura2, &RecFattura2::marcatore, &RecFattura2::rata, &RecFattura2::pagato>
        seconde(archivi_.seconde, fatture);
    bool secondeLette = true;
    RecFattura f;
    const bool letteFatture =
        vb::scan(archivi_.fatture, 1, fatture, [&](long n, vb::RecordBytes<RecFattura> b) {
            if (b.empty() || b.get<&RecFattura::eliminata>() != 0)
                return true;
            const std::string_view registrata = b.stored<&RecFattura::dataregistrazione>();
            // The dates are compared as text in their stored form, and both ends of the period are
            // included. This comes before decoding, so invoices outside the period cost little.
            if (registrata < dal || registrata > al)
                return true;
            // Only the members named here are refreshed in f, which is reused for each invoice; a
            // further member must be added to this list before it is used below. The payment dates
            // are left out, so the datapagamento of the figures is not to be relied on in this
            // report.
            b.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataemissione,
                   &RecFattura::rata, &RecFattura::pagato, &RecFattura::notacredito,
                   &RecFattura::pagamento>(f);
            if (!seconde.read(n)) {
                // Noted apart from the scan's own result so that the message at the end can name
                // the right file.
                secondeLette = false;
                return false;
            }
            const Figures c = figures(f, seconde.record());
            // Uncovered is judged on the stored figures, before a credit note's sign.
            if (scoperte && !printing::amountAbove(s, c.importo, c.pagato))
                return true;
            // A credit note lowers the subtotal and the balance. An invoice of 300 with 100 paid
            // and an unpaid credit note of 50 give a total of 250 and an uncovered part of 200 -
            // 50 = 150.
            const double segno = f.notacredito == 1 ? -1 : 1;
            perIntestatario[f.numcli].push_back(
                {f.numero, vb::shownFromYmd(f.dataemissione),
                 reportprogram::nomeModalita(modalita_, f.pagamento), c.importo * segno,
                 c.pagato * segno});
            return true;
        });

    double importoTotale = 0;
    double pagatoTotale = 0;
    Parties parti(side_, archivi_.cli, archivi_.forn);
    bool lettoIndice = true;
    // After a failed first pass the groups may be incomplete, so no party is listed.
    if (letteFatture && secondeLette)
        lettoIndice =
            vb::scan(indice_, 1, program_.contatori[0], [&](long, vb::RecordBytes<RecIndice> e) {
                const long numero = e.get<&RecIndice::numrec>();
                // find adds no entry for a party without invoices, and such a party is passed over
                // before its master record is read.
                const auto found = perIntestatario.find(numero);
                if (numero < 1 || found == perIntestatario.end())
                    return true;
                const Party& p = parti(numero);
                // The name is trimmed and put in upper case before it is compared with the range.
                if (p.eliminato || !nomi.inRange(vb::ucase(vb::trim(p.nome))))
                    return true;
                if (agente != 0 && agente != p.agente)
                    return true;
                double importo = 0;
                double pagato = 0;
                // Counts the party's rows to choose the text of the first column: name at 0,
                // address at 1, city at 2. It stops at 3, when all three have been written.
                int linee = 0;
                for (const Riga& f : found->second) {
                    // The subtotal, the empty row and the grand total are kept room for.
                    const int r = nextRow(3);
                    if (r < 0)
                        return false;
                    if (linee == 0) {
                        // Written on this row only, because nuovaPagina takes a filled key for the
                        // start of a party.
                        elenco.setTextMatrix(r, chiaveIntestatario, std::to_string(numero));
                        elenco.setTextMatrix(r, 0, p.nome);
                    } else if (linee == 1) {
                        elenco.setTextMatrix(r, 0, "- " + p.indirizzo);
                    } else if (linee == 2) {
                        elenco.setTextMatrix(r, 0, "- " + p.citta);
                    }
                    linee = std::min(linee + 1, 3);
                    elenco.setTextMatrix(r, 1, f.numero);
                    elenco.setTextMatrix(r, 2, f.data);
                    elenco.setTextMatrix(r, 3, f.modo);
                    elenco.setTextMatrix(r, 4, printing::formimporto(s, f.importo));
                    elenco.setTextMatrix(r, 5, printing::balanceText(s, f.importo - f.pagato));
                    importo += f.importo;
                    pagato += f.pagato;
                }
                const int t = nextRow(1);
                if (t < 0)
                    return false;
                // With fewer than three invoices the city has not been written yet, so the
                // subtotal row carries it. Two invoices give the name, the address, then the city
                // beside "Totale".
                if (linee == 1 || linee == 2)
                    elenco.setTextMatrix(t, 0, "- " + p.citta);
                elenco.setTextMatrix(t, 1, "Totale");
                elenco.setTextMatrix(t, 4, printing::formimporto(s, importo));
                elenco.setTextMatrix(t, 5, printing::balanceText(s, importo - pagato));
                // The result is not needed, as nothing is written into this row.
                nextRow(1); // the empty row after each party
                importoTotale += importo;
                pagatoTotale += pagato;
                return true;
            });
    // With a page for each party the total would fall on the last party's page, since its row has
    // no key to begin a new one.
    if (clipag.value() != 1) {
        const int t = nextRow();
        if (t >= 0) {
            elenco.setTextMatrix(t, 0, "Totale complessivo");
            elenco.setTextMatrix(t, 4, printing::formimporto(s, importoTotale));
            elenco.setTextMatrix(t, 5, printing::balanceText(s, importoTotale - pagatoTotale));
        }
    }
    endFill();
    // At most one message is shown, for the first failure in reading order. A master that could
    // not be read comes last because it does not stop the second pass.
    if (!letteFatture)
        forms::showFileError(app(), program_.err(), archivi_.fatture.path());
    else if (!secondeLette)
        forms::showFileError(app(), program_.err(), archivi_.seconde.path());
    else if (!lettoIndice)
        forms::showFileError(app(), program_.err(), indice_.path());
    else if (parti.failed())
        forms::showFileError(app(), program_.err(),
                             clienti ? archivi_.cli.path() : archivi_.forn.path());
}

} // namespace amb::paystatus
