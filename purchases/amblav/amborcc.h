#pragma once
// The return header `amborcc` ("Evasione lavorazione e scarico di magazzino"): the customer
// whose processed goods go back, picked by the browse bar, the name search or the selection
// list, and the DDT header of the return. Each new return proposes the next DDT number, today
// and the time; the confirm hands the customer to the row choice `amborcr`. The window stays
// loaded, hidden, and holds the DDT header until the return ends.

#include "common/docheader/transport_data.h"

namespace amblav {

class Program;

// The caller code of this window for the selection list.
inline constexpr int codiceAmborcc = 53;

class Amborcc : public amb::docheader::DdtHeader
{
public:
    explicit Amborcc(Program& program);

    void bottone_Click(int index);

private:
    void Form_Activate();

    Program& program_;
};

} // namespace amblav
