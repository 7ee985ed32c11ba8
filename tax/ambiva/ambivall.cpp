/*
 * Lists the documents behind a period's VAT settlement and closes with a summary of VAT due and in
 * credit. On activation the code tables are loaded first, because elabora counts with their rates
 * and percentages. passo then walks one archive pair, adds each document to the running totals and
 * hands those with VAT in the period to rigadettaglio, which writes their rows. riepilogo runs
 * last, since it reads the finished totals. Document rows stop short of a reserve passed down from
 * elabora, so a full grid loses detail rows but neither totals nor summary.
 */
#include "tax/ambiva/ambivall.h"

#include "common/archives/code_tables.h"
#include "common/printing/number_format.h"
#include "common/records/customer_names.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "tax/ambiva/ambival.h"
#include "common/vat/heading_lines.h"
#include "tax/ambiva/program.h"

#include <array>

namespace ambiva {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::report::GridColumn;
using amb::report::ListingColumn;
using forms::Alignment;

// Filled by passo for one document at a time and read by rigadettaglio. The amounts in iva and
// nondetraibile already carry the document's sign, while those in conto and in the records do not:
// the row writer multiplies them by segno.
struct DocumentoDettaglio
{
    long numero = 0;
    RecFattura h;
    RecFattura2 h2;
    std::string nome;
    int segno = 1;
    double iva = 0;           // the VAT counted in the period, signed
    double nondetraibile = 0; // its non-deductible part, signed (received documents)
    ContoDifferita conto;     // what a deferred document counted
};

namespace {

// The code writes columns 0 to 8 by number, so a change of order here must be repeated in elabora,
// rigadettaglio and riepilogo. The last two columns have no title and nothing here writes to them.
constexpr std::array<GridColumn, 11> colonne{{{"Registr.", 800, Alignment::Right},
                                              {"Data", 1000},
                                              {"Fattura", 1100},
                                              {"Data", 1000},
                                              {"Nominativo", 5500},
                                              {"Importo", 1100, Alignment::Right},
                                              {"Esigibilità", 1400},
                                              {"Competenza", 1100},
                                              {"Imposta", 0, Alignment::Right},
                                              {"", -1},
                                              {"", -1}}};

// Follows the order of the first nine grid columns, one print column for each.
constexpr std::array<ListingColumn, 9> colonneStampa{{{"Reg.", 6, 0},
                                                      {"Data", 10, 0},
                                                      {"Fattura", 10, 0},
                                                      {"Data", 10, 0},
                                                      {"Nominativo", 30, 0},
                                                      {"Importo", 11, 1},
                                                      {"Esigibilità", 8, 0},
                                                      {"Compet.", 8, 0},
                                                      {"Imposta", 11, 1}}};

// The rows the summary takes, blank rows included: what a document row leaves free so that
// the totals always show.
constexpr int righeRiepilogo = 11;
// The blank row and the heading of the received documents.
constexpr int righeRicevute = 2;

// "mm/yyyy" of a stored "mmyyyy".
std::string meseDi(const std::string& mmyyyy)
{
    // Positions count from 1: "032024" gives "03" from position 1 and "2024" from position 3,
    // hence "03/2024".
    return vb::mid(mmyyyy, 1, 2) + "/" + vb::mid(mmyyyy, 3, 4);
}

} // namespace

Ambivall::Ambivall(Program& program, const amb::report::ReportContext& context)
    : ReportWindow(context, "ambivall", "Verifica fatture liquidazione iva"), program_(program)
{
    // Four buttons: the frame's compute button is not one of them.
    bottone[4].setVisible(false);
    Load = [this] { loadFrame(colonne); };
    // The tables are read again at each activation, before the computation, so a change made to
    // them in the meantime is counted.
    Activate = [this] {
        leggetabelleiva();
        elabora();
    };
    showOnClose(program_.ambival());
}

void Ambivall::leggetabelleiva()
{
    amb::archives::CodeTables t;
    const std::string tab = program_.companyFile("ambrelo.tab");
    // A missing file gives empty tables; one that cannot be read is told.
    if (t.leggitabelle(tab) == amb::archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app(), tab);
    // Starts from empty tables so that nothing of an earlier load survives. Codes run from 1 to 16
    // and serve directly as index, which leaves slot 0 at its default.
    tabelle = TabelleLiquidazione{};
    for (int k = 1; k <= 16; ++k) {
        tabelle.aliquote[static_cast<size_t>(k)] = vb::val(t.vatCodeIssued(k).iva);
        tabelle.detraibilita[static_cast<size_t>(k)] = vb::val(t.vatCodeReceived(k).detr);
    }
    settings().config[7] = amb::report::reportPdfFolder(program_.install(), program_.company);
    leggiIntestazioneIva(app(), settings(), program_.companyFile("ambrelo.itv"));
}

// Runs the passes in display order: issued documents, takings, received documents, each with the
// second company's archives after the main ones where files.seconda is set. letto chains the
// steps, so after a failed read the remaining ones are skipped and the summary is not written.
void Ambivall::elabora()
{
    Ambival& liq = program_.ambival();
    // A list with no selection has a negative index, which is taken as the first entry.
    const int posizione = liq.Combo1.listIndex() < 0 ? 0 : liq.Combo1.listIndex();
    // The year goes through a number and back to text, which drops stray characters after the
    // digits; the trim removes the leading blank that str puts before a positive number.
    const std::string anno = vb::trim(vb::str(vb::val(liq.anno.text())));
    const Periodo p = periodoDi(posizione, vb::val(anno));
    VatFiles& files = program_.files();

    beginFill(capacita);
    // passo adds to these totals and does not reset them, so they have to be cleared before the
    // first pass.
    ivavendite = ivacorrispettivi = ivaacquisti = ivanondetraibile = 0;
    // Takes its row without a reserve, so a heading can still enter the rows that the documents
    // had to leave free.
    auto intestazione = [&](const char* testo) {
        const int r = nextRow();
        if (r >= 0)
            elenco.setTextMatrix(r, 4, testo);
    };
    intestazione("DETTAGLIO FATTURE EMESSE");
    // The issued documents leave 2 + 11 = 13 rows free: the blank row and heading of the received
    // documents, and the summary. The later passes over received documents leave 11, because by
    // then those two rows are taken.
    bool letto = passo(files.corrente, true, false, p, righeRicevute + righeRiepilogo);
    if (letto && files.seconda)
        letto = passo(files.precedente, true, true, p, righeRicevute + righeRiepilogo);
    vb::Err err;
    if (letto && !ivaCorrispettiviPeriodo(err, program_.install(), program_.company, anno, p,
                                          tabelle.aliquote, ivacorrispettivi)) {
        beginFill(capacita);
        endFill();
        forms::showFileError(app(), err);
        return;
    }
    if (letto) {
        nextRow();
        intestazione("DETTAGLIO FATTURE RICEVUTE");
        letto = passo(files.corrente, false, false, p, righeRiepilogo);
    }
    if (letto && files.seconda)
        letto = passo(files.precedente, false, true, p, righeRiepilogo);
    if (!letto || files.corrente.tot.err()) {
        // A detail over what could not be read would explain less VAT than is due.
        ivavendite = ivacorrispettivi = ivaacquisti = ivanondetraibile = 0;
        beginFill(capacita);
        endFill();
        forms::showFileError(app(), files.corrente.tot.err());
        return;
    }
    riepilogo();
    endFill();
}

// Reads the number of documents from the counter record, then lets passoFatture call conta for the
// documents it finds. The totals grow inside conta, before any row is written, so they do not
// depend on room in the grid.
bool Ambivall::passo(InvoiceArchives& a, bool emesse, bool seconda, const Periodo& p, int riservate)
{
    const amb::printing::Settings& s = settings();
    VatFiles& files = program_.files();
    long count = 0;
    if (!conteggio(a.tot, emesse ? CounterSlot::FattureEmesse : CounterSlot::FattureRicevute,
                   count))
        return false;
    // The names come from the company that holds the documents.
    amb::records::CustomerNames clienti(seconda ? files.cliPrecedente : files.cli);
    amb::records::SupplierNames fornitori(seconda ? files.fornPrecedente : files.forn);
    // ivaVendita wants a flat-rate table and a place for its flat-rate result; an empty table goes
    // in and detr is not read afterwards.
    const PerCodice nessunaForfettaria{};
    Detrforfettaria detr{};
    // One object is reused for the whole pass, so conta must set every field that rigadettaglio
    // reads before it calls it.
    DocumentoDettaglio d;
    auto conta = [&](long n, const RecFattura& h, const RecFattura2& h2, std::string_view bytesH,
                     std::string_view bytesH2) {
        if (emesse) {
            d.iva = ivaVendita(s, h, h2, p, nessunaForfettaria, detr, &d.conto);
            d.nondetraibile = 0;
            ivavendite += d.iva;
        } else {
            const QuotaAcquisto q = ivaAcquisto(s, h, h2, p, tabelle.detraibilita, &d.conto);
            d.iva = q.iva;
            d.nondetraibile = q.nondetraibile;
            ivaacquisti += q.iva;
            ivanondetraibile += q.nondetraibile;
        }
        // A document without VAT in the period gets no row. The return comes after the sums, so it
        // affects the detail alone.
        if (d.iva == 0)
            return;
        d.numero = n;
        // The fields needed just for display are decoded from the raw bytes at this point, which
        // spares that work for documents that give no row.
        d.h = h;
        vb::RecordBytes<RecFattura>(bytesH)
            .into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataemissione,
                  &RecFattura::esente>(d.h);
        d.h2 = h2;
        const vb::RecordBytes<RecFattura2> seconda2(bytesH2);
        // The exempt amounts of the second record are taken over when its marker matches;
        // otherwise those in the copy stay as they were handed in.
        if (seconda2.get<&RecFattura2::marcatore>() == amb::records::marcatoreFattura2)
            seconda2.into<&RecFattura2::esente>(d.h2);
        d.segno = segno(h);
        d.nome = emesse ? clienti.name(d.h.numcli) : fornitori.name(d.h.numcli);
        rigadettaglio(d, riservate);
    };
    if (!passoFatture(emesse ? a.fte : a.ftr, emesse ? a.f2e : a.f2r, count, conta))
        return false;
    // A name that could not be read is left blank in its row and said once.
    if (clienti.failed())
        forms::showArchiveError(app(), seconda ? files.cliPrecedente : files.cli);
    if (fornitori.failed())
        forms::showArchiveError(app(), seconda ? files.fornPrecedente : files.forn);
    // A name that failed to load does not make the pass fail, since no amount depends on it.
    return true;
}

// Writes the document's own row, then as many further rows as its collections and non-deductible
// shares need. Each further row asks for room again and is dropped when there is none.
void Ambivall::rigadettaglio(const DocumentoDettaglio& d, int riservate)
{
    const amb::printing::Settings& s = settings();
    const int r = nextRow(riservate);
    if (r < 0)
        return; // the grid is full: the document still counts in the totals
    double totale = 0;
    for (int k = 1; k <= 12; ++k) {
        // A document has twelve amount slots: 1 to 8 are elements 0 to 7 of the first record, 9 to
        // 12 are elements 0 to 3 of the second. Slot 9, for example, is h2 element 0.
        const size_t i = static_cast<size_t>(k <= 8 ? k - 1 : k - 9);
        totale += k <= 8 ? d.h.imponibile[i] + d.h.imposta[i] + d.h.esente[i]
                         : d.h2.imponibile[i] + d.h2.imposta[i] + d.h2.esente[i];
    }
    elenco.setTextMatrix(r, 0, std::to_string(d.numero));
    elenco.setTextMatrix(r, 1, vb::shownFromYmd(d.h.dataregistrazione));
    elenco.setTextMatrix(r, 2, vb::trim(d.h.numero));
    elenco.setTextMatrix(r, 3, vb::shownFromYmd(d.h.dataemissione));
    elenco.setTextMatrix(r, 4, d.nome);
    elenco.setTextMatrix(r, 5, amb::printing::formimporto(s, totale));
    // Puts the non-deductible part on a row of its own under the amount it belongs to, with the
    // description and amount columns filled. Zero gives no row, which is the case for every issued
    // document.
    auto nonDetraibile = [&](double importo) {
        if (importo == 0)
            return;
        const int n = nextRow(riservate);
        if (n < 0)
            return;
        elenco.setTextMatrix(n, 6, "Non detrabile");
        elenco.setTextMatrix(n, 8, amb::printing::formimporto(s, importo));
    };
    if (!differita(d.h)) {
        elenco.setTextMatrix(r, 6, "Normale");
        // An ordinary document counts in the month of its registration: from "20240315", positions
        // 5 and 6 give "03", positions 1 to 4 "2024", shown as "03/2024".
        elenco.setTextMatrix(r, 7,
                             vb::mid(d.h.dataregistrazione, 5, 2) + "/" +
                                 vb::mid(d.h.dataregistrazione, 1, 4));
        elenco.setTextMatrix(r, 8, amb::printing::formimporto(s, d.iva));
        nonDetraibile(d.nondetraibile);
        return;
    }
    elenco.setTextMatrix(r, 6, "Differita");
    // A deferred document: a row per collection of the period and one for the unpaid rest
    // counted at the expiry, each with its own amount and, for a purchase, the non-deductible
    // share of that amount.
    const double ivaDocumento = ivaTotale(d.h, d.h2);
    // Works on the whole document and without sign, as the base from which quota takes its shares.
    const double nondetrDocumento =
        d.nondetraibile == 0 ? 0 : ivaNonDetraibile(s, d.h, d.h2, tabelle.detraibilita);
    // Splits the non-deductible VAT in proportion to the VAT counted: with 100 of VAT on the
    // document, 40 of it non-deductible, a collection of 50 gives 50 * (40 / 100) = 20. When the
    // full VAT is counted at once the stored amount is returned as it is, without the division.
    // The test on ivaDocumento prevents a division by zero.
    auto quota = [&](double iva) {
        if (nondetrDocumento <= 0 || iva == 0 || ivaDocumento == 0)
            return 0.0;
        return iva == ivaDocumento
                   ? nondetrDocumento
                   : amb::printing::arrotimporto(s, iva * (nondetrDocumento / ivaDocumento));
    };
    int riga = r;
    bool primo = true;
    auto scrivi = [&](const std::string& competenza, double iva) {
        // The first amount goes on the row that already shows the document; later ones open a new
        // row. Two collections and an unpaid rest, each with a non-deductible share, therefore
        // take six rows in all.
        if (!primo) {
            riga = nextRow(riservate);
            if (riga < 0)
                return;
        }
        primo = false;
        elenco.setTextMatrix(riga, 7, competenza);
        elenco.setTextMatrix(riga, 8, amb::printing::formimporto(s, iva * d.segno));
        nonDetraibile(quota(iva) * d.segno);
    };
    // conto.incasso marks which of the eight collections fell in the period; the month and amount
    // come from the same position in the second record.
    for (size_t k = 0; k < 8; ++k)
        if (d.conto.incasso[k])
            scrivi(meseDi(d.h2.periodoiva[k]), d.h2.ivacompetenza[k]);
    if (d.conto.residuo > 0)
        scrivi("Termine diff.", d.conto.residuo);
}

// Takes 11 rows: three calls of linea with a blank row before them and five without, 3 * 2 + 5.
// righeRiepilogo must follow when a line is added or removed, or the last lines may find no room.
void Ambivall::riepilogo()
{
    const amb::printing::Settings& s = settings();
    // A passo of 2 leaves a blank row above the line; 1 writes directly below the previous one.
    auto linea = [&](int passo, const std::string& testo, double importo) {
        if (passo == 2)
            nextRow();
        const int r = nextRow();
        if (r < 0)
            return;
        elenco.setTextMatrix(r, 4, testo);
        elenco.setTextMatrix(r, 8, amb::printing::formimporto(s, importo));
    };
    // With sales 1000, takings 200, purchases 900 and 100 non-deductible, the VAT due is 1200, the
    // credit 800, and the last line shows 400 as due.
    const double debito = ivavendite + ivacorrispettivi;
    const double credito = ivaacquisti - ivanondetraibile;
    linea(2, "RIEPILOGO", 0);
    linea(1, "Importo iva sulle vendite", ivavendite);
    linea(1, "Importo iva sui corrispettivi", ivacorrispettivi);
    linea(1, "Importo complessivo iva a debito", debito);
    linea(2, "Importo iva sugli acquisti", ivaacquisti);
    linea(1, "Importo iva non detraibile", ivanondetraibile);
    linea(1, "Importo complessivo iva a credito", credito);
    // Compared at the cent: VAT in credit equal to the VAT due leaves no difference to show.
    if (!amb::printing::amountAbove(s, debito, credito))
        linea(2, "Differenza a credito", amb::printing::arrotimporto(s, credito - debito));
    else
        linea(2, "Differenza a debito", amb::printing::arrotimporto(s, debito - credito));
}

Ambivall::PrintSpec Ambivall::printSpec() const
{
    return {colonneStampa, "Dettaglio fatture liquidazione iva", "Stampa dettaglio fatture",
            "dettaglioliquidazione.pdf"};
}

} // namespace ambiva
