#pragma once
// The stored-order window `amborcz` ("Modifica ordine clienti"), opened by a click on the
// register: on its first activation it reads the order the register names
// (`ordinecorrente`), puts its rows on the line editor and fills the change-of-customer dialog
// `amborcm` from it. Its buttons go back to the register, save the order with its rows and the
// customer and header of `amborcm`, delete the order (after "Sei proprio sicuro?"), show
// `amborcm` and, in a later version, print.

#include "sales/amborc/order_rows.h"

namespace amborc {

// `comando` indexes.
inline constexpr int comandoChiudi = 0;
inline constexpr int comandoElimina = 1;
inline constexpr int comandoCliente = 2;
inline constexpr int comandoStampa = 3;
inline constexpr int comandoSalva = 4;
inline constexpr int comandiOrdine = 5;

class Amborcz : public RigheOrdine
{
public:
    explicit Amborcz(Program& program);

    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiOrdine, [](int i) {
            static constexpr int left[comandiOrdine] = {13500, 300, 1830, 3360, 12240};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

    // The order as read at the first activation.
    const amb::archives::Ordine& ordine() const { return ordine_; }

private:
    void Form_Load();
    void Form_Activate();
    void comando_Click(int index);
    void caricaordine();
    // Back to the register; `amborcm` goes.
    void chiudi();
    // Rewrites the order with the rows and the header and customer of `amborcm`.
    void salva();

    amb::archives::Ordine ordine_;
};

} // namespace amborc
