#include "purchases/amblav/amborcz.h"

#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/amborcm.h"
#include "purchases/amblav/program.h"

namespace amblav {

using forms::MsgIcon;
using forms::MsgStyle;

Amborcz::Amborcz(Program& program) : RigheLavorazione(program, "amborcz", "Modifica lavorazione")
{
    static const char* const captions[comandiModifica] = {
        "Annulla", "Conferma", "Inserisci riga", "Cancella riga", "Imposta", "Cliente", "Elimina"};
    for (int i = 0; i < comandiModifica; ++i)
        comando[i].setCaption(captions[i]);
    forms::pressedLook(comando, 8010, 8020);
    Load = [this] { leggetabelle(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode mode) {
        if (mode == forms::UnloadMode::FormControlMenu)
            program_.amblav().show();
    };
    comando.Click = [this](int i) { comando_Click(i); };
}

void Amborcz::Form_Activate()
{
    // Back from the header window: the rows being edited stay.
    if (program_.primaattivazione == 0) {
        program_.primaattivazione = 1;
        caricalavorazione();
        Amborcm& m = program_.amborcm();
        m.load();
        m.riempi(lavorazione_);
    }
    righe.artic[0].setFocus();
}

void Amborcz::caricalavorazione()
{
    LavFiles& f = program_.files();
    lavorazione_ = amb::archives::leggiordine(f.arc, program_.lavorazionecorrente);
    svuotarighe();
    bufcliente_ =
        lavorazione_.cliente > 0 ? f.cli.get(lavorazione_.cliente) : amb::records::RecCliente{};
    righe.apriDocumento();
    prezz[lavorazione_.condizioni.prezzo == amb::archives::SceltaPrezzo::Prezzo2 ? 1 : 0].setValue(
        true);
    righedalavorazione(lavorazione_);
}

void Amborcz::chiudi()
{
    program_.amborcm().unload();
    hide();
    program_.amblav().show();
}

void Amborcz::salva()
{
    amb::archives::Ordine o = lavorazione_;
    inlavorazione(o, program_.amborcm());
    o.cliente = program_.codcliente;
    app().setMousePointer(forms::MousePointer::Hourglass);
    auto a = archivi();
    const auto esito = amb::archives::salvadocumentocustodia(
        a, amb::archives::varianteLavorazione, program_.lavorazionecorrente, lavorazione_,
        documento(o), articoli(), adesso());
    app().setMousePointer(forms::MousePointer::Default);
    if (!esito) {
        app().msgBox(esito.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        program_.err().clear();
        return;
    }
    program_.aggiornaelenco = 1;
    chiudi();
}

void Amborcz::elimina()
{
    if (app().msgBox("Sei proprio sicuro?", MsgStyle::YesNo | MsgIcon::Question,
                     "Eliminazione lavorazione") != forms::MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    auto a = archivi();
    const auto e = amb::archives::eliminadocumentocustodia(a, amb::archives::varianteLavorazione,
                                                           program_.lavorazionecorrente);
    app().setMousePointer(forms::MousePointer::Default);
    if (!e) {
        app().msgBox(e.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        program_.err().clear();
        return;
    }
    // The register lists the entry as deleted.
    program_.aggiornaelenco = 1;
    chiudi();
}

void Amborcz::comando_Click(int index)
{
    switch (index) {
    case modificaAnnulla:
        chiudi();
        return;
    case modificaConferma:
        salva();
        return;
    case modificaInserisci:
    case modificaCancella:
        spostarighe(index == modificaInserisci);
        return;
    case modificaImposta:
        CMDialog1.showPrinter();
        return;
    case modificaCliente:
        program_.primaattivazione = 1;
        program_.amborcm().show();
        return;
    case modificaElimina:
        elimina();
        return;
    default:
        return;
    }
}

} // namespace amblav
