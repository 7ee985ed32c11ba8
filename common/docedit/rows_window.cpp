/*
 * Runs the window in which a document's rows are typed, around the line editor `righe`. The setup
 * presets choose its texts and options; host() gives the editor the callbacks through which it
 * loads the article list and asks for new totals. An article comes in by a click on the list or by
 * Enter in an article cell; dalbarcode and prendidallalista each pass it to prendi. apririghe
 * opens a document's rows, collegaeventi ties the window to its editor, and the later methods
 * insert, clear, check and total the rows.
 */
#include "common/docedit/rows_window.h"

#include "common/archives/order_archive.h"

#include "common/archives/rows_file.h"
#include "common/docedit/article_taking.h"
#include "common/docedit/stored_articles.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <utility>

namespace amb::docedit {

RowsWindowSetup invoiceRowsSetup(std::string name, std::string caption)
{
    RowsWindowSetup s;
    s.name = std::move(name);
    s.caption = std::move(caption);
    s.lines = archives::invoiceRowCount;
    s.listBlanks = 88;
    s.barcodeCaption = "Utilizza lettore di codici a barre";
    return s;
}

RowsWindowSetup orderRowsSetup(std::string name, std::string caption, bool evaso)
{
    RowsWindowSetup s;
    s.name = std::move(name);
    s.caption = std::move(caption);
    s.height = 8580;
    s.lines = archives::righeOrdine;
    prezziBrevi(s);
    s.blankBeforeTotals = true;
    s.evaso = evaso;
    return s;
}

// A label text also changes the layout: the constructor shows prezzEtichetta and moves the price
// options to its right.
void prezziBrevi(RowsWindowSetup& s)
{
    s.price1 = "Prezzo 1";
    s.price2 = "prezzo 2";
    s.priceLabel = "Utilizza:";
}

// The controls are built from the parameter `setup`, which is then moved into setup_; the body
// must read setup_, and a member built from `setup` has to be declared before setup_.
RowsWindow::RowsWindow(forms::Application& app, RowsWindowFiles files,
                       const records::RecCliente& cliente, RowsWindowSetup setup)
    : forms::Form(app, setup.name, {0, 0, 14910, setup.height}, setup.caption),
      righe(*this, host(), cliente, files.generale, files.tot, files.art,
            [&setup] {
                LineEditorLayout l;
                l.top = 1200;
                l.lines = setup.lines;
                l.evaso = setup.evaso;
                l.vatRates = setup.vatRates;
                l.customerVatMax = setup.customerVatMax;
                return l;
            }()),
      prezz(
          *this, "prezz", setup.price3.empty() ? 2 : 3,
          [](int i) {
              return forms::Rect{0, i * 300, 4500, 300};
          },
          &Picture2),
      files_(files), setup_(std::move(setup))
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    if (!setup_.barcodeCaption.empty())
        righe.barcode.setCaption(setup_.barcodeCaption);
    prezz[0].setCaption(setup_.price1);
    prezz[1].setCaption(setup_.price2);
    if (prezz.count() > 2) {
        prezz[2].setCaption(setup_.price3);
        // The container takes the third option's row.
        Picture2.setRect({Picture2.left(), Picture2.top(), Picture2.width(), 900});
    }
    prezz[0].setValue(true);
    prezzEtichetta.setCaption(setup_.priceLabel);
    prezzEtichetta.setVisible(!setup_.priceLabel.empty());
    if (!setup_.priceLabel.empty())
        for (int i = 0; i < prezz.count(); ++i)
            prezz[i].setRect(
                {prezzEtichetta.width(), i * 300, Picture2.width() - prezzEtichetta.width(), 300});
    Picture1.setVisible(false);
    Picture2.setBorder(false);
    Picture2.setBackColor(backColor());
    static const char* const totals[3] = {"Totale imponibile", "Totale complessivo",
                                          "Numero pezzi"};
    for (int i = 0; i < 3; ++i) {
        totaEtichetta[i].setCaption(totals[i]);
        tota[i].setAlignment(forms::Alignment::Right);
    }

    righe.civ.GotFocus = [this](int k) { righe.mostralistaiva(k, armato_); };
    // The same work as the host's Combo1_Click, tied to the control itself. Totals are refreshed
    // only when sceltaiva returns true.
    if (setup_.vatListClick)
        righe.Combo1.Click = [this] {
            if (righe.sceltaiva(armato_))
                aggiornatotali();
        };
    righe.artic.GotFocus = [this](int i) { artic_GotFocus(i); };
    righe.artic.KeyPress = [this](int i, int& key) { artic_KeyPress(i, key); };
}

// Called while the window's members are still being built, so it must do no more than capture
// `this`: files_ and setup_ are read later, when a callback runs.
LineEditorHost RowsWindow::host()
{
    LineEditorHost h;
    h.caricaarticoli = [this](int modo) {
        caricaarticoli(righe.List1, files_.blocchiArticoli, files_.tot, setup_.listBlanks,
                       entryOrder(modo));
        // Set once the list is filled; artic_KeyPress searches only in mode 0 and List1_Click
        // ignores a negative mode.
        righe.statolista = modo;
    };
    h.List1_Click = [this] { List1_Click(); };
    h.Combo1_Click = [this] {
        if (righe.sceltaiva(armato_))
            aggiornatotali();
    };
    h.totali = [this] { aggiornatotali(); };
    return h;
}

// The last argument of prendi is the code the article was taken by: its barcode here, its own code
// in prendidallalista.
void RowsWindow::dalbarcode(long numero, const records::RecArticolo& articolo)
{
    prendi(numero, articolo, vb::trim(articolo.codicebarre));
}

void RowsWindow::prendi(long, const records::RecArticolo&, const std::string&) {}

void RowsWindow::prendidallalista(std::optional<long> numero)
{
    if (!numero)
        return;
    // The line takes the article's code, description and price: never an empty one's.
    records::RecArticolo a;
    if (!forms::readRecord(app(), files_.art, *numero, a))
        return;
    prendi(*numero, a, vb::trim(a.codice));
}

void RowsWindow::impostacomandi(forms::ControlArray<forms::ImageButton>& comando, int pressedTop)
{
    // `comando` needs at least four buttons, in this order; any further one gets no caption here.
    static const char* const commands[4] = {"Annulla", "Conferma", "Inserisci riga",
                                            "Cancella riga"};
    for (int i = 0; i < 4; ++i)
        comando[i].setCaption(commands[i]);
    forms::pressedLook(comando, 8010, pressedTop);
    forms::pressedLook(righe.riordina, righe.riordina.top(), righe.riordina.top() + 10);
}

void RowsWindow::apririghe(bool prezziIvati, const records::RecCliente& cliente)
{
    scorporo.setValue(prezziIvati ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    righe.apriDocumento();
    // The customer's prezzo "1" selects the second option, any other text the first.
    prezz[vb::trim(cliente.prezzo) == "1" ? 1 : 0].setValue(true);
    // Setting the bar to the value it already has raises no Change, so the handler is called
    // directly then; the rows would otherwise stay as last drawn.
    if (righe.VScroll1.value() != 1)
        righe.VScroll1.setValue(1);
    else
        righe.VScroll1_Change();
    aggiornatotali();
    prendirighe();
    righe.artic[0].setFocus();
}

void RowsWindow::caricafinestra()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    articolipresenti_ = files_.tot.read(records::CounterSlot::Articoli).count != 0 ? 1 : 0;
}

void RowsWindow::collegaeventi(forms::ControlArray<forms::ImageButton>& comando, Eventi eventi)
{
    // The window is placed and articolipresenti_ set before the caller's own `carica` runs, so
    // `carica` can rely on both.
    Load = [this, carica = eventi.carica] {
        caricafinestra();
        carica();
    };
    Activate = eventi.attiva;
    // The close box goes back to the editor as "Annulla" does, once the person said so when a
    // row was typed or changed since the document's rows were opened.
    closeBoxGoesBack(
        *this, [this] { return righeCambiate(); }, [editor = eventi.editor] { editor().show(); });
    scorporo.Click = eventi.scorporo;
    comando.Click = [this, eventi](int i) {
        // Button 0 is handled here and does not reach eventi.comando. editor() is called at the
        // click, so the editor window need not exist when the events are tied.
        if (i != 0) {
            eventi.comando(i);
            return;
        }
        hide();
        eventi.editor().show();
    };
}

void RowsWindow::impostadocumento(forms::Label& numero,
                                  forms::ControlArray<forms::ImageButton>& comando, int pressedTop)
{
    armato_ = 0;
    numero.setVisible(false);
    impostacomandi(comando, pressedTop);
}

void RowsWindow::mostrarighe(int from)
{
    righe.mostrarighe(from);
}

void RowsWindow::List1_Click()
{
    if (righe.statolista < 0 || righe.rigacorrente < 0 ||
        righe.rigacorrente >= LineEditor::visibleRows)
        return;
    const int stato = righe.statolista;
    // While the choice is carried out the mode is -1, so a click raised by that work returns at
    // once; the old mode comes back afterwards.
    righe.statolista = -1;
    const int index = righe.List1.listIndex();
    dallalista(index >= 0 ? std::optional<long>(entryRecord(righe.List1.list(index)))
                          : std::nullopt);
    righe.statolista = stato;
}

void RowsWindow::artic_GotFocus(int i)
{
    trovato_ = 0;
    righe.rigacorrente = i;
    righe.Combo1.setVisible(false);
    if (setup_.noArticleToDescription && articolipresenti_ == 0) {
        righe.ds[i].setFocus();
        return;
    }
    // Searching for the text already in the cell sets trovato_, so Enter without further typing
    // has a result to pass on.
    if (!righe.artic[i].text().empty())
        trovato_ = righe.cercalista(vb::ucase(vb::trim(righe.artic[i].text())));
    righe.visgiacenza(righe.line(i).numart);
}

void RowsWindow::artic_KeyPress(int i, int& key)
{
    if (key != forms::Key::Enter) {
        // The list follows the text as it will be once the key has acted: the key is not in
        // the cell yet.
        if (righe.statolista == 0 && righe.List1.enabled()) {
            const std::string text = vb::trim(righe.artic[i].text());
            // Cell "AB" and key c search for "ABC"; with backspaceShortensSearch a backspace
            // searches for "A".
            const std::string next = setup_.backspaceShortensSearch && key == forms::Key::Back
                                         ? vb::left(text, std::max(0L, vb::len(text) - 1))
                                         : text + std::string(1, static_cast<char>(key));
            trovato_ = righe.cercalista(vb::ucase(next));
        }
        return;
    }
    // Zero swallows the key, so the text box does not act on Enter itself.
    key = 0;
    righe.invioarticolo(
        i, trovato_, files_.srb,
        [this](long numero, const records::RecArticolo& a) { dalbarcode(numero, a); });
}

bool RowsWindow::lasciarighe(std::string_view documento)
{
    // Row 0 is skipped, as the document's rows count from 1. With all of them empty the answer is
    // true without a question.
    if (std::all_of(righe.righe.begin() + 1, righe.righe.end(), rigavuota))
        return true;
    return app().msgBox("Le righe della " + std::string(documento) +
                            " non ancora emessa andranno perse. Continuare?",
                        forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                        "Attenzione") == forms::MsgResult::Yes;
}

void RowsWindow::spostarighe(bool inserisci)
{
    if (righe.rigacorrente < 0 || righe.rigacorrente >= LineEditor::visibleRows)
        return;
    const int r = primariga() + righe.rigacorrente;
    if (inserisci)
        inseririga(righe.righe, r);
    else
        cancellariga(righe.righe, r);
    mostrarighe(righe.rigacorrente);
    righe.artic[righe.rigacorrente].setFocus();
}

// False means that the index is not one of the five handled here, and leaves it to the caller.
bool RowsWindow::comandorighe(int index, const std::function<void()>& chiudi,
                              const std::function<void()>& salva, forms::CommonDialog& stampante)
{
    switch (index) {
    case 0:
        chiudi();
        return true;
    case 1:
        salva();
        return true;
    case 2:
    case 3:
        spostarighe(index == 2);
        return true;
    case 4:
        stampante.showPrinter();
        return true;
    default:
        return false;
    }
}

void RowsWindow::svuotadocumento()
{
    Picture1.setVisible(false);
    righe.Combo1.setVisible(false);
    for (int r = 1; r <= setup_.lines; ++r)
        svuotariga(righe.righe[static_cast<size_t>(r)]);
    // Change is called as well, because the bar may already stand at 1 and the emptied rows must
    // still be drawn.
    righe.VScroll1.setValue(1);
    righe.VScroll1_Change();
}

// Each row is compared with its own emptied copy, so a difference means something typed in it; the
// first one found ends the search.
bool RowsWindow::righeDigitate() const
{
    for (int r = 1; r <= setup_.lines; ++r) {
        const RigaDoc& riga = righe.righe[static_cast<size_t>(r)];
        RigaDoc vuota = riga; // the fields the editor never types stay as they are
        svuotariga(vuota);
        if (riga != vuota)
            return true;
    }
    return false;
}

void RowsWindow::mostratotali(const TotaliRighe& t, const printing::Settings& settings)
{
    // The order must match the captions the constructor gives totaEtichetta. A total of 12,50 is
    // shown as " 12,50" with blankBeforeTotals, else as "12,50 ".
    const std::string texts[3] = {printing::formimporto(settings, t.totaleImponibile),
                                  printing::formimporto(settings, t.totaleComplessivo),
                                  vb::str(t.pezzi)};
    for (int i = 0; i < 3; ++i)
        tota[i].setCaption(setup_.blankBeforeTotals ? " " + texts[i] : texts[i] + " ");
}

} // namespace amb::docedit
