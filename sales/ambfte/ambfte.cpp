/*
 * Runs the register of issued invoices: a grid filled from two parallel archives, from which a
 * stored invoice, its PDF copy or a new document is opened. Loading goes through the shared
 * register frame, which calls back into this class; then the invoice count is read, and that count
 * bounds the listing. elencafatture must therefore follow leggicontatore, as it does in
 * aggiornaelenco. Opening a document writes its number and a few setup flags into the shared
 * Program before the next window is shown, because the editor reads them as it activates.
 */
#include "sales/ambfte/ambfte.h"

#include "common/docedit/grid_sort.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/records/customer_names.h"
#include "common/report/pdf_output.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "platform/vb/records.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftem.h"
#include "sales/ambfte/program.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace ambfte {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// A FatturaPA progressive the list accepts: 0 to 9,999,999,999.
bool progressivoValido(double p)
{
    // A fraction below 1, such as 0.5, is accepted here but still counts as no FatturaPA, because
    // the list asks for at least 1.
    return !std::isnan(p) && p >= 0 && p <= 9999999999.0;
}

// Whether a stored PDF path names a file: anything but blanks once the characters the files
// cannot hold are taken out (a path of blanks alone, the usual case, is told at once).
bool conPercorso(const std::string& percorso)
{
    return percorso.find_first_not_of(' ') != std::string::npos &&
           !vb::trim(amb::docedit::filtratesto(percorso)).empty();
}

const char* const intestazioni[8] = {"Registr.", "Data",    "Fattura", "Data",
                                     "Cliente",  "Importo", "PA",      "PDF"};
constexpr forms::Alignment allineamenti[8] = {forms::Alignment::Right,  forms::Alignment::Left,
                                              forms::Alignment::Left,   forms::Alignment::Left,
                                              forms::Alignment::Left,   forms::Alignment::Right,
                                              forms::Alignment::Center, forms::Alignment::Center};

// Whether an invoice passes the list's filter (FiltroFatture), by whether it is a FatturaPA.
bool passaFiltro(int filtro, bool pa)
{
    // An index that is neither Normali nor SoloPA, 0 for the full list or -1 for no choice,
    // matches neither clause and lets the invoice through.
    return !((filtro == static_cast<int>(FiltroFatture::Normali) && pa) ||
             (filtro == static_cast<int>(FiltroFatture::SoloPA) && !pa));
}

} // namespace

// frame_ and comandi_ are built on the grid, buttons and options of this window. Members are
// constructed in the order the class declares them, so those controls have to stay declared above
// the two.
Ambfte::Ambfte(Program& program)
    : forms::Form(program.app(), "ambfte", {0, 0, 14910, 8520}, "Gestione fatture emesse"),
      program_(program), frame_(*this, program.settings(), &amb::records::RecGenerale::vistafatture,
                                elenco, selvis, visua),
      comandi_(bottone, Label3, {{"Data", 1}, {"Protocollo", 2}, {"Numero", 0}},
               {960, "Inserisci:", false})
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    for (int i = 0; i < 8; ++i)
        srx[i].setCaption(i == 0 || i == 1 || i == 4 ? "Riordina" : " ");
    frame_.preparaControlli(Picture1, Picture2, List1, xx_versione);

    Combo1.Click = [this] { elencafatture(); };
    frame_.collega({[this] { Form_Load(); }, [this] { elencafatture(); },
                    [this] { aggiornaelenco(); }, [this] { program_.endProgram(); },
                    [this] { elenco_Click(); }, [this](int i) { srx_Click(i); }},
                   program_.listamodificata, srx, &comandi_);
    comandi_.nuovo = [this](int tipo) { nuovodocumento(tipo); };
    comandi_.riordina = [this](int ordine) { riordinafat(ordine); };
}

void Ambfte::Form_Load()
{
    auto impostazioni = [this] {
        Combo1.clear();
        // The items stand in the order of FiltroFatture, since elencafatture compares the list
        // index with its values: the third item, index 2, is SoloPA.
        Combo1.addItem("Visualizza tutte le fatture");
        Combo1.addItem("Visualizza solo le fatture normali");
        Combo1.addItem("Visualizza solo le fatturePA");
        return program_.loadSettings();
    };
    if (!frame_.caricamento(
            xsfondo, srt, [this] { return static_cast<bool>(program_.checkLaunch()); },
            impostazioni, [this] { return program_.openArchives(); }))
        return;
    // Count and headings come before the choice in Combo1, whose Click fills the list and needs
    // both.
    leggicontatore();
    // The stored PDF path and the registration date as stored are work columns.
    frame_.intestazioni(colonne, intestazioni, Ambfte::larghezze, allineamenti, srx);
    Combo1.setListIndex(0);
}

void Ambfte::leggicontatore()
{
    contatore_ = program_.files().tot.read(CounterSlot::FattureEmesse);
}

void Ambfte::aggiornaelenco()
{
    leggicontatore();
    elencafatture();
}

// The rows of the invoice list, heading included.
constexpr int righeElenco = amb::docedit::RegisterFrame::righeElenco;

// Fills the grid in one pass over both archives, preceded by a counting pass when the records
// could outnumber the rows. Record i of one archive belongs with record i of the other.
void Ambfte::elencafatture()
{
    InvoiceFiles& f = program_.files();
    frame_.inizio();
    int riga = 1;
    const long n = contatore_.count;
    const long primo = frame_.primo(n);
    const int filtro = Combo1.listIndex();
    bool erroreSegnalato = false;
    // When more invoices pass the filter than the grid holds below its heading, the oldest are
    // left out, and the list says how many.
    constexpr long capienza = righeElenco - 1;
    long daSaltare = 0;
    bool letteSeconde = true;
    // The range holds n - primo + 1 records; if even that many fit, nothing can be left out and
    // the counting pass is spared.
    if (n - primo + 1 > capienza) {
        vb::CheckedRuns<RecFattura2> conta(f.f2e, n);
        RecFattura2 b;
        long passano = 0;
        for (long i = primo; i <= n && letteSeconde; ++i) {
            std::string_view bytes;
            letteSeconde = conta.bytes(i, bytes);
            // Cleared for each record, so that an empty one counts as a normal invoice and does
            // not inherit the progressive before it.
            b.numeropa = 0;
            if (!bytes.empty())
                vb::decodeMembers<RecFattura2, &RecFattura2::numeropa>(bytes, b);
            // Has to agree with the listing, which turns an invalid progressive into 0 before it
            // filters. If the two tests differed, the number of invoices to skip would be wrong.
            if (passaFiltro(filtro, progressivoValido(b.numeropa) && b.numeropa >= 1))
                ++passano;
        }
        // With room for 1000 rows and 1200 invoices passing, 200 are skipped; with 900 passing the
        // difference is negative and becomes 0.
        daSaltare = std::max(0L, passano - capienza);
    }
    // elenca counts daSaltare down, so the figure for the closing message is kept apart.
    const long saltate = daSaltare;
    amb::records::CustomerNames clienti(f.cli);
    // Both archives read in runs, only the fields the list shows decoded.
    vb::CheckedRuns<RecFattura2> seconde(f.f2e, n);
    amb::records::RecFattura fattura;
    amb::records::RecFattura2 fattura2;
    const auto elenca = [&](long i, vb::RecordBytes<RecFattura> testata) {
        if (riga >= righeElenco)
            return false;
        std::string_view byte2;
        // The flag tells a failure of this archive from one of the first, so that the message
        // below names the right path.
        if (!seconde.bytes(i, byte2)) {
            letteSeconde = false;
            return false;
        }
        // The two buffers outlive the call, so an empty record must reset them or the row would
        // show fields of the invoice before.
        if (testata.empty())
            fattura = {};
        else
            testata.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataregistrazione,
                         &RecFattura::dataemissione, &RecFattura::imponibile, &RecFattura::imposta,
                         &RecFattura::esente, &RecFattura::notacredito, &RecFattura::eliminata>(
                fattura);
        if (byte2.empty())
            fattura2 = {};
        else
            vb::decodeMembers<amb::records::RecFattura2, &RecFattura2::marcatore,
                              &RecFattura2::imponibile, &RecFattura2::imposta, &RecFattura2::esente,
                              &RecFattura2::percorsopdf, &RecFattura2::numeropa>(byte2, fattura2);
        // The whole record is decoded for this repair, because saveChanges compares a before with
        // an after. When the write fails the invoice is still listed, with 0 as its progressive,
        // and only the first failure is reported.
        if (!progressivoValido(fattura2.numeropa)) {
            const amb::records::RecFattura2 letto =
                byte2.empty() ? amb::records::RecFattura2{}
                              : vb::decodeRecord<amb::records::RecFattura2>(byte2);
            amb::records::RecFattura2 corretto = letto;
            corretto.numeropa = 0;
            // Only the progressive is put; a progressive another program set meanwhile stays.
            if (vb::saveChanges(f.f2e, i, letto, corretto).status == vb::SaveStatus::Failed &&
                !erroreSegnalato) {
                erroreSegnalato = true;
                forms::showFileError(app(), f.err, f.f2e.path());
            }
            fattura2.numeropa = 0;
        }
        if (!passaFiltro(filtro, fattura2.numeropa >= 1))
            return true;
        // Comes after the filter, since daSaltare was counted over passing invoices only.
        if (daSaltare > 0) {
            --daSaltare;
            return true;
        }
        const bool pa = fattura2.numeropa >= 1;
        double totale = amb::records::importoDocumento(fattura, fattura2);
        if (fattura.notacredito == 1)
            totale = -totale;
        // riga starts at 1 for the heading: the first invoice makes it 2 and goes into row 1.
        ++riga;
        const int r = riga - 1;
        elenco.setTextMatrix(r, 1, vb::shownFromYmd(fattura.dataregistrazione));
        elenco.setTextMatrix(r, 2, vb::trim(fattura.numero));
        elenco.setTextMatrix(r, 3, vb::shownFromYmd(fattura.dataemissione));
        elenco.setTextMatrix(r, 4, clienti.name(fattura.numcli));
        elenco.setTextMatrix(r, 5,
                             totale == 0 ? std::string()
                                         : amb::printing::formimporto(program_.settings(), totale));
        elenco.setTextMatrix(r, 0, std::to_string(i));
        if (pa) {
            elenco.setTextMatrix(r, 6, "PA");
            // The grid colours its current cell, so row and column are set first.
            elenco.setRow(r);
            elenco.setCol(6);
            elenco.setCellBackColor(colorePA);
        }
        elenco.setRow(r);
        elenco.setCol(7);
        if (fattura2.marcatore == amb::records::marcatoreFattura2 &&
            conPercorso(fattura2.percorsopdf)) {
            elenco.setTextMatrix(r, 7, "PDF");
            elenco.setCellBackColor(colorePDF);
            elenco.setTextMatrix(r, 8, vb::padRight(fattura2.percorsopdf, 60));
        } else {
            elenco.setCellBackColor(coloreSenzaPDF);
        }
        // Year first, the stored form sorts as text in date order: 20240105 stands before
        // 20240201, while 05/01/2024 would fall after 01/02/2024. srx_Click hands this column's
        // number to the frame.
        elenco.setTextMatrix(r, 9, fattura.dataregistrazione);
        // A deleted invoice is in force nowhere: shown annulled, without its amount.
        if (fattura.eliminata == 1) {
            elenco.setTextMatrix(r, 4, "Fattura eliminata");
            elenco.setTextMatrix(r, 5, "");
        }
        return true;
    };
    // A failed counting pass leaves letteSeconde false, and the scan is then not started.
    const bool letto = letteSeconde && vb::scan(f.fte, primo, n, elenca);
    frame_.fine(riga);
    // The list stops at an invoice that cannot be read rather than showing it empty.
    if (!letto || !letteSeconde) {
        forms::showFileError(app(), f.err, letteSeconde ? f.fte.path() : f.f2e.path());
        f.err.clear();
        return;
    }
    // Unreadable customer names do not end the listing; they are reported once, after the rows are
    // in.
    if (clienti.failed())
        forms::showArchiveError(app(), f.cli);
    if (saltate > 0)
        amb::docedit::avvisaRigheEscluse(app(), saltate, capienza, true);
}

void Ambfte::elenco_Click()
{
    amb::records::RecFattura fattura;
    const long numero = frame_.fatturaCliccata(
        comandi_, program_.files().fte,
        [this](const std::string& percorso) {
            amb::report::apricopiapdf(app(), program_.host(), program_.install(), percorso,
                                      "fattura n. " + elenco.textMatrix(elenco.row(), 2));
        },
        fattura);
    if (numero <= 0)
        return;
    Documento& doc = program_.documento();
    // A number above 0 makes the editor load the stored invoice. editorimpostato and inizializzato
    // must both be 0, or its Form_Activate would return before loading and keep the earlier
    // document on show.
    doc.numreg = numero;
    program_.editorimpostato = 0;
    program_.testatapronta = 0;
    program_.inizializzato = 0;
    doc.numcliente = fattura.numcli;
    hide();
    program_.ambftea().show();
}

void Ambfte::srx_Click(int index)
{
    frame_.ordinaPulsante(index, 9);
}

void Ambfte::mostracomandi()
{
    comandi_.mostracomandi();
}

// A new document starts in the header window, ambftem, not in the editor. If anagrafichePresenti
// refuses, the register stays on show and the document at hand is left as it was.
void Ambfte::nuovodocumento(int tipo)
{
    program_.inizializzato = 0;
    if (!amb::docedit::anagrafichePresenti(app(), program_.files().tot, CounterSlot::Clienti))
        return;
    program_.editorimpostato = 0;
    program_.testatapronta = 0;
    program_.documento().nuovo(0, tipo);
    hide();
    program_.ambftem().apri(false);
}

} // namespace ambfte
