/*
 * Builds the mailing window and runs its commands. Loading opens the archives, fills the region
 * and layout lists and sets the grid's columns, then makes the first fill. Each fill gathers the
 * controls into one Filtri, has the recipients selected into destinatari_ and copies them into the
 * grid, one row each below the header. righe_ then bounds the work on those rows, because blank
 * filler rows may follow them. The editor is reached through Program, with prospettoScelto telling
 * it which layout to open.
 */
#include "kits/ambkmail/ambkmail.h"

#include "common/archives/code_tables.h"
#include "common/docedit/grid_sort.h"
#include "common/docedit/window_behaviour.h"
#include "kits/ambkmail/ambnote.h"
#include "kits/ambkmail/layouts.h"
#include "kits/ambkmail/program.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambkmail {

namespace {

// Counts the header row too, so a fill asks for at most 31,999 recipients.
constexpr int gridRows = 32000;

// The position in this list is the region code the filter receives: 0 is no restriction, 8 is
// Lazio, 22 is Estero. Reordering the names would change what a selection filters.
const char* const regionList[] = {
    "Tutte le regioni", "Abruzzo",  "Basilicata", "Bolzano",  "Calabria",
    "Campania",         "Emilia Romagna", "Friuli Venezia Giulia", "Lazio", "Liguria",
    "Lombardia",        "Marche",   "Molise",     "Piemonte", "Puglia",
    "Sardegna",         "Sicilia",  "Toscana",    "Trento",   "Umbria",
    "Valle d'Aosta",    "Veneto",   "Estero"};

// Label k stands beside Text1[k + 2], so "Indirizzo" belongs to Text1[2] and "Note" to Text1[9].
// elaboradestinatari reads the boxes in this same order.
const char* const filterLabels[] = {"Indirizzo", "Città",       "CAP",    "Telefono",
                                    "Partita iva", "Cod.fiscale", "Agente", "Note"};

} // namespace

Ambkmail::Ambkmail(Program& program)
    : forms::Form(program.app(), "ambkmail", {0, 0, 15060, 8925}, "Kit mailing"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    for (int k = 0; k < 8; ++k)
        Label6[k].setCaption(filterLabels[k]);
    for (int i : {0, 1}) {
        Text1[i].setVisible(false);
        Text1[i].setTabStop(false);
    }
    testo.setVisible(false);
    static const char* const captions[8] = {"Esci",   "Prospetto", "Stampa", "Stampante",
                                            "Elabora", "Nessuno",  "Tutti",  "E-mail"};
    for (int i = 0; i < 8; ++i)
        bottone[i].setCaption(captions[i]);
    forms::pressedLook(bottone, 8010, 8030);

    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.endProgram(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    srx.Click = [this](int i) { srx_Click(i); };
    elenco.Click = [this] { amb::docedit::invertisegno(elenco, colonnaSegno); };
    // These two boxes refill the grid at once. The text filters, the region and consumatore have
    // no such handler here and take effect at the next fill, for instance through "Elabora".
    Check1.Click = [this] { elaboradestinatari(); };
    Check2.Click = [this] { elaboradestinatari(); };
    t_inizio.KeyPress = [this](int& key) { amb::docedit::enterTo(t_fine, key); };
    Text1.KeyPress = [this](int i, int& key) { amb::docedit::enterToNext(Text1, i, key, 10); };
}

void Ambkmail::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // A failed start or a failed opening of the archives leaves the load early, before the columns
    // are set and the first fill is made.
    if (!program_.avvia())
        return;
    leggipagamenti();
    if (!program_.openArchives())
        return;
    loadprospetto();
    // A closed totals archive counts as zero customers. The count is handed to each fill.
    program_.contoclienti =
        program_.files().tot.isOpen()
            ? program_.files().tot.read(amb::records::CounterSlot::Clienti).count
            : 0;

    static const char* const headings[] = {"Nominativo", "", "Indirizzo", "Città", "Stampa"};
    static const int widths[] = {3500, 3500, 3100, 3100};
    elenco.setCols(6);
    elenco.setRows(1);
    elenco.setFixedCols(0);
    int used = 340;
    for (int c = 0; c < 5; ++c) {
        elenco.setTextMatrix(0, c, headings[c]);
        if (c < 4) {
            elenco.setColWidth(c, widths[c]);
            used += widths[c];
            elenco.setColAlignment(c, forms::Alignment::Left);
        }
    }
    // The mark column takes what the others leave: with the declared width, 14475 - (340 + 3500 +
    // 3500 + 3100 + 3100) = 935.
    elenco.setColWidth(colonnaSegno, elenco.width() - used);
    // The record number lies past the visible width.
    elenco.setColHidden(colonnaRecord, true);
    elenco.setColAlignment(colonnaSegno, forms::Alignment::Center);
    Combo2.setListIndex(0);

    // Each sort button spans its column; the first and the last reach a little further.
    amb::docedit::dispostipulsanti(elenco, srx, 5);
    for (int i = 0; i < 5; ++i)
        srx[i].setCaption(i < 3 ? "Riordina" : i == 3 ? "Riord" : "");
    // Comes last because the fill writes into the columns set above and reads the region just
    // selected.
    elaboradestinatari();
}

// Fills both the payment descriptions and the region list. The descriptions are blanked first, so
// a table that cannot be read leaves them empty; element 0 stays empty in either case.
void Ambkmail::leggipagamenti()
{
    amb::archives::CodeTables tables;
    program_.pagamenti.fill("");
    if (tables.leggitabelle(program_.install().companyFile(program_.ditta, "ambrelo.tab")) ==
        amb::archives::CodeTables::ReadStatus::Ok)
        for (int k = 1; k < static_cast<int>(program_.pagamenti.size()); ++k)
            program_.pagamenti[static_cast<size_t>(k)] = tables.paymentTerm(k).descrizione;
    Combo2.clear();
    for (const char* r : regionList)
        Combo2.addItem(r);
}

void Ambkmail::loadprospetto(int scelto)
{
    LayoutScan scan = leggiprospetti(program_.install(), program_.err());
    // This error object is shared through Program, and Ambsel tests it too. Left set, it would be
    // reported again after a later scan that went well.
    if (program_.err()) {
        // Listed up to the record that could not be read; the rest is said, naming the file.
        forms::showFileError(app(), program_.err(), indexPath(program_.install()));
        program_.err().clear();
    }
    tabulato.clear();
    // Its first three characters read as 0, which apriprospetto takes as a request for a new
    // layout.
    if (!scan.existed)
        tabulato.addItem("000 Nessun prospetto creato");
    int select = 0;
    for (const LayoutEntry& e : scan.layouts) {
        // The count before adding is the index the entry is about to get. With layouts 1, 4 and 7
        // and scelto 4, the count is 1 when 4 comes up, so the second entry is selected. A number
        // not found leaves the first one selected.
        if (e.numero == scelto)
            select = tabulato.listCount();
        tabulato.addItem(e.voce());
    }
    // An index that exists but has no layout in use leaves the list empty, with nothing to select.
    if (tabulato.listCount() > 0)
        tabulato.setListIndex(select);
}

void Ambkmail::elaboradestinatari()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    // Going down to the header first drops the old rows, so no text of a longer earlier fill stays
    // below the new one.
    elenco.setRows(1);
    elenco.setRows(gridRows);
    Filtri f;
    f.dal = t_inizio.text();
    f.al = t_fine.text();
    f.indirizzo = Text1[2].text();
    f.citta = Text1[3].text();
    f.cap = Text1[4].text();
    f.telefono = Text1[5].text();
    f.partitaiva = Text1[6].text();
    f.codicefiscale = Text1[7].text();
    f.agente = Text1[8].text();
    f.note = Text1[9].text();
    // With nothing selected the index is -1, which becomes 0, all regions.
    f.regione = std::max(0, Combo2.listIndex());
    f.consumatore = consumatore.value() == forms::CheckBox::Checked;
    f.conEmail = Check1.value() == forms::CheckBox::Checked;
    f.invioDocumenti = Check2.value() == forms::CheckBox::Checked;
    // The recipients beyond the rows the grid holds below its header are left out.
    std::string illeggibile;
    // The namespace must be written out: inside the class the bare name would find the member
    // function, which takes no arguments.
    ambkmail::elaboradestinatari(program_.files().src, program_.files().cli,
                                 program_.contoclienti, f, gridRows - 1, destinatari_,
                                 illeggibile);
    // Kept apart from the controls, which may be changed after the fill while the grid still shows
    // the result of these values.
    filtri_ = f;
    int m = 0;
    for (const Destinatario& d : destinatari_) {
        ++m;
        elenco.setTextMatrix(m, colonnaRecord, std::to_string(d.numero));
        elenco.setTextMatrix(m, 0, d.nome1);
        elenco.setTextMatrix(m, 1, d.nome2);
        elenco.setTextMatrix(m, 2, d.indirizzo);
        elenco.setTextMatrix(m, 3, d.citta);
        // Each refill marks every recipient for printing again, so marks taken off by hand are
        // lost.
        elenco.setTextMatrix(m, colonnaSegno, "SI");
    }
    // With 3 recipients m ends at 3 and righe_ is 4; with none righe_ is 1. The grid itself may
    // have more rows, as it is filled up to fillerThreshold.
    righe_ = m + 1;
    elenco.setRows(righe_ < amb::docedit::fillerThreshold ? amb::docedit::fillerThreshold
                                                          : righe_);
    amb::docedit::coloraSeDueColori(elenco, program_.settings().generale);
    elenco.setRow(1);
    elenco.setCol(0);
    elenco.setVisible(true);
    app().setMousePointer(forms::MousePointer::Default);
    // Told only once the grid is visible and the pointer restored, so the window is usable behind
    // the message.
    if (!illeggibile.empty())
        app().msgBox(illeggibile, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     forms::titleAttenzione);
}

void Ambkmail::srx_Click(int index)
{
    amb::docedit::riordina(app(), elenco, righe_, index, index < 4,
                           program_.settings().generale);
    t_inizio.setFocus();
}

// Starts below the header and stops at righe_, so filler rows never get a mark. After an empty
// fill righe_ is 1 and the loop does nothing.
void Ambkmail::segnatutti(const char* mark)
{
    for (int r = 1; r < righe_; ++r)
        elenco.setTextMatrix(r, colonnaSegno, mark);
}

void Ambkmail::apriprospetto()
{
    // An editor already open keeps its text: it comes to the front.
    if (program_.ambnote().visible()) {
        program_.ambnote().show();
        return;
    }
    // Entries begin with the three-digit number: "007 ..." gives 7, and the "000" placeholder
    // gives 0.
    const int scelto = static_cast<int>(vb::val(vb::left(tabulato.text(), 3)));
    // 0 asks the editor for a new layout. Only the answer "No" below replaces it with the selected
    // number.
    program_.prospettoScelto = 0;
    if (scelto > 0) {
        forms::MsgResult answer = app().msgBox(
            "Se desideri creare un nuovo prospetto, clic su 'SI', se invece desideri modificare, "
            "duplicare o eliminare il prospetto corrente clic su 'NO'",
            forms::MsgStyle::YesNo | forms::MsgIcon::Question, forms::titleAttenzione);
        if (answer == forms::MsgResult::No)
            program_.prospettoScelto = scelto;
    }
    // The editor reads prospettoScelto in its load handler. Unloading first makes that handler run
    // again, where a form still loaded would come back with its previous layout.
    program_.ambnote().unload();
    program_.ambnote().show();
}

// The numbers are positions in the captions array of the constructor, not the order on screen,
// which the header's place table decides.
void Ambkmail::bottone_Click(int index)
{
    switch (index) {
    case 0:
        program_.endProgram();
        break;
    case 1:
        apriprospetto();
        break;
    case 2:
        stampaprospetti();
        break;
    case 3:
        CMDialog1.showPrinter();
        break;
    case 4:
        elaboradestinatari();
        break;
    case 5:
        segnatutti("NO");
        break;
    case 6:
        segnatutti("SI");
        break;
    case 7:
        inviaprospetti();
        break;
    default:
        break;
    }
}

} // namespace ambkmail
