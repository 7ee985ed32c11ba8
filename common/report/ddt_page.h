#pragma once
// The printout of a transport document (DDT), the same for every program that issues one from
// a document: the DDT layout's fields 1 to 50 on every page, the rows 4 mm apart in the rows
// area between fields 51 and 52 (code, description, quantity, unit, price and discounts in
// fields 53 to 58), the form grid under each page when the layout asks for it. The caller
// hands plain texts; the page writer puts each text on the printer and into the print file.
//
//     DatiDdt d;                                   // heading, transport boxes, rows
//     d.cliente[0] = ...; d.causale = ...; d.righe = ...;
//     EsitoPagine e = stampaddt(printer, err, path, settings, d, layout, grid);
//     if (!e.scritto) ...no PDF...

#include "common/docedit/line_editor.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/printing/settings.h"
#include "common/report/document_print.h"
#include "platform/forms/printer.h"
#include "platform/vb/error.h"

#include <string>
#include <vector>

namespace amb::report {

// The rows a DDT holds.
inline constexpr int righeDdt = 200;

struct DatiDdt : TestataStampa
{
    // `numero` is the DDT number and `dataEmissione` its date; these are the other boxes of
    // the transport details.
    std::string causale;       // reason of the transport
    std::string colli;         // number of packages
    std::string peso;          // weight
    std::string aspetto;       // outward appearance of the goods
    std::string porto;         // carriage terms
    std::string trasporto;     // transport by
    std::string dataTrasporto; // start of the transport: date
    std::string oraTrasporto;  // and time
    // Rows 1 .. 200 at places 0 .. 199; missing places print as empty rows.
    std::vector<docedit::RigaDoc> righe;
    // The discount column (field 58) is printed; a deposit's DDT has none.
    bool sconti = true;
    // A DDT without described rows still prints its one page of heading.
    bool paginaSenzaRighe = false;
};

// The discount column: the first discount as the print statement writes a number (" 10",
// "-5"), "+" when both are set, the second without blanks: " 10+5", " 10", "5", "".
std::string scontiddt(int sconto1, int sconto2);

// Prints the DDT on `printer`'s document and into the print file at `path` (replaced), ends
// the printer document and closes the file. A DDT without described rows prints no page and
// leaves the print file with its format line only, unless it asks for its page
// (`paginaSenzaRighe`).
EsitoPagine stampaddt(forms::Printer& printer, vb::Err& err, const std::string& path,
                      const printing::Settings& settings, const DatiDdt& dati,
                      const layouts::Layout& layout, layouts::Grid& grid);

} // namespace amb::report
