#include "purchases/amborf/amborcr.h"

#include "common/archives/order_archive.h"
#include "common/fulfilment/ddt_rows.h"
#include "platform/vb/strings.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/amborca.h"
#include "purchases/amborf/program.h"

namespace amborf {

namespace {

amb::fulfilment::VarianteEvasione varianteFornitori()
{
    amb::fulfilment::VarianteEvasione v;
    v.slot = amb::records::CounterSlot::OrdiniFornitori;
    v.fornitori = true;
    v.ddt = false;
    v.bloccaGriglia = true;
    v.troppeRighe = "Un ricevimento merce può contenere al massimo 200 righe: ne sono state "
                    "segnate ";
    return v;
}

} // namespace

Amborcr::Amborcr(Program& program)
    : SceltaRighe({program.app(), program.settings(), program.files().tot, program.files().orf,
                   program.files().art, program.fornitorescelto, program.primaattivazione,
                   program.consegne},
                  varianteFornitori()),
      program_(program)
{
}

forms::FlexGrid& Amborcr::svuotaconsegna()
{
    amb::fulfilment::pulisciconsegna(program_.amborca().elenco);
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
    // The fourth choice digit of the order's record 3 is its price choice.
    const amb::records::RecRigaOrd r3 =
        program_.files().orf.get(amb::archives::primorecordordine(blocco) + 2);
    program_.amborca().impostabase(amb::fulfilment::baseprezzo(vb::padRight(r3.testo3, 4)[3]));
}

} // namespace amborf
