#include "purchases/amborf/amborcs.h"

#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/amborcx.h"
#include "purchases/amborf/program.h"

namespace amborf {

const amb::orders::VarianteRighe varianteFornitori{amb::report::tipoOrdine, true};

amb::records::RecCliente vistafornitore(const amb::records::RecFornitore& f)
{
    amb::records::RecCliente c;
    c.sconto1 = f.sconto1;
    c.sconto2 = f.sconto2;
    c.prezzo = f.tipoprezzo;
    c.postael = f.postaelettronica;
    c.banca = f.banca;
    return c;
}

Amborcs::Amborcs(Program& program)
    : RigheOrdine(amb::orders::OrderProgram::of(program), varianteFornitori, "amborcs",
                  "Gestione ordini fornitori", false),
      program_(program)
{
    static const char* const captions[comandiRighe] = {"Chiudi", "Memorizza", "Inserisci riga",
                                                       "Cancella riga", "Imposta"};
    for (int i = 0; i < comandiRighe; ++i)
        comando[i].setCaption(captions[i]);
    forms::pressedLook(comando, 8010, 8020);
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode mode) {
        if (mode == forms::UnloadMode::FormControlMenu) {
            program_.amborcx().unload();
            program_.amborc().show();
        }
    };
    comando.Click = [this](int i) { comando_Click(i); };
}

void Amborcs::Form_Load()
{
    caricatabelle();
}

void Amborcs::Form_Activate()
{
    // Opened afresh by the header's confirmation: the rows start empty once; coming back
    // from another window keeps them.
    if (program_.modoapertura != 0)
        return;
    program_.modoapertura = 1;
    svuotarighe();
    bufcliente_ = vistafornitore(program_.files().forn.get(program_.codcliente));
    righe.apriDocumento();
    impostacliente();
    // The price choice of the header, which the person may have changed there.
    prezz[program_.amborcx().sceltaprezzo()].setValue(true);
    aggiornatotali();
    righe.artic[0].setFocus();
}

amb::archives::Ordine Amborcs::ordine() const
{
    amb::archives::Ordine o;
    inordine(o, program_.amborcx());
    o.cliente = program_.codcliente;
    return o;
}

void Amborcs::salva()
{
    if (!memorizzanuovo(program_.files().orf, ordine()))
        return;
    program_.aggiornaelenco = 1;
    chiudi();
}

void Amborcs::chiudi()
{
    program_.amborcx().unload();
    hide();
    program_.amborc().show();
}

void Amborcs::comando_Click(int index)
{
    switch (index) {
    case righeChiudi:
        chiudi();
        return;
    case righeSalva:
        salva();
        return;
    case righeInserisci:
    case righeCancella:
        spostarighe(index == righeInserisci);
        return;
    case righeImposta:
        CMDialog1.showPrinter();
        return;
    default:
        return;
    }
}

} // namespace amborf
