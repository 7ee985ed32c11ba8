/*
 * Works out the selling price of one piece while it lists the structure. The walk adds the
 * first-level totals into c and writes the rows; the totals block then builds labour and revenue
 * on that sum. The sheet is read before the walk, since both settings are needed to finish the
 * calculation.
 */
#include "purchases/ambdis/ambdisd.h"

#include "platform/forms/file_error.h"
#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/ambdis/program.h"

namespace ambdis {

using amb::printing::arrotprezzo;
using amb::printing::formprezzo;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

// The unit price column is 200 twips wider than the total so that its heading shows whole,
// taken from the description.
constexpr std::array<GridColumn, 8> columns{{{"Articolo", 1800},
                                             {"Descrizione", 7950},
                                             {"U.M.", 600},
                                             {"Fabbisogno", 1200, forms::Alignment::Right},
                                             {"Prezzo unitario", 1400, forms::Alignment::Right},
                                             {"Prezzo totale", 0, forms::Alignment::Right},
                                             {"", -1},
                                             {"", -1}}};

// The most rows the totals block takes: raw materials, labour, production cost, revenue, the
// blank row and the selling price.
constexpr int totalsRows = 6;

} // namespace

Ambdisd::Ambdisd(Program& program, const amb::report::ReportContext& context)
    : AnalysisWindow(program, context, "ambdisd", "Analisi costi di produzione", false,
                     {"Escludi i commenti", "Visualizza i commenti"})
{
}

std::span<const GridColumn> Ambdisd::colonne() const
{
    return columns;
}

void Ambdisd::elabora()
{
    const auto& s = settings();
    double c = 0;
    beginFill();
    // The sheet's labour and revenue are read first: a sheet that cannot be read is said
    // naming its file and no cost is worked out.
    amb::archives::ProductSheet sheet;
    if (!program_.files().sheets.read(program_.numprodotto, sheet)) {
        endFill();
        forms::showArchiveError(app(), program_.files().pro);
        return;
    }
    esplodi([&](const ExplodedLine& l) -> std::optional<double> {
        if (!mostrata(l))
            return std::nullopt;
        // Deeper lines show a quantity but add no cost: the price on their first-level line stands
        // for them, and adding theirs would count the same material twice.
        if (l.level > 1) {
            const int r = nextRow(totalsRows);
            if (r < 0)
                return std::nullopt;
            righaStruttura(r, l, l.quantita);
            return l.quantita;
        }
        // A line without quantity is costed, and handed down, as one piece.
        const double q = l.quantita == 0 ? 1 : l.quantita;
        // Rounding comes before the sum, so the raw materials total equals the sum of the rounded
        // line totals. With two price decimals, 3 pieces at 0.333 add 1.00, not 0.999. The sum is
        // also taken before a row is asked for, so a full grid does not change the price.
        const double total = arrotprezzo(s, q * l.line.prezzo);
        c += total;
        const int r = nextRow(totalsRows);
        if (r < 0)
            return std::nullopt;
        // The stored quantity is shown, not q: a line without quantity keeps an empty requirement
        // although it is costed as one piece.
        righaStruttura(r, l, l.quantita);
        elenco.setTextMatrix(r, 4, formprezzo(s, l.line.prezzo));
        if (q * l.line.prezzo != 0)
            elenco.setTextMatrix(r, 5, formprezzo(s, total));
        // Handing down q instead of the stored 0 keeps the components of such a line from being
        // multiplied to nothing.
        return q;
    });
    auto totalRow = [&](const std::string& label, double amount) {
        const int r = nextRow();
        if (r < 0)
            return;
        elenco.setTextMatrix(r, 1, label);
        elenco.setTextMatrix(r, 5, formprezzo(s, amount));
    };
    totalRow("Totale costo materie prime", c);
    double running = c;
    if (const auto& labour = sheet.manodopera; labour.valore != 0) {
        // A percentage is taken on raw materials alone and rounded; a fixed amount is used as
        // stored. With C = 200 and 10%, labour is 20 and the production cost 220.
        const double l =
            labour.percentuale ? arrotprezzo(s, c * labour.valore / 100) : labour.valore;
        totalRow(labour.percentuale ? "Manodopera (" + vb::trim(vb::str(labour.valore)) + "%)"
                                    : std::string("Manodopera"),
                 l);
        running = c + l;
        totalRow("Totale costo di produzione", running);
    }
    if (const auto& revenue = sheet.ricavo; revenue.valore != 0) {
        // The percentage applies to the production cost, labour included: 25% of 220 gives 55 and
        // a selling price of 275. Without labour, running is still C.
        const double r =
            revenue.percentuale ? arrotprezzo(s, running * revenue.valore / 100) : revenue.valore;
        totalRow(revenue.percentuale
                     ? "Ricavo (" + vb::trim(vb::str(revenue.valore)) + "% sul costo di produzione)"
                     : std::string("Ricavo"),
                 r);
        running += r;
    }
    // The returned index is not needed, because the row stays empty.
    nextRow(); // the blank row
    totalRow("Prezzo di vendita", running);
    endFill();
    tellUnreadable();
}

Ambdisd::PrintSpec Ambdisd::printSpec() const
{
    static constexpr std::array<ListingColumn, 6> print{{{"Articolo", 15, 0},
                                                         {"Descrizione", 50, 0},
                                                         {"U.M.", 4, 0},
                                                         {"Fabbisogno", 12, 2},
                                                         {"Unitario", 12, 5},
                                                         {"Totale", 12, 5}}};
    return {print, titolo(), "Stampa analisi costi", "analisicosti.pdf"};
}

} // namespace ambdis
