#pragma once
// The parties a list of invoices names: the customers of the issued side, the suppliers of the
// received one, each record read once per pass (vb::Masters), only its name and agent decoded.

#include "common/invoicelists/rules.h"
#include "common/records/customer.h"
#include "common/records/supplier.h"
#include "platform/vb/scan.h"

#include <optional>
#include <string>

namespace amb::invoicelists {

class Parti
{
public:
    Parti(vb::Archive<records::RecCliente>& cli, vb::Archive<records::RecFornitore>& forn,
          Lato lato);
    // The name as stored (40 characters, blanks kept); empty for a number naming no record.
    // The text is kept for the pass.
    const std::string& nome(long n);
    // The customer's agent code; 0 for a supplier.
    int agente(long n);
    // Whether the party is marked deleted.
    bool eliminato(long n);
    // Whether a record inside the file could not be read.
    bool failed() const;

private:
    // A party archive the company does not have names nobody.
    bool aperto_ = false;
    std::optional<vb::Masters<records::RecCliente, &records::RecCliente::ragsoc1,
                              &records::RecCliente::agente, &records::RecCliente::eliminato>>
        cli_;
    std::optional<vb::Masters<records::RecFornitore, &records::RecFornitore::nome,
                              &records::RecFornitore::eliminato>>
        forn_;
};

} // namespace amb::invoicelists
