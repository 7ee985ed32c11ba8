#pragma once
// The invoices of a run made from the collected list: one per customer block, its rows the
// block's rows with a reference row before each DDT ("Documento trasporto n.12 del
// 05/03/2015", or "Estinzione c/deposito - prodotti non resi" for a deposit closing), its
// VAT summary and total by the one routine of the invoice programs (amb::docedit::totalirighe).
//
//     auto fatture = componifatture(elenco, files.cli, aliquote, settings);
//     if (!fatture) ...a customer that cannot be read: said, nothing made...
//     for (auto& f : *fatture) if (f.righeInEccesso) ...reported, not made...
//     const amb::records::RecCliente cliente = f.cliente(); // where it is stored or printed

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
    // The customer's record as read, undecoded: the bytes the file holds of it (a record cut
    // short by the end of the file has the missing bytes zero when decoded), none when it lies
    // past the end (an empty record). A run holds all its invoices at once, and only those
    // stored or printed need their customer's members: cliente() decodes it there, once.
    std::string recordCliente;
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

    // The customer's record, decoded from recordCliente.
    amb::records::RecCliente cliente() const;
};

// The customer blocks of the list, in list order; none when a customer cannot be read (the
// failure is in the archive's Err): no invoice is made for an empty customer.
std::optional<std::vector<FatturaEmx>> componifatture(const Elenco& elenco,
                                                      vb::Archive<amb::records::RecCliente>& cli,
                                                      const amb::docedit::AliquoteRighe& aliquote,
                                                      const amb::printing::Settings& settings);

} // namespace ambemx
