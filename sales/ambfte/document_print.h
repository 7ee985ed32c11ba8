#pragma once
// What the invoice print and the fee-note print do alike: the heading entries 1 to 35 (company
// header, deferred-VAT note, customer and office, number, date, page), the count of pages from
// the last described row, and the run of pages through the document-page writer into the
// print file. Each print gives only its own entries, its own row columns and its totals.
//
//     PagineDocumento d{.inizioRighe = 80, .fineRighe = 81, ...};
//     d.campo = [&](int e, int page) { return ...text and alignment of entry e...; };
//     d.riga = [&](amb::report::DocumentPage& page, int n, int y) { ...columns of row n... };
//     EsitoPagine e = stampapagine(printer, err, path, layout, grid, d);

#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/report/document_page.h"
#include "platform/forms/printer.h"
#include "platform/vb/error.h"
#include "sales/ambfte/document.h"
#include "sales/ambfte/invoice_print.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ambfte {

// A text from a box, a list or a record as the prints show it: control characters dropped,
// surrounding blanks stripped.
std::string testoStampa(std::string_view s);

// The deferred-VAT note of entry 17.
inline constexpr const char* notaIvaPerCassa =
    "'Iva per cassa': documento emesso ai sensi dell'art.32 bis del D.L. 22/6/2012 n.83 "
    "convertito dalla L. 7/8/2012 n.134";

using CampoStampa = std::pair<std::string, amb::report::Align>;

// Entries 1 to 35, the same on every document: none for any other entry.
std::optional<CampoStampa> campoIntestazione(int entry, int page, const Documento& doc,
                                             const DatiStampa& dati);

// The last row (from 1) of `righe` whose description column holds a text; 0 when none.
int ultimaRigaDescritta(const TabellaRighe& righe, int colonnaDescrizione);

struct PagineDocumento
{
    // Layout records of the rows area.
    int inizioRighe = 0;
    int fineRighe = 0;
    // Entries 1 .. ultimoCampo are placed on each page, but those from primoUltimaPagina to
    // ultimoUltimaPagina only on the last.
    int ultimoCampo = 0;
    int primoUltimaPagina = 0;
    int ultimoUltimaPagina = 0;
    // The rows of the document: how many, and the last one described.
    int righe = 0;
    int ultimaRiga = 0;
    // The form grid is drawn for a credit note.
    bool notaCredito = false;
    // The text and alignment of an entry on a page.
    std::function<CampoStampa(int entry, int page)> campo;
    // Places the columns of row n (from 1) at the vertical position y.
    std::function<void(amb::report::DocumentPage& page, int n, int y)> riga;
};

struct EsitoPagine
{
    // The print file was written whole and closed.
    bool scritto = false;
    int pagine = 0;
};

// Prints the pages on the printer's document and into the print file at `path` (replaced);
// a document without described rows still prints one page with its heading and totals. Ends
// the printer document and closes the file.
EsitoPagine stampapagine(forms::Printer& printer, vb::Err& err, const std::string& path,
                         const amb::layouts::Layout& layout, amb::layouts::Grid& grid,
                         const PagineDocumento& d);

} // namespace ambfte
