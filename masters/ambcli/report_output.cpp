/*
 * Finds the folder for PDF reports, builds the file's path, starts the PDF program on it and opens
 * a stored PDF. A report window would take the folder from `reportPdfFolder` and hand it to
 * `startPdfProgram`, which joins it to the file name through `pdfPath`.
 */
#include "masters/ambcli/report_output.h"

#include "masters/ambcli/program.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/host.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <filesystem>

namespace ambcli {

std::string reportPdfFolder(const vb::Installation& install, int company, std::string* first,
                            std::string* second)
{
    // A local error object keeps a missing settings file out of the program's own error state: the
    // caller just gets the default folder.
    vb::Err err;
    std::vector<std::string> lines =
        vb::readTextFile(err, install.companyFile(company, "ambrelo.pdf"));
    // The length test also guards the fixed indexes 36 to 38 below.
    if (err || lines.size() < 84) {
        if (first)
            first->clear();
        if (second)
            second->clear();
        return "C:";
    }
    if (first)
        *first = lines[36];
    if (second)
        *second = lines[37];
    return lines[38].empty() ? std::string("C:") : lines[38];
}

// "C:" and "a.pdf" give "C:\a.pdf"; a folder that already ends with a backslash gets no second
// one.
std::string pdfPath(const std::string& folder, const std::string& fileName)
{
    std::string f = vb::trim(folder);
    if (vb::right(f, 1) != "\\")
        f += "\\";
    return f + fileName;
}

void startPdfProgram(Program& program, const std::string& folder, const std::string& fileName,
                     const std::string& upperName)
{
    forms::Application& app = program.app();
    // The PDF program's fields: mail text, print description file, PDF path, recipient.
    const std::string pdf = pdfPath(folder, fileName);
    // The fields are separated by commas and each "***" marks one left unused, here the mail text
    // and the recipient.
    const std::string commandLine = "\\ambwin\\ambwin\\ambxpdf ***,c:\\ambdoc.rto," + pdf + ", ***";
    app.doEvents();
    vb::ProcessStatus status = program.startProgram(commandLine);
    app.doEvents();
    // Reset before the outcome is tested, so that both messages appear with the normal pointer.
    app.setMousePointer(forms::MousePointer::Default);
    if (!status.started()) {
        app.msgBox("Non è possibile eseguire il programma di generazione dei files PDF.",
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
        return;
    }
    // The folder as the computer names it: the programs' "C:" is a folder of the installation.
    const std::string where =
        std::filesystem::path(program.install().resolve(pdf)).parent_path().string();
    app.msgBox("Il file " + upperName + " è stato creato all'interno della cartella " + where,
               forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
}

// The path is resolved first, so the checks and the desktop work on the real location and not on
// the programs' "C:".
void ApriPDF(Program& program, const std::string& percorsopdf)
{
    const std::string path = program.install().resolve(vb::trim(percorsopdf));
    int result = 0;
    namespace fs = std::filesystem;
    // With an error code `exists` does not throw: a path that cannot be examined is reported as
    // not found.
    std::error_code ec;
    // The folder is tested before the file, since a missing folder also means a missing file and
    // would otherwise be told as error 2 instead of 3.
    if (!fs::exists(fs::path(path).parent_path(), ec))
        result = 3;
    else if (!fs::exists(path, ec))
        result = 2;
    else if (!program.host().openWithDesktop(path))
        result = 31;
    if (result == 0)
        return;
    const char* cause = result == 2   ? "File PDF non trovato"
                        : result == 3 ? "Cartella o Percorso non trovato"
                                      : "Programma Acrobat Reader non installato o non disponibile";
    program.app().msgBox("Si è verificato l'errore " + std::to_string(result) + " - " + cause,
                         forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "ApriPDF");
}

} // namespace ambcli
