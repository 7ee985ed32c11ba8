#pragma once
// What the two rows windows of an order share: the new order `amborcs` and the stored order
// `amborcz` host the same document line editor and price options and run the same article
// lookup; the lines go to and come from the order archive's rows the same way.

#include "common/archives/order_archive.h"
#include "common/docedit/row_totals.h"
#include "common/docedit/rows_window.h"
#include "common/records/customer.h"

#include <string>

namespace amborc {

class Program;
class OrderHeader;

class RigheOrdine : public amb::docedit::RowsWindow
{
public:
    RigheOrdine(Program& program, std::string name, std::string caption);

protected:
    // The part of the Load handler the rows windows share: centring and the VAT rates.
    void caricatabelle();
    // Empties every line and shows the rows from line 1.
    void svuotarighe();
    // Lines 1 to 200 from the rows of a stored order: the article's current code, the
    // description padded to 60.
    void righedaordine(const amb::archives::Ordine& o);
    // Line `l` from an order row, its code the article's current one.
    void riga(amb::docedit::RigaDoc& l, const amb::archives::RigaOrdine& q) const;
    // The lines into the rows of `o`, and the header's boxes into its header (`h`'s customer
    // choice aside: the caller sets `cliente`).
    void inordine(amb::archives::Ordine& o, const OrderHeader& h) const;

    void aggiornatotali() override;

    Program& program_;
    amb::records::RecCliente bufcliente_;

private:
    void dallalista(std::optional<long> numero) override;

    amb::docedit::AliquoteRighe aliquote_;
};

} // namespace amborc
