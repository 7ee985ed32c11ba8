#pragma once
// The rows window of a new supplier order `amborcs` ("Gestione ordini fornitori"): shown by the
// confirmation of the new-order header `amborcx`, it starts empty on its activation from the
// header, with the header's price choice, and holds the order's 200 rows on the document line
// editor with the shared article lookup. Its save stores the order as a new block of
// `ambrelo.orf` (counted in slot 15) with the header `amborcx` holds, adds the rows' quantities
// to the articles' quantity ordered from suppliers, then goes back to the register, unloading
// the header.

#include "common/orders/order_windows.h"

namespace amborf {

class Program;

// `comando` index of the import, after the commands of every new order's rows
// (amb::orders::righeChiudi ...).
inline constexpr int righeImportaOrdine = amb::orders::comandiRigheComuni;

// The supplier as the line editor and the price options read a counterparty: its discounts,
// its price choice and its e-mail switch, no replacement VAT code.
amb::records::RecCliente vistafornitore(const amb::records::RecFornitore& f);

// The variant of the supplier orders' rows windows.
extern const amb::orders::VarianteRighe varianteFornitori;

class Amborcs : public amb::orders::NewOrderRows
{
public:
    explicit Amborcs(Program& program);

private:
    // Command 5: a stored supplier order picked in "Seleziona ordine da importare".
    void comandoProprio(int index) override;

    Program& program_;
};

} // namespace amborf
