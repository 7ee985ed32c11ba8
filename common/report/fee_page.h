#pragma once
// The printout of a fee note as every fee-note program prints it: pages on the printer and the
// print description file written together by the document-page writer, the fee-note layout's
// fields where it puts them, the service rows 4 mm apart in its rows area, the form grid under
// each page when the layout asks for it, and the instalments and fee totals on the last page
// only. Each program fills `DatiParcella` from its own windows and document.
//
//     DatiParcella d = ...;                       // heading, regimes, rates and rows
//     EsitoParcella e = stampaparcella(printer, err, path, settings, d, layout, grid);
//     if (e.stampaok) ...offer the PDF...

#include "common/docedit/fee_note.h"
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

// The rows a fee note holds.
inline constexpr int righeParcellaStampa = 200;

struct DatiParcella : TestataStampa
{
    // The practice description, four lines.
    std::array<std::string, 4> pratica{};
    std::string pagamento; // payment mode as its list shows it
    std::string banca;     // the customer's bank
    // The four instalments: due date and amount, as their boxes hold them.
    std::array<std::string, 4> dsca{};
    std::array<std::string, 4> sca{};
    // The VAT codes of fees, expenses and advances (0 none chosen), their rates, and the
    // articles of exemption codes 1 .. 12 (0 unused), of which the advances' code names one.
    docedit::CodiciParcella codici;
    docedit::AliquoteParcella aliquote{};
    std::array<std::string, 13> esenzione{};
    // The integrative contribution bears VAT ("Applica iva"), and its description.
    bool applicaIva = false;
    std::string descrizioneIntegrativo;
    // A credit note: the form grid's "FATTURA NUMERO" prints as "Nota credito numero".
    bool notaCredito = false;
    // Rows 1 .. 200 at places 0 .. 199; missing places print as empty rows.
    std::vector<docedit::RigaParcella> righe;
};

struct EsitoParcella
{
    // The print file was written whole and closed.
    bool stampaok = false;
    int pagine = 0;
    // The fee totals the printout showed.
    docedit::ScomposizioneParcella totali;
};

// Prints the fee note on `printer`'s document and into the print file at `path` (replaced),
// ends the printer document and closes the file; a fee note without described rows still
// prints one page with its totals. `grid` keeps the corners the drawing clamps.
EsitoParcella stampaparcella(forms::Printer& printer, vb::Err& err, const std::string& path,
                             const printing::Settings& settings, const DatiParcella& dati,
                             const layouts::Layout& layout, layouts::Grid& grid);

} // namespace amb::report
