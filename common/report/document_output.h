#pragma once
// What a document window does after its save when the person asks for paper and a PDF: the
// copies asked one after the other, then the PDF program run on the last print file. The
// print file is the window's from the first copy to the end of the PDF program's run (a
// TurnoStampa held across both), so another program cannot rewrite it in between.
//
//     TurnoStampa turno(app, install);
//     stampacopie(app, {"Stampare l'ordine?", "Ordine cliente", "Stampa ordine"},
//                 [&] { return turno.prendi() && stampaunacopia(); });
//     if (stampato == 1) offripdf(app, install, program.runProgram, [&] { return riga(); });

#include "common/report/document_pdf.h"
#include "common/report/document_print.h"
#include "common/report/pdf_output.h"
#include "common/report/print_file_lock.h"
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

// What the PDF program did on a document's command line: whether it was started, and the PDF
// it wrote at `RigaPdf::percorso` (a path of this computer; empty when that file is not there
// or is the one that was there before).
struct PdfFatto
{
    bool avviato = false;
    std::string scritto;
    // The PDF program could not mail it, for `causaPosta` (the first cause it reported, fit to
    // follow "Invio e-mail non riuscito: "; empty when its report could not be read).
    bool postaNonInviata = false;
    std::string causaPosta;
};

// Runs the PDF program on a document's command line `c.riga` by `run`, which waits for its end,
// holding the print file's lock meanwhile (shared with the window's turn when it holds one; a
// lock not taken is said and nothing runs); a program that cannot be started is said. Its
// notice (`c.avviso`: the mail that cannot go) is said first; after the run, a mail that did
// not go is said with its cause and where the PDF is (postaNonRiuscita), else, when the PDF
// program wrote the file `c.percorso` (there, and not the file that was there before), where
// it was written is said (pdfCreato). True when the PDF program ran; `fatto`, when given,
// receives what it did.
bool eseguipdf(forms::Application& app, const vb::Installation& install, const ProgramRun& run,
               const RigaPdf& c, PdfFatto* fatto = nullptr);

// Runs the PDF program on `c.riga` by `run`, which waits for its end, as eseguipdf does, but
// takes no lock and says nothing: for a run of documents that holds the print file's lock
// itself and says at its end where the PDFs went and which mail could not go (`c.avviso`, and
// the cause the PDF program reported). The PDF program is asked to report a mail that did not
// go rather than say it (mailReportPath); a report that cannot be made leaves it to its box.
PdfFatto eseguipdfmuto(const vb::Installation& install, const ProgramRun& run, const RigaPdf& c);

// Asks whether to make the PDF; on Yes runs the PDF program (eseguipdf) on the line `comando`
// gives, or shows its refusal.
void offripdf(forms::Application& app, const vb::Installation& install, const ProgramRun& run,
              const std::function<RigaPdf()>& comando);

// Says postaSenzaIndirizzo, when there is something to say, as a document's mail box is
// ticked: `postael` ticked for the recipient's `email`.
void avvisaposta(forms::Application& app, bool postael, const std::string& email,
                 bool fornitore = false);

} // namespace amb::report
