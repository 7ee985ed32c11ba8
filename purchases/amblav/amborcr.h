#pragma once
// The row choice of a return `amborcr` ("Evasione lavorazioni"): the fulfilment's choice of
// rows over the customer's open processing entries, handing the marks to the DDT rows form
// `amborca`, each entry's rows headed by "Rif. Vs. DDT " and the customer's own DDT reference
// (the entry's third reference line). A quantity above what a row still holds, or below 0, is
// refused. With "Aggiorna dati spedizione cliente" ticked the first returned entry's shipping
// data replace the destination and the carrier of the DDT header.

#include "common/fulfilment/order_choice.h"

#include <memory>

namespace amblav {

class Program;

std::unique_ptr<amb::fulfilment::SceltaProgramma> nuovoamborcr(Program& program);

} // namespace amblav
