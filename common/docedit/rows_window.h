#pragma once
// The rows window of a document (issued invoice, invoice under composition, quote): the form
// that hosts the document line editor over its lines, the two price-list options, the
// "scorporo" box and the three totals, and that runs what every such window does the same way:
// the pick list of the stored articles, the search of the list from the article cell, the
// lookup on Enter, the VAT list over the VAT cells, and the insertion and deletion of a line.
//
// A window derives from it, declares its own commands and boxes after these controls, and
// gives its totals, its way of taking an article into a line and what differs in the setup:
//
//     class Ambftex : public amb::docedit::RowsWindow {
//         void aggiornatotali() override;                  // totals of the rows
//         void dallalista(std::optional<long> numero) override; // the pick list's article
//         void dalbarcode(long numero, const RecArticolo& a) override; // found by barcode
//     };

#include "common/archives/counters_file.h"
#include "common/docedit/line_editor.h"
#include "common/docedit/row_totals.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/general.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/vb/archive.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace amb::docedit {

// The files a rows window reads for its lookups.
struct RowsWindowFiles
{
    archives::CountersFile& tot;
    vb::Archive<records::RecArticolo>& art;
    vb::RandomFile& blocchiArticoli; // the articles again, in blocks, for the pick list
    vb::Archive<records::RecIndiceBar>& srb;
    const records::RecGenerale& generale;
};

// The files of a program whose files() hold `tot`, `art`, `blocchiArticoli` and `srb`, and
// the general record of its settings.
template <class Program> RowsWindowFiles rowsWindowFiles(Program& program)
{
    auto& f = program.files();
    return {f.tot, f.art, f.blocchiArticoli, f.srb, program.settings().generale};
}

// What differs from window to window.
struct RowsWindowSetup
{
    std::string name;
    std::string caption;
    int height = 8550;
    int lines = 200; // lines of the document
    // The blanks between the description and the record number of a pick-list entry.
    int listBlanks = 90;
    std::string price1 = "Utilizza prezzo di listino 1";
    std::string price2 = "Utilizza prezzo di listino 2";
    // A third price option (the purchase price of the supplier orders); none when empty.
    std::string price3;
    // The caption before the price options; none when empty.
    std::string priceLabel;
    // The caption of the barcode box; empty keeps the editor's own.
    std::string barcodeCaption;
    // Whether Backspace searches the list for the cell text without its last character (else
    // every key is added to the text).
    bool backspaceShortensSearch = false;
    // Whether entering the article cell while the archive has no article (articolipresenti_
    // 0) sends the focus on to the description.
    bool noArticleToDescription = false;
    // Whether a click in the VAT list picks the code (Enter in the list always does).
    bool vatListClick = true;
    // Whether the totals show a blank before the amount (else after it).
    bool blankBeforeTotals = false;
    // Whether the lines carry the fulfilled-quantity cells `evaso` (a stored order).
    bool evaso = false;
    // The VAT codes with a rate and the highest customer code a price proposes (the issued
    // receipts: 8 and 8).
    int vatRates = 12;
    int customerVatMax = 24;
};

// The short price options of the order family and of the warehouse movements: "Prezzo 1" and
// "prezzo 2" after the caption "Utilizza:".
void prezziBrevi(RowsWindowSetup& s);

// The setup of an invoice's rows window in the two invoicing programs: the rows file's lines,
// 88 blanks in the pick list, the barcode caption "Utilizza lettore di codici a barre".
RowsWindowSetup invoiceRowsSetup(std::string name, std::string caption);
// The setup of the rows windows of the order family's blocks (orders, processing entries):
// 200 lines, "Prezzo 1" and "prezzo 2", a blank before the totals, 8580 twips high; `evaso`
// shows the fulfilled quantities.
RowsWindowSetup orderRowsSetup(std::string name, std::string caption, bool evaso = false);

// The setup of a rows window of the order family's block documents (orders, deposits): 200
// lines, 8580 twips high, "Prezzo 1" and "prezzo 2", a blank before the totals, the "Evaso"
// cells when `evaso`.
RowsWindowSetup orderRowsSetup(std::string name, std::string caption, bool evaso);

class RowsWindow : public forms::Form
{
public:
    // `cliente` is the customer of the open document, the window's own record.
    RowsWindow(forms::Application& app, RowsWindowFiles files, const records::RecCliente& cliente,
               RowsWindowSetup setup);
    ~RowsWindow() override = default;

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14910, 8550}};
    LineEditor righe;
    forms::PictureBox Picture1{*this, "Picture1", {120, 60, 600, 300}};
    forms::PictureBox Picture2{*this, "Picture2", {10200, 5400, 4500, 600}};
    // Two price options, three where the setup names a third, after their caption when the
    // setup gives one.
    forms::ControlArray<forms::OptionButton> prezz;
    forms::Label prezzEtichetta{*this, "prezzEtichetta", {0, 0, 780, 300}, &Picture2};
    forms::CheckBox scorporo{*this,
                             "scorporo",
                             {10200, 6060, 4500, 300},
                             nullptr,
                             "Utilizza prezzi comprensivi di iva (scorporo)"};
    forms::ControlArray<forms::Label> totaEtichetta{
        *this, "totaEtichetta", 3, [](int i) {
            return forms::Rect{120 + i * 3300, 5400, 1500, 255};
        }};
    forms::ControlArray<forms::Label> tota{*this, "tota", 3, [](int i) {
                                               return forms::Rect{1620 + i * 3300, 5400, 1500, 255};
                                           }};

    // The first line the rows show.
    int primariga() { return righe.VScroll1.value(); }

    // Before the window lets go of lines no save has taken: "Le righe della <documento> non
    // ancora emessa andranno perse. Continuare?" (Yes/No, title "Attenzione"), asked only when
    // a line holds something; true when there is nothing to lose or on Yes.
    bool lasciarighe(std::string_view documento);

protected:
    // Recomputes the document's totals from the lines and shows them.
    virtual void aggiornatotali() = 0;
    // The item picked in the pick list (its record number; none when no item is selected),
    // with the list held unfilled meanwhile, so that what the take moves picks nothing.
    virtual void dallalista(std::optional<long> numero) = 0;
    // A live article found by its barcode on Enter in the article cell (by default taken by
    // prendi() with its barcode as its code).
    virtual void dalbarcode(long numero, const records::RecArticolo& articolo);
    // The article a window takes in one step from the list or the barcode lookup, `codice` what
    // the code cell shows (nothing by default).
    virtual void prendi(long numero, const records::RecArticolo& articolo,
                        const std::string& codice);
    // dallalista() for such a window: the picked article read and taken with its code.
    void prendidallalista(std::optional<long> numero);
    // Shows the rows from row `from` (0 .. 11) to the last after an insertion or a deletion.
    virtual void mostrarighe(int from);

    // Inserts an empty line at the current row, or deletes the current row's line; the rows
    // from the current one show again and its article cell takes the focus.
    void spostarighe(bool inserisci);
    // The commands the rows windows of a block document share, by their `comando` index: 0
    // `chiudi`, 1 `salva`, 2 and 3 insert and delete a line, 4 the printer set-up of
    // `stampante`. False for any other index, which is the window's own.
    bool comandorighe(int index, const std::function<void()>& chiudi,
                      const std::function<void()>& salva, forms::CommonDialog& stampante);
    // Empties every line of the document, hides the article line's box and the VAT list and
    // shows the rows from line 1.
    void svuotadocumento();
    // Whether a line of the document holds something typed (it is not as svuotadocumento
    // leaves it).
    bool righeDigitate() const;
    // The lines as the window opened its document, or stored it last: righeCambiate() tells
    // whether a line was typed or changed since.
    void prendirighe() { righeAperte_ = righe.righe; }
    bool righeCambiate() const { return !righeAperte_.empty() && righe.righe != righeAperte_; }
    // The three total labels.
    void mostratotali(const TotaliRighe& t, const printing::Settings& settings);
    // The commands "Annulla", "Conferma", "Inserisci riga" and "Cancella riga" of comando 0 to 3,
    // each moving down to `pressedTop` while pressed (from 8010), and the sort button's look.
    void impostacomandi(forms::ControlArray<forms::ImageButton>& comando, int pressedTop);
    // The opening of the document once its lines are in `righe`: the prices-include-VAT box,
    // the pick list (apriDocumento), the customer's price list, the rows from the first, the
    // totals and the focus in the first article cell.
    void apririghe(bool prezziIvati, const records::RecCliente& cliente);
    // The load of the window: centred, its background stretched, and whether the archive holds
    // articles (`articolipresenti_`).
    void caricafinestra();

    // What a rows window opened from its document's editor runs on its events.
    struct Eventi
    {
        std::function<void()> carica;           // after caricafinestra, at the load
        std::function<void()> attiva;           // the activation
        std::function<void(int)> comando;       // a command but "Annulla" (comando 0)
        std::function<forms::Form&()> editor;   // where "Annulla" and the close box go back to
        std::function<void()> scorporo;         // a click on the box `scorporo`
    };
    // Wires the load, the activation, the commands `comando`, the close and the box `scorporo`
    // to `eventi`; "Annulla", and the close box once asked when rows were changed, hide the
    // window and show the editor.
    void collegaeventi(forms::ControlArray<forms::ImageButton>& comando, Eventi eventi);
    // The set-up of an invoice's or a receipt's rows window: the VAT list picks nothing until
    // the first activation, the document's number `numero` is out of sight, and the four
    // commands move down to `pressedTop` while pressed (impostacomandi).
    void impostadocumento(forms::Label& numero, forms::ControlArray<forms::ImageButton>& comando,
                          int pressedTop);

    // 1 while the archive has articles, as the window read it when it loaded.
    int articolipresenti_ = 0;
    // The VAT list picks only while this is 1 (0 while the list is being placed).
    int armato_ = 1;
    // 1 when the last search of the pick list found an item.
    int trovato_ = 0;

private:
    LineEditorHost host();
    void List1_Click();
    void artic_GotFocus(int i);
    void artic_KeyPress(int i, int& key);

    RowsWindowFiles files_;
    std::vector<RigaDoc> righeAperte_;
    RowsWindowSetup setup_;
};

} // namespace amb::docedit
