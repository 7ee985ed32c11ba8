#pragma once
// The printout of a quote as both quote rows windows print it: pages on the printer and the
// print description file written together by the document-page writer, the quote layout's
// fields where it puts them, 200 rows 4 mm apart in its rows area, the form grid under each
// page when the layout asks for it, and the VAT breakdown and totals on every page.
//
//     DatiPreventivo d = ...;                     // heading, references, tables, rows, totals
//     EsitoPagine e = stampapreventivo(printer, err, path, settings, d, layout, grid);
//     if (e.scritto) ...offer the PDF...

#include "common/docedit/line_editor.h"
#include "common/docedit/row_totals.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/printing/settings.h"
#include "common/report/document_print.h"
#include "platform/forms/printer.h"
#include "platform/vb/error.h"

#include <array>
#include <string>
#include <vector>

namespace amb::report {

// The rows a quote holds.
inline constexpr int righePreventivoStampa = 200;

struct DatiPreventivo : DatiRiepilogo
{
    std::string scadenza; // validity expiry date as its box holds it
};

// Codes shown in the breakdown: four VAT slots (the fourth takes the highest code past the
// third) and three exemption slots (the third likewise); 0 for an empty slot.
struct SlotIva
{
    std::array<int, 4> iva{};
    std::array<int, 3> esenzioni{};
};
SlotIva slotiva(const docedit::TotaliRighe& totali);

// The discount column: "10+5", "10", "5" or empty.
std::string testosconti(int sconto1, int sconto2);

// Prints the quote on `printer`'s document and into the print file at `path` (replaced), ends
// the printer document and closes the file; a quote without described rows prints one page.
EsitoPagine stampapreventivo(forms::Printer& printer, vb::Err& err, const std::string& path,
                             const printing::Settings& settings, const DatiPreventivo& dati,
                             const layouts::Layout& layout, layouts::Grid& grid);

} // namespace amb::report
