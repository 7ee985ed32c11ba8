#pragma once
// The stored-order window `amborcz` ("Modifica ordine clienti"), opened by a click on the
// register: on its first activation it reads the order the register names
// (`ordinecorrente`), lists its header and its used rows and fills the change-of-customer
// dialog `amborcm` from it. Its buttons go back to the register, save the order with the
// customer and header of `amborcm`, delete the order (after "Sei proprio sicuro?"), show
// `amborcm` and, in a later version, print.

#include "common/archives/order_archive.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

namespace amborc {

class Program;

// `comando` indexes.
inline constexpr int comandoChiudi = 0;
inline constexpr int comandoElimina = 1;
inline constexpr int comandoCliente = 2;
inline constexpr int comandoStampa = 3;
inline constexpr int comandoSalva = 4;
inline constexpr int comandiOrdine = 5;

class Amborcz : public forms::Form
{
public:
    explicit Amborcz(Program& program);

    // Number, dates and customer of the order.
    forms::ControlArray<forms::Label> testata{
        *this, "testata", 4, [](int i) {
            return forms::Rect{240 + i * 3600, 120, 3480, 255};
        }};
    forms::FlexGrid elenco{*this, "elenco", {240, 480, 14475, 7320}};
    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiOrdine, [](int i) {
            static constexpr int left[comandiOrdine] = {13500, 300, 1830, 3360, 12240};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

    // The order as read at the first activation.
    const amb::archives::Ordine& ordine() const { return ordine_; }

private:
    void Form_Activate();
    void comando_Click(int index);
    void caricaordine();
    // Back to the register; `amborcm` goes.
    void chiudi();
    // Rewrites the order with the header and customer of `amborcm`.
    void salva();

    Program& program_;
    amb::archives::Ordine ordine_;
};

} // namespace amborc
