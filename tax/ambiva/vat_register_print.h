#pragma once
// The printout of a VAT register (`stamparegistroiva`), on the printer or into the print file
// from which the PDF program makes `registroiva.pdf`. It prints the register's rows as the
// computation left them, keeping the rows of one document on one page: a page the next
// document does not fit on is filled with empty lines and closed by an "A riportare" line with
// the running totals of what was printed. The summary by position, "Riepilogo importi", stands
// at the foot of the last page. With numbering asked the pages carry "Pagina" and the label
// number + "/" + year ("15/2024"), the number rising page by page.

#include "common/printing/settings.h"
#include "common/report/pdf_output.h"
#include "platform/vb/installation.h"
#include "tax/ambiva/vat_register.h"

#include <string>
#include <vector>

namespace forms {
class Application;
} // namespace forms

namespace ambiva {

// The page numbering of the register window (`numera`, `Text` 0 and 1).
struct NumerazioneRegistro
{
    bool numera = false;
    // The first page number as typed; "1" after a printout that found it below 1.
    std::string primaPagina;
    std::string anno;
};

// Prints `righe` (the grid's rows below the heading) of the register `tipo` with the summary of
// `totperiodo` and the descriptions `descrizioni`: route 0 the printer (after "Iniziare la
// stampa?"), 1 the print file and then the PDF program on it, told once it made the PDF. A
// print file that cannot be written is told naming it. True when the output was made.
bool stamparegistroiva(forms::Application& app, const vb::Installation& install,
                       amb::printing::Settings& settings, const amb::report::ProgramRun& run,
                       int modo, TipoRegistro tipo, const std::vector<RigaRegistro>& righe,
                       const TotaliRegistro& totperiodo, const Descrizioni& descrizioni,
                       NumerazioneRegistro& pagine);

} // namespace ambiva
