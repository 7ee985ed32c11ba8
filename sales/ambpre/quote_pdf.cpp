#include "sales/ambpre/quote_pdf.h"

#include "common/layouts/document_kinds.h"
#include "common/report/pdf_output.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace ambpre {

ComandoPdf comandopdf(const RichiestaPdf& r)
{
    ComandoPdf c;
    const std::string azienda =
        "ambaz0." + vb::right("000" + std::to_string(r.codiceazienda), 3);
    const std::string testoMail =
        "\\ambwin\\ambwin\\" + azienda + "\\" + amb::layouts::emailFileName(7);
    std::string cartella = vb::trim(r.cartella);
    if (cartella.empty())
        cartella = "C:";
    const double valore = vb::val(r.numero);
    const long numero =
        std::isfinite(valore) && std::fabs(valore) < 1e15 ? static_cast<long>(std::trunc(valore)) : 0;
    const std::string destinatario = r.postael ? vb::trim(r.email) : "***";
    const std::string sfondo = vb::trim(r.sfondo);
    c.messaggio = amb::report::pdfCommaRefusal(
        {{"la cartella PDF", cartella},
         {"l'indirizzo di posta elettronica del cliente", destinatario},
         {"il PDF di sfondo", sfondo}});
    if (!c.messaggio.empty())
        return c;
    c.riga = amb::report::documentPdfCommandLine(
        testoMail, cartella + "\\prv" + std::to_string(numero) + ".pdf", destinatario, sfondo);
    return c;
}

} // namespace ambpre
