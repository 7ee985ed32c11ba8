#include "pdf/ambypdf/program.h"

#include "pdf/ambypdf/ambypdf_window.h"
#include "pdf/ambypdf/conversion.h"

#include "common/launch/held_folders.h"
#include "common/mail/send.h"
#include "common/report/print_file.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/host.h"
#include "platform/vb/files.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace ambypdf {

Program::Program(forms::Host& host, vb::Installation installation, std::string line)
    : app(host, "Ambrelo DRUMO per Windows"), form(std::make_unique<AmbypdfWindow>(app)),
      install(std::move(installation)), folders(amb::archives::holdProgramFolder(install)),
      commandLine(std::move(line))
{
}

Program::~Program() = default;

int Program::run()
{
    app.start();
    // No PDF: exit code 1.
    if (amb::launch::foldersRefused(app, folders, 1))
        return app.exitCode();
    const int code = formLoad();
    app.quit(code);
    return app.exitCode();
}

int Program::fail(const std::string& text)
{
    app.msgBox(text, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
    return 1;
}

void Program::readMailText()
{
    if (fields.mailTextPath.empty() || fields.mailTextPath == "***")
        return;
    vb::Err err;
    const std::vector<std::string> lines =
        vb::readTextFile(err, install.resolve(fields.mailTextPath));
    vb::clearIfMissing(err); // no mail text: an empty subject and body
    if (err) {
        // A text that is there and cannot be read would send a mail without its words.
        forms::showFileError(app, err, fields.mailTextPath);
        return;
    }
    if (lines.empty())
        return;
    oggetto = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i)
        testo += lines[i] + "\r\n";
}

std::string Program::leggipostabase()
{
    // The older programs know the first four lines only: account, name, address, server.
    vb::Err err;
    const bool nonLetti = amb::mail::leggeconfig(install, posta, err) != 0;
    // Settings that cannot be read are not missing ones: the refusal names the file.
    if (err)
        return forms::fileErrorText(err, amb::mail::settingsPath(install));
    return nonLetti ? msgNoMailSettings : "";
}

int Program::formLoad()
{
    fields = splitComando(commandLine);
    // A line without a print file (none at all, or a text without commas) is none of the
    // callers': nothing is converted or mailed, and no window of the program opens.
    if (vb::trim(fields.printFilePath).empty())
        return fail(std::string(msgNoPdf) + msgNoPrintFile);
    readMailText();
    form->show();
    app.doEvents();

    if (const std::string refused = leggipostabase(); !refused.empty())
        return fail(refused);

    const std::string printFile = install.resolve(fields.printFilePath);
    if (!vb::fileExists(printFile))
        return fail(std::string(msgNoPdf) + "il file di stampa " + fields.printFilePath +
                    " non esiste.");
    {
        vb::Err err;
        amb::report::PrintFileReader in(err);
        if (!in.open(printFile))
            return fail(std::string(msgNoPdf) + forms::fileErrorText(err, printFile));
        const std::string header = in.formatLine();
        in.close();
        vb::clearIfPastEnd(err); // an empty file has no first line: it is not a portrait one
        if (header != amb::report::formatLinePortrait)
            return fail(std::string(msgNoPdf) + "il file di stampa " + fields.printFilePath +
                        " non è una stampa verticale (prima riga \"" + header +
                        "\"): questo programma converte solo le stampe verticali.");
    }

    filePdf = fields.pdfPath.empty() ? std::string(defaultPdf) : fields.pdfPath;
    const std::string pdfFile = install.resolve(filePdf);
    const Conversion c = convertirtobase(printFile, pdfFile, fixedDate);
    if (!c.made)
        return fail(std::string(msgNoPdf) + c.cause);
    if (c.cutShort)
        // The pages before the faulty record are in the PDF; the person must know the rest
        // is missing before the file goes anywhere.
        app.msgBox(std::string(msgPdfCutShort) + c.cause + ".",
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");

    if (noMail(fields.recipient))
        return 0;
    return sendPdf(pdfFile) ? 0 : 1;
}

bool Program::sendPdf(const std::string& pdfFile)
{
    vb::Launcher launcher(install);
    amb::mail::Sender sender(app, install, launcher);
    sender.setReplyLog([this](const std::string& reply) {
        replies.push_back(reply);
        form->List1.addItem(reply);
    });
    sender.setSmtpTimeouts(connectSeconds, replySeconds);
    sender.setPlainHeaders(true);
    amb::mail::MailSettings settings = posta;
    settings.port = std::to_string(smtpPort);
    const amb::mail::Message message{fields.recipient, oggetto, testo, pdfFile};
    const amb::mail::Outcome outcome = sender.send(amb::mail::Route::Smtp, settings, message);
    if (outcome.sent)
        return true;
    app.msgBox(std::string(msgMailFailed) + outcome.cause + "; il PDF è stato salvato in " +
                   filePdf + ".",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
    return false;
}

} // namespace ambypdf
