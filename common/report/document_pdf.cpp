#include "common/report/document_pdf.h"

#include "common/report/pdf_output.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace amb::report {

std::string percorsoPdfTroppoLungo(const std::string& percorso)
{
    if (percorso.size() <= percorsoPdfMassimo)
        return {};
    return "Il percorso del file PDF (" + percorso + ") supera i " +
           std::to_string(percorsoPdfMassimo) + " caratteri che il documento può memorizzare";
}

std::optional<std::string> pdfscelto(std::string_view fileName)
{
    std::string nome = vb::trim(fileName);
    if (vb::ucase(nome).find("PDF") == std::string::npos || nome.find('*') != std::string::npos)
        return std::nullopt;
    if (nome.size() >= 2 && nome[1] == ':')
        nome.erase(0, 2);
    return nome;
}

ConsegnaPdf preparapdf(const RichiestaPdf& r,
                       const std::function<bool(const std::string& path)>& exists)
{
    ConsegnaPdf c;
    const std::string azienda = "ambaz0." + vb::right("000" + std::to_string(r.codazienda), 3);
    const std::string mail = "\\ambwin\\ambwin\\" + azienda +
                             (r.parcella ? "\\ambrelo.lxp" : "\\ambrelo.lxf");
    std::string cartella = vb::trim(r.cartella);
    if (cartella.empty())
        cartella = "C:";
    const double valore = vb::val(r.numero);
    const long numero = std::isfinite(valore) ? static_cast<long>(std::trunc(valore)) : 0;
    const std::string base = cartella + (r.parcella ? "\\par" : "\\ftr") + std::to_string(numero);
    c.percorso = base + ".pdf";
    const std::string proprio = vb::trim(r.proprio);
    for (int n = 2; exists && exists(c.percorso) && vb::ucase(c.percorso) != vb::ucase(proprio); ++n)
        c.percorso = base + "-" + std::to_string(n) + ".pdf";
    c.messaggio = percorsoPdfTroppoLungo(c.percorso);
    if (!c.messaggio.empty()) {
        c.messaggio += ": scegliere una cartella PDF più breve.";
        return c;
    }
    const std::string destinatario = r.postael ? vb::trim(r.email) : "***";
    const std::string sfondo = vb::trim(r.sfondo);
    c.messaggio = amb::report::pdfCommaRefusal(
        {{"la cartella PDF", cartella},
         {"l'indirizzo di posta elettronica del cliente", destinatario},
         {"il PDF di sfondo", sfondo}});
    if (!c.messaggio.empty())
        return c;
    c.riga = amb::report::documentPdfCommandLine(mail, c.percorso, destinatario, sfondo);
    return c;
}

} // namespace amb::report
