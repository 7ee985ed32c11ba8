#pragma once
// The return header `amborcc` ("Evasione lavorazione e scarico di magazzino"): the customer
// whose processed goods go back, picked by the browse bar, the name search or the selection
// list, and the DDT header of the return. Each new return proposes the next DDT number, today
// and the time; the confirm hands the customer to the row choice `amborcr`. The window stays
// loaded, hidden, and holds the DDT header until the return ends.

#include "common/docheader/fulfilment_windows.h"

#include <memory>

namespace amblav {

class Program;

std::unique_ptr<amb::docheader::TestataEvasione> nuovoamborcc(Program& program);

} // namespace amblav
