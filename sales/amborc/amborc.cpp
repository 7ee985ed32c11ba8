#include "sales/amborc/amborc.h"

#include "common/records/customer_names.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/amborcx.h"
#include "sales/amborc/amborcz.h"
#include "sales/amborc/program.h"

#include <memory>

namespace amborc {

namespace {

const amb::docedit::VarianteRegistroOrdini varianteClienti{"Gestione ordini clienti",
                                                           "Cliente",
                                                           "Schede clienti",
                                                           "Nessun cliente memorizzato",
                                                           amb::records::CounterSlot::OrdiniClienti,
                                                           amb::records::CounterSlot::Clienti,
                                                           "Dez. U.15.1"};

} // namespace

Amborc::Amborc(Program& program)
    : OrderRegister(
          program.app(),
          {program.settings(), program.aggiornaelenco, [&program] { program.endProgram(); }},
          varianteClienti,
          {program.files().tot, program.files().orc,
           [&program] {
               auto names = std::make_shared<amb::records::CustomerNames>(program.files().cli);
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
    program_.settings() = amb::printing::Settings(program_.install(), program_.codiceazienda);
    program_.settings().caricaconfig();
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
    case bottoneFine:
        program_.endProgram();
        return;
    case bottoneAggiorna:
        caricaordini();
        return;
    case bottoneNuovo:
        if (!controparti())
            return;
        program_.modoapertura = 0;
        hide();
        program_.amborcx().show();
        return;
    case bottoneEvasione:
        if (!controparti())
            return;
        program_.modoapertura = 0;
        hide();
        program_.amborcc().show();
        return;
    default:
        // Buttons 3 to 7: the reports, which show the register again when they close.
        if (index >= bottoneElenco && index <= bottoneSchedeArticoli) {
            hide();
            program_.report(index).show();
        }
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

} // namespace amborc
