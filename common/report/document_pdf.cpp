/*
 * Works out where a document's PDF goes and which command line makes it, or why it is refused.
 * preparapdf picks the mail text, the folder and a free file name from the request, and rigaPdf
 * adds recipient and background and builds the line. Everything travels in one RigaPdf, whose
 * `messaggio` must be looked at first, because `riga` is empty when it is set. consegnapdf joins
 * this to the run in eseguipdf; the other functions start nothing and only return values.
 */
#include "common/report/document_pdf.h"

#include "common/report/document_output.h"
#include "common/report/pdf_output.h"
#include "platform/forms/application.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace amb::report {

std::string percorsoPdfTroppoLungo(const std::string& percorso)
{
    // A path of exactly 60 fits and one of 61 is refused. The message has no full stop, since
    // preparapdf adds its advice to the end.
    if (percorso.size() <= percorsoPdfMassimo)
        return {};
    return "Il percorso del file PDF (" + percorso + ") supera i " +
           std::to_string(percorsoPdfMassimo) + " caratteri che il documento può memorizzare";
}

std::optional<std::string> pdfscelto(std::string_view fileName)
{
    std::string nome = vb::trim(fileName);
    // "PDF" may stand anywhere in the path, not only in the extension. The blanks go first so that
    // the drive's colon is found at index 1: " C:\doc\a.pdf" gives "\doc\a.pdf".
    if (vb::ucase(nome).find("PDF") == std::string::npos || nome.find('*') != std::string::npos)
        return std::nullopt;
    if (nome.size() >= 2 && nome[1] == ':')
        nome.erase(0, 2);
    return nome;
}

std::string testoMailPdf(int codazienda, const std::string& fileName)
{
    // The zeros in front are cut back to three digits: 7 becomes "0007", then "007".
    return "\\ambwin\\ambwin\\ambaz0." + vb::right("000" + std::to_string(codazienda), 3) +
           "\\" + fileName;
}

std::string cartellaPdf(const std::string& setting)
{
    const std::string cartella = vb::trim(setting);
    return cartella.empty() ? std::string("C:") : cartella;
}

long numeroPdf(const std::string& numero)
{
    // "123/A" gives 123 and "12.9" gives 12. Infinity, not-a-number and anything from 1e15 up
    // become 0 before the cast is reached.
    const double valore = vb::val(numero);
    return std::isfinite(valore) && std::fabs(valore) < 1e15
               ? static_cast<long>(std::trunc(valore))
               : 0;
}

RigaPdf rigaPdf(const std::string& testoMail, const std::string& cartella,
                const std::string& percorso, bool postael, const std::string& email,
                const std::string& sfondo, bool fornitore)
{
    RigaPdf r;
    r.percorso = percorso;
    r.avviso = postaSenzaIndirizzo(postael, email, fornitore);
    // With the box ticked and a blank address the recipient is empty, not "***"; `avviso` is then
    // set and the line is still built.
    const std::string destinatario = postael ? vb::trim(email) : "***";
    const std::string fondo = vb::trim(sfondo);
    // The folder is tested, not the full `percorso`, so whatever a caller adds to the folder must
    // hold no comma. preparapdf adds only fixed names and digits.
    r.messaggio = pdfCommaRefusal({{"la cartella PDF", cartella},
                                   {fornitore ? "l'indirizzo di posta elettronica del fornitore"
                                              : "l'indirizzo di posta elettronica del cliente",
                                    destinatario},
                                   {"il PDF di sfondo", fondo}});
    if (r.messaggio.empty())
        r.riga = documentPdfCommandLine(testoMail, percorso, destinatario, fondo);
    return r;
}

ConsegnaPdf preparapdf(const RichiestaPdf& r,
                       const std::function<bool(const std::string& path)>& exists)
{
    ConsegnaPdf c;
    // If several kinds are flagged the first in this chain wins. The file name below tests them in
    // the same order, so that mail text and name agree.
    const std::string mail = testoMailPdf(r.codazienda, r.ordineFornitore ? "ambrelo.lxt"
                                                        : r.ordine        ? "ambrelo.lxo"
                                                        : r.ricevuta      ? "ambrelo.lxr"
                                                        : r.proforma      ? "ambrelo.lxm"
                                                        : r.parcella      ? "ambrelo.lxp"
                                                                          : "ambrelo.lxf");
    const std::string cartella = cartellaPdf(r.cartella);
    // A proforma returns before the number, the search for a free name and the length limit, so
    // each one in a folder gets the same path.
    if (r.proforma)
        return rigaPdf(mail, cartella, cartella + "\\proforma.pdf", r.postael, r.email, r.sfondo);
    const long numero = numeroPdf(r.numero);
    const std::string base = cartella +
                             (r.ordineFornitore ? "\\orf"
                              : r.ordine        ? "\\orc"
                              : r.ricevuta      ? "\\ric"
                              : r.parcella      ? "\\par"
                                                : "\\ftr") +
                             std::to_string(numero);
    c.percorso = base + ".pdf";
    const std::string proprio = vb::trim(r.proprio);
    // With ftr15.pdf and ftr15-2.pdf taken, number 15 gets ftr15-3.pdf. The search also stops at
    // the document's own stored path, in any case of letters, so that printing again reuses its
    // file. Without an `exists` function the first name stands.
    for (int n = 2; exists && exists(c.percorso) && vb::ucase(c.percorso) != vb::ucase(proprio); ++n)
        c.percorso = base + "-" + std::to_string(n) + ".pdf";
    const bool senzaLimite = r.ordine || r.ordineFornitore || r.ricevuta;
    // Measured after the search, because a suffix such as "-2" can take a path over the limit.
    c.messaggio = senzaLimite ? std::string() : percorsoPdfTroppoLungo(c.percorso);
    if (!c.messaggio.empty()) {
        c.messaggio += ": scegliere una cartella PDF più breve.";
        return c;
    }
    return rigaPdf(mail, cartella, c.percorso, r.postael, r.email, r.sfondo, r.ordineFornitore);
}

std::string postaSenzaIndirizzo(bool postael, const std::string& email, bool fornitore)
{
    if (!postael || !vb::trim(email).empty())
        return {};
    return std::string(fornitore ? "Il fornitore" : "Il cliente") +
           " non ha un indirizzo e-mail: il documento non sarà inviato per posta elettronica";
}

bool postaelIniziale(const std::string& marcaCliente, const std::string& lineaPosta)
{
    // The customer's mark is compared as text, so "01" does not count, while the settings line is
    // read as a number, so "01" or "2" does.
    return vb::trim(marcaCliente) == "1" && vb::val(lineaPosta) != 0;
}

ConsegnaPdf preparapdf(const RichiestaPdf& r, const vb::Installation& install)
{
    return preparapdf(r, [&install](const std::string& path) {
        // Resolved in the same way as in eseguipdfmuto, so the name is tested at the place where
        // the PDF is later looked for.
        return vb::entryKind(install.resolve(path)) != vb::EntryKind::Missing;
    });
}

bool consegnapdf(forms::Application& app, const vb::Installation& install, const ProgramRun& run,
                 const RichiestaPdf& r)
{
    const ConsegnaPdf c = preparapdf(r, install);
    if (!c.messaggio.empty()) {
        app.msgBox(c.messaggio, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                   "Attenzione");
        return false;
    }
    // No PdfFatto is passed on, so the caller learns only whether the program ran; the details
    // reach the user through the boxes.
    return eseguipdf(app, install, run, c);
}

} // namespace amb::report
