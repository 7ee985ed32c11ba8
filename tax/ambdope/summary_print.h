#pragma once
// The summary list "Riepilogo dati spesometro" of the gathered operations, on the printer or
// through the print description file into `spesometro.pdf` of the company's PDF folder: every
// row of the list (section headings and closing empty rows too) in its headed columns.

#include "common/printing/settings.h"
#include "common/report/listing_print.h"
#include "common/report/pdf_output.h"
#include "tax/ambdope/elenco.h"

#include <string>

namespace forms {
class Application;
}

namespace ambdope {

inline constexpr const char* titoloRiepilogo = "Riepilogo dati spesometro";

// The printer route asks first; the PDF route runs the PDF program and tells the folder only
// once the PDF is there.
void stampaspesometro(forms::Application& app, const vb::Installation& install,
                      amb::printing::Settings& settings, const amb::report::ProgramRun& run,
                      amb::report::Destination destination, const Elenco& elenco,
                      const std::string& cartellapdf);

} // namespace ambdope
