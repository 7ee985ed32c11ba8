#pragma once
// The PDF hand-off of the report windows: the folder where reports are saved as PDF, the run
// of the PDF program `ambxpdf` on the print description file, and the opening of a stored
// PDF with the desktop's application.
//
//     std::string folder = amb::report::reportPdfFolder(install, company);
//     amb::report::startPdfProgram(app, install, runProgram, folder, "mastrino.pdf");

#include "platform/vb/installation.h"
#include "platform/vb/process.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace forms {
class Application;
class CommonDialog;
class Host;
class Label;
} // namespace forms

namespace amb::report {

// Runs a program of the suite by its launch command line and waits for it to end
// (vb::Launcher::run, or what a test puts in its place).
using ProgramRun = std::function<vb::ProcessStatus(const std::string& commandLine)>;

// The exit code of the PDF program that made the PDF but could not mail it: it said so in its own
// box together with where the PDF was saved, or wrote the cause into its mail report for its
// caller to say (mailReportPath).
inline constexpr int pdfSenzaPosta = 3;

// The PDF program's mail report, beside the print file ("c:\ambdoc.esi" in the installation).
// A caller that says itself what became of the mail makes it empty before it runs the PDF
// program and removes it after: while it is there, the PDF program shows no box for a mail that
// did not go and writes the cause there instead, one line a message.
std::string mailReportPath(const vb::Installation& install);

// What is said of a mail that did not go: "Invio e-mail non riuscito: <cause>; il PDF è stato
// salvato in <pdf>."
std::string postaNonRiuscita(const std::string& cause, const std::string& pdf);

// The folder where reports are saved as PDF: the folder of the reports row of the company's
// PDF settings `ambrelo.pdf` trimmed, "C:" when that is empty or the file is short or
// missing. `first` and `second` receive the row's first two elements trimmed (the PDF copy
// and e-mail flags; empty on a short or missing file).
std::string reportPdfFolder(const vb::Installation& install, int company, std::string* first = {},
                            std::string* second = {});

// The complete PDF path: the folder trimmed, a "\" unless it ends with one, the file name.
std::string pdfPath(const std::string& folder, const std::string& fileName);

// The launch command line of the PDF program for a print description file made into `pdf`,
// with no mail text and no recipient: its four fields joined by commas.
std::string pdfProgramCommandLine(const std::string& pdf);

// A field of a document's PDF command line, named as the refusal tells it ("la cartella PDF").
struct PdfField
{
    const char* nome;
    std::string testo;
};
// The refusal of the first field that holds a comma, which would split it for the PDF
// program: "Il PDF non può essere generato: <nome> contiene una virgola (<testo>)."; empty
// when no field holds one.
std::string pdfCommaRefusal(std::initializer_list<PdfField> fields);

// The launch command line of the PDF program for a document printed into `c:\ambdoc.rto`:
// its mail text file, the print file, the PDF path and the recipient ("***" for no mail),
// and the background PDF as a fifth field only when it is not empty.
std::string documentPdfCommandLine(const std::string& mailText, const std::string& pdf,
                                   const std::string& recipient, const std::string& background);

// Runs the PDF program on the print description file for `folder` + `fileName` and waits
// for it; then tells the user the outcome: the folder where `fileName` (named as written) was
// made, named as the computer names it (the installation's folder for "C:"), only when the
// file is there; that the file was not made; or that the PDF program cannot be run. A file of
// that name left by an earlier run is removed first, so only the new one counts. True when the
// PDF was made.
bool startPdfProgram(forms::Application& app, const vb::Installation& install,
                     const ProgramRun& run, const std::string& folder, const std::string& fileName);

// Says where the PDF program wrote the PDF at `made` (a path of this computer): "Il file <name>
// è stato creato all'interno della cartella <folder>" (exclamation icon, title "Attenzione").
void pdfCreato(forms::Application& app, const std::string& made);

// Opens a document's PDF copy with the desktop's application: only a regular file whose name
// ends in ".pdf" (in any case), anything else is "File PDF non trovato"; a failure is told with
// the error number and its cause (title "ApriPDF"). A desktop that cannot open the file has no
// program for PDF files: the message says so and names the file and its folder.
void ApriPDF(forms::Application& app, forms::Host& host, const vb::Installation& install,
             const std::string& percorsopdf);

// Opens the PDF copy of a document as ApriPDF does; when no file lies at `percorsopdf` (or no
// path is stored), says that no PDF copy was made of the document `documento` ("fattura n.
// 15"): "Della fattura n. 15 non è stata fatta una copia PDF: il file <path> non c'è"
// (exclamation icon, title "ApriPDF").
void apricopiapdf(forms::Application& app, forms::Host& host, const vb::Installation& install,
                  const std::string& percorsopdf, const std::string& documento);

// The PDF copy chosen in the open dialog `dialog` (its name set to "*.pdf") becomes the caption
// of `pdf`, as pdfscelto gives it; a choice that names no PDF, or a cancelled dialog, changes
// nothing, and a path longer than a document keeps is refused with a message, never cut.
void sceglipdf(forms::Application& app, forms::CommonDialog& dialog, forms::Label& pdf);

} // namespace amb::report
