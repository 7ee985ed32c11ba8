#pragma once
// The filters of the customer and supplier lists and labels: a name range and prefixes of the
// address, city, postcode, telephones, VAT number, fiscal code and notes (each compared with
// the field as stored, in capitals), the agent, final consumers only and the region. A deleted
// master never passes.

#include "common/records/customer.h"
#include "common/records/supplier.h"
#include "common/report/report_window.h"

#include <string>

namespace amb::report {

struct Filtri
{
    NameRange nomi;
    // Prefixes in capitals, trimmed; empty: no test.
    std::string indirizzo, citta, cap, telefono, partitaiva, codicefiscale, note;
    std::string agente;       // as typed; empty: no test, else its numeric value
    bool consumatori = false; // final consumers only
    int regione = 0;          // the region list's entry: 0 all, k region k - 1
};

// Whether a master is left out by its deletion flag or its name alone (deleted, or its name
// trimmed and in capitals outside the name range): passa() keeps none of those.
bool esclusoDalNome(const Filtri& f, int16_t eliminato, const std::string& nome);
// Whether a master that esclusoDalNome keeps passes the other filters: passa() is the two.
bool passaOltreIlNome(const Filtri& f, const records::RecCliente& c);
bool passaOltreIlNome(const Filtri& f, const records::RecFornitore& s);
// Whether the customer passes every filter.
bool passa(const Filtri& f, const records::RecCliente& c);
// Whether the supplier passes the name range and the prefixes (suppliers have no agent, notes,
// consumer mark or region).
bool passa(const Filtri& f, const records::RecFornitore& s);
// The trimmed postcode, a blank and the city; the city alone when the postcode's numeric value
// is 0.
std::string capCitta(const std::string& cap, const std::string& citta);

} // namespace amb::report
