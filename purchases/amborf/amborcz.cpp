#include "purchases/amborf/amborcz.h"

#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/amborcm.h"
#include "purchases/amborf/amborcs.h"
#include "purchases/amborf/program.h"

namespace amborf {

Amborcz::Amborcz(Program& program)
    : RigheOrdine(amb::orders::OrderProgram::of(program), varianteFornitori, "amborcz",
                  "Modifica ordine fornitori", true),
      program_(program)
{
    static const char* const captions[comandiOrdine] = {
        "Chiudi",  "Memorizza", "Inserisci riga", "Cancella riga",
        "Imposta", "Fornitore", "Elimina"};
    for (int i = 0; i < comandiOrdine; ++i)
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
    if (program_.primaattivazione != 0 || program_.modoapertura != 0)
        return;
    program_.primaattivazione = 1;
    caricaordine();
    Amborcm& m = program_.amborcm();
    m.load();
    m.riempi(ordine_);
}

void Amborcz::caricaordine()
{
    OrderFiles& f = program_.files();
    ordine_ = amb::archives::leggiordine(f.orf, program_.ordinecorrente);
    svuotarighe();
    bufcliente_ = vistafornitore(ordine_.cliente > 0 ? f.forn.get(ordine_.cliente)
                                                     : amb::records::RecFornitore{});
    righe.apriDocumento();
    impostacliente();
    eva.setValue(ordine_.ordineevaso == 1 ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    // The stored choice overrides the supplier's own.
    mostraprezzo(ordine_.condizioni.prezzo);
    righedaordine(ordine_);
    righe.artic[0].setFocus();
}

void Amborcz::chiudi()
{
    program_.amborcm().unload();
    hide();
    program_.amborc().show();
}

void Amborcz::salva()
{
    amb::archives::Ordine o = ordine_;
    inordine(o, program_.amborcm());
    o.cliente = program_.codcliente;
    o.ordineevaso = eva.value() == forms::CheckBox::Checked ? 1 : 0;
    if (!memorizzamodifica(program_.files().orf, program_.ordinecorrente, ordine_, o))
        return;
    program_.aggiornaelenco = 1;
    chiudi();
}

void Amborcz::elimina()
{
    if (!eliminamemorizzato(program_.files().orf, program_.ordinecorrente))
        return;
    // The register lists the order as deleted.
    program_.aggiornaelenco = 1;
    chiudi();
}

void Amborcz::comando_Click(int index)
{
    switch (index) {
    case comandoChiudi:
        chiudi();
        return;
    case comandoSalva:
        salva();
        return;
    case comandoInserisci:
    case comandoCancella:
        spostarighe(index == comandoInserisci);
        return;
    case comandoImposta:
        CMDialog1.showPrinter();
        return;
    case comandoFornitore:
        program_.modoapertura = 1;
        program_.amborcm().show();
        return;
    case comandoElimina:
        elimina();
        return;
    default:
        return;
    }
}

} // namespace amborf
