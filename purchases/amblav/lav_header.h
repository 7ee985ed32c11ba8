#pragma once
// The header window of the processing entries (new entry `amborcx`, change of customer
// `amborcm`): the shared document header over the program's archives, with the entry's
// number, registration and expected return dates, three reference lines (the third cites the
// customer's own DDT) and the payment term; no transport frame.

#include "common/archives/order_archive.h"
#include "common/docheader/doc_header.h"

#include <string>

namespace amblav {

class Program;

class LavHeader : public amb::docheader::DocHeader
{
public:
    // The boxes into the header of `o` (number, dates, the texts of records 1 to 4 and the
    // payment term); the customer and the price list are the caller's.
    void inlavorazione(amb::archives::Ordine& o) const;

protected:
    LavHeader(Program& program, std::string name, int codiceLista,
              const amb::docheader::TestiDocumento& testi);

    // Fills the payment list (60 terms) and the carriers, the first carrier selected without
    // copying its lines into the carrier boxes (`caricaspedizione`).
    void caricaspedizione();

    Program& program_;
};

} // namespace amblav
