#pragma once
// The printout of an invoice of the run through the one invoice printout of the suite
// (amb::report::stampafattura): the company header, the customer, the DDT list in the DDT
// references field, the payment, instalments, VAT summary and rows. A trial run prints the
// invoice it would make, without number and with today's date.

#include "common/archives/code_tables.h"
#include "common/docedit/row_totals.h"
#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/records/article.h"
#include "common/report/invoice_page.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "sales/ambemx/invoice_build.h"
#include "sales/ambemx/invoice_save.h"

#include <array>
#include <string>

namespace ambemx {

// What the printout reads besides the invoice.
struct StampaEmx
{
    std::array<std::string, 17> intestazione{}; // company header lines 1 .. 16
    const amb::archives::CodeTables* tabelle = nullptr;
    amb::docedit::AliquoteRighe aliquote;
    bool numeroConAnno = false;
    vb::Archive<amb::records::RecArticolo>* art = nullptr;
};

// The values printed of the invoice and its customer (`f.cliente()`): `saved` is null in a
// trial run.
amb::report::DatiFattura datistampaemx(const StampaEmx& s, const FatturaEmx& f,
                                       const amb::records::RecCliente& cliente,
                                       const FatturaSalvata* saved, const vb::Date& oggi);

} // namespace ambemx
