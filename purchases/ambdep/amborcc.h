#pragma once
// The replenishment header `amborcc` ("Reintegro conto deposito"): the customer whose
// deposits are replenished, picked by the browse bar, the name search or the selection list
// (caller code 53), and the transport data of the replenishment's DDT. Each new replenishment
// proposes the next DDT number (taken for good only when the DDT is registered), today and the
// time; the confirm hands a customer that is not deleted to the deposit rows `amborcr`. The
// window stays loaded, hidden, and holds the DDT header until the replenishment ends.

#include "common/docheader/fulfilment_windows.h"

#include <memory>

namespace ambdep {

class Program;

std::unique_ptr<amb::docheader::TestataEvasione> nuovoamborcc(Program& program);

} // namespace ambdep
