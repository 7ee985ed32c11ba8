#pragma once
// The older PDF program. It takes the PDF service program's command line (comando.h), turns
// the portrait print description file into a PDF through PdfWriter13 and, when a recipient is
// given, mails the PDF by the suite's SMTP sender on port 25 with the older header set; then
// it ends.
//
//     ambypdf::Program program(host, vb::Installation::fromEnvironment(), commandLine);
//     return program.run();                   // 0 the PDF made (and mailed), 1 otherwise
//
// Whenever no PDF is made (no mail settings, a print file missing, unreadable or not in the
// portrait format, a PDF file that cannot be written) it says why in a box titled
// "Attenzione" and ends with 1; so does a mailing that fails, naming where the PDF is. A
// print file with a faulty record gives the pages before it, and says so.
// Paths are paths of the programs (vb::Installation::resolve).

#include "pdf/ambypdf/comando.h"

#include "common/archives/own_folders.h"
#include "common/mail/settings.h"

#include "platform/forms/application.h"
#include "platform/vb/installation.h"

#include <memory>
#include <string>
#include <vector>

namespace forms {
class Host;
}

namespace ambypdf {

class AmbypdfWindow;

inline constexpr const char* msgNoMailSettings =
    "Non sono stati definiti i parametri di posta elettronica";
inline constexpr const char* msgNoPdf = "Il file PDF non è stato creato: ";
// After msgNoPdf, for a command line that names no print file.
inline constexpr const char* msgNoPrintFile = "la riga di comando non indica il file di stampa.";
inline constexpr const char* msgPdfCutShort =
    "Il file PDF contiene solo le pagine che precedono un elemento non valido del file di "
    "stampa: ";
inline constexpr const char* msgMailFailed = "Invio e-mail non riuscito: ";
// Where the PDF goes when the command line names none.
inline constexpr const char* defaultPdf = "\\ambwin\\rto\\ambdoc.pdf";

class Program
{
public:
    Program(forms::Host& host, vb::Installation install, std::string commandLine);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    int run();

    // Test-only: a fixed creation date, and the SMTP time limits in seconds.
    void setFixedCreationDate(std::string pdfDate) { fixedDate = std::move(pdfDate); }
    void setSmtpTimeouts(double connect, double reply)
    {
        connectSeconds = connect;
        replySeconds = reply;
    }
    // The SMTP port (25, the older programs' only one); tests point it at their own server.
    void setSmtpPort(int port) { smtpPort = port; }

    const Comando& comando() const { return fields; }
    const std::string& subject() const { return oggetto; }
    const std::string& body() const { return testo; }
    // The PDF path as the programs name it (the default filled in).
    const std::string& pdfPath() const { return filePdf; }
    const AmbypdfWindow& window() const { return *form; }
    // The server's replies as they were added to the window's list.
    const std::vector<std::string>& serverReplies() const { return replies; }

private:
    int formLoad();
    void readMailText();
    // The first four mail settings into `posta`; the refusal to show when they are missing or
    // cannot be read, "" when read.
    std::string leggipostabase();
    int fail(const std::string& text);
    bool sendPdf(const std::string& pdfFile);

    forms::Application app;
    std::unique_ptr<AmbypdfWindow> form;
    vb::Installation install;
    // The installation's root, \ambwin and the program folder, held from the start to the end:
    // the print file, the mail text and the PDF below them are reached through them, never
    // through a link; the program converts nothing when one is refused.
    amb::archives::ProgramFolders folders;
    std::string commandLine;
    std::string fixedDate;
    double connectSeconds = 8;
    double replySeconds = 5;
    int smtpPort = 25;

    Comando fields;
    std::string filePdf;
    std::string oggetto; // mail subject
    std::string testo;   // mail body, each line followed by CR LF
    amb::mail::MailSettings posta;
    std::vector<std::string> replies;
};

} // namespace ambypdf
