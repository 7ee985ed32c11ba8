#include "purchases/amblav/amborcr.h"

#include "common/archives/order_archive.h"
#include "platform/vb/strings.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/amborca.h"
#include "purchases/amblav/amborcc.h"
#include "purchases/amblav/program.h"

namespace amblav {

using amb::records::RecRigaOrd;

namespace {

amb::fulfilment::VarianteEvasione varianteLavorazioni(Program& program)
{
    amb::fulfilment::VarianteEvasione v;
    v.caption = "Evasione lavorazioni";
    v.slot = amb::records::CounterSlot::ContiLavorazione;
    v.bloccaGriglia = true;
    v.limitaResiduo = true;
    v.riferimento = [&program](long blocco) {
        const RecRigaOrd r = program.files().arc.get(amb::archives::primorecordordine(blocco));
        const std::string t = vb::trim(r.testo3);
        return t.empty() ? t : "Rif. Vs. DDT " + t;
    };
    return v;
}

} // namespace

Amborcr::Amborcr(Program& program)
    : SceltaRighe({program.app(), program.settings(), program.files().tot, program.files().arc,
                   program.files().art, program.clientescelto, program.primaattivazione,
                   program.consegne},
                  varianteLavorazioni(program)),
      program_(program)
{
    static const char* const aiuti[3] = {
        "Per evadere integralmente una lavorazione clic sul numero della lavorazione riportato "
        "nella colonna 'lavoro' (prima da sinistra)",
        "Per evadere completamente un articolo clic sulla quantità ancora da evadere nella colonna "
        "'da evadere' (seconda da destra) ",
        "Per evadere parzialmente un articolo clic sulla quantità evasa nella colonna 'evaso' "
        "(prima da destra) "};
    for (int i = 0; i < 3; ++i)
        Label1[i].setCaption(aiuti[i]);
    // The frame's load lays the grid out; the entries' headings then take their place.
    Load = [this, base = Load] {
        base();
        static const char* const titoli[5] = {"Lavoro", "Data", "Descrizione lavorazione",
                                              "Articolo", "Quantità"};
        for (int c = 0; c < 5; ++c)
            elenco.setTextMatrix(0, c, titoli[c]);
    };
}

forms::FlexGrid& Amborcr::svuotaconsegna()
{
    program_.amborca().svuotaelenco();
    return program_.amborca().elenco;
}

void Amborcr::mostrarighe()
{
    program_.amborca().show();
}

void Amborcr::indietro()
{
    program_.amblav().show();
}

void Amborcr::primaconsegna(long blocco)
{
    if (aggiorna.value() != forms::CheckBox::Checked)
        return;
    // The shipping data the entry stored replace the destination and the carrier.
    amb::docheader::spedizionedadocumento(program_.amborcc(), program_.files().arc, blocco);
}

} // namespace amblav
