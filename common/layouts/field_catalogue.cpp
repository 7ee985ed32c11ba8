/*
 * Builds the numbered list of printable fields of a document kind, with an Italian description and
 * a type for each entry. `shapeOf` gives the number of single fields and of row columns; the
 * descriptions then go in by number range, and later steps overwrite the few that differ between
 * related kinds. Entries 1 to 35 have the same layout in each kind with a catalogue, while from 36
 * on the kind's own table decides. After the fields come two entries for the start and end of the
 * rows area, then the columns. The numbers are also used in `default_positions.cpp`, so inserting
 * a text shifts positions there.
 */
#include "common/layouts/field_catalogue.h"

#include <initializer_list>

namespace amb::layouts {

namespace {

// Lines of the company header file that entries 1 to 16 print, after the heading word.
constexpr const char* headingSuffixes[16] = {
    ": intestazione",
    ": indirizzo sede legale",
    ": città sede legale",
    ": indirizzo sede amministrativa",
    ": città sede amministrativa",
    ": telefono",
    ": fax",
    ": indirizzo e-mail",
    ": codice fiscale",
    ": partita iva",
    ": CCIAA",
    ": tribunale",
    ": note riga 1",
    ": note riga 2",
    ": note riga 3",
    ": note riga 4",
};

// Fills a number that a kind does not use. The entry stays in the list so that the following ones
// keep their numbers, as with 42 between 41 and 43 of the transport document.
constexpr const char* reserved = "Riservato";

// Invoice and fiscal receipt, entries 36 to 95 (the invoice's texts for 69 to 71 and 80).
constexpr const char* invoiceFields[] = {
    "Causale del trasporto",
    "Numero colli",
    "Peso colli",
    "Aspetto esteriore dei beni",
    "Codice IBAN",
    "Indirizzo e-mail",
    "Spedizione eseguita a mezzo...",
    "Nome vettore - riga 1",
    "Nome vettore - riga 2",
    "Nome vettore - riga 3",
    "Data inizio trasporto",
    "Ora inizio trasporto",
    "Estremi documento di trasporto",
    "Estremi ordine",
    "Estremi pagamento",
    "Estremi banca appoggio cliente",
    "Importo scadenza 1",
    "Data scadenza 1",
    "Importo scadenza 2",
    "Data scadenza 2",
    "Importo scadenza 3",
    "Data scadenza 3",
    "Importo scadenza 4",
    "Data scadenza 4",
    "Totale imponibile 1",
    "Aliquota iva imponibile 1",
    "Importo iva imponibile 1",
    "Totale imponibile 2",
    "Aliquota iva imponibile 2",
    "Importo iva imponibile 2",
    "Totale imponibile 3",
    "Aliquota iva imponibile 3",
    "Importo iva imponibile 3",
    "Aliquota ritenuta acconto",
    "Importo ritenuta acconto",
    "Importo da pagare al netto della ritenuta acconto",
    "Importo esente 1",
    "Articolo di esenzione 1",
    "Importo esente 2",
    "Articolo di esenzione 2",
    "Importo esente 3",
    "Articolo di esenzione 3",
    "Totale imponibili",
    "Totale imposta",
    "Totale fattura",
    "Sigla Euro",
    "Nome del documento",
    "Note associate al cliente riga 1",
    "Note associate al cliente riga 2",
    "Inizio area di elencazioni degli articoli e/o prestazioni",
    "Fine area di elencazioni degli articoli e/o prestazioni",
    "Codice articolo",
    "Descrizione",
    "Quantità",
    "Unità di misura",
    "Prezzo unitario",
    "Prezzo totale",
    "Prezzo totale scontato",
    "Percentuale sconto",
    "Aliquota iva",
};

// Fee note and pro-forma fee note, entries 36 to 86.
constexpr const char* feeNoteFields[] = {
    "Estremi pratica - riga 1",
    "Estremi pratica - riga 2",
    "Estremi pratica - riga 3",
    "Estremi pratica - riga 4",
    "Estremi pagamento",
    "Estremi banca appoggio cliente",
    "Importo scadenza 1",
    "Data scadenza 1",
    "Importo scadenza 2",
    "Data scadenza 2",
    "Importo scadenza 3",
    "Data scadenza 3",
    "Importo scadenza 4",
    "Data scadenza 4",
    "Totale imponibile spese",
    "Aliquota iva imponibile spese",
    "Importo iva imponibile spese",
    "Totale spese",
    "Totale imponibile onorario",
    "Aliquota iva imponibile onorario",
    "Importo iva imponibile onorario",
    "Totale onorario",
    "Importo esente anticipazioni",
    "Articolo esente anticipazioni",
    "Totale anticipazioni",
    "Imponibile ritenuta d'acconto",
    "Aliquota ritenuta d'acconto",
    "Importo ritenuta d'acconto",
    "Imponibile contributo integrativo",
    "Aliquota contributo integrativo",
    "Descrizione contributo integrativo",
    "Importo contributo integrativo",
    "Importo iva contributo integrativo",
    "Imponibile rivalsa contrib.previd.",
    "Aliquota rivalsa contrib.previd.",
    "Importo rivalsa contrib.previd.",
    "Importo iva rivalsa contrib.previd.",
    "Totale imponibili",
    "Totale imposta",
    "Totale fattura",
    "Totale dovuto",
    "Nome del documento",
    "Note associate al cliente riga 1",
    "Note associate al cliente riga 2",
    "Inizio area di elencazioni delle prestazioni",
    "Fine area di elencazioni delle prestazioni",
    "Data prestazione",
    "Descrizione prestazione",
    "Importo anticipazioni",
    "Importo spese",
    "Importo onorari",
};

// Transport document, entries 36 to 58.
constexpr const char* transportFields[] = {
    "Causale del trasporto",
    "Numero colli",
    "Peso colli",
    "Aspetto esteriore dei beni",
    "Porto",
    "Trasporto",
    reserved,
    "Nome vettore - riga 1",
    "Nome vettore - riga 2",
    "Nome vettore - riga 3",
    "Data inizio trasporto",
    "Ora inizio trasporto",
    "Nome del documento",
    "Note associate al cliente riga 1",
    "Note associate al cliente riga 2",
    "Inizio area di elencazioni degli articoli",
    "Fine area di elencazioni degli articoli",
    "Codice articolo",
    "Descrizione articolo",
    "Quantità",
    "Unità di misura",
    "Prezzo unitario",
    "% Sconto",
};

// Customer and supplier order, entries 36 to 78 (the customer order's texts).
constexpr const char* orderFields[] = {
    "Descrizione ordine 1",
    "Descrizione ordine 2",
    "Descrizione ordine 3",
    "Tipo ordine",
    "Data presunta di evasione",
    "Nome vettore - riga 1",
    "Nome vettore - riga 2",
    "Nome vettore - riga 3",
    "Modalità di pagamento",
    "Porto",
    "Trasporto",
    "Totale imponibile 1",
    "Aliquota iva imponibile 1",
    "Importo iva imponibile 1",
    "Totale imponibile 2",
    "Aliquota iva imponibile 2",
    "Importo iva imponibile 2",
    "Totale imponibile 3",
    "Aliquota iva imponibile 3",
    "Importo iva imponibile 3",
    "Importo esente 1",
    "Articolo di esenzione 1",
    "Importo esente 2",
    "Articolo di esenzione 2",
    "Importo esente 3",
    "Articolo di esenzione 3",
    "Totale imponibili",
    "Totale imposta",
    "Totale documento",
    "Nome del documento",
    "Note associate al cliente riga 1",
    "Note associate al cliente riga 2",
    "Inizio area di elencazioni degli articoli",
    "Fine area di elencazioni degli articoli",
    "Codice articolo",
    "Descrizione",
    "Quantità",
    "Unità di misura",
    "Prezzo unitario",
    "Prezzo totale",
    "Prezzo totale scontato",
    "Percentuale sconto",
    "Aliquota iva",
};

// Quote, entries 36 to 79.
constexpr const char* quoteFields[] = {
    "Descrizione preventivo 1",
    "Descrizione preventivo 2",
    "Descrizione preventivo 3",
    "Data validità preventivo",
    "Nome vettore - riga 1",
    "Nome vettore - riga 2",
    "Nome vettore - riga 3",
    "Modalità di pagamento",
    "Estremi banca appoggio cliente",
    "Totale imponibile 1",
    "Aliquota iva imponibile 1",
    "Importo iva imponibile 1",
    "Totale imponibile 2",
    "Aliquota iva imponibile 2",
    "Importo iva imponibile 2",
    "Totale imponibile 3",
    "Aliquota iva imponibile 3",
    "Importo iva imponibile 3",
    "Totale imponibile 4",
    "Aliquota iva imponibile 4",
    "Importo iva imponibile 4",
    "Importo esente 1",
    "Articolo di esenzione 1",
    "Importo esente 2",
    "Articolo di esenzione 2",
    "Importo esente 3",
    "Articolo di esenzione 3",
    "Totale imponibili",
    "Totale imposta",
    "Totale documento",
    "Nome del documento",
    "Note associate al cliente riga 1",
    "Note associate al cliente riga 2",
    "Inizio area di elencazioni degli articoli",
    "Fine area di elencazioni degli articoli",
    "Codice articolo",
    "Descrizione",
    "Quantità",
    "Unità di misura",
    "Prezzo unitario",
    "Prezzo totale",
    "Prezzo totale scontato",
    "Percentuale sconto",
    "Aliquota iva",
};

// Party, destination and telephones, entries 18 to 32 (the customer's texts).
constexpr const char* partyFields[] = {
    "Intestazione cliente - riga 1",
    "Intestazione cliente - riga 2",
    "Indirizzo cliente",
    "C.A.P. cliente",
    "Città cliente",
    "Partita iva cliente",
    "Codice fiscale cliente",
    "Intestazione destinazione - riga 1",
    "Intestazione destinazione - riga 2",
    "Indirizzo destinazione",
    "C.A.P. destinazione",
    "Città destinazione",
    "Telefono 1",
    "Telefono 2",
    "Telefono 3",
};

// Sizes of a kind's list. The last entry is fields + 2 + columns: 84 + 2 + 9 = 95 for the invoice
// and 50 + 2 + 6 = 58 for the transport document.
struct KindShape
{
    int fields;
    int columns;
};

// The numbers must match the lengths of the text tables. The fee note has 51 texts from entry 36,
// which end at 86, and 79 + 2 + 5 is 86 too. Two zeros mean that the kind has no catalogue.
KindShape shapeOf(int kind)
{
    switch (kind) {
    case 1:
    case 2:
        return {84, 9};
    case 3:
    case 9:
        return {79, 5};
    case 5:
        return {50, 6};
    case 6:
    case 10:
        return {67, 9};
    case 7:
        return {68, 9};
    default:
        return {0, 0};
    }
}

// Copies a whole table into consecutive entries from `first` on. The length N comes from the
// array's type, so no count has to be kept beside the table: 60 invoice texts from 36 fill entries
// 36 to 95.
template <size_t N> void setFrom(Catalogue& c, int first, const char* const (&texts)[N])
{
    for (size_t i = 0; i < N; ++i)
        c.elencocampi[static_cast<size_t>(first) + i].descrizione = texts[i];
}

void set(Catalogue& c, int n, const char* text)
{
    c.elencocampi[static_cast<size_t>(n)].descrizione = text;
}

} // namespace

// The order matters: general texts are written first and the exceptions of single kinds over them.
// Types come last and depend on the counts alone.
Catalogue buildCatalogue(int kind)
{
    Catalogue c;
    const KindShape shape = shapeOf(kind);
    // A kind without a shape, such as 4, 8 or 11, gets the untouched catalogue, and `caricalayout`
    // then builds its default layout from that catalogue's counts.
    if (shape.fields == 0)
        return c;
    c.fields = shape.fields;
    c.columns = shape.columns;
    // Entry 0 is no field: it holds the two counts as text, "84" and "9" for the invoice. Fields
    // therefore start at 1 and a field number is its index.
    c.elencocampi[0] = {std::to_string(c.fields), std::to_string(c.columns)};

    const bool feeNote = kind == 3 || kind == 9;
    const std::string heading = feeNote ? "Studio" : "Azienda";
    // The suffix table starts at 0 and the entries at 1, hence n - 1. Entry 1 becomes "Azienda:
    // intestazione", or "Studio: intestazione" for the two fee notes.
    for (int n = 1; n <= 16; ++n)
        c.elencocampi[static_cast<size_t>(n)].descrizione =
            heading + headingSuffixes[static_cast<size_t>(n - 1)];
    // Entry 17, the legal wording, belongs to the invoice, the receipt and both fee notes;
    // elsewhere the number is reserved.
    const bool invoiceLike = kind == 1 || kind == 2 || feeNote;
    set(c, 17,
        invoiceLike ? "Dicitura 'Fattura emessa ai sensi art. 32Bis DL83/2012'" : reserved);

    setFrom(c, 18, partyFields);
    // The party texts are written for a customer, so the supplier order rewords them after they
    // have been copied in.
    if (kind == 10)
        for (int n = 18; n <= 24; ++n) {
            // A reference, so that the replacement changes the catalogue's own string and not a
            // copy.
            std::string& d = c.elencocampi[static_cast<size_t>(n)].descrizione;
            // The 7 is the length of "cliente": "C.A.P. cliente" becomes "C.A.P. fornitore". Each
            // text from 18 to 24 contains the word; the range must not grow to texts without it,
            // because `replace` throws when `find` has found nothing.
            d.replace(d.find("cliente"), 7, "fornitore");
        }

    switch (kind) {
    case 2:
        set(c, 33, "Numero ricevuta");
        set(c, 34, "Data ricevuta");
        break;
    case 5:
        set(c, 33, "Numero documento");
        set(c, 34, "Data documento");
        break;
    case 6:
    case 10:
        set(c, 33, "Numero ordine");
        set(c, 34, "Data ordine");
        break;
    case 7:
        set(c, 33, "Numero preventivo");
        set(c, 34, "Data preventivo");
        break;
    // The invoice and both fee notes come here, so a fee note's number is also described as
    // "Numero fattura".
    default:
        set(c, 33, "Numero fattura");
        set(c, 34, "Data fattura");
        break;
    }
    set(c, 35, "Numero pagina");

    switch (kind) {
    case 1:
    case 2:
        setFrom(c, 36, invoiceFields);
        // Has to follow `setFrom`, which has just written the invoice's texts. The receipt has no
        // withholding tax, so entries 69 to 71 describe a fourth taxable amount instead.
        if (kind == 2) {
            set(c, 69, "Totale imponibile 4");
            set(c, 70, "Aliquota iva imponibile 4");
            set(c, 71, "Importo iva imponibile 4");
            set(c, 80, "Totale ricevuta");
        }
        break;
    case 3:
    case 9:
        setFrom(c, 36, feeNoteFields);
        break;
    case 5:
        setFrom(c, 36, transportFields);
        break;
    case 6:
    case 10:
        setFrom(c, 36, orderFields);
        // The supplier order has no delivery terms, transport or customer notes. Reserving their
        // entries keeps the rest numbered as in the customer order, which lets `order` share most
        // positions between the two.
        if (kind == 10)
            for (int n : {45, 46, 66, 67})
                set(c, n, reserved);
        break;
    case 7:
        setFrom(c, 36, quoteFields);
        break;
    default:
        break;
    }

    // Type "1" marks a single field, "2" a limit of the rows area and "3" a column. For the
    // invoice these are entries 1 to 84, 85 and 86, and 87 to 95. Entry 0 is skipped because it
    // holds the counts.
    for (int n = 1; n <= c.fields; ++n)
        c.elencocampi[static_cast<size_t>(n)].tipo = "1";
    c.elencocampi[static_cast<size_t>(c.fields + 1)].tipo = "2";
    if (c.columns > 0) {
        c.elencocampi[static_cast<size_t>(c.fields + 2)].tipo = "2";
        // Columns start after both limits: with 50 fields and 6 columns they are entries 53 to 58.
        for (int n = c.fields + 3; n <= c.fields + 2 + c.columns; ++n)
            c.elencocampi[static_cast<size_t>(n)].tipo = "3";
    }
    return c;
}

} // namespace amb::layouts
