#include "sales/amborc/amborcr.h"

#include "common/archives/order_archive.h"
#include "platform/vb/strings.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborca.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/program.h"

namespace amborc {

using amb::records::RecRigaOrd;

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
    OrderFiles& f = program_.files();
    Amborcc& testata = program_.amborcc();
    const long primo = amb::archives::primorecordordine(blocco);
    const RecRigaOrd r2 = f.orc.get(primo + 1);
    const RecRigaOrd r3 = f.orc.get(primo + 2);
    const RecRigaOrd r4 = f.orc.get(primo + 3);
    testata.Text2[8].setText(vb::trim(r2.testo1));
    testata.Text2[9].setText(vb::trim(r2.testo2));
    testata.Text2[10].setText(vb::trim(r2.testo3));
    testata.Text2[11].setText(vb::trim(r3.testo1));
    testata.Text2[12].setText(vb::trim(r3.testo2));
    const amb::archives::CondizioniOrdine c = amb::archives::leggicondizioni(r3.testo3);
    for (int i = 0; i < 2; ++i) {
        const int posizione = i == 0 ? c.porto : c.trasporto;
        forms::ComboBox& lista = testata.Combo4[i];
        if (posizione >= 0 && posizione < lista.listCount())
            lista.setListIndex(posizione);
    }
    testata.Text2[17].setText(vb::trim(r4.testo1));
    testata.Text2[18].setText(vb::trim(r4.testo2));
    testata.Text2[19].setText(vb::trim(r4.testo3));
}

} // namespace amborc
