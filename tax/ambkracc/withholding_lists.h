#pragma once
// The two lists the withholding program builds from an open invoice set: the invoices that
// carry withholding (the main window's analysis) and the instalments of withholding falling
// due in a period and not yet paid (the payment window). Each is one pass over the second
// parts with the headers and the parties read once; a read that fails ends the pass with
// false, the cause in the set's Err (naming the file), and the rows gathered so far are not to
// be shown.
//
// An invoice carries withholding when its second part is initialised (999) and its four
// withholdings added up and rounded to the currency are not 0.

#include "tax/ambkracc/racc_files.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace amb::printing {
class Settings;
}

namespace ambkracc {

// A row of the analysis.
struct RigaAnalisi
{
    long record = 0;      // the invoice's record number in its archive
    std::string numero;   // as stored, 10 characters
    std::string data;     // the document date, dd/mm/yyyy
    std::string nome;     // the party's name as stored, or "Fattura eliminata"
    double lordo = 0;     // gross amount over the twelve VAT lines, negative for a credit note
    double ritenuta = 0;  // the rounded withholding, negative for a credit note
};

// Writes a row for every invoice 1 .. count of the set carrying withholding, in archive order,
// into rows[used] on, `used` counting each; deleted invoices are listed under "Fattura
// eliminata". Rows already past `used` (an analysis before) are written over, their texts'
// room kept; rows are added only past the end.
[[nodiscard]] bool analizzafatture(const amb::printing::Settings& settings, InvoiceSet& set,
                                   std::vector<RigaAnalisi>& rows, std::size_t& used);

// The instalments asked for: the period of due dates (yyyymmdd, both ends included, compared
// as text) and the tribute code (0 all codes).
struct FiltroRitenute
{
    std::string chiavedal;
    std::string chiaveal;
    int codicetributo = 0;
};

// A row of the payment window: one unpaid instalment due in the period.
struct RigaRitenuta
{
    bool primaRiga = false; // the invoice's first listed instalment: it shows the invoice
    std::string numero;     // as stored
    std::string data;       // dd/mm/yyyy
    std::string nome;       // the supplier's name as stored
    double lordo = 0;       // gross amount, not negated for a credit note
    double ritenuta = 0;    // the instalment's withholding, negative for a credit note
    double segno = 1;       // -1 for a credit note
    std::string scadenza;   // dd/mm/yyyy
    long record = 0;        // the invoice's record number
    int rata = 0;           // 1 .. 4
    int anno = 0;           // 0 the company's set, 1 the previous year's
};

// The due date key of a stored "ddmmyyyy" date: "yyyymmdd" (blanks for a blank date).
std::string chiaveScadenza(const std::string& ddmmyyyy);
// The same key written into `chiave` by bytes, for a date of plain ASCII (every stored date)
// of eight bytes or more; false for another, whose key chiaveScadenza makes by characters.
bool chiaveScadenzaAscii(const std::string& ddmmyyyy, char (&chiave)[8]);
// A stored "yyyymmdd" or "ddmmyyyy" date shown as dd/mm/yyyy.
std::string dataDaAnnoMeseGiorno(const std::string& yyyymmdd);
std::string dataDaGiornoMeseAnno(const std::string& ddmmyyyy);

// Appends the rows of the set (year mark `anno`) in archive order, instalments 1 to 4, until
// `rows` holds `massimo` rows: the invoices after them are not read.
[[nodiscard]] bool caricaritenute(const amb::printing::Settings& settings, InvoiceSet& set,
                                  const FiltroRitenute& filtro, int anno,
                                  std::vector<RigaRitenuta>& rows, std::size_t massimo = SIZE_MAX);

} // namespace ambkracc
