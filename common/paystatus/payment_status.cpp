/*
 * Holds what the side reports share, namely the invoice archives, the period boxes and the closing
 * of the window, and the payment status report built on them. That report fills its grid in a
 * single scan of the invoices, in record order, testing the header and the party before it reads
 * the second record. Changing the mode or either check box fills the grid again, but only while
 * guardia is set. Sorting works on separate key columns written during the fill, which keep the
 * total and the unused rows at the bottom.
 */
#include "common/paystatus/payment_status.h"

#include "common/ambstis/ambstis.h"
#include "common/paystatus/invoice_figures.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"

#include <string_view>

namespace amb::paystatus {

using records::RecFattura;
using records::RecFattura2;
using report::GridColumn;
using report::ListingColumn;

namespace {

constexpr auto destra = forms::Alignment::Right;

// The six titled columns are the ones stampa prints, in the same order, and the fill addresses
// them by number from 0 to 5. A change of order must be made in all three places.
constexpr std::array<GridColumn, 9> griglia(const char* nome)
{
    return {{{"Fattura", 1255},
             {"Data", 1200},
             {nome, 4500},
             {"Importo", 1000, destra},
             {"Scoperto", 1000, destra},
             {"Note", 0},
             {"", -1},
             {"", -1},
             {"", -1}}};
}
constexpr std::array<ListingColumn, 6> stampa(const char* nome)
{
    return {{{"Fattura", 8, 0},
             {"Data", 10, 0},
             {nome, 26, 0},
             {"Importo", 11, 1},
             {"Scoperto", 11, 1},
             {"Note", 26, 0}}};
}
constexpr auto grigliaClienti = griglia("Cliente");
constexpr auto grigliaFornitori = griglia("Fornitore");
constexpr auto stampaClienti = stampa("Cliente");
constexpr auto stampaFornitori = stampa("Fornitore");

} // namespace

void InvoiceArchives::open(const reportprogram::ReportProgram& program, payments::Side side)
{
    const bool clienti = side == payments::Side::Collections;
    // Only the master of this side is opened; the invoice archives exist for both sides under
    // different names.
    if (clienti)
        cli.open(program.companyFile("ambrelo.cli"));
    else
        forn.open(program.companyFile("ambrelo.for"));
    fatture.open(program.companyFile(clienti ? "ambrelo.fte" : "ambrelo.ftr"));
    seconde.open(program.companyFile(clienti ? "ambrelo.f2e" : "ambrelo.f2r"));
}

void InvoiceArchives::close()
{
    cli.close();
    forn.close();
    fatture.close();
    seconde.close();
}

SideReport::SideReport(reportprogram::ReportProgram& program, payments::Side side)
    : FrameWindow(program), side_(side), archivi_(program.err())
{
    // A derived window that opens further archives replaces this handler and must then repeat both
    // steps, as PaymentCheck does.
    QueryUnload = [this](bool&, forms::UnloadMode) {
        archivi_.close();
        program_.endProgram();
    };
}

// The handlers keep a reference to text1, so the array must live as long as the window. It belongs
// to the derived class, which therefore calls this from its constructor body, once its members
// exist. Element 0 is the start of the period and element 1 the end.
void SideReport::collegaPeriodo(forms::ControlArray<forms::DatePicker>& text1)
{
    date_ = {&text1[0], &text1[1]};
    text1.KeyPress = [&text1](int i, int& key) { report::periodKeyPress(text1, i, key); };
    text1.LostFocus = [this, &text1](int i) {
        // The text is checked when the box loses focus, with today's working date handed over
        // beside it, and the result is written back.
        text1[i].setText(
            ambstis::checkedDateText(text1[i].text(), vb::today(program_.install()).format()));
    };
}

PaymentStatus::PaymentStatus(reportprogram::ReportProgram& program, payments::Side side)
    : SideReport(program, side)
{
    const bool clienti = side == payments::Side::Collections;
    // The grid ends above the sort buttons.
    elenco.setHeight(6165);
    collegaPeriodo(text1);
    Label1.setCaption(clienti ? "Cliente" : "Fornitore");
    Text2.setMaxLength(40);
    Text3.setMaxLength(10);
    // The received side has no agent.
    Label3.setVisible(clienti);
    Text3.setVisible(clienti);
    dett.setCaption(clienti ? "Dettaglio incassi" : "Dettaglio pagamenti");
    if (!clienti)
        vis.move(2460, 7440, 2500, 255);
    // The buttons with a caption are the same three that srx_Click sorts by; the two lists must
    // agree.
    for (int i = 0; i < 6; ++i)
        srx[i].setCaption(i == 0 || i == 2 || i == 5 ? "Riordina" : "");
    srx.Click = [this](int i) { srx_Click(i); };
    Combo1.Click = [this] {
        if (guardia)
            elaborapagamenti();
    };
    dett.Click = [this] {
        if (guardia)
            elaborapagamenti();
    };
    vis.Click = [this] {
        if (guardia)
            elaborapagamenti();
    };
}

std::span<const GridColumn> PaymentStatus::colonne() const
{
    return perLato<GridColumn>(grigliaClienti, grigliaFornitori);
}

std::span<const ListingColumn> PaymentStatus::colonneStampa() const
{
    return perLato<ListingColumn>(stampaClienti, stampaFornitori);
}

void PaymentStatus::avviata()
{
    // This call is also given Combo1, so it has to come before the selection of item 0 below.
    modalita_ =
        reportprogram::leggemodalitapagamenti(app(), program_.companyFile("ambrelo.tab"), Combo1);
    archivi_.open(program_, side_);
    disponipulsanti(srx);
    // The window is shown and pending events are handled before the first fill, which may read the
    // whole archive.
    show();
    app().doEvents();
    // The first fill: all modes.
    guardia = 0;
    Combo1.setListIndex(0);
    guardia = 1;
    elaborapagamenti();
}

void PaymentStatus::srx_Click(int index)
{
    // Detail rows are written without sort keys, so sorting would part them from their invoice and
    // gather them together. Reordering is therefore refused while the detail is on.
    if (dett.value() == 1) {
        app().msgBox("Non è possibile riordinare con attivata la visualizzazione del dettaglio "
                     "degli incassi",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        stripe();
    } else if (index == 0 || index == 2 || index == 5) {
        // Button 0 sorts by invoice number, 2 by name and 5 by payment mode, each on its key
        // column rather than on the column shown.
        riordina(index == 0   ? chiaveNumero
                 : index == 2 ? chiaveNome
                              : chiaveModo,
                 forms::SortMode::GenericAscending);
    } else {
        stripe();
    }
    text1[0].setFocus();
}

void PaymentStatus::elaborapagamenti()
{
    const bool clienti = side_ == payments::Side::Collections;
    dal_ = report::periodKey(text1[0]);
    al_ = report::periodKey(text1[1]);
    const std::string nome = vb::ucase(vb::trim(Text2.text()));
    const double agente = clienti ? vb::val(Text3.text()) : 0;
    // Both no selection (-1) and the first item (0) mean all modes.
    const int modo = Combo1.listIndex() < 0 ? 0 : Combo1.listIndex();
    const bool scoperte = vis.value() == 1;
    const bool dettaglio = dett.value() == 1;
    const printing::Settings& s = program_.settings();
    const long count = program_.contatori[0];

    beginFill();
    double totale = 0;
    double totaleScoperto = 0;
    Parties parti(side_, archivi_.cli, archivi_.forn);
    // The second records are read in runs beside the headers, each decoded into one record
    // kept for the pass, only the instalments' members.
    vb::Beside<RecFattura2, &RecFattura2::marcatore, &RecFattura2::rata, &RecFattura2::pagato,
               &RecFattura2::datapagamento>
        seconde(archivi_.seconde, count);
    bool secondeLette = true;
    RecFattura f;
    const bool letto =
        vb::scan(archivi_.fatture, 1, count, [&](long n, vb::RecordBytes<RecFattura> b) {
            if (b.empty() || b.get<&RecFattura::eliminata>() != 0)
                return true;
            const std::string_view registrata = b.stored<&RecFattura::dataregistrazione>();
            if (registrata < dal_ || registrata > al_)
                return true;
            b.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataemissione,
                   &RecFattura::datapagamento, &RecFattura::rata, &RecFattura::pagato,
                   &RecFattura::notacredito, &RecFattura::pagamento>(f);
            // The position in the list is compared with the numeric value of the payment code, so
            // the items must follow the codes: item 3 keeps the invoices whose code reads as 3.
            if (modo > 0 && vb::val(f.pagamento) != modo)
                return true;
            const Party& p = parti(f.numcli);
            // The text typed is matched as a beginning, without regard to case: "ros" keeps
            // "Rossi" and "Rosati". An empty box keeps every name.
            if (!nome.empty() &&
                vb::left(vb::ucase(p.nome), static_cast<long>(nome.size())) != nome)
                return true;
            if (agente != 0 && agente != p.agente)
                return true;
            // Read only for invoices that passed the tests above; a failure ends the scan, since
            // the amounts would lack instalments 5 and 6.
            if (!seconde.read(n)) {
                secondeLette = false;
                return false;
            }
            const Figures c = figures(f, seconde.record());
            // Credit notes count as negative in the row and in both totals: -100 with -40 paid
            // leaves -60 uncovered.
            const double segno = f.notacredito == 1 ? -1 : 1;
            const double importo = c.importo * segno;
            const double pagato = c.pagato * segno;
            if (scoperte && !printing::amountAbove(s, importo, pagato))
                return true;
            // One row is kept back for the total line.
            const int r = nextRow(1);
            if (r < 0)
                return false;
            const std::string modalita = reportprogram::nomeModalita(modalita_, f.pagamento);
            elenco.setTextMatrix(r, 0, f.numero);
            elenco.setTextMatrix(r, 1, vb::shownFromYmd(f.dataemissione));
            elenco.setTextMatrix(r, 2, p.nome);
            elenco.setTextMatrix(r, 3, printing::formimporto(s, importo));
            elenco.setTextMatrix(r, 4, printing::balanceText(s, importo - pagato));
            elenco.setTextMatrix(r, 5, modalita);
            // The keys repeat the texts shown, but in columns of their own, so that the total and
            // the unused rows can carry a key that sorts last without showing it.
            elenco.setTextMatrix(r, chiaveNumero, f.numero);
            elenco.setTextMatrix(r, chiaveNome, p.nome);
            elenco.setTextMatrix(r, chiaveModo, modalita);
            totale += importo;
            totaleScoperto += importo - pagato;
            if (dettaglio)
                for (size_t k = 0; k < c.versato.size(); ++k) {
                    // An instalment with nothing paid gets no row, so an invoice with two paid
                    // instalments is followed by two detail rows.
                    if (c.versato[k] == 0)
                        continue;
                    const int d = nextRow(1);
                    if (d < 0)
                        return false;
                    elenco.setTextMatrix(
                        d, 5, versato(printing::formimporto(s, c.versato[k]), c.datapagamento[k]));
                }
            return true;
        });
    // This takes the row kept back during the scan. If the scan stopped early, the totals cover
    // only the rows written until then.
    const int t = nextRow();
    if (t >= 0) {
        elenco.setTextMatrix(t, 2, "Totale");
        elenco.setTextMatrix(t, 3, printing::formimporto(s, totale));
        elenco.setTextMatrix(t, 4, printing::balanceText(s, totaleScoperto));
        // Six z put the total after ordinary numbers, names and modes, while the seven z of the
        // unused rows come later still: at the seventh character 9, T and P all sort before z. The
        // total thus stays between the last invoice and the empty rows in each order.
        elenco.setTextMatrix(t, chiaveNumero, "zzzzzz99999999");
        elenco.setTextMatrix(t, chiaveNome, "zzzzzzTotale");
        elenco.setTextMatrix(t, chiaveModo, "zzzzzzPagamento");
    }
    // Taken before endFill so that the loop below can tell the rows written by the fill from the
    // unused ones after them, which would otherwise have empty keys and sort to the top.
    const int usate = righe();
    endFill(26);
    for (int r = usate; r < elenco.rows(); ++r)
        for (int c : {chiaveNumero, chiaveNome, chiaveModo})
            elenco.setTextMatrix(r, c, "zzzzzzz");
    // At most one message is shown. The header archive is named only if no second record failed,
    // because such a failure also ends the scan.
    if (!letto && secondeLette)
        forms::showFileError(app(), program_.err(), archivi_.fatture.path());
    else if (parti.failed())
        forms::showFileError(app(), program_.err(),
                             clienti ? archivi_.cli.path() : archivi_.forn.path());
    else if (!secondeLette)
        forms::showFileError(app(), program_.err(), archivi_.seconde.path());
}

} // namespace amb::paystatus
