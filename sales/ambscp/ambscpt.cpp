/*
 * Edits the services table in memory, through six rows of boxes that slide over its entries. The
 * scroll bar's value picks the first entry shown; what is typed goes into tabella_ through
 * servizio, and mostrarighe carries entries back to the boxes after a scroll, an insert or a
 * delete. The file is read anew at each activation and written only by the store command. The
 * boxes also write back when code sets their text, so the order of steps in clearing and drawing
 * matters.
 */
#include "sales/ambscp/ambscpt.h"

#include "common/archives/rows_file.h"
#include "common/docedit/line_editor.h"
#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "sales/ambscp/ambscp.h"
#include "sales/ambscp/program.h"

#include <string>

namespace ambscp {

namespace {

constexpr int servizi = amb::archives::serviziInTabella;

// A stored value is one line: line breaks (pasted) become blanks.
std::string unaRiga(const std::string& text)
{
    // Characters are replaced one for one, so the length stays: a pasted CR LF pair becomes two
    // blanks.
    std::string out = text;
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

} // namespace

Ambscpt::Ambscpt(Program& program)
    : forms::Form(program.app(), "ambscpt", {0, 0, 14910, 8520}, "Tabella prestazioni"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const captions[4] = {"Esci", "Memorizza", "Inserisci", "Elimina"};
    for (int i = 0; i < 4; ++i)
        comando[i].setCaption(captions[i]);
    forms::pressedLook(comando, 8010, 8020);
    static const char* const titoli[3] = {"Riferimento prestazione", "Descrizione", "Importi"};
    for (int i = 0; i < 3; ++i) {
        Label1[i].setCaption(titoli[i]);
        Label1[i].setFontUnderline(true);
    }
    static const char* const importi[3] = {"Anticipazioni", "Spese", "Onorari"};
    for (int i = 0; i < 3 * righeTabella; ++i)
        Label2[i].setCaption(importi[i % 3]);
    for (int r = 0; r < righeTabella; ++r) {
        forms::bindWidth(artic[r], 60);
        ds[r].setMaxLength(500);
        ds[r].setMultiLine(true);
        ds[r].setFontName("Courier New");
        ds[r].setFontSize(8.25);
        ds[r].setFontBold(true);
        antic[r].setMaxLength(10);
        spese[r].setMaxLength(12);
        prezzo[r].setMaxLength(12);
    }
    VScroll1.setMin(1);
    // 100 - 6 + 1 = 95: the last position shows services 95 to 100, which keeps servizio inside
    // the table.
    VScroll1.setMax(servizi - righeTabella + 1);
    VScroll1.setValue(1);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box goes back to the customer window as "Esci" does, once the person said so when
    // the table was changed and not stored.
    amb::docedit::closeBoxGoesBack(
        *this, [this] { return tabella_.cambiata(); }, [this] { program_.ambscp().show(); });
    VScroll1.Change = [this] { mostrarighe(); };
    // The handlers look up their entry at the moment of the change, through the scroll bar, so a
    // text goes to whichever service the row stands for then.
    artic.Change = [this](int r) { servizio(r).riferimento = unaRiga(artic[r].text()); };
    ds.Change = [this](int r) { servizio(r).descrizione = unaRiga(ds[r].text()); };
    antic.Change = [this](int r) { servizio(r).anticipazioni = antic[r].text(); };
    spese.Change = [this](int r) { servizio(r).spese = spese[r].text(); };
    prezzo.Change = [this](int r) { servizio(r).onorari = prezzo[r].text(); };
    amb::docedit::rifiutaImportiNonNumeri(antic, spese, prezzo);
    // riga_ keeps the row last entered when focus moves on to a button; insert and delete work on
    // that row.
    for (auto* boxes : {&artic, &ds, &antic, &spese, &prezzo})
        boxes->GotFocus = [this](int r) { riga_ = r; };
    // Enter moves along the row, from the fee to the next row's reference.
    artic.KeyPress = [this](int r, int& key) { amb::docedit::enterTo(ds[r], key); };
    ds.KeyPress = [this](int r, int& key) { amb::docedit::enterTo(antic[r], key); };
    antic.KeyPress = [this](int r, int& key) { amb::docedit::enterTo(spese[r], key); };
    spese.KeyPress = [this](int r, int& key) { amb::docedit::enterTo(prezzo[r], key); };
    prezzo.KeyPress = [this](int r, int& key) {
        if (key != 13)
            return;
        key = 0;
        amb::docedit::enterFromPriceCell(VScroll1, artic, r, righeTabella);
    };
    comando.Click = [this](int i) { comando_Click(i); };
}

void Ambscpt::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
}

void Ambscpt::Form_Activate()
{
    // Whatever an earlier visit left unsaved is dropped here. The rows are drawn by an explicit
    // call, since setting the bar to the value it already has need not raise Change.
    pulisciprestazioni();
    caricaprestazioni();
    VScroll1.setValue(1);
    mostrarighe();
    artic[0].setFocus();
}

amb::archives::Servizio& Ambscpt::servizio(int r)
{
    // The bar counts from 1, rows and table from 0: value 7 and row 2 give index 8, service 9. The
    // row must be 0 to 5; with the bar at 95, row 5 gives 99, the last index.
    return tabella_[static_cast<size_t>(VScroll1.value() + r - 1)];
}

// The table is emptied first so that a redraw caused by moving the bar shows blanks, and again at
// the end because clearing the boxes writes into the entries through their Change handlers.
void Ambscpt::pulisciprestazioni()
{
    tabella_ = {};
    VScroll1.setValue(1);
    for (auto* boxes : {&artic, &ds, &antic, &spese, &prezzo})
        for (int r = 0; r < righeTabella; ++r)
            (*boxes)[r].setText("");
    tabella_ = {};
}

void Ambscpt::caricaprestazioni()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    vb::Err err;
    const std::string path = program_.companyFile("ambrelo.tpr");
    tabella_.leggi(err, path);
    // A file that does not exist is no error here and brings no message; other errors are shown,
    // once the pointer is back to normal.
    vb::clearIfMissing(err);
    app().setMousePointer(forms::MousePointer::Default);
    if (err)
        forms::showFileError(app(), err, path);
}

bool Ambscpt::scriviprestazioni()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    vb::Err err;
    const std::string path = program_.companyFile("ambrelo.tpr");
    std::string conflitto;
    // A conflict is explained from conflitto, a failure from err. In both cases the message
    // function's result is returned, and comando_Click leaves the window only on true.
    const vb::SaveStatus status = tabella_.memorizza(err, path, conflitto);
    app().setMousePointer(forms::MousePointer::Default);
    switch (status) {
    case vb::SaveStatus::Written:
        return true;
    case vb::SaveStatus::Conflict:
        return forms::showSaveConflict(app(), conflitto, true,
                                       "Uscire dalla tabella e riaprirla per vedere le "
                                       "prestazioni come sono ora.");
    case vb::SaveStatus::Failed:
        break;
    }
    return forms::showFileError(app(), err, path);
}

void Ambscpt::mostrarighe()
{
    // An amount shows empty when it reads as 0; the table keeps what the rows show (the
    // trimmed texts), as each box writes its text back.
    for (int r = 0; r < righeTabella; ++r) {
        const amb::archives::Servizio s = amb::archives::comeMostrato(servizio(r));
        artic[r].setText(s.riferimento);
        ds[r].setText(s.descrizione);
        antic[r].setText(s.anticipazioni);
        spese[r].setText(s.spese);
        prezzo[r].setText(s.onorari);
        // Stored whole at the end, so the entry takes the shown form even where a box already held
        // the same text and raised no Change.
        servizio(r) = s;
    }
}

void Ambscpt::comando_Click(int index)
{
    // Index from 0, as in servizio: the bar at 10 and row 3 give 12, service 13.
    const size_t s = static_cast<size_t>(VScroll1.value() + riga_ - 1);
    switch (index) {
    case comandoChiudi:
        hide();
        program_.ambscp().show();
        break;
    case comandoMemorizza:
        // A store that fails keeps the window open with what was typed.
        if (!scriviprestazioni())
            return;
        hide();
        program_.ambscp().show();
        break;
    case comandoInserisci: {
        // The table has a fixed size, so an insert needs a blank last service. All five texts are
        // tested after trimming; an amount of "0" is text too and counts as filled.
        const amb::archives::Servizio& ultimo = tabella_.tabella()[servizi - 1];
        if (!(vb::trim(ultimo.riferimento).empty() && vb::trim(ultimo.descrizione).empty() &&
              vb::trim(ultimo.anticipazioni).empty() && vb::trim(ultimo.spese).empty() &&
              vb::trim(ultimo.onorari).empty())) {
            app().msgBox("Impossibile inserire una prestazione: la prestazione 100, l'ultima della "
                         "tabella, non è vuota.",
                         forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
            return;
        }
        tabella_.inserisci(s);
        mostrarighe();
        artic[riga_].setFocus();
        break;
    }
    case comandoElimina:
        tabella_.elimina(s);
        mostrarighe();
        artic[riga_].setFocus();
        break;
    default:
        break;
    }
}

} // namespace ambscp
