/*
 * Reduces an invoice's two records to the figures the payment reports show, and supplies the party
 * behind it from the customer or supplier master. The side given to Parties picks the one master
 * it uses throughout; a party is read on its first request and then answered from a map.
 */
#include "common/paystatus/invoice_figures.h"

#include "platform/vb/date.h"

namespace amb::paystatus {

using records::RecFattura;
using records::RecFattura2;

Figures figures(const RecFattura& h, const RecFattura2& second)
{
    Figures f;
    const records::InstalmentSums somme = records::instalmentSums(h, second);
    f.importo = somme.due;
    f.pagato = somme.paid;
    for (size_t k = 0; k < records::instalmentCount; ++k) {
        const records::Instalment i = records::instalment(h, second, k);
        f.versato[k] = i.paid;
        f.datapagamento[k] = std::string(i.paidDate);
    }
    return f;
}

std::string versato(const std::string& amount, const std::string& date)
{
    return "Versato " + amount + " il " + vb::shownFromDmy(date);
}

Parties::Parties(payments::Side side, vb::Archive<records::RecCliente>& cli,
                 vb::Archive<records::RecFornitore>& forn, long count)
    : side_(side), cli_(cli, count), forn_(forn, count)
{
}

const Party& Parties::operator()(long n)
{
    auto it = kept_.find(n);
    if (it != kept_.end())
        return it->second;
    Party p;
    // Each party is met here once (kept below), so the masters decode it into their one
    // record instead of keeping a whole record of their own beside the Party.
    if (side_ == payments::Side::Collections) {
        const records::RecCliente& c = cli_.once(n);
        p = {c.ragsoc1, c.indirizzo, c.citta, c.agente, c.eliminato != 0};
    } else {
        const records::RecFornitore& f = forn_.once(n);
        // A supplier has no agent, so the field is set to 0.
        p = {f.nome, f.indirizzo, f.citta, 0, f.eliminato != 0};
    }
    // The reference stays valid while more parties are added, because unordered_map does not move
    // its elements when it grows.
    return kept_.emplace(n, std::move(p)).first->second;
}

bool Parties::failed() const
{
    return side_ == payments::Side::Collections ? cli_.failed() : forn_.failed();
}

} // namespace amb::paystatus
