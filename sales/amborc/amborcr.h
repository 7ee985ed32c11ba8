#pragma once
// The open order rows `amborcr` ("Evasione ordini") of the customer orders: the fulfilment's
// choice of rows over `ambrelo.orc`, handing the marks to the DDT rows form `amborca`; with
// "Aggiorna dati spedizione cliente" ticked the first delivered order's shipping data replace
// the destination and the carrier of the DDT header.

#include "common/fulfilment/order_choice.h"

#include <memory>

namespace amborc {

class Program;

using amb::fulfilment::colonnaBlocco;
using amb::fulfilment::colonnaDaEvadere;
using amb::fulfilment::colonnaEvaso;
using amb::fulfilment::colonnaOrdine;
using amb::fulfilment::colonnaRecord;
using amb::fulfilment::righeMinime;

std::unique_ptr<amb::fulfilment::SceltaProgramma> nuovoamborcr(Program& program);

} // namespace amborc
