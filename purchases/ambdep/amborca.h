#pragma once
// The replenishment's DDT rows `amborca` ("Reintegro deposito - generazione DDT e movimento di
// magazzino"): the DDT rows form over the deposit rows the choice handed over, with the
// replenishment header `amborcc` as the DDT's header and the deposit editor's cells, VAT list
// and stored-articles list. "Conferma" issues the goods as a sale (stock down, sold quantity
// and sales amount up, one movement of kind 1 a line at the net price), registers, prints and
// offers the DDT, and marks extinguished each listed deposit that holds nothing; the deposits'
// rows stay as they are. "Annulla", after its question, writes nothing.

#include "common/docheader/fulfilment_windows.h"

#include <memory>

namespace ambdep {

class Program;

std::unique_ptr<amb::docheader::RigheEvasione> nuovoamborca(Program& program);

} // namespace ambdep
