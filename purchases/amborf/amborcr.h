#pragma once
// The choice of the order rows to receive `amborcr` ("Evasione ordini") of the supplier
// orders: the fulfilment's choice of rows (fulfilment::SceltaRighe) over `ambrelo.orf` with
// the supplier variant: no DDT, the grid disabled while a quantity is typed, and the first
// received row's order choosing the price basis of the receipt rows form `amborca`.

#include "common/fulfilment/order_choice.h"

namespace amborf {

class Program;

class Amborcr : public amb::fulfilment::SceltaRighe
{
public:
    explicit Amborcr(Program& program);

private:
    forms::FlexGrid& svuotaconsegna() override;
    void mostrarighe() override;
    void indietro() override;
    void primaconsegna(long blocco) override;

    Program& program_;
};

} // namespace amborf
