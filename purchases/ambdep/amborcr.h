#pragma once
// The deposit rows of a replenishment `amborcr` ("Reintegro deposito"): every row of the
// customer's deposits that are neither annulled nor extinguished and still hold goods, or
// carry a description only, with what was delivered ("Consegnato"), what is still held ("In
// giacenza") and the quantity sent again ("Reintegro"). A click on the deposit number
// replenishes what the whole deposit holds, on "In giacenza" what the row holds, on
// "Reintegro" opens the quantity box (any quantity, not compared with what is held). The
// confirm hands the rows to the DDT rows form `amborca`, writing nothing: the deposits keep
// their rows, and a listed deposit that holds nothing is marked extinguished at the rows
// form's confirmation. With "Aggiorna dati spedizione cliente" ticked the first chosen
// deposit's shipping data replace the destination and the carrier of the DDT header.

#include "common/fulfilment/order_choice.h"

#include <memory>

namespace ambdep {

class Program;

std::unique_ptr<amb::fulfilment::SceltaProgramma> nuovoamborcr(Program& program);

} // namespace ambdep
