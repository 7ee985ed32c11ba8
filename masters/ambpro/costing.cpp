/*
 * Rolls a sheet's lines up into a cost and two sale prices, and writes the chosen ones into the
 * product's article. Costing::one handles a single sheet, and all runs it over the sheets in use.
 * Both stop at a failure and leave earlier writes in place.
 */
#include "masters/ambpro/costing.h"

#include "common/printing/number_format.h"
#include "common/records/product.h"
#include "platform/vb/record_save.h"

namespace ambpro {

using amb::archives::sheetRecord;
using amb::printing::arrotimporto;
using amb::printing::calcperc;

namespace {

double addParameter(const amb::printing::Settings& settings, double base,
                    const amb::archives::SheetParameter& p)
{
    return base + (p.percentuale ? calcperc(settings, base, p.valore) : p.valore);
}

} // namespace

SheetCost rollUp(const amb::printing::Settings& settings, const amb::archives::ProductSheet& sheet,
                 double raise)
{
    SheetCost out;
    for (const auto& line : sheet.righe) {
        const double q = line.quantita == 0 ? 1 : line.quantita;
        out.cost += arrotimporto(settings, q * line.prezzo);
    }
    // The order matters, as a percentage applies to the running total: 100 x 2 = 200, 10% labour
    // gives 220, a fixed revenue of 50 gives 270, and a 10% raise gives 297.
    out.cost = addParameter(settings, out.cost, sheet.manodopera);
    out.sale = addParameter(settings, out.cost, sheet.ricavo);
    out.raised = out.sale + calcperc(settings, out.sale, raise);
    return out;
}

bool Costing::one(int32_t sheet, int16_t product)
{
    // Refreshed before the sheet is read, so that the roll-up below sees the new component prices.
    if (options_.refreshComponents && !sheets_.refreshPrices(sheet))
        return false;
    // A sheet that cannot be read costs nothing: no price is set from it.
    amb::archives::ProductSheet lines;
    if (!sheets_.read(sheet, lines))
        return false;
    const SheetCost c = rollUp(settings_, lines, options_.raise);
    auto r = [&](double x) { return amb::articles::formvalore(settings_, options_.rounding, x); };
    // Read under the article's lock as the prices are set, so that only they change.
    return vb::updateRecord(art_, product, [&](amb::records::RecArticolo& a) {
        if (options_.storePurchase)
            a.prezzoacquisto = r(c.cost);
        if (options_.storeSale1)
            a.prezzo1 = r(c.sale);
        if (options_.storeSale2)
            a.prezzo2 = r(c.raised);
        return true;
    });
}

bool Costing::all()
{
    const int32_t count = sheets_.allocated();
    for (int32_t s = 1; s <= count; ++s) {
        const auto head = sheets_.head(s);
        // Sheet numbers that are allocated but not in use are passed over.
        if (head.stato != "9")
            continue;
        if (!one(s, head.prodotto))
            return false;
    }
    return true;
}

} // namespace ambpro
