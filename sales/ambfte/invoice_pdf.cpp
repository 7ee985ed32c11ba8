/*
 * Works out where the PDF of a document goes and the command line that makes it. A refusal comes
 * back as a text in messaggio with riga left empty, so the caller must look at messaggio before
 * running riga.
 */
#include "sales/ambfte/invoice_pdf.h"

#include "common/report/pdf_output.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace ambfte {

ConsegnaPdf preparapdf(const RichiestaPdf& r,
                       const std::function<bool(const std::string& path)>& exists)
{
    ConsegnaPdf c;
    // Code 5 gives "ambaz0.005": the zeros are put in front and the last three characters kept.
    const std::string azienda = "ambaz0." + vb::right("000" + std::to_string(r.codazienda), 3);
    const std::string mail = "\\ambwin\\ambwin\\" + azienda +
                             (r.parcella ? "\\ambrelo.lxp" : "\\ambrelo.lxf");
    std::string cartella = vb::trim(r.cartella);
    if (cartella.empty())
        cartella = "C:";
    // The number box is text: "12/A" reads as 12, and a value that is not finite becomes 0.
    const double valore = vb::val(r.numero);
    const long numero = std::isfinite(valore) ? static_cast<long>(std::trunc(valore)) : 0;
    const std::string base = cartella + (r.parcella ? "\\par" : "\\ftr") + std::to_string(numero);
    c.percorso = base + ".pdf";
    const std::string proprio = vb::trim(r.proprio);
    // With ftr12.pdf taken, ftr12-2.pdf is tried, then ftr12-3.pdf. The document's own earlier PDF
    // does not count as taken, so a reprint replaces it; the names are compared without regard to
    // case. Without an exists function the first name stands.
    for (int n = 2; exists && exists(c.percorso) && vb::ucase(c.percorso) != vb::ucase(proprio); ++n)
        c.percorso = base + "-" + std::to_string(n) + ".pdf";
    if (c.percorso.size() > percorsoPdfMassimo) {
        c.messaggio = "Il percorso del file PDF (" + c.percorso + ") supera i " +
                      std::to_string(percorsoPdfMassimo) +
                      " caratteri che il documento può memorizzare: scegliere una cartella PDF "
                      "più breve.";
        return c;
    }
    const std::string destinatario = r.postael ? vb::trim(r.email) : "***";
    const std::string sfondo = vb::trim(r.sfondo);
    // Checking the folder covers the whole PDF path, as the name added to it holds no comma.
    c.messaggio = amb::report::pdfCommaRefusal(
        {{"la cartella PDF", cartella},
         {"l'indirizzo di posta elettronica del cliente", destinatario},
         {"il PDF di sfondo", sfondo}});
    if (!c.messaggio.empty())
        return c;
    c.riga = amb::report::documentPdfCommandLine(mail, c.percorso, destinatario, sfondo);
    return c;
}

} // namespace ambfte
