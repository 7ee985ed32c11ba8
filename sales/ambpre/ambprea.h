#pragma once
// The acceptance rows form `ambprea` ("Accettazione preventivo - generazione DDT e movimento di
// magazzino"), the DDT rows form of the quote program: the quote list copies the accepted
// quote's rows, with their units and unit weights, into its hidden grid `elenco` and sets its
// price choice; the transport dialog shows it. "Conferma" issues the goods from stock and
// registers the DDT; "Annulla" goes back to the list, the quote staying accepted.

#include "common/fulfilment/ddt_rows.h"

namespace ambpre {

class Program;

// `comando` indexes of the acceptance form.
inline constexpr int accettaAnnulla = amb::fulfilment::comandoAnnulla;
inline constexpr int accettaConferma = amb::fulfilment::comandoConferma;
inline constexpr int accettaInserisci = amb::fulfilment::comandoInserisci;
inline constexpr int accettaCancella = amb::fulfilment::comandoCancella;
inline constexpr int accettaImposta = amb::fulfilment::comandoImposta;
inline constexpr int comandiAccettazione = amb::fulfilment::comandiRigheDdt;

using amb::fulfilment::colonneConsegna;

class Ambprea : public amb::fulfilment::RigheDdt
{
public:
    explicit Ambprea(Program& program);

private:
    amb::fulfilment::DatiTrasporto trasporto() const override;
    amb::report::DatiDdt testata(const std::array<std::string, 21>& intestazione) const override;
    std::string numeroDdt() const override;
    void scrivipeso(const std::string& peso) override;
    // The lines are the quote's customer's; the DDT goes to the one the dialog confirmed.
    long clienteRighe() const override;
    // The quote list set the price option.
    void impostaprezzo() override {}
    void torna() override;

    Program& program_;
};

} // namespace ambpre
