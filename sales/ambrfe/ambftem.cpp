#include "sales/ambrfe/ambftem.h"

#include "common/ambsel/ambsel.h"
#include "sales/ambrfe/ambfte.h"
#include "sales/ambrfe/ambftea.h"
#include "sales/ambrfe/program.h"

namespace ambrfe {

namespace {

constexpr amb::docheader::TestiDocumento testiRicevuta = {
    "Dati inerenti la fatturazione e la spedizione",
    {"DDT", "Inizio trasporto", "Ora", "Ordine", "Pagamento"}};

} // namespace

Ambftem::Ambftem(Program& program)
    : DocHeader(program.app(),
                {program.install(), program.files().tot, program.files().cli,
                 program.files().customers, program.tabelle(),
                 [&program] { program.caricatabelle(); }, program.codicesel,
                 [&program]() -> amb::ambsel::Ambsel& { return program.ambsel(); }},
                "ambftem", codiceAmbftem, testiRicevuta),
      program_(program)
{
    bottone[1].setCaption("Continua");
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    HScroll1.Change = [this] {
        if (caricamento_ == 0)
            HScroll1_Change();
    };
    // Closed by its title bar, the window goes and the register comes back.
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambfte().show(); };
}

void Ambftem::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    setCaption(program_.modifica == 1 ? "Modifica cliente" : "Selezione cliente");
    caricatabintestazione();
}

void Ambftem::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicesel, [this] { cercanome(); }))
        return;
    // The bar stands on the receipt's customer, whose data the boxes show.
    caricamento_ = 1;
    long position = program_.files().customers.positionOf(program_.numcliente);
    if (position < 1)
        position = 1;
    posizionabarra(position);
    caricamento_ = 0;
    caricacliente(position);
    nome.setFocus();
}

void Ambftem::bottone_Click(int index)
{
    if (index != 1 || numerocliente() <= 0 || cliente().eliminato != 0)
        return;
    // The editor keeps the receipt it holds (`ricevutacaricata` stays 1) and takes the customer.
    program_.numcliente = numerocliente();
    hide();
    program_.ambftea().mostracliente();
    program_.ambftea().show();
}

} // namespace ambrfe
