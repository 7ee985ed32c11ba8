#pragma once
// The settlement statement (`stampaliquidazione`): the sheet of the settlement window as a
// four-column listing, labels in the first column and amounts in the others, on the printer
// or into the print file from which the PDF program makes `registroiva.pdf`.

#include "common/printing/settings.h"
#include "common/report/pdf_output.h"
#include "platform/vb/installation.h"
#include "tax/ambiva/settlement_sheet.h"
#include "tax/ambiva/vat_rules.h"

#include <string>

namespace forms {
class Application;
}

namespace ambiva {

struct Dichiarazione
{
    int posizione = 0;
    Prospetto prospetto;
    Detrforfettaria detrforfettaria{};
    PerCodice forfettarie{};
    std::string aliquotainteressi;
    // Page numbering: `numera` ticked, the first number and the year of the label.
    bool numera = false;
    std::string primaPagina;
    std::string annoPagine;
};

// The heading of the label column: "Liquidazione iva " + the period text + " " + the code text.
std::string intestazioneLiquidazione(int posizione);

// Prints the statement: route 0 the printer (after "Iniziare la stampa?"), 1 the print file
// and then the PDF program, whose outcome is told once it has ended. With numbering ticked
// and a first number below 1, `primaPagina` becomes "1". True when the output was made.
bool stampaliquidazione(forms::Application& app, const vb::Installation& install,
                        amb::printing::Settings& settings, const amb::report::ProgramRun& run,
                        int route, Dichiarazione& d, const std::string& cartellaPdf);

} // namespace ambiva
