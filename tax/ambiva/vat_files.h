#pragma once
// The archives the VAT program holds open from its start to its end (`apriarchiviiva`),
// opened shared on the company folder, and those of the second company while the main window
// joins one. A missing file is created empty by its open; a file that cannot be opened stays
// closed and reads through it give nothing.

#include "common/vat/invoice_pass.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <optional>

namespace ambiva {

using amb::vat::InvoiceArchives;

struct VatFiles
{
    explicit VatFiles(vb::Err& e)
        : corrente(e), cli(e), forn(e), precedente(e), cliPrecedente(e), fornPrecedente(e)
    {
    }
    // The company's archives; those of `second` too when it is given.
    void open(const vb::Installation& install, int company, std::optional<int> second = {});
    void close();

    InvoiceArchives corrente;                     // 15, 7, 17, 8, 18
    vb::Archive<amb::records::RecCliente> cli;    // 1 customers (registers, frame VT)
    vb::Archive<amb::records::RecFornitore> forn; // 3 suppliers (registers)
    InvoiceArchives precedente;                   // 21, 23, 24, 26, 27: the second company
    // The second company's customers and suppliers, which its invoices name.
    vb::Archive<amb::records::RecCliente> cliPrecedente;
    vb::Archive<amb::records::RecFornitore> fornPrecedente;
    // The second company whose archives are open, none while `prec` is unticked.
    std::optional<int> seconda;
};

} // namespace ambiva
