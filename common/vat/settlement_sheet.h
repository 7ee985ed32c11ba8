#pragma once
// The VAT settlement sheet: the nineteen boxes of the settlement window as a value that the
// totals fill, the arithmetic works out, the residues take and give, and the statement and
// the F24 hand-over read. Amounts are plain decimal text with a point ("1234.5", "-12", ".5").
//
//     amb::vat::Prospetto sheet;
//     sheet.box[2] = "1000";
//     bool magg = true;
//     amb::vat::ricalcolaprospetto(settings, sheet, 0, magg, "1");   // boxes 4, 7 .. 11
//
// A typed amount is read as the person meant it: "1234.56", and "1234,56" or "1.234,56" with
// a decimal comma.

#include "common/printing/number_format.h"
#include "common/printing/settings.h"

#include <array>
#include <string>

namespace amb::vat {

// Boxes of the sheet.
enum Casella : int {
    crediti = 0,         // credits set off and advances paid
    residuo = 1,         // residue of the previous period; positive a credit
    vendite = 2,         // VAT on sales
    corrispettivi = 3,   // VAT on takings
    debito = 4,          // VAT due: 2 + 3 - 18
    acquisti = 5,        // VAT on purchases
    nondetraibile = 6,   // non-deductible VAT
    credito = 7,         // VAT credit: 5 - 6
    risultato = 8,       // 4 - (1 + 7 + 0); a negative one in brackets, red
    interessi = 9,       // interest of quarterly settlements
    daversare = 10,      // amount to pay
    dariportare = 11,    // amount carried to the next period
    versato = 12,        // amount paid, rounded
    dataversamento = 13, // date of payment dd/mm/yyyy
    ente = 14,           // office of the payment
    nota1 = 15,          // three note lines
    nota2 = 16,
    nota3 = 17,
    agricoltura = 18, // deductible VAT of the special agricultural regimes
};
inline constexpr int caselle = 19;

// A result of 25.82 or less is carried to the next period, not paid (euro and lire alike).
inline constexpr double sogliaVersamento = 25.82;

struct Prospetto
{
    std::array<std::string, caselle> box;
    // Box 8 shows a negative result (in red).
    bool risultatoRosso = false;

    double valore(int i) const;
};

// The text a box takes for an amount: no blank, a point, no zero before the point of a value
// between -1 and 1, no trailing zeros.
std::string testoImporto(double value);
// The amount of a typed text (the suite's typed-amount reader).
using amb::printing::importoDi;

// Works boxes 4 and 7 to 13 out from the others. Outside the four quarters (positions above
// 3) `magg` is cleared; while it is ticked the interest at `aliquotainteressi` percent of a
// result to pay is added to the amount to pay (a result carried, a credit among them, gives 0).
void ricalcolaprospetto(const amb::printing::Settings& s, Prospetto& p, int posizione, bool& magg,
                        const std::string& aliquotainteressi);

// "Arrotonda": every amount box above 0 (0 to 12 and 18) to whole euro (cents of 49 and over
// going up) or to whole thousands of lire; then the arithmetic again.
void arrotondaimporti(const amb::printing::Settings& s, Prospetto& p, int posizione, bool& magg,
                      const std::string& aliquotainteressi);

} // namespace amb::vat
