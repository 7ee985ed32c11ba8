#include "purchases/ambdep/amborcz.h"

#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborcm.h"
#include "purchases/ambdep/program.h"

namespace ambdep {

using forms::MsgIcon;
using forms::MsgStyle;

Amborcz::Amborcz(Program& program) : RigheDeposito(program, "amborcz", "Modifica deposito", true)
{
    static const char* const captions[comandiModifica] = {
        "Annulla", "Conferma", "Inserisci riga", "Cancella riga", "Imposta", "Cliente", "Elimina"};
    for (int i = 0; i < comandiModifica; ++i)
        comando[i].setCaption(captions[i]);
    forms::pressedLook(comando, 8010, 8020);
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool& cancel, forms::UnloadMode) {
        cancel = true;
        chiudi();
    };
    comando.Click = [this](int i) { comando_Click(i); };
}

void Amborcz::Form_Load()
{
    caricatabelle();
}

void Amborcz::Form_Activate()
{
    if (program_.primaattivazione != 0 || program_.modoapertura != modoNuovo)
        return;
    program_.primaattivazione = 1;
    caricadeposito();
    Amborcm& m = program_.amborcm();
    m.load();
    m.riempi(deposito_);
}

void Amborcz::caricadeposito()
{
    auto& f = program_.files();
    deposito_ = amb::archives::leggiordine(f.arc, program_.depositocorrente);
    svuotarighe();
    bufcliente_ = deposito_.cliente > 0 ? f.cli.get(deposito_.cliente) : amb::records::RecCliente{};
    righe.apriDocumento();
    impostacliente();
    // The stored price choice; any other leaves the customer's.
    if (deposito_.condizioni.prezzo == amb::archives::SceltaPrezzo::Prezzo2)
        prezz[1].setValue(true);
    else if (deposito_.condizioni.prezzo == amb::archives::SceltaPrezzo::Prezzo1)
        prezz[0].setValue(true);
    righedadeposito(deposito_);
    righe.artic[0].setFocus();
}

void Amborcz::chiudi()
{
    program_.amborcm().unload();
    hide();
    program_.ambdep().show();
}

void Amborcz::salva()
{
    const Amborcm& h = program_.amborcm();
    amb::archives::DocumentoCustodia d;
    d.documento = deposito_;
    amb::archives::CondizioniOrdine c = deposito_.condizioni;
    c.prezzo = sceltaprezzo();
    indeposito(d.documento, h, c);
    d.documento.cliente = program_.codcliente;
    d.riferimento = vb::trim(h.Text3[0].text());
    const double adesso =
        vb::dateTimeSerial(vb::today(program_.install()), vb::TimeOfDay::systemNow());
    auto a = program_.archivi();
    app().setMousePointer(forms::MousePointer::Hourglass);
    const amb::archives::EsitoCustodia e = amb::archives::salvadocumentocustodia(
        a, variante, program_.depositocorrente, deposito_, d, articoli(), adesso);
    app().setMousePointer(forms::MousePointer::Default);
    if (!e) {
        app().msgBox(e.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        program_.err().clear();
        return;
    }
    program_.aggiornaelenco = 1;
    chiudi();
}

void Amborcz::elimina()
{
    if (app().msgBox("Sei proprio sicuro?", MsgStyle::YesNo | MsgIcon::Question,
                     "Eliminazione deposito") != forms::MsgResult::Yes)
        return;
    auto a = program_.archivi();
    app().setMousePointer(forms::MousePointer::Hourglass);
    const amb::archives::EsitoCustodia e =
        amb::archives::eliminadocumentocustodia(a, variante, program_.depositocorrente);
    app().setMousePointer(forms::MousePointer::Default);
    if (!e) {
        app().msgBox(e.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        program_.err().clear();
        return;
    }
    // The register lists the deposit as annulled.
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
        program_.modoapertura = modoAperto;
        program_.amborcm().show();
        return;
    case modificaElimina:
        elimina();
        return;
    default:
        return;
    }
}

} // namespace ambdep
