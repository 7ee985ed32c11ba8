#pragma once
// The invoices of a run made from the collected list: one per customer block, its rows the
// block's rows with a reference row before each DDT ("Documento trasporto n.12 del
// 05/03/2015", or "Estinzione c/deposito - prodotti non resi" for a deposit closing), its
// VAT summary and total by the one routine of the invoice programs (amb::docedit::totalirighe).
//
//     auto fatture = componifatture(elenco, files.cli, aliquote, settings);
//     if (!fatture) ...a customer that cannot be read: said, nothing made...
//     for (auto& f : *fatture) if (f.righeInEccesso) ...reported, not made...

#include "common/docedit/line_editor.h"
#include "common/docedit/row_totals.h"
#include "common/printing/settings.h"
#include "common/records/customer.h"
#include "platform/vb/archive.h"
#include "sales/ambemx/ddt_collection.h"

#include <optional>
#include <string>
#include <vector>

namespace ambemx {

// The rows an invoice holds, reference rows included.
inline constexpr int righeFattura = 500;

struct FatturaEmx
{
    long numcliente = 0;
    amb::records::RecCliente cliente;
    // Rows 1 .. usate at places 0 .. usate - 1 (at most 500); the rows after them are empty
    // and not held.
    std::vector<amb::docedit::RigaDoc> righe;
    int usate = 0;
    // The customer's block needs more than 500 rows: no invoice is made of it.
    bool righeInEccesso = false;
    std::string elencoddt; // the DDT numbers, one blank apart
    std::vector<long> ddt; // the DDT records of the block, each once, in list order
    amb::docedit::TotaliRighe totali;
    double totale = 0; // taxable, VAT and exempt amounts of codes 1 .. 12
};

// The customer blocks of the list, in list order; none when a customer cannot be read (the
// failure is in the archive's Err): no invoice is made for an empty customer.
std::optional<std::vector<FatturaEmx>> componifatture(const Elenco& elenco,
                                                      vb::Archive<amb::records::RecCliente>& cli,
                                                      const amb::docedit::AliquoteRighe& aliquote,
                                                      const amb::printing::Settings& settings);

} // namespace ambemx
