/*
 * Builds the blank form of a document kind from constant tables and hands it over as a Grid. Some
 * kinds have a full table of their own; the receipt, the commission invoice and the pro-forma
 * invoice are kept only as changes to another kind's table. `defaultGrid` picks the table, `build`
 * appends its items in order and then overwrites the changed ones by number. Item numbers are row
 * positions counted from 1, so putting a row in or taking one out shifts what the change lists and
 * the cut in `invoiceWithholding` refer to. The boxes must also agree with
 * `default_positions.cpp`, which places the field values inside them.
 */
#include "common/layouts/default_grids.h"

#include <span>

namespace amb::layouts {

namespace {

// One drawing item as a table row writes it. The kind decides which members count: 1 is a line and
// 2 a box, both given by two points and without text; 3 is a caption that starts at x1, y1 and
// leaves x2, y2 at 0. So {2, 1, 90, 35, 100, ...} is a box 34 mm wide and 10 mm high, and {3, 2,
// 91, ...} is its caption, 1 mm inside the top left corner. Rows fill the members by position, so
// reordering the members would change the meaning of every table.
struct DefaultItem
{
    // y grows down the page, so y1 is the upper edge of a box. Colour, bold and italic are 0 in
    // all the tables; the size is 6 for the captions of boxes, 9 for larger texts such as the
    // summary labels of the fee note, and 0 for lines and boxes.
    int kind, x1, y1, x2, y2, colour, size, bold, italic;
    // Text and font point to string literals, which live as long as the program, so the tables own
    // nothing and can be constexpr. Lines and boxes give an empty text and font, not a null
    // pointer.
    const char* text;
    const char* font;
};

// An item of a grid that another kind's grid has otherwise.
struct Change
{
    // Row of the base table to replace, counted from 1: in `receiptChanges`, 3 is the invoice's
    // "Fattura numero" caption and 38 its last row. It must lie within the base table, and it has
    // to be renumbered when a row is added or removed before it.
    int item;
    // The complete new item, not just the members that differ: "Ricevuta numero" repeats the
    // place, size and font of the caption it replaces. A change can neither add nor drop an item,
    // so both kinds have the same number of items.
    DefaultItem value;
};

// Item tables, in item order.
// Invoice, 38 items.
constexpr DefaultItem invoice[] = {
    {3, 106, 46, 0, 0, 0, 6, 0, 0, "Spett.", "Arial"},
    {2, 1, 90, 35, 100, 0, 0, 0, 0, "", ""},
    {3, 2, 91, 0, 0, 0, 6, 0, 0, "Fattura numero", "Arial"},
    {2, 35, 90, 70, 100, 0, 0, 0, 0, "", ""},
    {3, 36, 91, 0, 0, 0, 6, 0, 0, "Data", "Arial"},
    {2, 70, 90, 120, 100, 0, 0, 0, 0, "", ""},
    {3, 71, 91, 0, 0, 0, 6, 0, 0, "Partita iva cliente", "Arial"},
    {2, 120, 90, 195, 100, 0, 0, 0, 0, "", ""},
    {3, 121, 91, 0, 0, 0, 6, 0, 0, "Codice fiscale cliente", "Arial"},
    {2, 1, 100, 92, 110, 0, 0, 0, 0, "", ""},
    {3, 2, 101, 0, 0, 0, 6, 0, 0, "Ordine", "Arial"},
    {2, 92, 100, 195, 110, 0, 0, 0, 0, "", ""},
    {3, 93, 101, 0, 0, 0, 6, 0, 0, "Documento di trasporto", "Arial"},
    {2, 1, 110, 92, 120, 0, 0, 0, 0, "", ""},
    {3, 2, 111, 0, 0, 0, 6, 0, 0, "Pagamento", "Arial"},
    {2, 92, 110, 195, 120, 0, 0, 0, 0, "", ""},
    {3, 93, 111, 0, 0, 0, 6, 0, 0, "Banca di appoggio", "Arial"},
    {1, 1, 124, 195, 124, 0, 0, 0, 0, "", ""},
    {2, 1, 120, 25, 240, 0, 0, 0, 0, "", ""},
    {3, 2, 121, 0, 0, 0, 6, 0, 0, "Quantità", "Arial"},
    {2, 25, 120, 120, 240, 0, 0, 0, 0, "", ""},
    {3, 26, 121, 0, 0, 0, 6, 0, 0, "Descrizione", "Arial"},
    {2, 120, 120, 130, 240, 0, 0, 0, 0, "", ""},
    {3, 121, 121, 0, 0, 0, 6, 0, 0, "%Iva", "Arial"},
    {2, 130, 120, 145, 240, 0, 0, 0, 0, "", ""},
    {3, 131, 121, 0, 0, 0, 6, 0, 0, "Sconto", "Arial"},
    {2, 145, 120, 170, 240, 0, 0, 0, 0, "", ""},
    {3, 146, 121, 0, 0, 0, 6, 0, 0, "Prezzo unitario", "Arial"},
    {2, 170, 120, 195, 240, 0, 0, 0, 0, "", ""},
    {3, 171, 121, 0, 0, 0, 6, 0, 0, "Prezzo totale", "Arial"},
    {2, 1, 240, 50, 270, 0, 0, 0, 0, "", ""},
    {3, 2, 241, 0, 0, 0, 6, 0, 0, "Imponibili", "Arial"},
    {2, 50, 240, 70, 270, 0, 0, 0, 0, "", ""},
    {3, 51, 241, 0, 0, 0, 6, 0, 0, "%Iva", "Arial"},
    {2, 70, 240, 120, 270, 0, 0, 0, 0, "", ""},
    {3, 71, 241, 0, 0, 0, 6, 0, 0, "Importi iva/codici di esenzione", "Arial"},
    {2, 144, 259, 195, 270, 0, 0, 0, 0, "", ""},
    {3, 145, 260, 0, 0, 0, 6, 0, 0, "Totale fattura in Euro", "Arial"},
};

// The invoice with room for the withholding tax: items 37 to 44 in place of 37 and 38.
constexpr DefaultItem withholdingTail[] = {
    {1, 1, 260, 120, 260, 0, 0, 0, 0, "", ""},
    {3, 5, 265, 0, 0, 0, 9, 0, 0, "Ritenuta d'acconto", "Arial"},
    {3, 51, 261, 0, 0, 0, 6, 0, 0, "%R.A.", "Arial"},
    {3, 71, 261, 0, 0, 0, 6, 0, 0, "Importo ritenuta d'acconto", "Arial"},
    {2, 144, 247, 195, 258, 0, 0, 0, 0, "", ""},
    {3, 145, 248, 0, 0, 0, 6, 0, 0, "Totale fattura in Euro", "Arial"},
    {2, 144, 259, 195, 270, 0, 0, 0, 0, "", ""},
    {3, 145, 260, 0, 0, 0, 6, 0, 0, "Totale dovuto", "Arial"},
};

// Fiscal receipt: the invoice with these items changed.
constexpr Change receiptChanges[] = {
    {3, {3, 2, 91, 0, 0, 0, 6, 0, 0, "Ricevuta numero", "Arial"}},
    {38, {3, 145, 260, 0, 0, 0, 6, 0, 0, "Totale ricevuta in Euro", "Arial"}},
};

// Transport document, 33 items.
constexpr DefaultItem transport[] = {
    {2, 1, 45, 95, 80, 0, 0, 0, 0, "", ""},
    {3, 2, 46, 0, 0, 0, 6, 0, 0, "Destinazione", "Arial"},
    {2, 105, 45, 195, 80, 0, 0, 0, 0, "", ""},
    {3, 106, 46, 0, 0, 0, 6, 0, 0, "Spett.", "Arial"},
    {2, 1, 90, 35, 100, 0, 0, 0, 0, "", ""},
    {3, 2, 91, 0, 0, 0, 6, 0, 0, "DDT numero", "Arial"},
    {2, 35, 90, 70, 100, 0, 0, 0, 0, "", ""},
    {3, 36, 91, 0, 0, 0, 6, 0, 0, "Data", "Arial"},
    {2, 70, 90, 120, 100, 0, 0, 0, 0, "", ""},
    {3, 71, 91, 0, 0, 0, 6, 0, 0, "Partita iva cliente", "Arial"},
    {2, 120, 90, 195, 100, 0, 0, 0, 0, "", ""},
    {3, 121, 91, 0, 0, 0, 6, 0, 0, "Inizio trasporto", "Arial"},
    {2, 1, 100, 195, 120, 0, 0, 0, 0, "", ""},
    {3, 2, 101, 0, 0, 0, 6, 0, 0, "Vettore", "Arial"},
    {1, 1, 124, 195, 124, 0, 0, 0, 0, "", ""},
    {2, 1, 120, 35, 240, 0, 0, 0, 0, "", ""},
    {3, 2, 121, 0, 0, 0, 6, 0, 0, "Articolo", "Arial"},
    {2, 35, 120, 145, 240, 0, 0, 0, 0, "", ""},
    {3, 36, 121, 0, 0, 0, 6, 0, 0, "Descrizione", "Arial"},
    {2, 145, 120, 170, 240, 0, 0, 0, 0, "", ""},
    {3, 146, 121, 0, 0, 0, 6, 0, 0, "Unità misura", "Arial"},
    {2, 170, 120, 195, 240, 0, 0, 0, 0, "", ""},
    {3, 171, 121, 0, 0, 0, 6, 0, 0, "Quantità", "Arial"},
    {2, 1, 240, 195, 250, 0, 0, 0, 0, "", ""},
    {3, 2, 241, 0, 0, 0, 6, 0, 0, "Causale del trasporto", "Arial"},
    {2, 1, 250, 100, 260, 0, 0, 0, 0, "", ""},
    {3, 2, 251, 0, 0, 0, 6, 0, 0, "Aspetto dei beni", "Arial"},
    {2, 100, 250, 147, 260, 0, 0, 0, 0, "", ""},
    {3, 101, 251, 0, 0, 0, 6, 0, 0, "Numero colli", "Arial"},
    {2, 147, 250, 195, 260, 0, 0, 0, 0, "", ""},
    {3, 148, 251, 0, 0, 0, 6, 0, 0, "Peso colli", "Arial"},
    {2, 1, 260, 195, 270, 0, 0, 0, 0, "", ""},
    {3, 2, 261, 0, 0, 0, 6, 0, 0, "Firma per ricevuta", "Arial"},
};

// Customer order, 33 items.
constexpr DefaultItem customerOrder[] = {
    {2, 1, 45, 95, 80, 0, 0, 0, 0, "", ""},
    {3, 2, 46, 0, 0, 0, 6, 0, 0, "Destinazione (se diversa)", "Arial"},
    {2, 105, 45, 195, 80, 0, 0, 0, 0, "", ""},
    {3, 106, 46, 0, 0, 0, 6, 0, 0, "Spett.", "Arial"},
    {2, 1, 90, 35, 100, 0, 0, 0, 0, "", ""},
    {3, 2, 91, 0, 0, 0, 6, 0, 0, "Ordine numero", "Arial"},
    {2, 35, 90, 70, 100, 0, 0, 0, 0, "", ""},
    {3, 36, 91, 0, 0, 0, 6, 0, 0, "Data", "Arial"},
    {2, 70, 90, 120, 100, 0, 0, 0, 0, "", ""},
    {3, 71, 91, 0, 0, 0, 6, 0, 0, "Partita iva cliente", "Arial"},
    {2, 120, 90, 195, 100, 0, 0, 0, 0, "", ""},
    {3, 121, 91, 0, 0, 0, 6, 0, 0, "Data presunta evasione", "Arial"},
    {2, 1, 100, 195, 120, 0, 0, 0, 0, "", ""},
    {3, 2, 101, 0, 0, 0, 6, 0, 0, "Riferimenti", "Arial"},
    {1, 1, 124, 195, 124, 0, 0, 0, 0, "", ""},
    {2, 1, 120, 30, 240, 0, 0, 0, 0, "", ""},
    {3, 2, 121, 0, 0, 0, 6, 0, 0, "Articolo", "Arial"},
    {2, 30, 120, 110, 240, 0, 0, 0, 0, "", ""},
    {3, 31, 121, 0, 0, 0, 6, 0, 0, "Descrizione", "Arial"},
    {2, 110, 120, 120, 240, 0, 0, 0, 0, "", ""},
    {3, 111, 121, 0, 0, 0, 6, 0, 0, "UM", "Arial"},
    {2, 120, 120, 140, 240, 0, 0, 0, 0, "", ""},
    {3, 121, 121, 0, 0, 0, 6, 0, 0, "Quantità", "Arial"},
    {2, 140, 120, 160, 240, 0, 0, 0, 0, "", ""},
    {3, 141, 121, 0, 0, 0, 6, 0, 0, "Prezzo unitario", "Arial"},
    {2, 160, 120, 170, 240, 0, 0, 0, 0, "", ""},
    {3, 161, 121, 0, 0, 0, 6, 0, 0, "Sconto", "Arial"},
    {2, 170, 120, 195, 240, 0, 0, 0, 0, "", ""},
    {3, 171, 121, 0, 0, 0, 6, 0, 0, "Importo complessivo", "Arial"},
    {2, 1, 240, 195, 260, 0, 0, 0, 0, "", ""},
    {3, 2, 241, 0, 0, 0, 6, 0, 0, "Vettore", "Arial"},
    {2, 1, 260, 195, 270, 0, 0, 0, 0, "", ""},
    {3, 2, 261, 0, 0, 0, 6, 0, 0, "Firma per accettazione", "Arial"},
};

// Supplier order, 29 items.
constexpr DefaultItem supplierOrder[] = {
    {2, 1, 45, 95, 80, 0, 0, 0, 0, "", ""},
    {3, 2, 46, 0, 0, 0, 6, 0, 0, "Destinazione (se diversa)", "Arial"},
    {2, 105, 45, 195, 80, 0, 0, 0, 0, "", ""},
    {3, 106, 46, 0, 0, 0, 6, 0, 0, "Spett.", "Arial"},
    {2, 1, 90, 35, 100, 0, 0, 0, 0, "", ""},
    {3, 2, 91, 0, 0, 0, 6, 0, 0, "Ordine numero", "Arial"},
    {2, 35, 90, 70, 100, 0, 0, 0, 0, "", ""},
    {3, 36, 91, 0, 0, 0, 6, 0, 0, "Data", "Arial"},
    {2, 70, 90, 120, 100, 0, 0, 0, 0, "", ""},
    {3, 71, 91, 0, 0, 0, 6, 0, 0, "Partita iva", "Arial"},
    {2, 120, 90, 195, 100, 0, 0, 0, 0, "", ""},
    {3, 121, 91, 0, 0, 0, 6, 0, 0, "Data presunta evasione", "Arial"},
    {2, 1, 100, 195, 120, 0, 0, 0, 0, "", ""},
    {3, 2, 101, 0, 0, 0, 6, 0, 0, "Riferimenti", "Arial"},
    {1, 1, 124, 195, 124, 0, 0, 0, 0, "", ""},
    {2, 1, 120, 35, 240, 0, 0, 0, 0, "", ""},
    {3, 2, 121, 0, 0, 0, 6, 0, 0, "Articolo", "Arial"},
    {2, 35, 120, 135, 240, 0, 0, 0, 0, "", ""},
    {3, 36, 121, 0, 0, 0, 6, 0, 0, "Descrizione", "Arial"},
    {2, 135, 120, 145, 240, 0, 0, 0, 0, "", ""},
    {3, 136, 121, 0, 0, 0, 6, 0, 0, "UM", "Arial"},
    {2, 145, 120, 170, 240, 0, 0, 0, 0, "", ""},
    {3, 146, 121, 0, 0, 0, 6, 0, 0, "Quantità ordinata", "Arial"},
    {2, 170, 120, 195, 240, 0, 0, 0, 0, "", ""},
    {3, 171, 121, 0, 0, 0, 6, 0, 0, "Prezzo unitario", "Arial"},
    {2, 1, 240, 195, 260, 0, 0, 0, 0, "", ""},
    {3, 2, 241, 0, 0, 0, 6, 0, 0, "Annotazioni", "Arial"},
    {2, 1, 260, 195, 270, 0, 0, 0, 0, "", ""},
    {3, 2, 261, 0, 0, 0, 6, 0, 0, "Firma per accettazione", "Arial"},
};

// Quote, 35 items.
constexpr DefaultItem quote[] = {
    {2, 1, 45, 95, 80, 0, 0, 0, 0, "", ""},
    {3, 2, 46, 0, 0, 0, 6, 0, 0, "Destinazione (se diversa)", "Arial"},
    {2, 105, 45, 195, 80, 0, 0, 0, 0, "", ""},
    {3, 106, 46, 0, 0, 0, 6, 0, 0, "Spett.", "Arial"},
    {2, 1, 90, 35, 100, 0, 0, 0, 0, "", ""},
    {3, 2, 91, 0, 0, 0, 6, 0, 0, "Preventivo numero", "Arial"},
    {2, 35, 90, 70, 100, 0, 0, 0, 0, "", ""},
    {3, 36, 91, 0, 0, 0, 6, 0, 0, "Data", "Arial"},
    {2, 70, 90, 120, 100, 0, 0, 0, 0, "", ""},
    {3, 71, 91, 0, 0, 0, 6, 0, 0, "Partita iva cliente", "Arial"},
    {2, 120, 90, 195, 100, 0, 0, 0, 0, "", ""},
    {3, 121, 91, 0, 0, 0, 6, 0, 0, "Validità preventivo", "Arial"},
    {2, 1, 100, 195, 120, 0, 0, 0, 0, "", ""},
    {3, 2, 101, 0, 0, 0, 6, 0, 0, "Riferimenti", "Arial"},
    {1, 1, 124, 195, 124, 0, 0, 0, 0, "", ""},
    {2, 1, 120, 30, 240, 0, 0, 0, 0, "", ""},
    {3, 2, 121, 0, 0, 0, 6, 0, 0, "Articolo", "Arial"},
    {2, 30, 120, 110, 240, 0, 0, 0, 0, "", ""},
    {3, 31, 121, 0, 0, 0, 6, 0, 0, "Descrizione/prestazione", "Arial"},
    {2, 110, 120, 120, 240, 0, 0, 0, 0, "", ""},
    {3, 111, 121, 0, 0, 0, 6, 0, 0, "UM", "Arial"},
    {2, 120, 120, 140, 240, 0, 0, 0, 0, "", ""},
    {3, 121, 121, 0, 0, 0, 6, 0, 0, "Quantità", "Arial"},
    {2, 140, 120, 160, 240, 0, 0, 0, 0, "", ""},
    {3, 141, 121, 0, 0, 0, 6, 0, 0, "Prezzo unitario", "Arial"},
    {2, 160, 120, 170, 240, 0, 0, 0, 0, "", ""},
    {3, 161, 121, 0, 0, 0, 6, 0, 0, "Sconto", "Arial"},
    {2, 170, 120, 195, 240, 0, 0, 0, 0, "", ""},
    {3, 171, 121, 0, 0, 0, 6, 0, 0, "Importo complessivo", "Arial"},
    {2, 1, 240, 195, 260, 0, 0, 0, 0, "", ""},
    {3, 2, 241, 0, 0, 0, 6, 0, 0, "Vettore", "Arial"},
    {2, 1, 260, 159, 270, 0, 0, 0, 0, "", ""},
    {3, 2, 261, 0, 0, 0, 6, 0, 0, "Firma per accettazione", "Arial"},
    {2, 159, 260, 195, 270, 0, 0, 0, 0, "", ""},
    {3, 160, 261, 0, 0, 0, 6, 0, 0, "Totale preventivo", "Arial"},
};

// Fee note, 45 items.
constexpr DefaultItem feeNote[] = {
    {3, 106, 46, 0, 0, 0, 6, 0, 0, "Spett.", "Arial"},
    {2, 1, 90, 35, 100, 0, 0, 0, 0, "", ""},
    {3, 2, 91, 0, 0, 0, 6, 0, 0, "Parcella numero", "Arial"},
    {2, 35, 90, 70, 100, 0, 0, 0, 0, "", ""},
    {3, 36, 91, 0, 0, 0, 6, 0, 0, "Data", "Arial"},
    {2, 70, 90, 120, 100, 0, 0, 0, 0, "", ""},
    {3, 71, 91, 0, 0, 0, 6, 0, 0, "Partita iva cliente", "Arial"},
    {2, 120, 90, 195, 100, 0, 0, 0, 0, "", ""},
    {3, 121, 91, 0, 0, 0, 6, 0, 0, "Codice fiscale cliente", "Arial"},
    {2, 1, 100, 195, 110, 0, 0, 0, 0, "", ""},
    {3, 2, 101, 0, 0, 0, 6, 0, 0, "Pratica", "Arial"},
    {2, 1, 110, 92, 120, 0, 0, 0, 0, "", ""},
    {3, 2, 111, 0, 0, 0, 6, 0, 0, "Pagamento", "Arial"},
    {2, 92, 110, 195, 120, 0, 0, 0, 0, "", ""},
    {3, 93, 111, 0, 0, 0, 6, 0, 0, "Banca di appoggio", "Arial"},
    {1, 1, 124, 195, 124, 0, 0, 0, 0, "", ""},
    {2, 1, 120, 30, 240, 0, 0, 0, 0, "", ""},
    {3, 2, 121, 0, 0, 0, 6, 0, 0, "Data", "Arial"},
    {2, 30, 120, 120, 240, 0, 0, 0, 0, "", ""},
    {3, 31, 121, 0, 0, 0, 6, 0, 0, "Prestazione", "Arial"},
    {2, 120, 120, 145, 240, 0, 0, 0, 0, "", ""},
    {3, 121, 121, 0, 0, 0, 6, 0, 0, "Anticipazioni", "Arial"},
    {2, 145, 120, 170, 240, 0, 0, 0, 0, "", ""},
    {3, 146, 121, 0, 0, 0, 6, 0, 0, "Spese", "Arial"},
    {2, 170, 120, 195, 240, 0, 0, 0, 0, "", ""},
    {3, 171, 121, 0, 0, 0, 6, 0, 0, "Diritti ed onorari", "Arial"},
    {2, 1, 240, 30, 275, 0, 0, 0, 0, "", ""},
    {3, 2, 241, 0, 0, 0, 6, 0, 0, "Riepilogo", "Arial"},
    {3, 2, 245, 0, 0, 0, 9, 0, 0, "Anticipazioni", "Arial"},
    {3, 2, 250, 0, 0, 0, 9, 0, 0, "Spese", "Arial"},
    {3, 2, 255, 0, 0, 0, 9, 0, 0, "Diritti ed onorari", "Arial"},
    {3, 2, 260, 0, 0, 0, 9, 0, 0, "Ritenuta d'acconto", "Arial"},
    {3, 2, 270, 0, 0, 0, 9, 0, 0, "Contr.previdenziale", "Arial"},
    {2, 30, 240, 70, 275, 0, 0, 0, 0, "", ""},
    {3, 31, 241, 0, 0, 0, 6, 0, 0, "Imponibili", "Arial"},
    {2, 70, 240, 85, 275, 0, 0, 0, 0, "", ""},
    {3, 71, 241, 0, 0, 0, 6, 0, 0, "%Aliquota", "Arial"},
    {2, 85, 240, 115, 275, 0, 0, 0, 0, "", ""},
    {3, 86, 241, 0, 0, 0, 6, 0, 0, "Altri importi", "Arial"},
    {2, 115, 240, 145, 275, 0, 0, 0, 0, "", ""},
    {3, 116, 241, 0, 0, 0, 6, 0, 0, "Importi iva/codici esenzione", "Arial"},
    {2, 150, 248, 195, 260, 0, 0, 0, 0, "", ""},
    {3, 151, 249, 0, 0, 0, 6, 0, 0, "Totale parcella in Euro", "Arial"},
    {2, 150, 263, 195, 275, 0, 0, 0, 0, "", ""},
    {3, 151, 264, 0, 0, 0, 6, 0, 0, "Totale dovuto in Euro", "Arial"},
};

// Commission invoice: the fee note with these items changed.
constexpr Change commissionChanges[] = {
    {3, {3, 2, 91, 0, 0, 0, 6, 0, 0, "Fattura numero", "Arial"}},
    {11, {3, 2, 101, 0, 0, 0, 6, 0, 0, "Note", "Arial"}},
    {22, {3, 121, 121, 0, 0, 0, 6, 0, 0, "Spese esenti", "Arial"}},
    {24, {3, 146, 121, 0, 0, 0, 6, 0, 0, "Provvigioni", "Arial"}},
    {26, {3, 171, 121, 0, 0, 0, 6, 0, 0, "Altri importi", "Arial"}},
    {27, {2, 1, 240, 30, 270, 0, 0, 0, 0, "", ""}},
    {29, {3, 2, 245, 0, 0, 0, 9, 0, 0, "Spese esenti", "Arial"}},
    {30, {3, 2, 250, 0, 0, 0, 9, 0, 0, "Provvigioni", "Arial"}},
    {31, {3, 2, 255, 0, 0, 0, 9, 0, 0, "Altri importi", "Arial"}},
    {33, {3, 2, 265, 0, 0, 0, 9, 0, 0, "Enasarco", "Arial"}},
    {34, {2, 30, 240, 70, 270, 0, 0, 0, 0, "", ""}},
    {36, {2, 70, 240, 85, 270, 0, 0, 0, 0, "", ""}},
    {38, {2, 85, 240, 115, 270, 0, 0, 0, 0, "", ""}},
    {40, {2, 115, 240, 145, 270, 0, 0, 0, 0, "", ""}},
    {42, {2, 150, 243, 195, 255, 0, 0, 0, 0, "", ""}},
    {43, {3, 151, 244, 0, 0, 0, 6, 0, 0, "Totale fattura in Euro", "Arial"}},
    {44, {2, 150, 258, 195, 270, 0, 0, 0, 0, "", ""}},
    {45, {3, 151, 259, 0, 0, 0, 6, 0, 0, "Totale dovuto in Euro", "Arial"}},
};

// Pro-forma fee note, 34 items.
constexpr DefaultItem proformaFeeNote[] = {
    {3, 106, 46, 0, 0, 0, 6, 0, 0, "Spett.", "Arial"},
    {2, 1, 90, 35, 100, 0, 0, 0, 0, "", ""},
    {3, 2, 91, 0, 0, 0, 6, 0, 0, "Previsione di spesa", "Arial"},
    {2, 35, 90, 70, 100, 0, 0, 0, 0, "", ""},
    {3, 36, 91, 0, 0, 0, 6, 0, 0, "Data", "Arial"},
    {2, 70, 90, 120, 100, 0, 0, 0, 0, "", ""},
    {3, 71, 91, 0, 0, 0, 6, 0, 0, "Partita iva cliente", "Arial"},
    {2, 120, 90, 195, 100, 0, 0, 0, 0, "", ""},
    {3, 125, 95, 0, 0, 0, 9, 0, 0, "DOCUMENTO NON VALIDO AI FINI FISCALI", "Arial"},
    {2, 1, 100, 195, 110, 0, 0, 0, 0, "", ""},
    {3, 2, 101, 0, 0, 0, 6, 0, 0, "Pratica", "Arial"},
    {2, 1, 110, 92, 120, 0, 0, 0, 0, "", ""},
    {3, 2, 111, 0, 0, 0, 6, 0, 0, "Pagamento", "Arial"},
    {2, 92, 110, 195, 120, 0, 0, 0, 0, "", ""},
    {3, 93, 111, 0, 0, 0, 6, 0, 0, "Banca di appoggio", "Arial"},
    {1, 1, 124, 195, 124, 0, 0, 0, 0, "", ""},
    {2, 1, 120, 30, 240, 0, 0, 0, 0, "", ""},
    {3, 2, 121, 0, 0, 0, 6, 0, 0, "Data", "Arial"},
    {2, 30, 120, 120, 240, 0, 0, 0, 0, "", ""},
    {3, 31, 121, 0, 0, 0, 6, 0, 0, "Prestazione", "Arial"},
    {2, 120, 120, 145, 240, 0, 0, 0, 0, "", ""},
    {3, 121, 121, 0, 0, 0, 6, 0, 0, "Anticipazioni", "Arial"},
    {2, 145, 120, 170, 240, 0, 0, 0, 0, "", ""},
    {3, 146, 121, 0, 0, 0, 6, 0, 0, "Spese", "Arial"},
    {2, 170, 120, 195, 240, 0, 0, 0, 0, "", ""},
    {3, 171, 121, 0, 0, 0, 6, 0, 0, "Diritti ed onorari", "Arial"},
    {2, 1, 240, 30, 275, 0, 0, 0, 0, "", ""},
    {3, 2, 241, 0, 0, 0, 6, 0, 0, "Riepilogo", "Arial"},
    {2, 30, 240, 70, 275, 0, 0, 0, 0, "", ""},
    {2, 70, 240, 85, 275, 0, 0, 0, 0, "", ""},
    {2, 85, 240, 115, 275, 0, 0, 0, 0, "", ""},
    {2, 115, 240, 145, 275, 0, 0, 0, 0, "", ""},
    {2, 150, 263, 195, 275, 0, 0, 0, 0, "", ""},
    {3, 151, 264, 0, 0, 0, 6, 0, 0, "Totale dovuto in Euro", "Arial"},
};

// Pro-forma invoice: the pro-forma fee note with these items changed.
constexpr Change proformaInvoiceChanges[] = {
    {11, {3, 2, 101, 0, 0, 0, 6, 0, 0, "Note", "Arial"}},
    {22, {3, 121, 121, 0, 0, 0, 6, 0, 0, "Spese esenti", "Arial"}},
    {24, {3, 146, 121, 0, 0, 0, 6, 0, 0, "Provvigioni", "Arial"}},
    {26, {3, 171, 121, 0, 0, 0, 6, 0, 0, "Altri importi", "Arial"}},
    {27, {2, 1, 240, 30, 270, 0, 0, 0, 0, "", ""}},
    {29, {2, 30, 240, 70, 270, 0, 0, 0, 0, "", ""}},
    {30, {2, 70, 240, 85, 270, 0, 0, 0, 0, "", ""}},
    {31, {2, 85, 240, 115, 270, 0, 0, 0, 0, "", ""}},
    {32, {2, 115, 240, 145, 270, 0, 0, 0, 0, "", ""}},
    {33, {2, 150, 258, 195, 270, 0, 0, 0, 0, "", ""}},
    {34, {3, 151, 259, 0, 0, 0, 6, 0, 0, "Totale dovuto in Euro", "Arial"}},
};
// Turns the numeric part of an item into the array that the grid stores, in the order kind, first
// point, second point, colour, size, bold, italic. Text and font travel separately. Only the
// position in the array tells the numbers apart, so two swapped entries would still compile and
// draw a wrong form.
std::array<double, 9> values(const DefaultItem& d)
{
    // The explicit conversions are needed because a braced list does not accept an int variable
    // where a double is wanted. The row {1, 1, 124, 195, 124, ...} becomes 1.0, 1.0, 124.0, 195.0,
    // 124.0 and four times 0.0.
    return {double(d.kind),   double(d.x1),   double(d.y1),   double(d.x2),     double(d.y2),
            double(d.colour), double(d.size), double(d.bold), double(d.italic)};
}

// Makes a grid from a full table and an optional list of replacements. Spans let constant arrays
// of different lengths be passed without a copy and with their length known; the empty default
// means that the table is used as it stands. The result is a fresh Grid on each call, so a caller
// can alter it without touching the tables.
Grid build(std::span<const DefaultItem> items, std::span<const Change> changes = {})
{
    Grid g;
    // The order of the appends gives the items their numbers, so the table has to be walked from
    // front to back.
    for (const DefaultItem& d : items)
        g.append(values(d), d.text, d.font);
    // Runs after the appends, because it overwrites items that must already be there. Were a
    // number listed twice, the later entry would win.
    for (const Change& c : changes) {
        // The item number serves as the index without subtracting 1, which relies on the grid
        // keeping item n at index n. For the receipt, index 38 receives the numbers of "Totale
        // ricevuta in Euro".
        g.grigliavalori[static_cast<size_t>(c.item)] = values(c.value);
        // Numbers and texts lie in two parallel lists, so both are replaced at the same index;
        // otherwise a changed caption would keep its old wording. Text comes first and font
        // second, as in the call of `append`.
        g.grigliatesti[static_cast<size_t>(c.item)] = {c.value.text, c.value.font};
    }
    return g;
}

// The invoice with room for the withholding tax: its first 36 items and another tail.
Grid invoiceWithholding()
{
    // Keeps items 1 to 36 and leaves out 37 and 38, the box and caption of the single total.
    // `first` requires that the table has at least that many rows, and the number must follow when
    // rows are added or removed above the total.
    Grid g = build(std::span(invoice).first(36));
    // These become items 37 to 44: a line at y 260, three captions for the tax strip, and two
    // total boxes with their captions. The invoice total moves up to the box from y 247 to 258,
    // and the box from 259 to 270 now reads "Totale dovuto". The positions of fields 80 and 71 in
    // `default_positions.cpp` follow the same split.
    for (const DefaultItem& d : withholdingTail)
        g.append(values(d), d.text, d.font);
    return g;
}

} // namespace

// Maps a kind number to its table. `withholding` is read for kind 1 alone and has no effect on the
// others. The cases are the same numbers for which `gridLetter` has a letter; a kind added there
// but not here would make `leggelayout` fall back to an empty grid.
std::optional<Grid> defaultGrid(int kind, bool withholding)
{
    switch (kind) {
    case 1:
        return withholding ? invoiceWithholding() : build(invoice);
    case 2:
        // Same 38 items in the same places as the invoice; only the captions of the document
        // number and of the total read differently.
        return build(invoice, receiptChanges);
    case 3:
        // The summary labels stand at y 245, 250, 255, 260 and 270. The line at 265 has no label
        // in the grid, because field 66, the description of the contribution, is printed there by
        // the default positions.
        return build(feeNote);
    case 5:
        // The box from y 100 to 120 is high enough for the three carrier lines, which the default
        // positions put at 105, 110 and 115.
        return build(transport);
    case 6:
        // Seven columns between x 1 and 195, divided at 30, 110, 120, 140, 160 and 170. The column
        // positions in `order` are chosen for these edges, so the two have to be moved together.
        return build(customerOrder);
    case 7:
        // The columns are those of the customer order, but the bottom strip is divided at x 159:
        // the signature on the left and the quote's total on the right.
        return build(quote);
    case 8:
        // Besides new captions, the changes end the summary 5 mm higher: its boxes stop at y 270
        // instead of 275, and the two total boxes start at 243 and 258 instead of 248 and 263.
        // Their captions are separate items, so they need changes of their own to move along.
        return build(feeNote, commissionChanges);
    case 9:
        // The summary boxes are kept, but "Riepilogo" is their only caption. Item 9 prints the
        // notice that the document is not valid for tax where the fee note has the caption of the
        // tax code.
        return build(proformaFeeNote);
    case 10:
        // Five columns, without the discount and the total of the customer order; the description
        // is 100 mm wide, from x 35 to 135. This is why `order` has separate column positions for
        // the supplier.
        return build(supplierOrder);
    case 11:
        // As with the commission invoice, the boxes end at y 270, and the total box with its
        // caption goes up 5 mm, from 263 and 264 to 258 and 259.
        return build(proformaFeeNote, proformaInvoiceChanges);
    default:
        // Kind 4 and numbers outside 1 to 11 end here. The empty optional lets a caller tell "no
        // form" from a grid.
        return std::nullopt;
    }
}

} // namespace amb::layouts
