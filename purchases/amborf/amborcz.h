#pragma once
// The stored-order window `amborcz` ("Modifica ordine fornitori"), opened by a click on the
// register: on its first activation it reads the order the register names (`ordinecorrente`),
// puts its rows on the line editor with the received quantities in the "Evaso" cells and
// fills the change-of-supplier dialog `amborcm` from it. Its buttons go back to the register,
// save the order with its rows and the supplier and header of `amborcm` (taking the stored
// rows' open quantities off the articles' quantity ordered from suppliers and adding the
// edited ones), insert and delete lines, set up the printer, show `amborcm` and delete the
// order (after "Sei proprio sicuro?").

#include "common/orders/order_rows.h"

namespace amborf {

class Program;

// `comando` indexes.
inline constexpr int comandoChiudi = 0;
inline constexpr int comandoSalva = 1;
inline constexpr int comandoInserisci = 2;
inline constexpr int comandoCancella = 3;
inline constexpr int comandoImposta = 4;
inline constexpr int comandoFornitore = 5;
inline constexpr int comandoElimina = 6;
inline constexpr int comandiOrdine = 7;

class Amborcz : public amb::orders::RigheOrdine
{
public:
    explicit Amborcz(Program& program);

    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiOrdine, [](int i) {
            static constexpr int left[comandiOrdine] = {13500, 12300, 240, 1770, 3300, 5460, 6660};
            static constexpr int width[comandiOrdine] = {1155, 1155, 1485, 1485, 1485, 1155, 1155};
            return forms::Rect{left[i], 8010, width[i], 375};
        }};
    forms::CheckBox eva{
        *this, "eva", {10200, 6780, 4500, 300}, nullptr, "Considera l'ordine completamente evaso"};

    // The order as read at the first activation.
    const amb::archives::Ordine& ordine() const { return ordine_; }

private:
    void Form_Load();
    void Form_Activate();
    void comando_Click(int index);
    void caricaordine();
    // Back to the register; `amborcm` goes.
    void chiudi();
    void salva();
    void elimina();

    Program& program_;
    amb::archives::Ordine ordine_;
};

} // namespace amborf
