#pragma once
// The journal book "Libro giornale" (`stampagiornale`): the rows of the last compilation on the
// printer or into the print description file and through the PDF program (giornalepd.pdf).
// An entry is never split by a page change when it fits on a page; every page ends with an
// "A riportare" row of the running totals and the next one opens with the same totals as
// "Riporto"; the pages may carry a register label " n/yyyy"; with the VAT details the VAT
// summaries of issued and received invoices follow the last entry.

#include "common/printing/settings.h"
#include "common/report/pdf_output.h"
#include "reports/ambstig/journal_compilation.h"

#include <string>
#include <vector>

namespace forms {
class Application;
}

namespace ambstig {

struct JournalPrintOptions
{
    bool visiva = false;     // 9 columns with the VAT details and the summaries
    bool numera = false;     // register pages from `primaPagina` / `anno`
    std::string primaPagina; // set to "1" when it reads below 1
    std::string anno;
};

inline constexpr char titoloGiornale[] = "Libro giornale";

// `righe`: every row of the compilation, the opening "Riporto", the lines and the closing
// "A riportare". Printer: asks first (the question names the landscape sheet when `visiva`);
// a No prints nothing. Print file: a file not written whole is told naming it and no PDF is
// made. True when the output was made (the PDF told as made by the PDF program).
bool stampagiornale(forms::Application& app, const vb::Installation& install,
                    amb::printing::Settings& settings, const amb::report::ProgramRun& run,
                    int route, const JournalRows& righe, const TotIva& totiva,
                    const VatLabels& labels, JournalPrintOptions& options);

} // namespace ambstig
