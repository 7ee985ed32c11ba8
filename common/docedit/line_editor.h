#pragma once
// The document line editor that every document form carries: twelve visible rows of text
// boxes over the lines `righe` of the document, a vertical scroll bar, the article pick list
// `List1` with its information line `listx`, the check box "Utilizza codici a barre", the
// image button that refills the pick list and the one that sorts the lines.
//
// The editor's controls belong to the host form (they are declared on it under their names);
// the host keeps the article cell, the VAT code list, the filling of the pick list, the taking
// of a picked article into a line and the totals, and hands them over as LineEditorHost:
//
//     class Ambprez : public forms::Form {
//         amb::docedit::LineEditor righe{*this, hooks(), program.cliente, program.generale,
//                                        program.tot, program.articoli};
//     };
//
// Row r of the grid shows line v + r, where v is the scroll bar's value; every handler takes v
// from the bar when it runs.

#include "common/archives/counters_file.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/general.h"
#include "platform/forms/forms.h"
#include "platform/vb/archive.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace amb::docedit {

// A document line in memory, with the fields the editor reads and writes; `evaso` is the
// fulfilled quantity of the order forms, `altri` whatever further fields the host keeps (the
// sort moves whole lines).
struct RigaDoc
{
    int16_t numart = 0;      // article record number, 0 for a free line
    std::string codice;      // 15, blank-padded
    std::string descrizione; // 60, blank-padded
    std::string um;          // 2
    int16_t iva = 0;         // VAT code 1 .. 24, 0 while the line has none
    double quantita = 0;
    double prezzo = 0;
    int16_t sconto1 = 0;
    int16_t sconto2 = 0;
    double evaso = 0;
    // A second code the editor never sets: it comes with the line and goes back unchanged.
    std::string codice2;
    // Unit weight of the line's article, for the document's total weight.
    double peso = 0;
    std::string altri;
    // Where a fulfilment took the line from: the record of the order row it was handed over
    // from, -1 for a reference line heading such rows, 0 for any other line. The confirmation
    // leaves out the lines of a row another program changed since it was listed.
    long origine = 0;
    bool operator==(const RigaDoc&) const = default;
};

// A text field of a line: trimmed, then padded with blanks or cut to `width`.
std::string campotesto(const std::string& text, long width);

// What the editor asks of its host form.
struct LineEditorHost
{
    // Fills List1 (argument 0: items beginning with the article code padded to 15 and " - ")
    // and sets statolista to 0.
    std::function<void(int modo)> caricaarticoli;
    // Takes the article of the selected List1 item into line v + rigacorrente.
    std::function<void()> List1_Click;
    // Sets the VAT code chosen in Combo1 into the line being edited.
    std::function<void()> Combo1_Click;
    // Recomputes the document's totals from all lines.
    std::function<void()> totali;
};

// The geometry of the editor's controls and what varies from host to host.
struct LineEditorLayout
{
    int top = 1200; // top of row 0
    int rowPitch = 300;
    int lines = 200; // lines of the document: 200, or 500 for the invoice forms
    // The order forms have one more cell per row, `evaso`, between `quantita` and `sc1`.
    bool evaso = false;
    // The highest customer VAT code that a price proposes; above it the default code is taken
    // (8 in the issued-receipt lines).
    int customerVatMax = 24;
    // The VAT codes with a rate (12, 8 in the issued-receipt lines); as many exemption codes
    // follow them in the VAT list.
    int vatRates = 12;
    // The information line: width the description is padded or cut to, and the length of the
    // text before the record number (40 and 120 in the stock issue lines, 84 in the receipt
    // lines).
    int infoDescriptionWidth = 80;
    int infoLength = 140;
};

// Enter in the price cell of row r of a grid of `rows` visible rows over the scroll bar `bar`:
// in rows above the last the focus goes to the article cell of the next row; in the last row
// the bar moves down by one while its value + rows - 2 is below its Max (raising its Change),
// and the focus goes to the article cell of that last row.
void enterFromPriceCell(forms::VScrollBar& bar, forms::ControlArray<forms::TextBox>& artic, int r,
                        int rows);

// The text of a row's cell that takes a number (a quantity, a discount, a price, a fee row's
// amount) is a number: digits with at most a sign in front, points and commas (the Italian
// form); an empty cell passes too.
bool numeroValido(const std::string& text);
// The person leaves such a cell: a text that is no number is refused with `message` ("Il
// prezzo indicato non è un numero", critical, "Attenzione"), the cell is emptied (its line
// keeps nothing of the text) and keeps the focus, and false is returned.
bool lasciaNumero(forms::TextBox& cell, const char* message);

// The three amount cells of a fee row, of a customer's service sheet entry and of a service of
// the table (advances, expenses, fees): each left with a text that is no number is refused
// (lasciaNumero: "Le anticipazioni indicate non sono un numero", "Le spese indicate non sono un
// numero", "Gli onorari indicati non sono un numero"). Installs their LostFocus handlers.
void rifiutaImportiNonNumeri(forms::ControlArray<forms::TextBox>& antic,
                             forms::ControlArray<forms::TextBox>& spese,
                             forms::ControlArray<forms::TextBox>& onorari);

// A VAT code as the rows show it: two digits ("01").
std::string dueCifre(int code);

class LineEditor
{
public:
    static constexpr int visibleRows = 12;

    LineEditor(forms::Form& form, LineEditorHost host, const records::RecCliente& cliente,
               const records::RecGenerale& generale, archives::CountersFile& tot,
               vb::Archive<records::RecArticolo>& articoli, LineEditorLayout layout = {});

    forms::ControlArray<forms::TextBox> artic;
    forms::ControlArray<forms::TextBox> ds;
    forms::ControlArray<forms::TextBox> um;
    forms::ControlArray<forms::TextBox> quantita;
    // Fulfilled quantity: twelve cells on the order forms, none elsewhere.
    forms::ControlArray<forms::TextBox> evaso;
    forms::ControlArray<forms::TextBox> sc1;
    forms::ControlArray<forms::TextBox> sc2;
    forms::ControlArray<forms::TextBox> prezzo;
    forms::ControlArray<forms::TextBox> civ;
    forms::ComboBox Combo1;
    forms::VScrollBar VScroll1;
    forms::Frame Frame1;
    forms::ListBox List1;
    forms::Label listx;
    forms::CheckBox barcode;
    forms::ImageButton command3d3;
    forms::ImageButton riordina;
    forms::Label Label1;
    // The column headings over the first row.
    forms::ControlArray<forms::Label> titoli;

    // Lines 1 .. lines of the document; element 0 is the exchange space of the sort.
    std::vector<RigaDoc> righe;
    // Row (0 .. 11) of the cell last entered.
    int rigacorrente = 0;
    // Pick list: -1 not filled (or being moved by the editor), 0 filled by code, 1 by
    // description.
    int statolista = -1;
    // Record 3 of the counters file as last read (empty when that read failed, which was
    // said): what the pick list and the searches go by.
    records::RecContatore contatoreArticoli;
    // The articles' count read again, for a save: the rows whose article lies past it move
    // nothing, so a count read when the window opened vouches for nothing. None when it cannot
    // be read, said naming the counters file.
    std::optional<long> articoliContati();

    // The information line for article record `numero` (nothing for 0 or less, nothing when
    // it already shows that article).
    void visgiacenza(int numero);
    // The search of the pick list while it is on and filled (statolista 0): the first item
    // whose start, in upper case, equals `key` becomes the selected item, statolista held at -1
    // meanwhile so that the selection takes nothing. 1 when an item was selected, else 0.
    int cercalista(const std::string& key);
    // Enter in the article cell of row r (the key already swallowed). An empty cell sends the
    // focus to the description. Without barcodes the item the last search selected is picked
    // (the host's List1_Click), or "Articolo non esistente" when the search found none
    // (`trovato` 0). With barcodes the typed text is looked up in `barcodes`: a live article
    // found is handed to `prendi`, anything else gets the same message. The message sends the
    // focus back to the cell; `trovato` ends 1 when the index had the barcode.
    void
    invioarticolo(int r, int& trovato, vb::Archive<records::RecIndiceBar>& barcodes,
                  const std::function<void(long numero, const records::RecArticolo& a)>& prendi);
    // 1 switches the pick list on (filling it when statolista is -1), anything else off.
    void ricaricaarticoli(int modo);
    // The host's opening of a document, once it has filled `righe` and read the customer:
    // reads the article counter (a failure said naming the file), marks the pick list unfilled,
    // ticks the check box when `autobarre` is 1 and clears it otherwise (a change runs its Click),
    // and then, when the box is clear and the archive holds articles, fills the pick list and
    // switches it on.
    void apriDocumento();
    // Refills the visible rows from the lines at the scroll value (the scroll bar's Change):
    // every cell that changes stores itself back into its line. The totals its cells' changes
    // ask for are asked of the host once, after the last cell: those of the lines as shown.
    void VScroll1_Change();
    // The same for the rows from `from` (0 .. 11) to the last, without letting events run
    // first (the rows commands after an insertion or a deletion).
    void mostrarighe(int from);
    // Fills Combo1 with the VAT codes: "01 Iva 22%" (and " - Rit.Acconto 20%" for a code with
    // a withholding) for the rate codes 1 to 12, then "13 " and the exemption text for 13 to 24
    // (1 to 8 and 9 to 16 with the receipts' eight rates).
    void caricalistaiva(const std::function<std::string(int code)>& aliquota,
                        const std::function<std::string(int code)>& ritenuta,
                        const std::function<std::string(int code)>& esenzione);
    // The VAT cell of row k got the focus: Combo1 shows over it on the cell's code (1 to 24,
    // 1 to 16 with eight rates; the nearest outside) and takes the focus, with the article's
    // information line; `armed` is 0 while the list is being set and 1 after, so that setting
    // it picks nothing.
    void mostralistaiva(int k, int& armed);
    // The code chosen in Combo1 goes into the current row's line and cell, the focus to its
    // price and the list hides; false (nothing done) while the list is not armed.
    bool sceltaiva(int armed);
    // The line that row r shows.
    RigaDoc& line(int r);
    int lines() const { return layout_.lines; }

    // Number texts of the cells: plain decimal with a point, no blank, no zero before the
    // point (".5"); the VAT code as two digits.
    static std::string numberText(double value);

private:
    void proposeVat(int r);
    // The host's totals; while the rows are being refilled, only noted as wanted.
    void totali();
    // The cells of the rows from `from` to the last, from their lines.
    void refillRows(int from);
    void ds_KeyDown(int r, int& keyCode);
    void barcode_Click();
    void command3d3_Click();
    void riordina_Click();
    void focusArticle();
    // contatoreArticoli read, a failure said naming the counters file and the count left empty.
    void leggiContatoreArticoli();

    forms::Form& form_;
    LineEditorHost host_;
    const records::RecCliente& cliente_;
    const records::RecGenerale& generale_;
    archives::CountersFile& tot_;
    vb::Archive<records::RecArticolo>& articoli_;
    LineEditorLayout layout_;
    // Refills of the rows under way (one may run inside another's cell), and whether a cell
    // of theirs asked for the totals.
    int refilling_ = 0;
    bool totalsWanted_ = false;
};

} // namespace amb::docedit
