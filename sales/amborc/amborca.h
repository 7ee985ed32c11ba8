#pragma once
// The fulfilment rows form `amborca` ("Evasione ordine - generazione DDT e movimento di
// magazzino"): the DDT rows form over the order rows the open rows window handed over, with
// the fulfilment header `amborcc` as the DDT's header. "Conferma" writes the deliveries on the
// order rows (fulfilled quantities, commitments released, orders fulfilled when no row stays
// open) together with the stock issue and the DDT; "Annulla" writes nothing.

#include "common/fulfilment/ddt_rows.h"

namespace amborc {

class Program;

class Amborca : public amb::fulfilment::RigheDdt
{
public:
    explicit Amborca(Program& program);

private:
    amb::fulfilment::DatiTrasporto trasporto() const override;
    amb::report::DatiDdt testata(const std::array<std::string, 21>& intestazione) const override;
    std::string numeroDdt() const override;
    void scrivipeso(const std::string& peso) override;
    long clienteRighe() const override;
    void torna() override;
    void preparaconferma(amb::fulfilment::Conferma& c) override;
    void confermato() override;

    Program& program_;
};

} // namespace amborc
