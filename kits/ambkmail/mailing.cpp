// The mail run of the main window: the merged letter of every marked recipient with an
// address, as a plain-text message under the subject of the window, one message and one
// connection each, by the route of the mail settings. Recipients without an address lose
// their mark first; those whose letter cannot be made (a customer deleted or changed since the
// list was filled among them) or whose message does not leave are listed after the run with
// the cause.

#include "kits/ambkmail/ambkmail.h"

#include "common/mail/send.h"
#include "common/mail/settings.h"
#include "kits/ambkmail/program.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace ambkmail {

void Ambkmail::inviaprospetti()
{
    nonRaggiunti_.clear();
    amb::mail::MailSettings settings;
    vb::Err err;
    const int letti = amb::mail::leggeconfig(program_.install(), settings, err);
    if (err) {
        forms::showFileError(app(), err, amb::mail::settingsPath(program_.install()));
        return;
    }
    if (letti == -1) {
        app().msgBox("Non sono stati definiti i parametri di posta elettronica tramite "
                     "l'apposita funzione prosposta dal menu 'Internet'.",
                     forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return;
    }
    const std::string path = prospettoPronto();
    if (path.empty())
        return;
    if (app().msgBox("Inviare il prospetto a mezzo posta elettronica?",
                     forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                     "Stampa prospetti") != forms::MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);

    // Every listed customer without an address, marked or not, loses its mark.
    for (int i = 1; i < righe_; ++i) {
        const long p = static_cast<long>(vb::val(elenco.textMatrix(i, colonnaRecord)));
        if (p <= 0)
            continue;
        amb::records::RecCliente c;
        if (!program_.files().cli.isOpen() || !program_.files().cli.get(p, c))
            program_.err().dismiss("a customer that cannot be read has no address to mail");
        if (vb::trim(c.email).empty())
            elenco.setTextMatrix(i, colonnaSegno, "NO");
    }
    app().doEvents();

    preparaverifica();
    const std::string subject = vb::trim(Text1[10].text());
    const amb::mail::Route route = amb::mail::kitRouteFor(settings.sendMode);
    for (int i = 1; i < righe_; ++i) {
        if (elenco.textMatrix(i, colonnaSegno) != "SI")
            continue;
        const long p = static_cast<long>(vb::val(elenco.textMatrix(i, colonnaRecord)));
        if (p <= 0)
            continue;
        const std::string name = vb::trim(elenco.textMatrix(i, 0));
        amb::records::RecCliente cliente;
        std::string cause;
        if (!preparalettera(path, p, cliente, cause)) {
            nonRaggiunti_.push_back(name + ": " + cause);
            continue;
        }
        amb::mail::Message message;
        message.recipient = vb::trim(cliente.email);
        message.subject = subject;
        message.body = vb::replace(testo.text(), "\n", "\r\n");
        amb::mail::Outcome outcome = program_.sender().send(route, settings, message);
        if (!outcome.sent)
            nonRaggiunti_.push_back(name + " (" + message.recipient + "): " + outcome.cause);
        app().doEvents();
    }
    app().setMousePointer(forms::MousePointer::Default);
    mostranonraggiunti("Il prospetto non è stato inviato a:");
}

} // namespace ambkmail
