#include "sales/amborc/amborcr.h"

#include "common/archives/order_archive.h"
#include "platform/vb/strings.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborca.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/program.h"

namespace amborc {

Amborcr::Amborcr(Program& program)
    : SceltaRighe({program.app(), program.settings(), program.files().tot, program.files().orc,
                   program.files().art, program.clientescelto, program.primaattivazione,
                   program.consegne},
                  {}),
      program_(program)
{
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
    program_.amborc().show();
}

void Amborcr::primaconsegna(long blocco)
{
    if (aggiorna.value() != forms::CheckBox::Checked)
        return;
    // The shipping data the order stored replace the destination and the carrier.
    Amborcc& testata = program_.amborcc();
    const amb::archives::CondizioniOrdine c =
        amb::docheader::spedizionedadocumento(testata, program_.files().orc, blocco);
    for (int i = 0; i < 2; ++i) {
        const int posizione = i == 0 ? c.porto : c.trasporto;
        forms::ComboBox& lista = testata.Combo4[i];
        if (posizione >= 0 && posizione < lista.listCount())
            lista.setListIndex(posizione);
    }
}

} // namespace amborc
