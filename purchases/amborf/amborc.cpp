#include "purchases/amborf/amborc.h"

#include "common/records/customer_names.h"
#include "purchases/amborf/amborcc.h"
#include "purchases/amborf/amborcx.h"
#include "purchases/amborf/amborcz.h"
#include "purchases/amborf/program.h"

#include <memory>

namespace amborf {

namespace {

using namespace amb::docedit;

const VarianteRegistroOrdini varianteFornitori{"Gestione ordini fornitori",
                                               "Fornitore",
                                               "Schede fornitori",
                                               "Nessun fornitore memorizzato",
                                               amb::records::CounterSlot::OrdiniFornitori,
                                               amb::records::CounterSlot::Fornitori};

} // namespace

Amborc::Amborc(Program& program)
    : OrderRegister(
          program.app(),
          {program.settings(), program.aggiornaelenco, [&program] { program.endProgram(); }},
          varianteFornitori,
          {program.files().tot, program.files().orf,
           [&program] {
               auto names = std::make_shared<amb::records::SupplierNames>(program.files().forn);
               return [names](long n) { return names->name(n); };
           }}),
      program_(program)
{
}

void Amborc::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    if (!program_.checkLaunch())
        return;
    program_.loadSettings();
    impostavista();
    program_.openArchives();
    srt.setVisible(false);
    srt.setRect({360, 8040, srt.width(), srt.height()});
    impostaelenco();
    caricaordini();
}

void Amborc::bottone_Click(int index)
{
    program_.primaattivazione = 0;
    switch (index) {
    case ordiniFine:
        program_.endProgram();
        return;
    case ordiniAggiorna:
        caricaordini();
        return;
    case ordiniNuovo:
        if (!controparti())
            return;
        program_.modoapertura = 0;
        hide();
        program_.amborcx().show();
        return;
    case ordiniEvasione:
        if (!controparti())
            return;
        program_.modoapertura = 0;
        hide();
        program_.amborcc().show();
        return;
    case ordiniScadenziario:
        hide();
        program_.scadenziario().show();
        return;
    case ordiniSchedeArticoli:
        hide();
        program_.schedeArticoli().show();
        return;
    default:
        if (index >= ordiniElenco && index <= ordiniSchedeArticoli)
            amb::program::nonDisponibile(app());
        return;
    }
}

void Amborc::apriordine(long n, const amb::records::RecRigaOrd& primo)
{
    program_.primaattivazione = 0;
    program_.modoapertura = 0;
    program_.ordinecorrente = n;
    program_.codcliente = primo.cliente;
    hide();
    program_.amborcz().show();
}

} // namespace amborf
