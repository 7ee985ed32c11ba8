#pragma once
// The printout of the open fee note (`stampapar`): the shared fee-note printout fed from the
// document, the editor's boxes and the company's tables.
//
//     TabelleParcella t{amb::docedit::aliquoteParcella(tables), tables.applicaIva(), ...};
//     EsitoParcella e = stampapar(printer, err, rto, settings, doc, dati, t, layout, grid);
//     if (e.stampaok) ...offer the PDF...

#include "common/docedit/fee_note.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/printing/settings.h"
#include "common/report/fee_page.h"
#include "platform/forms/printer.h"
#include "sales/ambfte/document.h"
#include "sales/ambfte/invoice_print.h"

#include <string>

namespace ambfte {

// What the fee note takes from the company's code tables besides the invoice's tables.
struct TabelleParcella
{
    // Rates of the VAT codes: VAT, withholding, integrative and pension-fund contribution.
    amb::docedit::AliquoteParcella aliquote{};
    // The integrative contribution bears VAT ("Applica iva").
    bool applicaIva = false;
    // The description of the integrative contribution.
    std::string descrizioneIntegrativo;
};

using EsitoParcella = amb::report::EsitoParcella;

// Prints the fee note on `printer`'s document and into the print file at `path` (replaced),
// ends the printer document and closes the file. The VAT regimes are the header's lists.
EsitoParcella stampapar(forms::Printer& printer, vb::Err& err, const std::string& path,
                        const amb::printing::Settings& settings, const Documento& doc,
                        const DatiStampa& dati, const TabelleParcella& tabelle,
                        const amb::layouts::Layout& layout, amb::layouts::Grid& grid);

} // namespace ambfte
