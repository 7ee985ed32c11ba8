// The verification window. The grid shows the list the loader made (lista_); a mark changes
// the grid's cell only once its byte is in the document, so that what the grid shows is what
// the archive holds.
#include "tax/ambdope/ambivak.h"

#include "common/docedit/window_behaviour.h"
#include "common/printing/settings_load.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/file_identity.h"
#include "platform/vb/numbers.h"
#include "tax/ambdope/ambdope.h"
#include "tax/ambdope/program.h"

#include <array>

namespace ambdope {

using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// Laid by colorariga on the rows the loader flags as rossa and on a row whose "Elenca" turns to
// "NO".
const forms::Color rosso = forms::rgb(255, 192, 192);

// One grid column; its place in colonne is its column number. The four mark columns have an empty
// title there because their headings depend on the list mode and are written by intestazioni.
struct Colonna
{
    const char* titolo;
    int larghezza;
    forms::Alignment allineamento;
};
// "Registrazione" takes 120 twips of "Nominativo" so that its heading shows whole; "Elenca"
// keeps the rest of the grid (685 twips).
constexpr std::array<Colonna, 12> colonne{{{"Fattura", 900, forms::Alignment::Left},
                                           {"Data", 1100, forms::Alignment::Left},
                                           {"Registrazione", 1220, forms::Alignment::Left},
                                           {"Nominativo", 3280, forms::Alignment::Left},
                                           {"Codice fiscale", 1900, forms::Alignment::Left},
                                           {"Partita iva", 1250, forms::Alignment::Left},
                                           {"Imponibile", 1100, forms::Alignment::Right},
                                           {"Imposta", 1100, forms::Alignment::Right},
                                           {"", 400, forms::Alignment::Center},
                                           {"", 400, forms::Alignment::Center},
                                           {"", 400, forms::Alignment::Center},
                                           {"", 400, forms::Alignment::Center}}};

const char* const testoNL1 =
    "Clic sulla colonna 'NL' per selezionare se si tratta di un documento relativo a noleggi "
    "(il tipo di noleggio va selezionato nella gestione delle fatture emesse)";
const char* const testoNL2 =
    "Clic sulla colonna 'NL' per selezionare se si tratta di un documento relativo a noleggi  "
    "(il tipo di noleggio va selezionato nella gestione delle ricevute emesse)";
const char* const testoNE =
    "Clic sulla colonna 'NE' per selezionare se si tratta di un documento con iva non esposta";
const char* const testoAF =
    "Clic sulla colonna 'AF' per selezionare se si tratta di un documento 'autofattura'";
const char* const testoDR =
    "Clic sulla colonna 'DR' per selezionare se si tratta di un documento riepilogativo";
const char* const testoRC =
    "Clic sulla colonna 'RC' per selezionare se si tratta di un documento 'reverse charge'";

// The texts of one list mode. Entry i of titoli heads column 8 + i and entry i of aiuti goes into
// lab(i), so the two must keep the same order; an empty title hides its column.
struct Modo
{
    const char* caption;
    std::array<const char*, 4> titoli; // columns 8 to 11
    std::array<const char*, 4> aiuti;  // lab(0) to lab(3)
};
const Modo modoEmesse{
    "Verifica fatture emesse", {"NL", "NE", "AF", "DR"}, {testoNL1, testoNE, testoAF, testoDR}};
const Modo modoScontrini{
    "Verifica ricevute fiscali emesse", {"NL", "", "", ""}, {testoNL2, "", "", ""}};
// The same mark can sit in another column than for issued invoices: "NE" is column 8 here and
// column 9 there. A column therefore means something only together with the mode.
const Modo modoRicevuti{
    "Verifica fatture ricevute", {"NE", "AF", "RC", "DR"}, {testoNE, testoAF, testoRC, testoDR}};

forms::Rect postoLab(int i)
{
    static constexpr int larghezze[5] = {14295, 7515, 7395, 7455, 7635};
    return {240, 6600 + 240 * i, larghezze[i], 195};
}

forms::Rect postoBottone(int i)
{
    switch (i) {
    case verificaTutti:
        return {300, 8010, 1155, 375};
    case verificaNessuno:
        return {1500, 8010, 1155, 375};
    case verificaIndietro:
        return {13440, 8010, 1245, 375};
    default:
        return {};
    }
}

// Any mode other than the two tested gives the issued invoices. estensione branches in the same
// way, so that a message names the very archive that is read or written; change both together.
vb::Archive<amb::records::RecFattura>& archivio(CompanyArchives& set, int modo)
{
    return modo == modoRicevute ? set.ric : modo == modoFattureRicevute ? set.ftr : set.fte;
}

const char* estensione(int modo)
{
    return modo == modoRicevute          ? "ambrelo.ric"
           : modo == modoFattureRicevute ? "ambrelo.ftr"
                                         : "ambrelo.fte";
}

} // namespace

// Only builds the controls and wires the events; the grid is set up and filled when Load fires.
// The program is held by reference and must outlive the window.
Ambivak::Ambivak(Program& program)
    : forms::Form(program.app(), "ambivak", {0, 0, 14910, 8520}, "Verifica fatture emesse"),
      lab(*this, "lab", 5, postoLab), bottone(*this, "bottone", 11, postoBottone), program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    setBackColor(forms::rgb(58, 112, 177));
    for (int i = 0; i < 5; ++i) {
        lab[i].setForeColor(forms::colorWhite);
        lab[i].setTransparent(true);
    }
    lab[4].setCaption(
        "Clic sulla colonna 'Elenca' per includere o escludere il documento nello spesometro");
    // The array has eleven entries because Indietro is index 10; indexes 3 to 9 are fillers with
    // an empty rectangle and stay hidden.
    for (int i = 0; i < 11; ++i)
        bottone[i].setVisible(i == verificaTutti || i == verificaNessuno || i == verificaIndietro);
    bottone[verificaTutti].setCaption("Tutti");
    bottone[verificaNessuno].setCaption("Nessuno");
    bottone[verificaIndietro].setCaption("Indietro");
    forms::pressedLook(bottone, 8010, 8030);

    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambdope().show(); };
    elenco.Click = [this] { elenco_Click(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
}

// The order matters: the "Elenca" width and modo_ must be set before intestazioni uses them, and
// replaced archives must be opened again before caricaverifica reads them.
void Ambivak::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    amb::printing::caricaconfig(app(), program_.settings());
    elenco.setCols(colonneVerifica);
    elenco.setFixedCols(0);
    elenco.setRow(0);
    // Adds up what is taken before "Elenca": 340 plus the twelve widths (13450) is 13790, which
    // leaves 685 of the grid's 14475.
    int somma = 340;
    for (int c = 0; c < static_cast<int>(colonne.size()); ++c) {
        const Colonna& col = colonne[static_cast<std::size_t>(c)];
        elenco.setCol(c);
        if (c < primaColonnaSegni)
            elenco.setText(col.titolo);
        elenco.setColWidth(c, col.larghezza);
        elenco.setColAlignment(c, col.allineamento);
        somma += elenco.colWidth(c);
    }
    elenco.setCol(colonnaElenca);
    elenco.setText("Elenca");
    larghezzaElenca_ = elenco.width() - somma;
    elenco.setColWidth(colonnaElenca, larghezzaElenca_);
    elenco.setColAlignment(colonnaElenca, forms::Alignment::Center);
    // The key of the row's document, for the marks only.
    elenco.setColHidden(colonnaChiave, true);
    // Reset here and not in caricaverifica, so that marks written before a reload in the middle of
    // the session are still told by Indietro.
    variazioni = 0;
    modo_ = static_cast<int>(program_.tipoverifica);
    // Any other value becomes the received invoices, so that modo_ is one of three known modes.
    // Otherwise intestazioni would fall back to the received invoices while archivio falls back to
    // the issued ones.
    if (modo_ != modoFattureEmesse && modo_ != modoRicevute)
        modo_ = modoFattureRicevute;
    intestazioni();
    // Archives that another program wrote anew since they were opened (a reorder) are opened
    // again, so that the list shows the documents as they are.
    DopeFiles& files = program_.files();
    // The second company is checked only when its documents will be listed, which is not the case
    // for receipts. The company number is passed on as a copy, not as the member of files itself.
    if (!vb::stillAtPath(archivio(files.corrente, modo_).file()) ||
        (files.seconda && modo_ != modoRicevute &&
         !vb::stillAtPath(archivio(files.precedente, modo_).file())))
        program_.apriarchivicom(std::optional<int>(files.seconda));
    caricaverifica();
}

void Ambivak::intestazioni()
{
    const Modo& m = modo_ == modoFattureEmesse ? modoEmesse
                    : modo_ == modoRicevute    ? modoScontrini
                                               : modoRicevuti;
    setCaption(m.caption);
    elenco.setRow(0);
    int senzaSegno = 0;
    for (int i = 0; i < 4; ++i) {
        const int c = primaColonnaSegni + i;
        elenco.setCol(c);
        elenco.setText(m.titoli[static_cast<std::size_t>(i)]);
        lab[i].setCaption(m.aiuti[static_cast<std::size_t>(i)]);
        // The receipts have no mark under columns 9 to 11: hidden, "Elenca" takes their room.
        const bool vuota = *m.titoli[static_cast<std::size_t>(i)] == '\0';
        elenco.setColHidden(c, vuota);
        if (vuota)
            senzaSegno += elenco.colWidth(c);
    }
    // Starts from the stored base width and not from the current one, so that calling this again
    // adds nothing twice. For receipts three columns of 400 are hidden and 685 becomes 1885.
    elenco.setColWidth(colonnaElenca, larghezzaElenca_ + senzaSegno);
}

// Fills the grid from the archives as they are open now; it opens none itself. The grid stays
// hidden while it is filled and is shown again also when the reading failed.
void Ambivak::caricaverifica()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    DopeFiles& files = program_.files();
    // Remembers which company the rows come from. scrivi compares it later with the company then
    // open.
    seconda_ = modo_ == modoRicevute ? std::nullopt : files.seconda;
    const Verifica in{files.corrente, seconda_ ? &files.precedente : nullptr,
                      static_cast<int>(vb::val(program_.ambdope().text1[0].caption())), modo_,
                      program_.settings()};
    const bool letto = ambdope::caricaverifica(in, lista_);
    const int documenti = static_cast<int>(lista_.righe.size());
    // Counts the heading row too: 3 documents give righe 4 and rows 1 to 3. The grid still gets 26
    // rows, and the blank ones from righe on are refused by elenco_Click.
    righe = documenti + 1;
    // Cut down to the heading first, to drop the rows of an earlier load: the loop below skips
    // empty cells and would leave old text standing in them.
    elenco.setRows(1);
    elenco.setRows(std::max(righe, 26));
    for (int r = 1; r < righe; ++r) {
        const RigaVerifica& riga = lista_.righe[static_cast<std::size_t>(r - 1)];
        for (int c = 0; c < colonneVerifica; ++c)
            if (!riga.cella[static_cast<std::size_t>(c)].empty())
                elenco.setTextMatrix(r, c, riga.cella[static_cast<std::size_t>(c)]);
        if (riga.rossa)
            colorariga(r, true);
    }
    if (program_.settings().generale.duecolori == "1")
        amb::docedit::coloragrigliasegnata(elenco, program_.settings().generale);
    // colorariga moves the current cell, so it is put back on the first document, or on the
    // heading when there is none.
    elenco.setRow(righe > 1 ? 1 : 0);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    // Told only after the grid and the pointer are back to normal. The rows read before the
    // failure stay listed, and the error is cleared so that it is not taken for a later one.
    if (!letto) {
        forms::showFileError(app(), program_.err());
        program_.err().clear();
        return;
    }
    if (lista_.tagliata)
        app().msgBox("I documenti dell'anno sono più dei " + std::to_string(limiteVerifica - 1) +
                         " che l'elenco può contenere: sono mostrati solo i primi " +
                         std::to_string(documenti) + ".",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
}

// Leaves the current cell on column "Elenca" of row r; a caller that needs another position must
// set it afterwards.
void Ambivak::colorariga(int r, bool rossa)
{
    elenco.setRow(r);
    elenco.setCol(colonnaChiave);
    // The row's own colour: column 13 is never painted red.
    const forms::Color normale = elenco.cellBackColor();
    // Stops before the key column, whose untouched background is what gives the row its former
    // colour when the red is taken off.
    for (int c = 0; c <= colonnaElenca; ++c) {
        elenco.setCol(c);
        elenco.setCellBackColor(rossa ? rosso : normale);
    }
}

// Settles whether there is anything to write, then which company's archive, then whether it is
// open, and only then writes. It never touches the grid: the callers change the cell according to
// the Esito.
Ambivak::Esito Ambivak::scrivi(const RigaVerifica& riga, int colonna, bool si)
{
    // The callers treat Schermo like a written mark and change the cell, but variazioni stays as
    // it was.
    if (riga.record <= 0)
        return Esito::Schermo;
    const Campo campo = camposegno(modo_, colonna);
    if (!campo)
        return Esito::Schermo;
    DopeFiles& files = program_.files();
    CompanyArchives* set = nullptr;
    if (riga.azienda == 0) {
        set = &files.corrente;
    } else if (seconda_) {
        // The second company's archives closed, or another company's opened, since loading.
        if (files.seconda == seconda_)
            set = &files.precedente;
    }
    // The archive's name, for a message only: resolving it looks at the folders.
    const auto percorso = [&]() -> std::string {
        if (riga.azienda == 0)
            return program_.install().companyFile(program_.company, estensione(modo_));
        // Uses the company remembered at loading, so that the message can still name the file
        // after files.seconda was changed or emptied.
        if (seconda_)
            return program_.install().companyFile(*seconda_, estensione(modo_));
        return {};
    };
    if (!set || !archivio(*set, modo_).isOpen()) {
        app().msgBox("L'archivio " + percorso() +
                         " non è aperto (la casella \"Analizza anche le fatture dell'azienda\" "
                         "è stata cambiata dopo il caricamento della lista): il segno non è "
                         "stato scritto.",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return Esito::Rifiutato;
    }
    vb::Archive<amb::records::RecFattura>& a = archivio(*set, modo_);
    // Number and registration go along as they were listed, so that the record can be recognised
    // before its byte is changed; the record number alone does not prove that it is the same
    // document.
    switch (scrivisegno(a, riga.record, riga.numero, riga.registrazione, campo,
                        valoresegno(modo_, colonna, si, riga.tipoNoleggio))) {
    case EsitoSegno::Scritto:
        variazioni = 1;
        return Esito::Scritto;
    case EsitoSegno::Cambiato:
        app().msgBox("Il documento " + vb::trim(riga.numero) + " del " + riga.cella[2] +
                         " non è più al suo posto nell'archivio " + percorso() +
                         " (l'archivio è stato riordinato o compattato da un altro programma): "
                         "il segno non è stato scritto. La lista viene ricaricata.",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        return Esito::Ricarica;
    case EsitoSegno::Sostituito:
        app().msgBox("L'archivio " + percorso() +
                         " è stato riscritto da un altro programma (riordino) dopo il "
                         "caricamento della lista: il segno del documento " +
                         vb::trim(riga.numero) + " del " + riga.cella[2] +
                         " non è stato scritto. La lista viene ricaricata.",
                     MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        return Esito::Ricarica;
    // Shares the default branch, so that a result not named above counts as a refusal and never as
    // a written mark.
    case EsitoSegno::Fallito:
    default:
        forms::showFileError(app(), a.file().err(), percorso());
        a.file().err().clear();
        return Esito::Rifiutato;
    }
}

void Ambivak::elenco_Click()
{
    const int r = elenco.row();
    const int colonna = elenco.col();
    // Besides the columns without marks this keeps out the heading and the blank rows after the
    // documents, so r - 1 below is a valid index of lista_.
    if (colonna < primaColonnaSegni || colonna > colonnaElenca || r < 1 || r >= righe)
        return;
    // A cell with any other text, an empty one included, holds no mark to toggle.
    const std::string testo = elenco.textMatrix(r, colonna);
    if (testo != "SI" && testo != "NO")
        return;
    const bool si = testo != "SI";
    const Esito esito = scrivi(lista_.righe[static_cast<std::size_t>(r - 1)], colonna, si);
    // The grid and lista_ are filled anew, so r may now be another document and nothing more may
    // be done with it.
    if (esito == Esito::Ricarica) {
        ricarica();
        return;
    }
    if (esito == Esito::Rifiutato)
        return;
    elenco.setTextMatrix(r, colonna, si ? "SI" : "NO");
    if (colonna == colonnaElenca)
        colorariga(r, !si);
    // colorariga has moved the current cell; this puts it back on the one clicked.
    elenco.setRow(r);
    elenco.setCol(colonna);
}

// Works row by row with no undo: when a write is refused halfway, the rows before it keep their
// new mark both in the archive and in the grid.
void Ambivak::segnatutti(int include)
{
    // Only rows showing the opposite mark are taken, so no write is spent on a row that already
    // has the wanted one.
    const std::string da = include == 1 ? "NO" : "SI";
    elenco.setVisible(false);
    Esito esito = Esito::Scritto;
    for (int r = 1; r < righe; ++r) {
        if (elenco.textMatrix(r, colonnaElenca) != da)
            continue;
        esito = scrivi(lista_.righe[static_cast<std::size_t>(r - 1)], colonnaElenca, include == 1);
        // Stops at the first failure, since scrivi has already shown a message and going on could
        // show one for each remaining row.
        if (esito == Esito::Rifiutato || esito == Esito::Ricarica)
            break;
        elenco.setTextMatrix(r, colonnaElenca, include == 1 ? "SI" : "NO");
        colorariga(r, include != 1);
    }
    elenco.setVisible(true);
    if (esito == Esito::Ricarica)
        ricarica();
}

// Rows marked before the reload are read back from the archives; variazioni is left alone.
void Ambivak::ricarica()
{
    // Copied before the call, because opening the archives works on the same files object that
    // holds the number.
    const std::optional<int> seconda = program_.files().seconda;
    program_.apriarchivicom(seconda);
    caricaverifica();
}

void Ambivak::bottone_Click(int index)
{
    switch (index) {
    case verificaTutti:
        segnatutti(1);
        break;
    case verificaNessuno:
        segnatutti(0);
        break;
    case verificaIndietro:
        if (variazioni == 1)
            app().msgBox("Sono state apportate variazioni: sarà necessario ricaricare la lista",
                         MsgStyle::OkOnly | MsgIcon::Exclamation, "Attenzione");
        // Closing raises QueryUnload, whose handler shows the main window again.
        unload();
        break;
    default:
        break;
    }
}

} // namespace ambdope
