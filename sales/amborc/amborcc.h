#pragma once
// The fulfilment header `amborcc` ("Evasione ordini"): the customer whose open order rows are
// to be shipped, picked by the browse bar, the name search or the selection list, and the DDT
// header of the fulfilment (number, dates, packages, weight, time, reason, appearance of the
// goods, carriage terms, transport by, carrier). Each new fulfilment proposes the next DDT
// number, today and the time; the confirm hands the customer to the open rows `amborcr`. The
// window stays loaded, hidden, and holds the DDT header until the fulfilment ends.

#include "common/docheader/fulfilment_windows.h"

namespace amborc {

class Program;

class Amborcc : public amb::docheader::TestataEvasione
{
public:
    explicit Amborcc(Program& program);

private:
    void Form_Load();
    void Form_Activate();
    // The transport lists of the code tables, the carriage terms and the transport by, each
    // on its first entry (the carrier's without copying its lines).
    void caricaspedizione();

    Program& program_;
};

} // namespace amborc
