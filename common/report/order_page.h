#pragma once
// The printout of a customer order as both order rows windows print it: the order layout's
// header fields 1 to 67 on every page, the rows 4 mm apart in the rows area between fields 68
// and 69 (code, description, quantity, unit, price, gross, net, discounts and rate in fields
// 70 to 78), the form grid under each page when the layout asks for it, and the first three
// VAT and exemption codes in use with the totals of all of them. The caller hands plain texts;
// the page writer puts each on the printer and into the print file.
//
//     DatiOrdine d;                                   // heading, header boxes, rows, totals
//     EsitoPagine e = stampaordine(printer, err, path, settings, d, layout, grid);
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

// The rows an order holds.
inline constexpr int righeOrdineStampa = 200;

struct DatiOrdine : DatiRiepilogo
{
    std::string dataprevista; // presumed fulfilment date as its box holds it
};

// What tells one program's order printout from another's.
struct VarianteStampaOrdine
{
    const char* tipo = "Ordine cliente";   // field 39
    const char* titolo = "ORDINE CLIENTE"; // field 65
    // The counterparty's bank (field 45) and the two note lines (66, 67); 0: printed empty.
    int banca = 45;
    int note = 66;
    // The third exemption slot ends with the last exemption code in use.
    bool ultimaEsenzione = false;
    // An order without described rows still gives one page.
    bool paginaSenzaRighe = false;
    // An exemption slot no code takes prints the description of exemption code 0.
    bool esenzioneZero = true;
};
inline constexpr VarianteStampaOrdine stampaOrdineCliente{};
inline constexpr VarianteStampaOrdine stampaOrdineFornitore{
    "Ordine fornitore", "ORDINE FORNITORE", 0, 0, true, true, false};

// The codes the summary lists: the first three VAT codes and the first three exemption
// codes in use, in code order (with `ultimaEsenzione` the third exemption slot takes the last
// code past the second); 0 for an empty slot.
struct SlotOrdine
{
    std::array<int, 3> iva{};
    std::array<int, 3> esenzioni{};
};
SlotOrdine slotordine(const docedit::TotaliRighe& totali, bool ultimaEsenzione = false);

// Prints the order on `printer`'s document and into the print file at `path` (replaced), ends
// the printer document and closes the file. A customer order without described rows prints no
// page and leaves the print file with its format line only; a supplier order prints one.
EsitoPagine stampaordine(forms::Printer& printer, vb::Err& err, const std::string& path,
                         const printing::Settings& settings, const DatiOrdine& dati,
                         const layouts::Layout& layout, layouts::Grid& grid,
                         const VarianteStampaOrdine& variante = stampaOrdineCliente);

} // namespace amb::report
