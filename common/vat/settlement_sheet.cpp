/*
 * Works out the settlement sheet from the amounts in its boxes, which are kept as text: each step
 * reads boxes as numbers, rounds and writes text back. Rounding the sheet changes the boxes first
 * and then runs the same arithmetic again.
 */
#include "common/vat/settlement_sheet.h"

#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"

#include <cmath>

namespace amb::vat {

double Prospetto::valore(int i) const
{
    return importoDi(box[static_cast<size_t>(i)]);
}

std::string testoImporto(double value)
{
    return vb::numberText(value, vb::Precision::Double, '.', false);
}

void ricalcolaprospetto(const amb::printing::Settings& s, Prospetto& p, int posizione, bool& magg,
                        const std::string& aliquotainteressi)
{
    using amb::printing::arrotimporto;
    auto put = [&](int i, double v) { p.box[static_cast<size_t>(i)] = testoImporto(v); };
    auto clear = [&](int i) { p.box[static_cast<size_t>(i)].clear(); };

    const double d =
        arrotimporto(s, p.valore(vendite) + p.valore(corrispettivi) - p.valore(agricoltura));
    put(debito, d);
    const double c = arrotimporto(s, p.valore(acquisti) - p.valore(nondetraibile));
    put(credito, c);
    // With 1000 due, a residue of 100, a credit of 400 and 50 of credits set off, the result is
    // 450.
    const double r = arrotimporto(s, d - (p.valore(residuo) + c + p.valore(crediti)));
    p.risultatoRosso = r < 0;
    p.box[risultato] = r >= 0 ? testoImporto(r) : "(" + testoImporto(r) + ")";
    // `magg` is the caller's own variable, so its tick goes off as well.
    if (posizione > 3)
        magg = false;
    // At a rate of "1", a result of 1000 gives interest of 10 and 1010 to pay.
    double interesse = 0;
    if (magg) {
        // Interest is due only on an amount that is paid, never on a credit or on a result
        // carried to the next period.
        if (r > sogliaVersamento)
            interesse = arrotimporto(s, importoDi(aliquotainteressi) * r / 100);
        put(interessi, interesse);
    } else {
        clear(interessi);
    }
    if (r > sogliaVersamento) {
        put(daversare, interesse + r);
        clear(dariportare);
    } else {
        clear(daversare);
        put(dariportare, r);
        // Nothing is paid when the result is carried, so a paid amount and date left from before
        // must go.
        clear(versato);
        clear(dataversamento);
    }
}

void arrotondaimporti(const amb::printing::Settings& s, Prospetto& p, int posizione, bool& magg,
                      const std::string& aliquotainteressi)
{
    const bool euro = vb::val(s.config[1]) != 0;
    for (int i = 0; i <= agricoltura; ++i) {
        // Skips boxes 13 to 17, which hold the date, the office and the notes.
        if (i > versato && i != agricoltura)
            continue;
        double v = p.valore(i);
        if (!(v > 0))
            continue;
        // In euro 10.48 becomes 10 and 10.50 becomes 11; in lire 1480 becomes 1000 and 1500
        // becomes 2000.
        v = euro ? std::floor(v + 0.51) : std::floor(v / 1000 + 0.51) * 1000;
        p.box[static_cast<size_t>(i)] = testoImporto(amb::printing::arrotimporto(s, v));
    }
    // The derived boxes were rounded one by one above; this replaces them with figures that follow
    // from the rounded inputs.
    ricalcolaprospetto(s, p, posizione, magg, aliquotainteressi);
}

} // namespace amb::vat
