/*
 * Finds the folder for report PDFs, builds the command lines of the PDF program, runs it, and
 * opens or picks finished PDFs. Stored paths such as "C:" stay as written in command lines and are
 * resolved against the installation only when this code itself looks at the disk. A report run
 * goes from the folder setting to the full path, then to the program, and ends with a check that
 * the file exists. Outcomes reach the user as message boxes.
 */
#include "common/report/pdf_output.h"

#include "common/archives/pdf_settings.h"
#include "common/launch/launch.h"
#include "common/report/document_pdf.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_written.h"
#include "platform/forms/host.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <filesystem>

namespace amb::report {

namespace {

using archives::PdfKind;
using archives::PdfSettings;

// The row of the settings that holds the folder of the reports.
constexpr int reportsRow = static_cast<int>(PdfKind::Prospetti);

} // namespace

std::string reportPdfFolder(const vb::Installation& install, int company, std::string* first,
                            std::string* second)
{
    const PdfSettings settings = PdfSettings::read(install, company);
    // Each element is taken trimmed: a folder line of blanks is no folder.
    auto element = [&](int column) {
        // With incomplete settings every element reads as empty, so the flags come back empty and
        // the folder falls back to "C:".
        return settings.complete ? vb::trim(settings.element(reportsRow, column)) : std::string();
    };
    if (first)
        *first = element(0);
    if (second)
        *second = element(1);
    const std::string folder = element(2);
    return folder.empty() ? std::string("C:") : folder;
}

std::string mailReportPath(const vb::Installation& install)
{
    return install.resolve("c:\\ambdoc.esi");
}

std::string postaNonRiuscita(const std::string& cause, const std::string& pdf)
{
    return "Invio e-mail non riuscito: " + cause + "; il PDF è stato salvato in " + pdf + ".";
}

std::string pdfPath(const std::string& folder, const std::string& fileName)
{
    std::string f = vb::trim(folder);
    // The fallback folder "C:" with "mastrino.pdf" gives "C:\mastrino.pdf"; a folder already
    // ending in a backslash gets no second one.
    if (vb::right(f, 1) != "\\")
        f += "\\";
    return f + fileName;
}

std::string pdfProgramCommandLine(const std::string& pdf)
{
    // The PDF program's fields: mail text, print description file, PDF path, recipient.
    return launch::programPath("ambxpdf") + " ***,c:\\ambdoc.rto," + pdf + ", ***";
}

std::string pdfCommaRefusal(std::initializer_list<PdfField> fields)
{
    // Fields are checked in the order given and only the first offender is reported. A folder such
    // as "C:\a,b" would turn one field of the command line into two and shift all that follow.
    for (const PdfField& f : fields)
        if (f.testo.find(',') != std::string::npos)
            return std::string("Il PDF non può essere generato: ") + f.nome +
                   " contiene una virgola (" + f.testo + ").";
    return {};
}

std::string documentPdfCommandLine(const std::string& mailText, const std::string& pdf,
                                   const std::string& recipient, const std::string& background)
{
    std::string line = launch::programPath("ambxpdf") + " " + mailText + ",c:\\ambdoc.rto," +
                       pdf + "," + recipient;
    // Left out entirely when empty, so the line has either four or five fields and never ends in a
    // bare comma.
    if (!background.empty())
        line += "," + background;
    return line;
}

bool startPdfProgram(forms::Application& app, const vb::Installation& install,
                     const ProgramRun& run, const std::string& folder, const std::string& fileName)
{
    namespace fs = std::filesystem;
    const std::string pdf = pdfPath(folder, fileName);
    const fs::path made = install.resolve(pdf);
    vb::Err gone;
    // Must come before the run: success is judged below by the file being there, and an old copy
    // would look like a new one. A failed deletion is dismissed and does not stop the run.
    if (!vb::deleteFile(gone, made.string()))
        gone.dismiss("an older file left there is replaced by the program that makes the PDF");
    app.doEvents();
    // The program gets the path as written, while the deletion and the later check use the
    // resolved one. Only whether it started is read from the status; its exit code is not looked
    // at here.
    const vb::ProcessStatus status = run(pdfProgramCommandLine(pdf));
    app.doEvents();
    app.setMousePointer(forms::MousePointer::Default);
    if (!status.started()) {
        app.msgBox("Non è possibile eseguire il programma di generazione dei files PDF.",
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
        return false;
    }
    if (!vb::ordinaryFileAt(made.string())) {
        app.msgBox("Il file " + fileName + " non è stato creato.",
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
        return false;
    }
    pdfCreato(app, made.string());
    return true;
}

void pdfCreato(forms::Application& app, const std::string& made)
{
    app.msgBox(forms::fileCreato(made), forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
               "Attenzione");
}

namespace {
bool endsWithPdf(const std::string& name)
{
    // The length test has to come first: for a shorter name the unsigned subtraction would wrap
    // and substr would throw.
    return name.size() >= 4 && vb::lcase(name.substr(name.size() - 4)) == ".pdf";
}
} // namespace

void ApriPDF(forms::Application& app, forms::Host& host, const vb::Installation& install,
             const std::string& percorsopdf)
{
    const std::string name = vb::trim(percorsopdf);
    const std::string path = install.resolve(name);
    // Zero means the desktop took the file; 2, 3 and 31 each select a message below. The folder is
    // checked before the file, so a missing folder gives 3 and not 2.
    int result = 0;
    namespace fs = std::filesystem;
    // No name, or a folder, is no PDF file: the desktop would open the folder instead.
    if (name.empty())
        result = 2;
    else if (!vb::folderExists(fs::path(path).parent_path().string()))
        result = 3;
    else if (!vb::ordinaryFileAt(path) || !endsWithPdf(name))
        // Only an ordinary file named ".pdf", looked at on what is opened there (a link at its
        // name is none), is handed to the desktop: any other stored path would have it run or
        // open whatever the path names.
        result = 2;
    else if (!host.openWithDesktop(path))
        result = 31;
    if (result == 0)
        return;
    if (result == 31) {
        // The file is there: the person can still open it, from where it was written.
        const fs::path file(path);
        app.msgBox("Non è installato alcun programma per aprire i file PDF. Il file " +
                       file.filename().string() + " è stato salvato nella cartella " +
                       file.parent_path().string(),
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "ApriPDF");
        return;
    }
    // Only 2 and 3 get this far, as 0 and 31 have returned.
    const char* cause = result == 2 ? "File PDF non trovato" : "Cartella o Percorso non trovato";
    app.msgBox("Si è verificato l'errore " + std::to_string(result) + " - " + cause,
               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "ApriPDF");
}

void apricopiapdf(forms::Application& app, forms::Host& host, const vb::Installation& install,
                  const std::string& percorsopdf, const std::string& documento)
{
    const std::string name = vb::trim(percorsopdf);
    // A file that exists but is not named ".pdf" also goes this way, and is then reported by
    // ApriPDF as error 2. The message below is for a copy that is absent or was never stored.
    if (!name.empty() && vb::ordinaryFileAt(install.resolve(name)))
        return ApriPDF(app, host, install, name);
    std::string testo = "Della " + documento + " non è stata fatta una copia PDF";
    if (!name.empty())
        testo += ": il file " + name + " non c'è";
    app.msgBox(testo, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "ApriPDF");
}

void sceglipdf(forms::Application& app, forms::CommonDialog& dialog, forms::Label& pdf)
{
    // The same property carries the pattern into the dialog and the choice out of it, so it is set
    // again before each showing.
    dialog.fileName = "*.pdf";
    dialog.showOpen();
    const std::optional<std::string> scelto = pdfscelto(dialog.fileName);
    if (!scelto)
        return;
    // An empty text means the path fits. Otherwise the text is the start of the message, and the
    // caption keeps its earlier value.
    const std::string troppoLungo = percorsoPdfTroppoLungo(*scelto);
    if (!troppoLungo.empty()) {
        app.msgBox(troppoLungo + ": scegliere un file con un percorso più breve.",
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
        return;
    }
    pdf.setCaption(*scelto);
}

} // namespace amb::report
