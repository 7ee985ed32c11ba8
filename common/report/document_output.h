#pragma once
// What a document window does after its save when the person asks for paper and a PDF: the
// copies asked one after the other, then the PDF program started on the last print file.
//
//     stampacopie(app, {"Stampare l'ordine?", "Ordine cliente", "Stampa ordine"},
//                 [&] { return stampaunacopia(); });
//     if (stampato == 1) offripdf(app, program.startProgram, [&] { return riga(); });

#include "common/report/document_pdf.h"
#include "common/report/document_print.h"
#include "common/report/pdf_output.h"
#include "platform/forms/application.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <functional>
#include <string>

namespace amb::report {

struct DomandeStampa
{
    std::string domanda;     // "Stampare il preventivo?"
    std::string titolo;      // its title
    std::string titoloCopie; // the title of "Stampa altra copia?"
};

// Asks the question; on Yes prints a copy with `copia` and asks for another while the answer
// is Yes. `copia` returns false when its print file could not be written, which ends the
// copies.
void stampacopie(forms::Application& app, const DomandeStampa& d,
                 const std::function<bool()>& copia);

// Runs `stampa` on the print file under the hourglass pointer.
EsitoPagine stampasufile(forms::Application& app, const vb::Installation& install,
                         const std::function<EsitoPagine(const std::string& rto)>& stampa);

// Asks whether to make the PDF; on Yes starts the PDF program on the line `comando` gives, or
// shows its refusal; a program that cannot be started is told.
void offripdf(forms::Application& app, const ProgramRun& run,
              const std::function<RigaPdf()>& comando);

} // namespace amb::report
