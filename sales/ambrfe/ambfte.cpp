/*
 * Fills a grid with the issued receipts and opens the editor on the one clicked. The shared
 * register frame gets callbacks into this window for its load, refills, clicks and end, while the
 * window's own buttons go through bottone_Click. A fill lists receipts up to the count held in
 * contatore_, so the counter is read before the first fill and again whenever new receipts should
 * appear. The chosen receipt reaches the editor through fields of Program, set before the editor
 * is shown.
 */
#include "sales/ambrfe/ambfte.h"

#include "common/docedit/grid_sort.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/records/customer_names.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "platform/vb/kept_listings.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "sales/ambrfe/ambftea.h"
#include "sales/ambrfe/program.h"

#include <array>
#include <charconv>
#include <string_view>

namespace ambrfe {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using forms::MsgIcon;
using forms::MsgStyle;

// frame_ is built from program_'s settings and from elenco, selvis and visua, so it has to stay
// declared after those controls in the class.
Ambfte::Ambfte(Program& program)
    : forms::Form(program.app(), "ambfte", {0, 0, 14910, 8520}, "Gestione ricevute fiscali emesse"),
      program_(program), frame_(*this, program.settings(), &amb::records::RecGenerale::vistafatture,
                                elenco, selvis, visua)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    // The array is declared with elements 0 to 2 only; 6 and 7 must be loaded before their
    // captions are set below.
    bottone.load(bottonePerData).move(13500, 7800, 1155, 375);
    bottone.load(bottonePerNumero).move(12270, 7800, 1155, 375);
    static const char* const captions[3] = {"Fine lavoro", "Aggiorna lista", "Riordina"};
    for (int i = 0; i < 3; ++i)
        bottone[i].setCaption(captions[i]);
    bottone[bottonePerData].setCaption("Data");
    bottone[bottonePerNumero].setCaption("Numero");
    for (int i = 0; i < srx.count(); ++i)
        srx[i].setCaption(i == 0 || i == 1 || i == 4 ? "Riordina" : " ");
    frame_.preparaControlli(Picture1, Picture2, List1, xx_versione);
    label3.setCaption("Seleziona il tipo di riordino da eseguire");
    label3.setVisible(false);

    // The second callback refills with the count already in memory; the third re-reads the counter
    // first, so that receipts added since are listed too.
    frame_.collega({[this] { Form_Load(); }, [this] { caricaricevute(); },
                    [this] {
                        leggicontatore();
                        caricaricevute();
                    },
                    [this] { program_.endProgram(); }, [this] { elenco_Click(); },
                    [this](int i) { srx_Click(i); }},
                   program_.aggiornaelenco, srx);
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
}

void Ambfte::Form_Load()
{
    // When the frame reports that loading did not succeed, nothing below runs: no counter is read
    // and no list is filled.
    if (!frame_.caricamento(
            xsfondo, srt, [this] { return static_cast<bool>(program_.checkLaunch()); },
            [this] { return program_.loadSettings(); }, [this] { return program_.openArchives(); }))
        return;
    // The two re-sort buttons move to the height of the other three, whose places they partly
    // cover, so the two sets must not be visible together.
    for (int i : {bottonePerData, bottonePerNumero}) {
        bottone[i].setVisible(false);
        bottone[i].setTop(8010);
    }
    leggicontatore();

    static const char* const headings[6] = {"Registr.", "Data",    "Ricevuta",
                                            "Data",     "Cliente", "Importo"};
    static constexpr int larghezze[5] = {1000, 1000, 1000, 1000, 8730};
    static constexpr forms::Alignment align[6] = {forms::Alignment::Right, forms::Alignment::Left,
                                                  forms::Alignment::Left,  forms::Alignment::Left,
                                                  forms::Alignment::Left,  forms::Alignment::Right};
    // Columns 6 and 7 stay empty; the registration date as stored is the sort key of `srx` 1.
    frame_.intestazioni(colonne, headings, larghezze, align, srx);
    caricaricevute();
}

void Ambfte::leggicontatore()
{
    // The count read here is the last registration number a fill asks for; a receipt stored later
    // stays out of the list until this runs again.
    contatore_ = program_.files().tot.read(CounterSlot::RicevuteFiscali);
}

void Ambfte::caricaricevute()
{
    RfeFiles& f = program_.files();
    frame_.inizio();
    // The next row to write, starting at 1; with no receipt listed, fine() receives 1.
    int riga = 1;
    const long n = contatore_.count;
    amb::records::CustomerNames clienti(f.cli);
    RecFattura r;
    // The texts a row makes, written over from one row to the next.
    std::string registrata, emessa, importo;
    // Read in runs, only the fields the list shows decoded; a receipt that cannot be read ends
    // the list there and is said rather than listed as an empty one.
    const auto elenca = [&](long i, vb::RecordBytes<RecFattura> ricevuta) {
        // Once the grid is full the scan is told to stop, and the receipts after this one are not
        // listed.
        if (riga >= amb::docedit::RegisterFrame::righeElenco)
            return false;
        // Only these fields reach r. A field newly shown in the row must be added here, or it
        // would keep its default value.
        ricevuta.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataregistrazione,
                      &RecFattura::dataemissione, &RecFattura::imponibile, &RecFattura::imposta,
                      &RecFattura::esente, &RecFattura::eliminata>(r);
        // The total adds taxable amount, VAT and exempt amount over the eight VAT lines: 100 + 22
        // on one line and 50 exempt on another give 172. A deleted receipt shows its total too.
        double totale = 0;
        for (int k = 0; k < 8; ++k)
            totale += r.imponibile[k] + r.imposta[k] + r.esente[k];
        const int x = riga++;
        // The row's texts go into the grid at once, column by column (6 and 7 left empty).
        char numero[24];
        vb::shownFromYmdInto(r.dataregistrazione, registrata);
        vb::shownFromYmdInto(r.dataemissione, emessa);
        amb::printing::formimportoInto(program_.settings(), totale, importo);
        // The name as the masters keep it, not copied first: the grid copies it into the cell.
        static const std::string eliminata = "Ricevuta eliminata";
        // These are views into numero, the reused strings and r, which the next receipt
        // overwrites, so they must be handed to the grid before the lambda returns.
        const std::array<std::string_view, 9> testi{
            std::string_view(numero, std::to_chars(numero, numero + sizeof numero, i).ptr),
            registrata,
            vb::trimView(r.numero),
            emessa,
            r.eliminata == 1 ? eliminata : clienti.name(r.numcli),
            importo,
            std::string_view(),
            std::string_view(),
            r.dataregistrazione};
        elenco.setRowTexts(x, testi);
        return true;
    };
    const bool letto = vb::scan(f.ric, frame_.primo(n), n, corsa_, elenca);
    // The frame is closed off before any message, even after a failed read. One message at most
    // follows, the receipts archive's failure coming before the customers'.
    frame_.fine(riga);
    if (!letto)
        forms::showArchiveError(app(), f.ric);
    else if (clienti.failed())
        forms::showArchiveError(app(), f.cli);
}

void Ambfte::elenco_Click()
{
    // A visible bottonePerData means the re-sort choice is open; clicks on the list are ignored
    // until it closes.
    if (bottone[bottonePerData].visible())
        return;
    const long numero = frame_.registrazioneCliccata();
    if (numero <= 0)
        return;
    // The record is read afresh instead of relying on the grid, so a receipt deleted since the
    // last fill is still refused below.
    RecFattura ricevuta;
    if (!forms::readRecord(app(), program_.files().ric, numero, ricevuta))
        return;
    if (ricevuta.eliminata == 1) {
        app().msgBox("Ricevuta annullata", MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    program_.numregistrazione = numero;
    // Zero makes the editor read the receipt when it is activated; with any other value its
    // activation returns at once and keeps what it held.
    program_.ricevutacaricata = 0;
    program_.modifica = 0;
    program_.numcliente = ricevuta.numcli;
    hide();
    // The editor's opening reads only: the company folder is listed once for the settings
    // and tables it looks for there.
    const vb::KeptListings kept;
    program_.ambftea().show();
}

void Ambfte::srx_Click(int index)
{
    // Column 8 holds the registration date as stored, year first, so text order is date order:
    // 20240131 comes before 20240201.
    frame_.ordinaPulsante(index, 8);
}

// Undoes what the bottoneRiordina case shows and hides; with bottonePerData hidden, clicks on the
// list open receipts again.
void Ambfte::mostracomandi()
{
    for (int i : {bottoneFine, bottoneAggiorna, bottoneRiordina})
        bottone[i].setVisible(true);
    for (int i : {bottonePerData, bottonePerNumero})
        bottone[i].setVisible(false);
    label3.setVisible(false);
}

void Ambfte::bottone_Click(int index)
{
    switch (index) {
    case bottoneFine:
        program_.endProgram();
        break;
    case bottoneAggiorna:
        leggicontatore();
        caricaricevute();
        break;
    case bottoneRiordina:
        // bottonePerData lies within the place of bottoneFine, so the normal buttons are hidden
        // before the choice appears.
        for (int i : {bottoneFine, bottoneAggiorna, bottoneRiordina})
            bottone[i].setVisible(false);
        for (int i : {bottonePerData, bottonePerNumero})
            bottone[i].setVisible(true);
        label3.setVisible(true);
        break;
    // Button numbers and sort kinds run in opposite order: button 6 asks for kind 1, the
    // registration date, and button 7 for kind 0, the receipt number.
    case bottonePerData:
        riordinaricevute(1);
        break;
    case bottonePerNumero:
        riordinaricevute(0);
        break;
    default:
        break;
    }
}

} // namespace ambrfe
