#pragma once
// The PDF service program. A program of the suite writes its printout into the print
// description file and starts this program with the argument text of comandopdf.h; the
// program converts the file into a PDF through the PDF writer, saves it where the caller
// asked, deletes the print description file and ends. It has no dialogue with the person: a
// status window, and message boxes titled "Attenzione" for the failures.
//
//     ambxpdf::Program program(host, args);   // args: the command line's arguments
//     return program.run();
//
// Paths of the argument text are paths of the programs (vb::Installation::resolve); a Linux
// absolute path is used as given. Files that the program names itself (the company's PDF
// settings, the default PDF) stay inside the installation's folders.

#include "pdf/ambxpdf/program/comandopdf.h"
#include "pdf/ambxpdf/program/installed_fonts.h"

#include "common/mail/send.h"
#include "common/mail/settings.h"

#include "platform/forms/application.h"
#include "platform/vb/installation.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace forms {
class Host;
}
namespace pdf {
class PdfWriter;
}
namespace amb::report {
class PrintFileReader;
}

namespace ambxpdf {

class Ambxpdf;

// Message texts the person sees.
inline constexpr const char* msgPrintFileMissing =
    "Si è verificato un errore in fase di creazione del file PDF: la cartella definita per il "
    "salvataggio del files PDF potrebbe essere inesistente.";
inline constexpr const char* msgPdfNotCreated =
    "Si è verificato un errore in fase di creazione del file PDF";
inline constexpr const char* msgBadCommandLine =
    "Si è verificato un errore in fase di creazione del file PDF: riga di comando non valida.";
inline constexpr const char* copySubjectPrefix = "Copia messaggio inviata a ";

// At most this many font names of a print file are collected: later new names replace the
// last row.
inline constexpr std::size_t maxPrintFonts = 50;

// One font of the print file: the name as written there, and the name given to the writer.
struct FontRow
{
    std::string name;
    std::string alias;
};

class Program
{
public:
    // The installation from the environment and the installed fonts from fontconfig.
    Program(forms::Host& host, const std::vector<std::string>& args);
    Program(forms::Host& host, vb::Installation install, std::string argumentText,
            FontLister fonts = listTrueTypeFonts);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the whole conversion and returns the exit code (0).
    int run();

    // Test-only: a fixed creation date for the PDF (see pdf::PdfWriter::setFixedCreationDate).
    void setFixedCreationDate(std::string pdfDate) { fixedCreationDate = std::move(pdfDate); }
    // The folder of the installed programs, where the mail-sender program is found (by default
    // the folder of this program).
    void setExecutablesFolder(std::string folder) { executablesFolder = std::move(folder); }

    // The mail settings read at start-up.
    const amb::mail::MailSettings& mailSettings() const { return parametriposta; }

    // What the start-up gathered, for tests.
    const std::vector<FontRow>& fonts() const { return tabellafont; }
    const std::vector<InstalledFont>& installedFonts() const { return fontinstallati; }
    const std::string& pdfPath() const { return filePdf; }
    const std::string& subject() const { return oggetto; }
    const std::string& body() const { return testo; }
    // The first and second line of each of the 21 groups of the company's PDF settings.
    const std::array<std::pair<std::string, std::string>, 21>& pdfSettings() const
    {
        return impostazionipdf;
    }

private:
    void formLoad();
    void readEmailText(const std::string& field1);
    void readPdfSettings(const std::string& field1);
    std::string companyFolderOf(const std::string& field1) const;
    void prescan(amb::report::PrintFileReader& in);
    void cercafonts();

    // The conversion (convertirto.cpp).
    // `in` holds the print file as the font scan read it (its errors in `err`).
    void convertirto(amb::report::PrintFileReader& in, vb::Err& err);
    void pageStart(pdf::PdfWriter& writer);
    // The mailing step: the PDF to the recipient, and the copy when the settings ask for it.
    void mailPdf();
    void sendPdf(amb::mail::Sender& sender, const std::string& recipient,
                 const std::string& subject);
    void deletePrintFile();

    forms::Application app;
    std::unique_ptr<Ambxpdf> form;
    vb::Installation install;
    std::string argumentText;
    FontLister fontLister;
    std::string fixedCreationDate;
    std::string executablesFolder;
    amb::mail::MailSettings parametriposta;

    ComandoPdf comando;
    std::string fileStampa;   // the print description file being converted
    std::string filePdf;      // the PDF to write
    std::string destinatario; // recipient, "***" for none
    std::string sfondo;       // background PDF, or empty
    std::string oggetto;      // e-mail subject
    std::string testo;        // e-mail body, each line followed by CR LF
    int orientamento = 0;     // 0 portrait, 1 landscape
    bool isFixedPrintFile = false;
    // The mail settings or the e-mail text could not be read (said): the PDF is not mailed.
    bool nonInviare = false;
    // A mail of the PDF could not go: said, with where the PDF is; the exit code tells the
    // caller (amb::report::pdfSenzaPosta).
    bool postaNonInviata = false;
    std::vector<FontRow> tabellafont;
    std::vector<InstalledFont> fontinstallati;
    // The installed file of each print font (tabellafont's order), looked for on the first page
    // of a conversion: the installed fonts do not change while it runs.
    std::vector<std::optional<std::string>> fontFiles;
    std::array<std::pair<std::string, std::string>, 21> impostazionipdf;
};

} // namespace ambxpdf
