#pragma once
// The printout of a fee note (`stampapar`): pages on the printer and the print description
// file written together by the document-page writer, fields where the fee-note layout puts
// them, the service rows 4 mm apart in the layout's rows area, the form grid under each page
// when the layout asks for it, and the instalments and fee totals on the last page.
//
//     DatiParcella p{amb::docedit::aliquoteParcella(tables), tables.applicaIva(), ...};
//     EsitoParcella e = stampapar(printer, err, rto, settings, doc, dati, p, layout, grid);
//     if (e.stampaok) ...offer the PDF...

#include "common/docedit/fee_note.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/printing/settings.h"
#include "platform/forms/printer.h"
#include "sales/ambfte/document.h"
#include "sales/ambfte/invoice_print.h"

#include <string>

namespace ambfte {

// What the fee note takes from the company's code tables besides the invoice's tables.
struct DatiParcella
{
    // Rates of the VAT codes: VAT, withholding, integrative and pension-fund contribution.
    amb::docedit::AliquoteParcella aliquote{};
    // The integrative contribution bears VAT ("Applica iva").
    bool applicaIva = false;
    // The description of the integrative contribution.
    std::string descrizioneIntegrativo;
};

struct EsitoParcella
{
    // The print file was written whole and closed.
    bool stampaok = false;
    int pagine = 0;
    // The fee totals the print showed.
    amb::docedit::ScomposizioneParcella totali;
};

// Prints the fee note on `printer`'s document and into the print file at `path` (replaced),
// ends the printer document and closes the file. The VAT regimes are the header's lists.
EsitoParcella stampapar(forms::Printer& printer, vb::Err& err, const std::string& path,
                        const amb::printing::Settings& settings, const Documento& doc,
                        const DatiStampa& dati, const DatiParcella& parcella,
                        const amb::layouts::Layout& layout, amb::layouts::Grid& grid);

} // namespace ambfte
