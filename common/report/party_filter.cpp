/*
 * Decides which customers and suppliers enter a list, and formats postcode with city. Each full
 * test runs the cheap exclusion by deletion flag and name first, then the remaining filters. Both
 * kinds of master share one template for address, tax and telephone prefixes; customers add notes,
 * agent, consumer mark and region.
 */
#include "common/report/party_filter.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::report {

using records::RecCliente;
using records::RecFornitore;

namespace {

bool iniziaCon(const std::string& campo, const std::string& prefisso)
{
    // Only the stored field is put in capitals, so a prefix holding small letters would match
    // nothing.
    return prefisso.empty() || vb::ucase(campo).starts_with(prefisso);
}

// The tests the two masters share after the deletion flag and the name, on the fields of the
// first 402 bytes.
template <class R> bool passaComuni(const Filtri& f, const R& m)
{
    if (!iniziaCon(m.indirizzo, f.indirizzo) || !iniziaCon(m.citta, f.citta) ||
        !iniziaCon(m.cap, f.cap) || !iniziaCon(m.partitaiva, f.partitaiva) ||
        !iniziaCon(m.codicefiscale, f.codicefiscale))
        return false;
    // One matching number out of the three is enough.
    return f.telefono.empty() || iniziaCon(m.telefono1, f.telefono) ||
           iniziaCon(m.telefono2, f.telefono) || iniziaCon(m.telefono3, f.telefono);
}

} // namespace

bool esclusoDalNome(const Filtri& f, int16_t eliminato, const std::string& nome)
{
    return eliminato != 0 || !f.nomi.inRange(vb::ucase(vb::trim(nome)));
}

bool passaOltreIlNome(const Filtri& f, const RecCliente& c)
{
    if (!passaComuni(f, c) || !iniziaCon(c.note1, f.note))
        return false;
    // Compared as numbers, so "007" finds agent 7.
    if (!f.agente.empty() && vb::val(f.agente) != static_cast<double>(c.agente))
        return false;
    if (f.consumatori && vb::val(c.consumatore) == 0)
        return false;
    // List entry 3 keeps customers whose stored region is 2; entry 0 skips the test.
    if (f.regione > 0 && f.regione != c.regione + 1)
        return false;
    return true;
}

bool passaOltreIlNome(const Filtri& f, const RecFornitore& s)
{
    return passaComuni(f, s);
}

bool passa(const Filtri& f, const RecCliente& c)
{
    return !esclusoDalNome(f, c.eliminato, c.ragsoc1) && passaOltreIlNome(f, c);
}

bool passa(const Filtri& f, const RecFornitore& s)
{
    return !esclusoDalNome(f, s.eliminato, s.nome) && passaOltreIlNome(f, s);
}

std::string capCitta(const std::string& cap, const std::string& citta)
{
    if (vb::val(cap) == 0)
        return citta;
    return vb::trim(cap) + " " + citta;
}

} // namespace amb::report
