/*
 * Builds the cards in one pass over the movements, then completes them from a side table.
 * Movements of the period go straight into `out`, earlier ones add up in `riporti` by article, and
 * the sums are copied once the pass is over. The totals are worked out at each call from the
 * carried sums and the listed movements.
 */
#include "common/archives/stock_card.h"

#include "common/archives/warehouse_movements.h"
#include "platform/vb/scan.h"

namespace amb::archives {

using records::RecMovMag;

double StockCard::carichi() const
{
    double q = riportoCarichi;
    for (const CardMovement& m : movimenti)
        if (m.carico)
            q += m.quantita;
    return q;
}

double StockCard::scarichi() const
{
    double q = riportoScarichi;
    for (const CardMovement& m : movimenti)
        if (!m.carico)
            q += m.quantita;
    return q;
}

bool schedeArticoli(vb::Archive<RecMovMag>& mag, long movements, const CardPeriod& period,
                    std::unordered_map<long, StockCard>& out, long article)
{
    out.clear();
    struct Riporto
    {
        double carichi = 0, scarichi = 0;
    };
    std::unordered_map<long, Riporto> riporti;
    const bool letti = vb::scan(mag, 1, movements, [&](long n, vb::RecordBytes<RecMovMag> m) {
        if (m.empty() || m.get<&RecMovMag::annullato>() == 1)
            return;
        const long a = m.get<&RecMovMag::articolo>();
        if (article > 0 && a != article)
            return;
        if (period.soloDeposito && m.get<&RecMovMag::progressivi>() != tipoPropri)
            return;
        const std::string d(m.stored<&RecMovMag::data>());
        const bool carico = m.get<&RecMovMag::tipo>() == 0;
        const double q = m.get<&RecMovMag::quantita>();
        // Dates are "yyyymmdd", so text order is date order. With `dal` 20240101 and `riporto`
        // 20231201, a movement of 20231215 is carried and one of 20231130 is dropped.
        if (d < period.dal) {
            if (!(d < period.riporto)) {
                Riporto& r = riporti[a];
                (carico ? r.carichi : r.scarichi) += q;
            }
            return;
        }
        if (d > period.al)
            return;
        out[a].movimenti.push_back({n, d, m.get<&RecMovMag::descrizione>(), carico, q});
    });
    // The carry-forward goes to the cards the period opened, wherever it stood in the register.
    for (auto& [a, card] : out) {
        // Looked up with find over the cards in `out`, so an article with only a carried sum gets
        // no card.
        const auto r = riporti.find(a);
        if (r != riporti.end()) {
            card.riportoCarichi = r->second.carichi;
            card.riportoScarichi = r->second.scarichi;
        }
    }
    return letti;
}

} // namespace amb::archives
