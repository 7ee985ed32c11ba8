#pragma once
// What the report windows list, computed from the document blocks, the counterparties and the
// articles as plain rows of texts, one a grid row, in grid order; the windows put them into
// their grids. Deleted documents are left out of every list, unless a collector is asked to
// take them.
//
//     Intervallo r = intervallo("1", "10");
//     std::vector<Riga> rows = caricaelenco(leggi, r, 0, true, fonti, settings);

#include "common/docreports/document_blocks.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "common/report/report_window.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace amb::docreports {

using Riga = std::vector<std::string>;

// Whose documents a report lists: quotes carry prices, the order family ordered and fulfilled
// quantities.
enum class Famiglia
{
    Preventivi,
    Ordini
};

// A range of document numbers as the boxes give it: the trimmed decimal forms of their
// numeric values.
struct Intervallo
{
    std::string inizio;
    std::string fine;
    long primo() const;
    long ultimo() const;
};

// What the collectors read besides the blocks: counterparty names by record number (empty
// for one outside 1 .. the count) and article records.
struct Fonti
{
    std::function<std::string(long numero)> nomeControparte;
    // The record lasts as long as the Fonti it came from (one of DocReport::fontiUnaVolta's
    // until the next call). Of its members the reports read the code, the description, the
    // category, the supplier codes and the deleted mark.
    std::function<const records::RecArticolo&(long numero)> articolo;
    // Instead, for a report that shows of an article only its cell: the article's trimmed
    // code, a blank and its 40-character description, as testoArticolo writes them.
    std::function<std::string(long numero)> codiceDescrizione;
    long articoli = 0; // the article count
};

// The "Articolo" cell of a line: a line without article shows its 50 characters as stored,
// one with an article the article's trimmed code, a blank and its 40-character description.
std::string testoArticolo(const RigaBlocco& l, const Fonti& f);
// "yyyymmdd" as dd/mm/yyyy by character positions.
std::string dataMostrata(const std::string& ymd);
// The quantity a line is valued at: 1 for no quantity (0, or the no-quantity mark -9999).
double quantitaValore(double quantita);
// Quantity times price, less two cascading discounts, each step to the currency.
double importoRiga(const printing::Settings& s, double quantita, double prezzo, int sconto1,
                   int sconto2);

// --- Due-date schedule (`caricascadpreventivi`) ---
// Quotes not accepted whose validity is not after `scadenza` ("yyyymmdd"): in summary only
// their first record, in detail every described record; 10 columns, the last two the record
// and the quote number.
std::vector<Riga> caricascadpreventivi(const LettoreBlocchi& leggi, const Intervallo& r,
                                       const std::string& scadenza, bool analitico, const Fonti& f,
                                       const printing::Settings& s);

// --- Order due-date schedule (`caricascadenze`) ---
// Orders with a line still to fulfil (ordered above fulfilled, over the whole block), their
// records with a text or an ordered quantity due from `dal` to `al` ("yyyymmdd", both
// included): in summary only the first record, in detail every record; 10 columns as the
// quotes' schedule, columns 6 and 7 the ordered and the fulfilled quantity.
// `ancheEliminati` lists deleted orders too.
std::vector<Riga> caricascadenze(const LettoreBlocchi& leggi, const Intervallo& r,
                                 const std::string& dal, const std::string& al, bool analitico,
                                 const Fonti& f, const printing::Settings& s,
                                 bool ancheEliminati = false);

// --- Valuation (`valorizzapreventivi`) ---
// VAT rates of codes 1 .. 12 as their texts ("22"); codes outside count as rate 0.
using AliquoteIva = std::array<std::string, 13>;
// Filter 0 all, 1 not accepted, 2 accepted; -1 (no item chosen) none. One row a quote worth
// other than 0, then the total row "Importo complessivo"; 9 columns, the last the number.
// With `scorta` given, the rows are made in the memory of its rows (a last fill's, whose texts
// the grid took) before any new row is made, each taken from its end and emptied.
std::vector<Riga> valorizzapreventivi(const LettoreBlocchi& leggi, const Intervallo& r, int filtro,
                                      const AliquoteIva& aliquote, const Fonti& f,
                                      const printing::Settings& s,
                                      std::vector<Riga>* scorta = nullptr);

// --- Order valuation (`valorizzaordini`) ---
// Filter 0 the ordered value, 1 what is left to fulfil (0 when the order is fulfilled beyond
// it), 2 the fulfilled value; -1 none. Prices as stored; a line without quantity is valued at
// its bare price when ordered, never when fulfilled. Rows as `valorizzapreventivi`.
std::vector<Riga> valorizzaordini(const LettoreBlocchi& leggi, const Intervallo& r, int filtro,
                                  const Fonti& f, const printing::Settings& s,
                                  std::vector<Riga>* scorta = nullptr);

// --- Quote list (`caricaelenco`) ---
// Filter as the valuation's; `analitico` lists every described line, else the first record.
std::vector<Riga> caricaelenco(const LettoreBlocchi& leggi, const Intervallo& r, int filtro,
                               bool analitico, const Fonti& f, const printing::Settings& s);

// --- Order list (`caricaelencoordini`) ---
// Lines with a text or an ordered quantity; filter 1 keeps those still to fulfil, 2 the
// fulfilled ones, 0 all. Columns 5 and 6 the ordered and the fulfilled quantity.
std::vector<Riga> caricaelencoordini(const LettoreBlocchi& leggi, const Intervallo& r,
                                     int filtro, bool analitico, const Fonti& f,
                                     const printing::Settings& s);

// --- Customer cards (`caricaschede` of `ambston`) ---
struct Controparte
{
    long numero = 0;
    std::string nome; // 40 characters as stored
    bool eliminata = false;
    std::string illeggibile = {}; // the failure of its read, said naming the file; "" when read
};
// Per counterparty in `ordine` (the name index order) whose trimmed name lies in `nomi` and
// is not deleted: its lines in the range, by quote and position, then "Totale" and an empty
// row. Each block of the range is read once. 7 columns. The order family files a block's lines
// under the customer of its first record, shows the order's number, date and description on
// the row of that record only, and gives ordered and fulfilled quantities with their totals.
// `custodia`, the goods held for others (deposits, processing entries), files as the order
// family does and totals the same quantities (delivered and returned), but takes deleted
// documents too, shows on every row its own record's number, date and first text, reads an
// article only within the article count, and gives 9 columns, the customer's record number in
// column 8 of its first row.
std::vector<Riga> caricaschedecli(const LettoreBlocchi& leggi, const Intervallo& r,
                                  const std::vector<Controparte>& ordine,
                                  const report::NameRange& nomi, const Fonti& f,
                                  const printing::Settings& s,
                                  const std::function<void(long i)>& avanzamento = {},
                                  Famiglia famiglia = Famiglia::Preventivi, bool custodia = false);

// --- Article cards (`caricaschede` of `ambstoa`) ---
struct FiltroArticoli
{
    std::string codiceDa;    // trimmed, capitals; Chr(0) for none
    std::string codiceA;     // trimmed, capitals; Chr(255) for none
    std::string fornitore;   // start of a supplier code, capitals; empty for any
    std::string descrizione; // start of the description, capitals; empty for any
    int categoria = 0;       // list item: 0 every category, n the category stored as n - 1
    static FiltroArticoli of(const std::string& da, const std::string& a,
                             const std::string& fornitore, const std::string& descrizione,
                             int categoria);
    bool accetta(const records::RecArticolo& a) const;
};
// The range as the article cards take it: start at least 1, end at most `count`, start at
// most the end.
Intervallo intervalloSchede(const Intervallo& r, long count);
// Per article of `ordine` (record numbers in code index order) that the filter keeps: its
// lines in the range, by quote and position, then "Totale" with the amount and an empty row.
// Each block of the range is read once. 9 columns, the last the article's record number. The
// order family gives ordered and fulfilled quantities and their totals in columns 5 and 6;
// `ancheEliminati` takes the lines of deleted documents too. Of each article it takes what it
// needs before asking `f` for the next.
std::vector<Riga> caricaschedeart(const LettoreBlocchi& leggi, const Intervallo& r,
                                  const std::vector<long>& ordine, const FiltroArticoli& filtro,
                                  const Fonti& f, const printing::Settings& s,
                                  const std::function<void(long i)>& avanzamento = {},
                                  Famiglia famiglia = Famiglia::Preventivi,
                                  bool ancheEliminati = false);

} // namespace amb::docreports
