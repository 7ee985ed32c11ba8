/*
 * Turns a stock card into printable text rows: the opening balance, one row per movement, the
 * closing totals and an empty row. Both public overloads share one template and differ only in
 * whether the descriptions are copied from the card or moved out of it.
 */
#include "common/report/stock_card_rows.h"

#include "common/printing/number_format.h"
#include "platform/vb/date.h"

#include <string>
#include <utility>

namespace amb::report {

namespace {

// The rows of `card`, each description taken as `description` gives it (copied or moved).
template <class Card, class Description>
std::vector<StockCardRow> rowsOf(const printing::Settings& settings, Card& card,
                                 Description description)
{
    auto quantita = [&](double q) { return printing::formquantita(settings, q); };
    std::vector<StockCardRow> out;
    // Three rows stand around the movements, so a card without movements still gives three.
    out.reserve(card.movimenti.size() + 3);
    out.push_back({"", "", "Riporto iniziale", quantita(card.riportoCarichi),
                   quantita(card.riportoScarichi)});
    for (auto& m : card.movimenti)
        out.push_back({std::to_string(m.numero), vb::shownFromYmd(m.data), description(m),
                       m.carico ? quantita(m.quantita) : std::string(),
                       m.carico ? std::string() : quantita(m.quantita)});
    out.push_back({"", "", "A riportare", quantita(card.carichi()), quantita(card.scarichi())});
    out.push_back({});
    return out;
}

} // namespace

std::vector<StockCardRow> righeScheda(const printing::Settings& settings,
                                      const archives::StockCard& card)
{
    return rowsOf(settings, card, [](const archives::CardMovement& m) { return m.descrizione; });
}

// For a card no longer needed: its descriptions are moved into the rows and must not be read
// afterwards, while its numbers stay intact.
std::vector<StockCardRow> righeScheda(const printing::Settings& settings,
                                      archives::StockCard&& card)
{
    return rowsOf(settings, card,
                  [](archives::CardMovement& m) { return std::move(m.descrizione); });
}

} // namespace amb::report
