#pragma once
// The header of the processing entries (new entry `amborcx`, change of customer `amborcm`):
// the shared document header over the program's archives, with the entry's number,
// registration and expected return dates, three reference lines (the third cites the
// customer's own DDT) and the payment term; no transport frame. And what the entry's saves
// take from the header and the installation.

#include "common/archives/custody_documents.h"
#include "common/archives/order_archive.h"
#include "common/docheader/doc_header.h"
#include "platform/vb/installation.h"

#include <string>

namespace amblav {

class Program;

// The header of a new entry.
class LavHeader : public amb::docheader::DocHeader
{
protected:
    LavHeader(Program& program, std::string name, int codiceLista,
              const amb::docheader::TestiDocumento& testi);

    // Fills the payment list (60 terms) and the carriers, the first carrier selected without
    // copying its lines into the carrier boxes (`caricaspedizione`).
    void caricaspedizione();

    Program& program_;
};

// The boxes of header `h` into the header of `o` (number, dates, the texts of records 1 to 4
// and the payment term); the customer and the price list are the caller's.
void inlavorazione(amb::archives::Ordine& o, const amb::docheader::DocHeader& h);

// The entry `o` as its saves take it: its loads referred to as "n." and the customer's DDT
// (the third reference line) cut to 12, and dated the day of the save.
amb::archives::DocumentoCustodia documentolavorazione(const amb::archives::Ordine& o,
                                                      const vb::Installation& install);

} // namespace amblav
