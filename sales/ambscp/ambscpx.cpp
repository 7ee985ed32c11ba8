/*
 * Edits one customer's service sheet in memory, prints it and stores it back. The customer window
 * sets clientecorrente, clears schedacaricata and shows this form; Form_Activate then reads the
 * sheet into scheda_ and keeps a copy in lette_, against which the close box tests for changes.
 * The boxes are rows laid over scheda_: their handlers write into the entry that voce gives, and
 * mostrarighe fills them from it. Insert, delete, clear and a service picked in List1 change
 * memory alone; scrivischeda is the step that stores.
 */
#include "sales/ambscp/ambscpx.h"

#include "common/archives/rows_file.h"
#include "common/docedit/line_editor.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "common/records/service_sheet.h"
#include "common/report/listing_print.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/date.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "sales/ambscp/ambscp.h"
#include "sales/ambscp/program.h"

namespace ambscp {

namespace {

// The first entry shown may go no further than this, so that the bottom row ends on entry 200;
// beyond it voce would pass the end of the sheet.
constexpr int ultimaPrima = vociScheda - righeScheda + 1; // 189

// The date picker needs a real date: text that is empty or does not parse gives today, for the
// picker only, while the entry keeps the text as typed.
forms::Date dataRiga(const std::string& text, const vb::Date& today)
{
    const vb::Date d = vb::Date::parse(vb::trim(text));
    return forms::Date::fromVb(d.isValid() ? d : today);
}

} // namespace

Ambscpx::Ambscpx(Program& program)
    : forms::Form(program.app(), "ambscpx", {0, 0, 14910, 8520}, "Aggiornamento schede clienti"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const captions[6] = {"Esci",    "Memorizza", "Inserisci",
                                            "Elimina", "Stampa",    "Cancella"};
    for (int i = 0; i < 6; ++i)
        comando[i].setCaption(captions[i]);
    forms::pressedLook(comando, 8010, 8020);
    static const char* const titoli[5] = {"Data", "Descrizione prestazione", "Anticipazioni",
                                          "Spese", "Onorari"};
    for (int i = 0; i < 5; ++i) {
        Label1[i].setCaption(titoli[i]);
        Label1[i].setFontUnderline(true);
    }
    static const char* const totali[3] = {"Totale anticipazioni", "Totale spese", "Totale onorari"};
    for (int i = 0; i < 3; ++i) {
        Label2[i].setCaption(totali[i]);
        tota[i].setAlignment(forms::Alignment::Right);
    }
    for (int r = 0; r < righeScheda; ++r) {
        forms::bind<&amb::records::RecScheda::data>(artic[r]);
        forms::bind<&amb::records::RecScheda::descrizione>(ds[r]);
        ds[r].setMaxLength(larghezzaRiga);
        antic[r].setMaxLength(10);
        spese[r].setMaxLength(12);
        prezzo[r].setMaxLength(12);
    }
    List1.setFontName("Courier New");
    List1.setFontSize(8.25);
    List1.setFontBold(true);
    VScroll1.setMin(1);
    VScroll1.setMax(ultimaPrima);
    VScroll1.setValue(1);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box goes back to the customer window as "Chiudi" does, once the person said so
    // when an entry was typed, inserted or removed since the sheet was read.
    forms::closeBoxAsks(
        *this, [this] { return scheda_.voci != lette_; }, [this] { program_.ambscp().show(); });
    VScroll1.Change = [this] { mostrarighe(); };
    // The handlers below keep this reference after the constructor has ended, so it must name an
    // object that outlives the window.
    const vb::Installation& install = program_.install();
    // The text is what counts, cut to 10 characters, and the picker follows it. A day picked there
    // comes back through CloseUp as text and so passes here again on its way to the entry.
    artic.Change = [this, &install](int r) {
        scheda_[voce(r)].data = vb::left(artic[r].text(), 10);
        aartic[r].setValue(dataRiga(artic[r].text(), vb::today(install)));
    };
    artic.DblClick = [this, &install](int r) { artic[r].setText(vb::today(install).format()); };
    aartic.CloseUp = [this](int r) { artic[r].setText(aartic[r].text()); };
    ds.Change = [this](int r) {
        scheda_[voce(r)].descrizione = vb::left(ds[r].text(), larghezzaRiga);
    };
    // One handler serves the three amount columns; the member pointer says which field of the
    // entry the column feeds. A change in an amount adds up the whole sheet again.
    auto importo = [this](forms::ControlArray<forms::TextBox>& boxes, double VoceScheda::*field) {
        boxes.Change = [this, &boxes, field](int r) {
            scheda_[voce(r)].*field = amb::archives::valvirgola(boxes[r].text());
            totalischeda();
        };
    };
    importo(antic, &VoceScheda::anticipazioni);
    importo(spese, &VoceScheda::spese);
    importo(prezzo, &VoceScheda::onorari);
    amb::docedit::rifiutaImportiNonNumeri(antic, spese, prezzo);
    artic.LostFocus = [this](int r) { forms::leaveDateBox(artic[r]); };
    // The advance box does not make its row the current one.
    for (auto* boxes : {&artic, &ds, &spese, &prezzo})
        boxes->GotFocus = [this](int r) { riga_ = r; };
    artic.KeyPress = [this](int r, int& key) { amb::docedit::enterTo(ds[r], key); };
    ds.KeyPress = [this](int r, int& key) { amb::docedit::enterTo(antic[r], key); };
    antic.KeyPress = [this](int r, int& key) { amb::docedit::enterTo(spese[r], key); };
    spese.KeyPress = [this](int r, int& key) { amb::docedit::enterTo(prezzo[r], key); };
    prezzo.KeyPress = [this](int r, int& key) {
        if (key != 13)
            return;
        key = 0;
        amb::docedit::enterFromPriceCell(VScroll1, artic, r, righeScheda);
    };
    List1.Click = [this] { List1_Click(); };
    comando.Click = [this](int i) { comando_Click(i); };
}

// Entries count from 1, like the scroll bar, so unlike in the services table there is no 1 to take
// off: the bar at 7 and row 2 give entry 9.
int Ambscpx::voce(int r) const
{
    return VScroll1.value() + r;
}

void Ambscpx::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
}

void Ambscpx::Form_Activate()
{
    // A sheet already loaded stays as typed when the window is activated again.
    if (program_.schedacaricata != 0)
        return;
    // Set before the reading, so that an activation coming in the middle of it returns at once.
    program_.schedacaricata = 1;
    // The sheet's print carries the name of the customer the customer window read and shows.
    nomecliente_ = vb::rtrim(program_.ambscp().cliente().ragsoc1);
    puliscischedacliente();
    caricatpr();
    app().setMousePointer(forms::MousePointer::Hourglass);
    SheetFiles& f = program_.files();
    const bool read = caricaschedacliente(f.sch, program_.clientecorrente, scheda_);
    app().setMousePointer(forms::MousePointer::Default);
    if (!read)
        forms::showFileError(app(), f.err, f.sch.path());
    // The copy is taken before the rows are drawn: it is the sheet as read, and a later difference
    // makes the close box ask. An entry typed back to exactly what was read counts as unchanged.
    lette_ = scheda_.voci;
    VScroll1.setValue(1);
    mostrarighe();
    totalischeda();
    artic[0].setFocus();
}

// Empties the sheet in memory, both before a read and for the clear command; the customer's file
// is not written here.
void Ambscpx::puliscischedacliente()
{
    scheda_.pulisci();
    VScroll1.setValue(1);
    mostrarighe();
    totalischeda();
}

void Ambscpx::caricatpr()
{
    vb::Err err;
    const std::string path = program_.companyFile("ambrelo.tpr");
    servizi_ = amb::archives::leggiservizi(err, path);
    vb::clearIfMissing(err);
    if (err)
        forms::showFileError(app(), err, path);
    // Services with a blank reference are listed too, so that a list position is also the index
    // into servizi_, which List1_Click relies on.
    List1.clear();
    for (const amb::archives::Servizio& s : servizi_)
        List1.addItem(s.riferimento);
}

void Ambscpx::mostrarighe(int from)
{
    // After an insert or a delete the rows above the current one are unchanged, so the caller
    // passes the current row to leave them alone.
    for (int r = from; r < righeScheda; ++r) {
        // Copies: the boxes write their texts back into the entry as they change.
        const VoceScheda v = scheda_[voce(r)];
        artic[r].setText(vb::trim(v.data));
        ds[r].setText(vb::trim(v.descrizione));
        antic[r].setText(importoMostrato(v.anticipazioni));
        spese[r].setText(importoMostrato(v.spese));
        prezzo[r].setText(importoMostrato(v.onorari));
        // Puts the entry back exactly as it was: trimmed texts, or amounts read again from their
        // shown form, could otherwise differ from lette_ and make the close box ask after mere
        // scrolling.
        scheda_[voce(r)] = v;
    }
}

void Ambscpx::totalischeda()
{
    double t[3] = {0, 0, 0};
    // All the entries count, on screen or not, with or without a description.
    for (int e = 1; e <= vociScheda; ++e) {
        t[0] += scheda_[e].anticipazioni;
        t[1] += scheda_[e].spese;
        t[2] += scheda_[e].onorari;
    }
    for (int i = 0; i < 3; ++i)
        tota[i].setCaption(" " + amb::printing::formimporto(program_.settings(), t[i]));
}

void Ambscpx::List1_Click()
{
    const int i = List1.listIndex();
    // The index is below 0 when nothing is selected. A service with a blank reference, tested
    // next, leaves the sheet as it is.
    if (i < 0 || i >= amb::archives::serviziInTabella)
        return;
    const amb::archives::Servizio& s = servizi_[static_cast<size_t>(i)];
    if (vb::trim(s.riferimento).empty())
        return;
    // The target is the row last entered through a box other than the advance one, as riga_
    // follows only those.
    inserisciprestazione(scheda_, voce(riga_), s);
    mostrarighe();
    totalischeda();
    artic[riga_].setFocus();
}

bool Ambscpx::scrivischeda()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    SheetFiles& f = program_.files();
    // The namespace is spelled out because the plain name would find this method instead of the
    // free function.
    const EsitoScheda esito = ambscp::scrivischeda(f.sch, program_.clientecorrente, scheda_);
    app().setMousePointer(forms::MousePointer::Default);
    if (esito.fallita)
        return forms::showFileError(app(), f.err, f.sch.path());
    if (!esito.inConflitto.empty()) {
        // The entries in conflict show as the other program left them; the window stays.
        mostrarighe();
        totalischeda();
        std::string voci;
        for (int e : esito.inConflitto)
            voci += (voci.empty() ? "" : ", ") + std::to_string(e);
        app().msgBox(forms::saveConflictText("La scheda prestazioni", true) + " (righe " + voci +
                         ").",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
        return false;
    }
    return true;
}

void Ambscpx::stampascheda()
{
    // The columns stand in the order of tab[1] to tab[5], which are filled anew for each printed
    // row.
    static constexpr amb::report::ListingColumn colonne[5] = {{"Data", 10, 0},
                                                              {"Prestazione", 50, 0},
                                                              {"Anticipazioni", 10, 1},
                                                              {"Spese", 10, 1},
                                                              {"Onorari", 10, 1}};
    amb::printing::Settings& s = program_.settings();
    amb::report::ListingPrint job(app(), program_.install(), s, amb::report::Destination::Printer,
                                  "Stampa scheda prestazioni");
    if (!job.started())
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    job.setColumns(colonne);
    const std::string titolo = vb::left(nomecliente_, 40);
    double t[3] = {0, 0, 0};
    auto& tab = s.tabstampa;
    // Prints scheda_ as it stands, with changes not yet stored.
    for (int e = 1; e <= vociScheda; ++e) {
        const VoceScheda& v = scheda_[e];
        // Entries without a description are left out together with their amounts, so the printed
        // totals can differ from those in the window.
        if (vb::trim(amb::docedit::filtratesto(v.descrizione)).empty())
            continue;
        tab[1].testo = v.data;
        tab[2].testo = v.descrizione;
        tab[3].testo = amb::printing::formimporto(s, v.anticipazioni);
        tab[4].testo = amb::printing::formimporto(s, v.spese);
        tab[5].testo = amb::printing::formimporto(s, v.onorari);
        t[0] += v.anticipazioni;
        t[1] += v.spese;
        t[2] += v.onorari;
        job.row(titolo);
    }
    // tab may still hold the last entry printed, so the date is cleared and the other four cells
    // are overwritten for the total row: t[0] goes to tab[3], t[2] to tab[5].
    tab[1].testo.clear();
    tab[2].testo = "Totale";
    for (int i = 0; i < 3; ++i)
        tab[static_cast<size_t>(3 + i)].testo = amb::printing::formimporto(s, t[i]);
    job.row(titolo);
    job.finish(titolo);
    app().setMousePointer(forms::MousePointer::Default);
}

void Ambscpx::chiudi()
{
    // There is no show call here: going back to the customer window is left to the callback given
    // to closeBoxAsks.
    unload();
}

void Ambscpx::comando_Click(int index)
{
    const int e = voce(riga_);
    switch (index) {
    case comandoSchedaChiudi:
        chiudi();
        break;
    case comandoSchedaMemorizza:
        // A store that fails keeps the window open with the sheet as typed.
        if (scrivischeda())
            chiudi();
        break;
    case comandoSchedaInserisci:
        // Refused when the last entry is in use, as the sheet cannot grow; the rows are then not
        // redrawn.
        if (!inseriscivoce(scheda_, e)) {
            app().msgBox("Impossibile inserire una riga: la riga 200, l'ultima della scheda, non "
                         "è vuota.",
                         forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
            return;
        }
        mostrarighe(riga_);
        artic[riga_].setFocus();
        break;
    case comandoSchedaElimina:
        eliminavoce(scheda_, e);
        mostrarighe(riga_);
        totalischeda();
        artic[riga_].setFocus();
        break;
    case comandoSchedaStampa:
        stampascheda();
        break;
    case comandoSchedaCancella:
        // Clearing is not storing: lette_ still holds the sheet as read, so the close box asks
        // before a sheet that had entries is left cleared.
        if (app().msgBox("Confermi la cancellazione della scheda?",
                         forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                         "Attenzione") == forms::MsgResult::Yes)
            puliscischedacliente();
        break;
    default:
        break;
    }
}

} // namespace ambscp
