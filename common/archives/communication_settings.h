#pragma once
// The installation's settings of the fiscal communications: the data year `annodati` of the
// operations communication, the tax code of the software producer that the telematic files
// carry and the tax year `annoimposta` of the annual VAT communication. They live in
// `ambdope.cfg` of the program folder, one value a line (line 1 the data year, line 2 the
// producer's code, line 3 the tax year); this is their one reader and writer.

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
    std::string annoimposta = annoPredefinito; // four digits

    // The settings of the installation: a missing file (or a missing line) gives the
    // defaults; a file that cannot be read gives false with the error in `err`, and the
    // defaults.
    static bool read(vb::Err& err, const vb::Installation& install, CommunicationSettings& out);
    // Rewrites the file whole (a work copy renamed in); false with the error in `err`.
    [[nodiscard]] bool write(vb::Err& err, const vb::Installation& install) const;
};

} // namespace amb::archives
