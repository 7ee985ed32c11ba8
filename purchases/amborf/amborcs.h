#pragma once
// The rows window of a new supplier order `amborcs` ("Gestione ordini fornitori"): shown by the
// confirmation of the new-order header `amborcx`, it starts empty on its activation from the
// header, with the header's price choice, and holds the order's 200 rows on the document line
// editor with the shared article lookup. Its save stores the order as a new block of
// `ambrelo.orf` (counted in slot 15) with the header `amborcx` holds, adds the rows' quantities
// to the articles' quantity ordered from suppliers, then goes back to the register, unloading
// the header.

#include "common/orders/order_rows.h"

namespace amborf {

class Program;

// `comando` indexes of the rows window.
inline constexpr int righeChiudi = 0;
inline constexpr int righeSalva = 1;
inline constexpr int righeInserisci = 2;
inline constexpr int righeCancella = 3;
inline constexpr int righeImposta = 4;
inline constexpr int comandiRighe = 5;

// The supplier as the line editor and the price options read a counterparty: its discounts,
// its price choice and its e-mail switch, no replacement VAT code.
amb::records::RecCliente vistafornitore(const amb::records::RecFornitore& f);

// The variant of the supplier orders' rows windows.
extern const amb::orders::VarianteRighe varianteFornitori;

class Amborcs : public amb::orders::RigheOrdine
{
public:
    explicit Amborcs(Program& program);

    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiRighe, [](int i) {
            static constexpr int left[comandiRighe] = {13500, 12300, 300, 1830, 3360};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

    // The new order as the window and the header hold it.
    amb::archives::Ordine ordine() const;

private:
    void Form_Load();
    void Form_Activate();
    void comando_Click(int index);
    void salva();
    // Back to the register; the header dialog goes with the rows.
    void chiudi();

    Program& program_;
};

} // namespace amborf
