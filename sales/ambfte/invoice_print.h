#pragma once
// The printout of an invoice or credit note (`stampafat`): pages on the printer and the print
// description file written together by the document-page writer, fields where the invoice
// layout puts them, rows 4 mm apart in the layout's rows area, the form grid under each page
// when the layout asks for it, and the instalments, VAT summary and totals on the last page.
//
//     DatiStampa dati = ...;                    // company tables and the editor's boxes
//     EsitoStampa e = stampafat(printer, rto, settings, doc, dati, layout, grid);
//     if (e.stampaok) ...offer the PDF...

#include "common/archives/code_tables.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/report/print_file.h"
#include "platform/forms/printer.h"
#include "platform/vb/archive.h"
#include "sales/ambfte/document.h"

#include <array>
#include <functional>
#include <string>

namespace ambfte {

// What the print takes besides the document: the company tables and the editor's boxes that
// the document itself does not keep.
struct DatiStampa
{
    // The company header lines 1 .. 16 (0 unused).
    std::array<std::string, 17> intestazione{};
    // Per VAT code 1 .. 12: the VAT rate text and the withholding percentage text (0 unused).
    std::array<std::string, lineeIva + 1> aliquota{};
    std::array<std::string, lineeIva + 1> ritenuta{};
    // Per exemption code 1 .. 12: its exemption article (0 unused).
    std::array<std::string, lineeIva + 1> esenzione{};
    // The number prints with "/" and the issue year.
    bool numeroConAnno = false;
    // "Documento con iva ad esigibilità differita" ticked.
    bool esig = false;
    std::string pagamento; // payment mode as the list shows it
    std::string causale;   // reason for transport as its list shows it
    std::string aspetto;   // outward appearance of the goods
    // The four instalments: amount (plain number) and due date.
    std::array<std::string, 4> sca{};
    std::array<std::string, 4> dsca{};
    // The archive the rows' article codes are read from (none: no codes). An archive that cannot
    // be read leaves the invoice unprinted, the failure in the print's Err.
    vb::Archive<amb::records::RecArticolo>* articoli = nullptr;
};

// The rates of VAT codes 1 .. 12 and the articles of exemption codes 1 .. 12 from the
// company's code tables (the rows' codes 13 .. 24 are those exemption codes).
void caricaaliquote(DatiStampa& dati, const amb::archives::CodeTables& tables);

struct EsitoStampa
{
    // The print file was written whole and closed.
    bool stampaok = false;
    int pagine = 0;
    // The withholding tax and the percentage shown with it.
    double ritenutapar = 0;
    double aliquota2 = 0;
};

// Prints the document (not a fee note) on `printer`'s document and into the print file at
// `path` (replaced), ends the printer document and closes the file. `grid` keeps the corners
// the drawing clamps.
EsitoStampa stampafat(forms::Printer& printer, vb::Err& err, const std::string& path,
                      const amb::printing::Settings& settings, const Documento& doc,
                      const DatiStampa& dati, const amb::layouts::Layout& layout,
                      amb::layouts::Grid& grid);

} // namespace ambfte
