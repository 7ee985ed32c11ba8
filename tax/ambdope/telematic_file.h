#pragma once
// The telematic file of the communication `ambrelo.nsp`: records of 1900 characters (one byte
// each, Windows-1252), each ending "A" CR LF: A (header, "NSP00"), B (front page), the detail
// records (D in analytic form, C in aggregated form), E (totals) and Z (trailer).
//
// The detail records carry the operations of the list as fields of 24 characters, an 8-character
// code (frame, position of the operation in its module, field number) and a 16-character value,
// 75 slots from position 90. Operations are grouped into numbered modules of at most 6 (FE, FR),
// 10 (NE, NR, DF), 3 (FA) or 10 (SA) operations of a frame; a module's fields run over as many
// records as they need, every module starting a record of its own. Modules go up to 9999.

#include "tax/ambdope/elenco.h"
#include "common/archives/communication_front_page.h"

#include <string>

namespace ambdope {

using amb::archives::Frontespizio;
using amb::archives::cfFornitore;
using amb::archives::cfObbligato;
using amb::archives::protocolloTelematico;
using amb::archives::protocolloDocumento;
using amb::archives::cognomeSoggetto;
using amb::archives::cognomeDichiarante;

inline constexpr const char* fileTelematico = "ambrelo.nsp";
inline constexpr int lunghezzaRecord = 1900;
inline constexpr int moduliMassimi = 9999;

// What the file reports of the details (records B, E and Z).
struct Conteggi
{
    long fa = 0, sa = 0, fe = 0, feRiepilogativi = 0, fr = 0, frRiepilogativi = 0, ne = 0,
         nr = 0, df = 0;
    long dettagli = 0; // detail records, continuation records included
};

struct FileTelematico
{
    // The records, Windows-1252 bytes; empty when refused.
    std::string byte;
    Conteggi conteggi;
    // Why the file cannot be made (the list was cut, a frame goes past the last module);
    // empty when it was made.
    std::string rifiuto;
};

// The whole file for the front page, the data year as the window shows it, the producer's tax
// code and the list (its form decides D or C records).
FileTelematico creafiletelematico(const Frontespizio& f, const std::string& anno,
                                  const std::string& produttore, const Elenco& elenco);

// The whole euros of an amount shown in the list: above 0 and at most 1 gives 1, otherwise the
// largest whole number not above it (12,99 gives 12, -0,40 gives -1).
long long euroInteri(const std::string& importo);

} // namespace ambdope
