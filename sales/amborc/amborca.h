#pragma once
// The fulfilment rows form `amborca` ("Evasione ordine - generazione DDT e movimento di
// magazzino"): the DDT rows form over the order rows the open rows window handed over, with
// the fulfilment header `amborcc` as the DDT's header. "Conferma" writes the deliveries on the
// order rows (fulfilled quantities, commitments released, orders fulfilled when no row stays
// open) together with the stock issue and the DDT; "Annulla" writes nothing.

#include "common/docheader/fulfilment_windows.h"

#include <memory>

namespace amborc {

class Program;

std::unique_ptr<amb::docheader::RigheEvasione> nuovoamborca(Program& program);

} // namespace amborc
