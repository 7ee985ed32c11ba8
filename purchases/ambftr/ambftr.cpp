/*
 * Builds the register window and keeps its grid in step with the two invoice archives. A load runs
 * the frame's start-up, reads the counter and fills the grid; later refreshes read the counter
 * again first, because the list takes its upper bound from the cached count. A click on a row or a
 * new document leaves its choice in the program's shared values, hides the register and shows the
 * next window, so those values must be set before that window shows.
 */
#include "purchases/ambftr/ambftr.h"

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
#include "platform/vb/records.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "purchases/ambftr/ambftea.h"
#include "purchases/ambftr/ambftem.h"
#include "purchases/ambftr/program.h"

namespace ambftr {

namespace {

// Eight headings for ten columns: columns 8 and 9 carry the PDF path and the stored date, and have
// no heading here.
const char* const intestazioni[8] = {"Registr.", "Protocollo", "Data",    "Fattura",
                                     "Data",     "Fornitore",  "Importo", "PDF"};
constexpr forms::Alignment allineamenti[8] = {forms::Alignment::Right, forms::Alignment::Right,
                                              forms::Alignment::Left,  forms::Alignment::Left,
                                              forms::Alignment::Left,  forms::Alignment::Left,
                                              forms::Alignment::Right, forms::Alignment::Center};

} // namespace

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using forms::MsgIcon;
using forms::MsgStyle;

// `frame_` and `comandi_` are handed controls of this same form. The controls are declared above
// them in the class and so are constructed first; moving the two members up would hand over
// controls that do not exist yet.
Ambftr::Ambftr(Program& program)
    : forms::Form(program.app(), "ambftr", {0, 0, 14910, 8520}, "Gestione fatture ricevute"),
      program_(program), frame_(*this, program.settings(),
                                &amb::records::RecGenerale::vistaricevute, elenco, selvis, visua),
      comandi_(bottone, Label3, {{"Data", 1}, {"Protocollo", 2}}, {1080, "Inserisci", true})
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    setBackColor(0x00B1703A);
    // The buttons captioned here, 0, 1, 2 and 5, are the same ones that have a column in
    // `srx_Click`; the two lists must change together.
    for (int i = 0; i < 8; ++i)
        if (i != 4)
            srx[i].setCaption(i == 0 || i == 1 || i == 2 || i == 5 ? "Riordina" : " ");
    frame_.preparaControlli(Picture1, Picture2, List1, xx_versione);

    // The frame receives `program_.aggiornaelenco` too, the flag that a save or a deletion sets to
    // have the list filled again.
    frame_.collega({[this] { Form_Load(); }, [this] { caricaelencoftr(); },
                    [this] { aggiornaelenco(); }, [this] { program_.endProgram(); },
                    [this] { elenco_Click(); }, [this](int i) { srx_Click(i); }},
                   program_.aggiornaelenco, srx, &comandi_);
    comandi_.nuovo = [this](int tipo) { nuovodocumento(tipo); };
    comandi_.riordina = [this](int tipo) { riordinaftr(tipo); };
}

void Ambftr::Form_Load()
{
    // When start-up fails, nothing below runs: the counter lies in an archive that start-up opens,
    // and the list needs the counter.
    if (!frame_.caricamento(
            xsfondo, srt, [this] { return static_cast<bool>(program_.checkLaunch()); },
            [this] { return program_.loadSettings(); }, [this] { return program_.openArchives(); }))
        return;
    leggicontatore();
    // The stored PDF path and the registration date as stored lie past the visible width.
    frame_.intestazioni(colonne, intestazioni, Ambftr::larghezze, allineamenti, srx);
    caricaelencoftr();
    // A working date that is already set is kept; today's date only fills an empty one.
    if (program_.datalavoro.empty())
        program_.datalavoro = vb::today(program_.install()).format();
}

// The record is cached in `contatore_`, and the list does not read it again. A registration added
// since then stays out of the list until this runs.
void Ambftr::leggicontatore()
{
    contatore_ = program_.files().tot.read(CounterSlot::FattureRicevute);
}

void Ambftr::aggiornaelenco()
{
    leggicontatore();
    caricaelencoftr();
}

// Record i of the second archive belongs to record i of the first, so each row joins the two by
// position. The callback returns false to end the scan, either because the grid is full or because
// a second record cannot be read.
void Ambftr::caricaelencoftr()
{
    ReceivedFiles& f = program_.files();
    frame_.inizio();
    constexpr int righeElenco = amb::docedit::RegisterFrame::righeElenco;
    int riga = 1;
    const long n = contatore_.count;
    // Each supplier's name read once; both archives read in runs, only the fields shown decoded.
    amb::records::SupplierNames fornitori(f.forn);
    auto fornitore = [&](long numero) -> const std::string& { return fornitori.name(numero); };
    vb::CheckedRuns<RecFattura2> seconde(f.f2r, n);
    // Both records are reused from row to row. A new column that reads another member must add
    // that member to the `into` lists below, or it will not show the value of its invoice.
    RecFattura fattura;
    RecFattura2 fattura2;
    bool letteSeconde = true;
    const auto elenca = [&](long i, vb::RecordBytes<RecFattura> testata) {
        // Row 0 holds the headings, so the last row written is `righeElenco` - 1.
        if (riga >= righeElenco)
            return false;
        std::string_view byte2;
        if (!seconde.bytes(i, byte2)) {
            letteSeconde = false;
            return false;
        }
        // Every member the row looks at is decoded (or taken from the empty record) here.
        testata.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataregistrazione,
                     &RecFattura::dataemissione, &RecFattura::imponibile, &RecFattura::imposta,
                     &RecFattura::esente, &RecFattura::notacredito, &RecFattura::protocollo,
                     &RecFattura::eliminata>(fattura);
        const vb::RecordBytes<RecFattura2> seconda(byte2);
        seconda.into<&RecFattura2::marcatore, &RecFattura2::imponibile, &RecFattura2::imposta,
                     &RecFattura2::esente>(fattura2);
        double totale = 0;
        for (int k = 0; k < 8; ++k)
            totale += fattura.imponibile[k] + fattura.imposta[k] + fattura.esente[k];
        for (int k = 0; k < 4; ++k)
            totale += fattura2.imponibile[k] + fattura2.imposta[k] + fattura2.esente[k];
        if (fattura.notacredito == 1)
            totale = -totale;
        ++riga;
        const int r = riga - 1;
        elenco.setTextMatrix(r, 0, std::to_string(i));
        elenco.setTextMatrix(r, 1, vb::trim(vb::str(fattura.protocollo)));
        elenco.setTextMatrix(r, 2, vb::shownFromYmd(fattura.dataregistrazione));
        elenco.setTextMatrix(r, 3, vb::trim(fattura.numero));
        elenco.setTextMatrix(r, 4, vb::shownFromYmd(fattura.dataemissione));
        elenco.setTextMatrix(r, 5, fornitore(fattura.numcli));
        elenco.setTextMatrix(r, 6,
                             totale == 0 ? std::string()
                                         : amb::printing::formimporto(program_.settings(), totale));
        // A path stored blank shows nothing: it is decoded only when it has something else.
        const std::string percorso =
            seconda.stored<&RecFattura2::percorsopdf>().find_first_not_of(' ') ==
                    std::string_view::npos
                ? std::string()
                : vb::trim(amb::docedit::filtratesto(seconda.get<&RecFattura2::percorsopdf>()));
        // The background colour is set without coordinates and goes to the current cell, so row
        // and column are selected first.
        elenco.setRow(r);
        elenco.setCol(7);
        // A path counts only when the second record carries its marker; otherwise the cell gets
        // the plain colour and the path is not put in column 8.
        if (!percorso.empty() && fattura2.marcatore == amb::records::marcatoreFattura2) {
            elenco.setTextMatrix(r, 7, "PDF");
            elenco.setCellBackColor(colorePDF);
            elenco.setTextMatrix(r, 8, percorso);
        } else {
            elenco.setCellBackColor(coloreSenzaPDF);
        }
        // The date as stored, year first, which the sort of the date column uses: as text, the
        // date shown in column 2 would sort by day.
        elenco.setTextMatrix(r, 9, fattura.dataregistrazione);
        // A deleted invoice is in force nowhere: shown annulled, without its amount.
        if (fattura.eliminata == 1) {
            elenco.setTextMatrix(r, 5, "Fattura eliminata");
            elenco.setTextMatrix(r, 6, "");
        }
        return true;
    };
    // The view options choose the first registration; the scan runs from there up to the cached
    // count.
    const bool letto = vb::scan(f.ftr, frame_.primo(n), n, elenca);
    // `riga` is one past the last row written: after three registrations it is 4. The list is
    // closed before any error is told, so the rows already read stay on show.
    frame_.fine(riga);
    // The list stops at an invoice that cannot be read rather than showing it empty.
    if (!letto || !letteSeconde) {
        // If the scan itself succeeded, the failure came from the second archive, and that is the
        // path named. The error is cleared afterwards so that a later check does not meet it
        // again.
        forms::showFileError(app(), f.err, letto ? f.f2r.path() : f.ftr.path());
        f.err.clear();
    } else if (fornitori.failed()) {
        forms::showArchiveError(app(), f.forn);
    }
}

// The frame decides what the click means: it gets the action that opens a PDF, and gives back a
// number above 0 only when the editor is to open. `fattura` then supplies the supplier.
void Ambftr::elenco_Click()
{
    RecFattura fattura;
    const long numero = frame_.fatturaCliccata(
        comandi_, program_.files().ftr,
        [this](const std::string& percorso) {
            amb::report::ApriPDF(app(), program_.host(), program_.install(), percorso);
        },
        fattura);
    if (numero <= 0)
        return;
    program_.numregistrazione = static_cast<int>(numero);
    program_.numfornitore = fattura.numcli;
    // Zero makes the editor set itself up for this invoice instead of keeping the one it held.
    program_.fatturacaricata = 0;
    program_.modifica = 0;
    program_.ordinescelto = 0;
    hide();
    program_.ambftea().show();
}

void Ambftr::srx_Click(int index)
{
    // Grid column for each button, -1 for none. Button 2 stands under the shown date but sorts by
    // column 9, the stored one. An index out of range also becomes -1.
    static constexpr int colonna[8] = {0, 1, 9, -1, -1, 5, -1, -1};
    frame_.ordina(index >= 0 && index < 8 ? colonna[index] : -1);
}

void Ambftr::mostracomandi()
{
    comandi_.mostracomandi();
}

// `tipo` goes straight into `notacredito`, so 1 starts a credit note. The check on the suppliers
// comes before any shared value changes: a refusal leaves the program as it was.
void Ambftr::nuovodocumento(int tipo)
{
    // The suppliers' count in a record of its own: the list's count stays as it was.
    if (!amb::docedit::anagrafichePresenti(app(), program_.files().tot, CounterSlot::Fornitori))
        return;
    program_.fatturacaricata = 0;
    program_.ordinescelto = 0;
    program_.modifica = 0;
    program_.numfornitore = 0;
    // Registration 0 marks a document not yet stored.
    program_.numregistrazione = 0;
    program_.notacredito = tipo;
    hide();
    program_.ambftem().mostra();
}

} // namespace ambftr
