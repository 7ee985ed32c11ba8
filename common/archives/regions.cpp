/*
 * Serves one fixed list of region names, built on the first call and shared by reference with
 * every caller after it.
 */
#include "common/archives/regions.h"

namespace amb::archives {

// The reference stays valid until static objects are destroyed at exit, so a caller may keep it
// without copying the list.
const std::vector<std::string>& regions()
{
    // The position is what customer records store, so inserting, removing or re-sorting a name
    // would give stored customers another region: "Veneto" is 20, and "Stato estero" is 21, equal
    // to italianRegions, which must change with the list.
    static const std::vector<std::string> list{"Abruzzo",
                                               "Basilicata",
                                               "Bolzano",
                                               "Calabria",
                                               "Campania",
                                               "Emilia Romagna",
                                               "Friuli Venezia Giulia",
                                               "Lazio",
                                               "Liguria",
                                               "Lombardia",
                                               "Marche",
                                               "Molise",
                                               "Piemonte",
                                               "Puglia",
                                               "Sardegna",
                                               "Sicilia",
                                               "Toscana",
                                               "Trento",
                                               "Umbria",
                                               "Valle d'Aosta",
                                               "Veneto",
                                               "Stato estero"};
    return list;
}

} // namespace amb::archives
