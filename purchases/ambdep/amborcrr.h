#pragma once
// The rows of an extinction `amborcrr` ("Estinzione deposito"): the fulfilment's choice of rows
// over the chosen customer's open deposits, with what each row delivered ("Consegnato"), what
// the customer still holds ("In giacenza") and what comes back now ("Reintegro"): a click on
// the deposit number takes back the whole deposit, one on "In giacenza" the whole row, one on
// "Reintegro" opens the quantity box (below 0 or above what is held refused). "Conferma"
// writes the extinction (estinguideposito) with the data of the header `amborccc`;
// "Annulla" and the close box go back to the register, writing nothing.

#include "common/fulfilment/order_choice.h"

#include <vector>

namespace ambdep {

class Program;

namespace detail {
// What the row choice hands over; the extinction writes at its own confirmation instead.
struct SceltaEstinzione
{
    long cliente = 0;
    std::vector<amb::fulfilment::ConsegnaOrdine> consegne;
};
} // namespace detail

class Amborcrr : private detail::SceltaEstinzione, public amb::fulfilment::SceltaRighe
{
public:
    explicit Amborcrr(Program& program);

    // "Conferma": the returns and the fulfilled flags written, then the register shown; on a
    // refusal or a failed write the message is told and the window stays, all as it was.
    void estinguideposito();

private:
    void continua() override { estinguideposito(); }
    // The extinction hands nothing to a rows form: its confirmation writes at once.
    forms::FlexGrid& svuotaconsegna() override { return elenco; }
    void mostrarighe() override {}
    void indietro() override;

    Program& program_;
};

} // namespace ambdep
