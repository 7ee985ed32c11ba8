#include "sales/amborc/amborcz.h"

#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcm.h"
#include "sales/amborc/program.h"

namespace amborc {

Amborcz::Amborcz(Program& program)
    : RigheOrdine(amb::orders::OrderProgram::of(program), {}, "amborcz", "Modifica ordine clienti",
                  true),
      program_(program)
{
    static const char* const captions[comandiOrdine] = {
        "Chiudi", "Memorizza", "Inserisci riga", "Cancella riga", "Imposta", "Cliente", "Elimina"};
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
    ordine_ = amb::archives::leggiordine(f.orc, program_.ordinecorrente);
    svuotarighe();
    bufcliente_ = ordine_.cliente > 0 ? f.cli.get(ordine_.cliente) : amb::records::RecCliente{};
    righe.apriDocumento();
    impostacliente();
    impegno.setValue(ordine_.impegnati ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    eva.setValue(ordine_.ordineevaso == 1 ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    // The stored price list: neither option for an order priced by neither.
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
    if (!memorizzamodifica(program_.files().orc, program_.ordinecorrente, ordine_, o))
        return;
    program_.aggiornaelenco = 1;
    stampacopie(program_.amborcm(), "Ordine clienti");
    chiudi();
}

void Amborcz::elimina()
{
    if (!eliminamemorizzato(program_.files().orc, program_.ordinecorrente))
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
    case comandoCliente:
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

} // namespace amborc
