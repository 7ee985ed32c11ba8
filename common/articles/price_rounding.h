#pragma once
// The rounding of recalculated prices by the option chosen in an article window
// ("Arrotondamenti:"): to the unit, the ten, the hundred, the tenth, or to the configured price
// decimals. The article master and the products program round the same way.
//
//     double p = amb::articles::formvalore(settings, Arrotondamento::Dieci, 123.4);  // 120

#include "common/printing/settings.h"

namespace amb::articles {

// The options in the order of the option buttons `arro(0)` .. `arro(4)`.
enum class Arrotondamento : int {
    Uno = 0,     // "1"
    Dieci = 1,   // "10"
    Cento = 2,   // "100"
    Decimo = 3,  // "0,1"
    Nessuno = 4, // "non arrotondare": the price decimals of the settings
};

// 0 stays 0; otherwise half up by the floor: Int(x + 0.5), Int(x / 10 + 0.5) * 10, ...
double formvalore(const printing::Settings& settings, Arrotondamento option, double x);

} // namespace amb::articles
