/*
 * Scales the price, adds one half and takes the floor, so negative halves also go up: -2.5 to the
 * unit gives -2.
 */
#include "common/articles/price_rounding.h"

#include "common/printing/number_format.h"

#include <cmath>

namespace amb::articles {

double formvalore(const printing::Settings& settings, Arrotondamento option, double x)
{
    if (x == 0)
        return 0;
    switch (option) {
    case Arrotondamento::Uno:
        return std::floor(x + 0.5);
    case Arrotondamento::Dieci:
        return std::floor(x / 10 + 0.5) * 10;
    case Arrotondamento::Cento:
        return std::floor(x / 100 + 0.5) * 100;
    case Arrotondamento::Decimo:
        return std::floor(x * 10 + 0.5) / 10;
    // Leaves the switch for the configured price decimals, as a value outside the enumeration also
    // does.
    case Arrotondamento::Nessuno:
        break;
    }
    return printing::arrotprezzo(settings, x);
}

} // namespace amb::articles
