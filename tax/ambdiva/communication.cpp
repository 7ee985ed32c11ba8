/*
 * Stateless helpers over the communication's texts and amounts; only calcolasaldoiva changes its
 * argument, rewriting the two balance boxes in place.
 */
#include "tax/ambdiva/communication.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace ambdiva {

long long arrotondaeuro(double x)
{
    // 2.49 gives 3 and 2.48 gives 2; floor, unlike the bare cast, also rounds negatives downwards.
    return static_cast<long long>(std::floor(x + 0.51 + 1e-9));
}

void calcolasaldoiva(std::array<std::string, numeroImporti>& importi)
{
    const double a = vb::val(importi[ivaesigibile]);
    const double b = vb::val(importi[ivadetratta]);
    // Cleared first, so no earlier balance survives on the other side or when equal.
    importi[ivadebito].clear();
    importi[ivacredito].clear();
    if (a > b)
        importi[ivadebito] = vb::trim(vb::str(a - b));
    else if (a < b)
        importi[ivacredito] = vb::trim(vb::str(b - a));
}

std::string nomeContribuente(const DatiComunicazioneIva& d)
{
    const std::string& denominazione = d.Text3[contrdenominazione];
    if (!vb::trim(denominazione).empty())
        return denominazione;
    return vb::trim(d.Text3[contrcognome]) + " " + vb::trim(d.Text3[contrnome]);
}

std::string dataSenzaBarre(const std::string& data)
{
    // Cuts by position, without checking separators: 05/03/2015 gives 05032015.
    return vb::mid(data, 1, 2) + vb::mid(data, 4, 2) + vb::mid(data, 7, 4);
}

} // namespace ambdiva
