#pragma once
// The installation's settings of the operations communication: the data year `annodati` and the tax code
// of the software producer that the telematic file carries. They live in `ambdope.cfg` of the
// program folder, one value a line (line 1 the year, line 2 the producer's code); this is their
// one reader and writer.

#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <string>

namespace amb::archives {

inline constexpr const char* fileImpostazioniComunicazione = "ambdope.cfg";
inline constexpr const char* annoPredefinito = "2014";

struct CommunicationSettings
{
    std::string annodati = annoPredefinito; // four digits
    std::string produttore;                 // up to 16 characters

    // The settings of the installation: a missing file (or a missing line) gives the
    // defaults; a file that cannot be read gives false with the error in `err`, and the
    // defaults.
    static bool read(vb::Err& err, const vb::Installation& install, CommunicationSettings& out);
    // Rewrites the file whole (a work copy renamed in); false with the error in `err`.
    [[nodiscard]] bool write(vb::Err& err, const vb::Installation& install) const;
};

} // namespace amb::archives
