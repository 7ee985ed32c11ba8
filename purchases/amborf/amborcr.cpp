/*
 * Sets up the shared choice of order rows for goods received from suppliers. The variant fixes its
 * texts and switches, and a hook carries the price choice of an order over to the rows form.
 */
#include "purchases/amborf/amborcr.h"

#include "common/archives/order_archive.h"
#include "platform/forms/record_read.h"
#include "platform/vb/strings.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/amborca.h"
#include "purchases/amborf/program.h"

namespace amborf {

std::unique_ptr<amb::fulfilment::SceltaProgramma> nuovoamborcr(Program& program)
{
    amb::fulfilment::VarianteEvasione v;
    v.slot = amb::records::CounterSlot::OrdiniFornitori;
    v.fornitori = true;
    v.ddt = false;
    v.bloccaGriglia = true;
    v.troppeRighe = "Un ricevimento merce può contenere al massimo 200 righe: ne sono state "
                    "segnate ";
    auto pezzi = amb::fulfilment::PezziScelta::of(program, program.amborc());
    // Amborca does not exist yet when Program's constructor calls this function, so the hook asks
    // the program for it when it runs.
    pezzi.primaconsegna = [&program](amb::fulfilment::SceltaRighe& scelta, long blocco) {
        // The fourth choice digit of the order's record 3 is its price choice.
        amb::records::RecRigaOrd r3;
        if (!forms::readRecord(scelta.app(), program.files().orf,
                               amb::archives::primorecordordine(blocco) + 2, r3))
            return false; // said: no price basis from an empty record
        // Padding guarantees that index 3 exists: "0120" gives '0', while "01" gives a blank.
        program.amborca().impostabase(amb::fulfilment::baseprezzo(vb::padRight(r3.testo3, 4)[3]));
        return true;
    };
    return std::make_unique<amb::fulfilment::SceltaProgramma>(
        amb::fulfilment::ContestoScelta::of(program, program.files().orf, program.fornitorescelto),
        std::move(v), std::move(pezzi));
}

} // namespace amborf
