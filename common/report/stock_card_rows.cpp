#include "common/report/stock_card_rows.h"

#include "common/printing/number_format.h"
#include "platform/vb/date.h"

namespace amb::report {

std::vector<StockCardRow> righeScheda(const printing::Settings& settings,
                                      const archives::StockCard& card)
{
    auto quantita = [&](double q) { return printing::formquantita(settings, q); };
    std::vector<StockCardRow> out;
    out.reserve(card.movimenti.size() + 3);
    out.push_back({"", "", "Riporto iniziale", quantita(card.riportoCarichi),
                   quantita(card.riportoScarichi)});
    for (const archives::CardMovement& m : card.movimenti)
        out.push_back({std::to_string(m.numero), vb::shownFromYmd(m.data), m.descrizione,
                       m.carico ? quantita(m.quantita) : std::string(),
                       m.carico ? std::string() : quantita(m.quantita)});
    out.push_back({"", "", "A riportare", quantita(card.carichi()), quantita(card.scarichi())});
    out.push_back({});
    return out;
}

} // namespace amb::report
