#pragma once
// What every document printout does alike: the heading fields 1 to 35 (company header,
// deferred-VAT note, customer and office, number, date, page), the count of pages from the
// last described row, and the run of pages through the document-page writer into the print
// file. Each document printout gives only its own fields, its own row columns and its totals.
//
//     PagineDocumento d{.inizioRighe = 80, .fineRighe = 81, ...};
//     d.campo = [&](int e, int page) { return ...text and alignment of field e...; };
//     d.riga = [&](DocumentPage& page, int n, int y) { ...columns of row n... };
//     EsitoPagine e = stampapagine(printer, err, path, settings, layout, grid, d);

#include "common/docedit/line_editor.h"
#include "common/docedit/row_totals.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/printing/settings.h"
#include "common/report/document_page.h"
#include "platform/forms/printer.h"
#include "platform/vb/error.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace amb::report {

// A text from a box, a list or a record as the printouts show it: control characters dropped,
// surrounding blanks stripped.
std::string testoStampa(std::string_view s);

// The heading every document prints on each page.
struct TestataStampa
{
    // The company header lines 1 .. 16 (0 unused), printed trimmed and unfiltered.
    std::array<std::string, 17> intestazione{};
    // The customer boxes 0 .. 21: name lines, address, postcode, city (0 .. 4), fiscal code (5),
    // country code and VAT number (6, 7), destination (8 .. 12), telephones (13 .. 15),
    // carrier lines (17 .. 19), notes to print (20, 21).
    std::array<std::string, 22> cliente{};
    std::string numero;
    std::string dataEmissione; // dd/mm/yyyy
    // The number prints with "/" and the issue year.
    bool numeroConAnno = false;
    // VAT due on payment: the printout carries the law's wording.
    bool esig = false;
};

using CampoStampa = std::pair<std::string, Align>;

// What the quote and order printouts print besides the heading: the references, the payment
// term as its list shows it, the customer's bank, the rate texts of VAT codes 1 .. 12 and the
// exemption texts of entries 1 .. 12 (0 unused), the VAT summary and the rows (rows 1 .. n at
// places 0 .. n - 1).
struct DatiRiepilogo : TestataStampa
{
    std::array<std::string, 3> riferimenti{};
    std::string pagamento;
    std::string banca;
    std::array<std::string, 13> aliquote{};
    std::array<std::string, 13> esenzioni{};
    docedit::TotaliRighe totali;
    std::vector<docedit::RigaDoc> righe;
};

// Where a quote or order layout puts the fields they share (0: not printed): the three
// reference lines, the three carrier lines, the VAT slots (three fields each: taxable amount,
// rate, VAT) and the exemption slots (two each: amount, description), the payment term, the
// customer's bank, the totals (taxable, VAT, grand total of every code), the document's title
// and the two note lines.
struct CampiRiepilogo
{
    int riferimenti = 0;
    int vettore = 0;
    int iva = 0;
    int esenzioni = 0;
    int pagamento = 0;
    int banca = 0;
    int totali = 0;
    int titolo = 0;
    const char* testoTitolo = "";
    int note = 0;
    // An exemption slot no code takes prints the description of code 0 (else empty).
    bool esenzioneZero = false;
};

// Field `field` of `c`'s places, the slots giving the codes summed up (a slot 0 prints
// empty, or the description of exemption code 0 with `esenzioneZero`); none for a field not
// among them.
std::optional<CampoStampa> campoRiepilogo(int field, const DatiRiepilogo& d,
                                          const printing::Settings& settings,
                                          const CampiRiepilogo& c, std::span<const int> iva,
                                          std::span<const int> esenzioni);

// Gross and net amount of a quote or order row: the price times the quantity (the bare price
// for a row without quantity or with the no-quantity mark), rounded; less the first discount,
// then the second on what is left, rounded.
struct ImportiRiga
{
    double lordo = 0;
    double netto = 0;
};
ImportiRiga importiriga(const printing::Settings& settings, const docedit::RigaDoc& r);

// The nine columns of a quote or order row: code, description, quantity (empty without one),
// unit, price, gross, net, the discount text `sconti` and the rate of a VAT code 1 .. 12
// (empty without a gross amount).
std::array<CampoStampa, 9> colonneriga(const printing::Settings& settings,
                                       const docedit::RigaDoc& r,
                                       const std::array<std::string, 13>& aliquote,
                                       std::string sconti);

// Fields 1 to 35 of the heading on page `page`; none for any other field.
std::optional<CampoStampa> campoTestata(int field, int page, const TestataStampa& testata);

// The last row n (1 .. count) whose description holds a text; 0 when none.
int ultimaRigaDescritta(int count, const std::function<std::string_view(int n)>& descrizione);

struct PagineDocumento
{
    // Layout records of the rows area.
    int inizioRighe = 0;
    int fineRighe = 0;
    // Fields 1 .. ultimoCampo are placed on each page, but those from primoUltimaPagina to
    // ultimoUltimaPagina only on the last.
    int ultimoCampo = 0;
    int primoUltimaPagina = 0;
    int ultimoUltimaPagina = 0;
    // The rows the document can hold, and the last one described.
    int righe = 0;
    int ultimaRiga = 0;
    // A document without described rows still gives one page; otherwise it gives none.
    bool paginaSenzaRighe = false;
    // The form grid is drawn for a credit note.
    bool notaCredito = false;
    // The text and alignment of a field on a page.
    std::function<CampoStampa(int field, int page)> campo;
    // Places the columns of row n (from 1) at the vertical position y.
    std::function<void(DocumentPage& page, int n, int y)> riga;
};

// The lines of a printed document: line n (1 .. `capienza`) from place n - 1 of `righe`, an
// empty line past its end. Keeps a reference to `righe`.
class RigheStampa
{
public:
    RigheStampa(const std::vector<docedit::RigaDoc>& righe, int capienza);
    const docedit::RigaDoc& operator()(int n) const;
    int capienza() const { return capienza_; }
    // The last line whose description holds a text; 0 when none.
    int ultimaDescritta() const;

private:
    const std::vector<docedit::RigaDoc>& righe_;
    int capienza_;
    int presenti_;
    docedit::RigaDoc vuota_;
};

// The pages of a document whose fields 1 .. `ultimoCampo` print on every page, over the rows
// area between layout records `inizio` and `fine`; `campo` and `riga` are left to the caller.
PagineDocumento pagineOgniCampo(int inizio, int fine, int ultimoCampo, const RigheStampa& righe);

struct EsitoPagine
{
    // The print file was written whole and closed.
    bool scritto = false;
    int pagine = 0;
};

// Prints the pages on the printer's document and into the print file at `path` (replaced),
// then ends the printer document and closes the file. Settings whose company header or
// global settings could not be read (printing::Settings::illeggibile) print nothing: the
// failure names that file in `err`.
EsitoPagine stampapagine(forms::Printer& printer, vb::Err& err, const std::string& path,
                         const printing::Settings& settings, const layouts::Layout& layout, layouts::Grid& grid,
                         const PagineDocumento& d);

} // namespace amb::report
