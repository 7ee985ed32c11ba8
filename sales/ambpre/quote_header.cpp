/*
 * Builds the header window of a quote by handing the shared document header the program's archives
 * and the quote's captions.
 */
#include "sales/ambpre/quote_header.h"

#include "sales/ambpre/program.h"

namespace ambpre {

namespace {

constexpr amb::docheader::TestiDocumento testiPreventivo = {
    "Riferimenti preventivo",
    {"Numero attribuito al preventivo", "Data di emissione", "Data di scadenza validità",
     "Riferimenti ordine", "Pagamento"}};

} // namespace

amb::docheader::HeaderContext contestoPreventivo(Program& program)
{
    return amb::docheader::HeaderContext::of(program);
}

// The base takes the parameter, not program_, because members are initialised after the base
// class.
QuoteHeader::QuoteHeader(Program& program, std::string name, int codiceLista)
    : DocHeader(program.app(), contestoPreventivo(program), std::move(name), codiceLista,
                testiPreventivo),
      program_(program)
{
}

} // namespace ambpre
