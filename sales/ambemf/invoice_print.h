#pragma once
// The printout of the document being issued (`stampafatemf`): one copy on the printer and, in
// the same pass, a new print description file, through the one invoice printout of the suite
// with the values of the issuing windows; the form grid (`intestafatemf`) is drawn under every
// page by the shared page writer when the layout asks for it, its number caption turned to
// "Nota credito numero" on a credit note. The layout and the grid are the company's invoice
// files, read once when the composition window loads.
//
//     caricalayoutemf(program);                  // composition window load
//     amb::report::TurnoStampa turno(app, install); // the print file, up to the PDF's end
//     int filestampato = 0;
//     stampacopieemf(program, filestampato, turno); // copies while the user asks for another
//     if (filestampato == 1) ...offer the PDF...

#include "common/report/invoice_page.h"
#include "common/report/print_file_lock.h"

namespace ambemf {

class Program;

// Reads the invoice layout `ambrelo.lyf` and form grid `ambrelo.lkf` of the company into the
// composition window (the kind's defaults when a file is missing or incomplete).
void caricalayoutemf(Program& program);

// The values the printout shows: the company header, the customer and shipping boxes of the
// customer window, the number, date, payment and instalments of the finalisation window, the
// VAT breakdown and withholding of the document and its rows.
amb::report::DatiFattura datistampaemf(Program& program);

enum class EsitoStampaEmf {
    Rifiutata,      // the opening question was not answered Yes: nothing happened
    Eseguita,       // printed, and the print file written and closed
    FileNonScritto, // printed, but the print file could not be written: the user was told
    Occupata,       // the print file is another program's: the user was told, nothing printed
    Illeggibile,    // an article of the rows could not be read: said naming the file, nothing
                    // printed
};

// One copy, after the opening question ("Iniziare la stampa?", or for an electronic invoice
// the internal copy's question), the print file taken by `turno`.
EsitoStampaEmf stampafatemf(Program& program, amb::report::TurnoStampa& turno);

// The copies of the issuing flow: `filestampato` to 0, then a copy and, after a copy that went
// to the printer, "Stampa altra copia" until the answer is No; a declined copy ends them.
// `filestampato` ends at 1 when the last copy printed wrote its print file, so that the PDF is made
// only from a whole file. A print file another program holds ends them, nothing printed.
void stampacopieemf(Program& program, int& filestampato, amb::report::TurnoStampa& turno);

} // namespace ambemf
