/*
 * Stores a new processing entry once its rows are confirmed. The entry is put together from the
 * header window, this window's price choice and rows, and the customer held by the program, then
 * written as one document. Success closes the window; failure leaves it open.
 */
#include "purchases/amblav/amborcs.h"

#include "platform/forms/application.h"
#include "purchases/amblav/amborcx.h"
#include "purchases/amblav/lav_header.h"
#include "purchases/amblav/program.h"

namespace amblav {

using forms::MsgIcon;
using forms::MsgStyle;

Amborcs::Amborcs(Program& program)
    : NuovaCustodia(programmaLavorazione(program), finestreLavorazione, finestreDi(program),
                    "Gestione lavorazioni"),
      program_(program)
{
}

amb::archives::Ordine Amborcs::lavorazione() const
{
    amb::archives::Ordine o;
    inlavorazione(o, program_.amborcx());
    o.condizioni.prezzo = sceltaprezzo();
    inrighe(o);
    o.cliente = program_.codcliente;
    return o;
}

void Amborcs::conferma()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    auto a = archivi();
    const auto esito = amb::archives::nuovodocumentocustodia(
        a, amb::archives::varianteLavorazione,
        documentolavorazione(lavorazione(), program_.install()), articoli(), adesso());
    // The pointer is restored before the outcome is examined, so the error message does not appear
    // under the hourglass.
    app().setMousePointer(forms::MousePointer::Default);
    if (!esito) {
        // The rows stay as typed, so the person can try again, under the first free number when
        // another document took the one proposed.
        if (esito.numeroUsato)
            program_.amborcx().Text3[0].setText(std::to_string(esito.numeroUsato->proposed));
        app().msgBox(esito.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        program_.err().dismiss("said by the message, naming the file");
        return;
    }
    // The register window was given this same field when it was built, so the flag is raised
    // before closing.
    program_.aggiornaelenco = 1;
    chiudi();
}

} // namespace amblav
