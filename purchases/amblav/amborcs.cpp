#include "purchases/amblav/amborcs.h"

#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/amborcx.h"
#include "purchases/amblav/program.h"

namespace amblav {

using forms::MsgIcon;
using forms::MsgStyle;

Amborcs::Amborcs(Program& program) : RigheLavorazione(program, "amborcs", "Gestione lavorazioni")
{
    static const char* const captions[comandiNuova] = {"Annulla", "Conferma", "Inserisci riga",
                                                       "Cancella riga", "Imposta"};
    for (int i = 0; i < comandiNuova; ++i)
        comando[i].setCaption(captions[i]);
    forms::pressedLook(comando, 8010, 8020);
    Load = [this] { leggetabelle(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode mode) {
        // The header stays loaded and hidden; nothing is written.
        if (mode == forms::UnloadMode::FormControlMenu)
            program_.amblav().show();
    };
    comando.Click = [this](int i) { comando_Click(i); };
}

void Amborcs::Form_Activate()
{
    // Opened by the header's confirmation: the rows start empty once; coming back from
    // another window keeps them.
    if (program_.modoapertura != 0) {
        righe.artic[0].setFocus();
        return;
    }
    program_.modoapertura = 1;
    svuotarighe();
    bufcliente_ = program_.files().cli.get(program_.codcliente);
    righe.apriDocumento();
    impostacliente();
    aggiornatotali();
    righe.artic[0].setFocus();
}

amb::archives::Ordine Amborcs::lavorazione() const
{
    amb::archives::Ordine o;
    inlavorazione(o, program_.amborcx());
    o.cliente = program_.codcliente;
    return o;
}

void Amborcs::salva()
{
    app().setMousePointer(forms::MousePointer::Hourglass);
    auto a = archivi();
    const auto esito = amb::archives::nuovodocumentocustodia(
        a, amb::archives::varianteLavorazione, documento(lavorazione()), articoli(), adesso());
    app().setMousePointer(forms::MousePointer::Default);
    if (!esito) {
        // The rows stay as typed, so the person can try again.
        app().msgBox(esito.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        program_.err().clear();
        return;
    }
    program_.aggiornaelenco = 1;
    chiudi();
}

void Amborcs::chiudi()
{
    program_.amborcx().unload();
    hide();
    program_.amblav().show();
}

void Amborcs::comando_Click(int index)
{
    switch (index) {
    case comandoAnnulla:
        chiudi();
        return;
    case comandoConferma:
        salva();
        return;
    case comandoInserisci:
    case comandoCancella:
        spostarighe(index == comandoInserisci);
        return;
    case comandoImposta:
        CMDialog1.showPrinter();
        return;
    default:
        return;
    }
}

} // namespace amblav
