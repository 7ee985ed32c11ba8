#pragma once
// The stored deposit `amborcz` ("Modifica deposito"), opened by a click on the register: on its
// first activation it reads the deposit the register names (`depositocorrente`), puts its rows
// on the line editor with the returned quantities in the "Evaso" cells and fills the change of
// customer `amborcm` from it. Its buttons go back to the register, save the deposit (its own
// unloads cancelled and posted again from the rows, the block rewritten with the header and
// customer of `amborcm`), insert and delete lines, set up the printer, show `amborcm` and
// delete the deposit (after "Sei proprio sicuro?"; refused while quantities came back).

#include "purchases/ambdep/deposit_rows.h"

namespace ambdep {

// `comando` indexes.
inline constexpr int modificaAnnulla = 0;
inline constexpr int modificaConferma = 1;
inline constexpr int modificaInserisci = 2;
inline constexpr int modificaCancella = 3;
inline constexpr int modificaImposta = 4;
inline constexpr int modificaCliente = 5;
inline constexpr int modificaElimina = 6;
inline constexpr int comandiModifica = 7;

class Amborcz : public RigheDeposito
{
public:
    explicit Amborcz(Program& program);

    forms::ControlArray<forms::ImageButton> comando{
        *this, "comando", comandiModifica, [](int i) {
            static constexpr int left[comandiModifica] = {13500, 12300, 240, 1770,
                                                          3300,  5460,  6660};
            static constexpr int width[comandiModifica] = {1155, 1155, 1485, 1485,
                                                           1485, 1155, 1155};
            return forms::Rect{left[i], 8010, width[i], 375};
        }};

    // The deposit as read at the first activation.
    const amb::archives::Ordine& deposito() const { return deposito_; }

private:
    void Form_Load();
    void Form_Activate();
    void comando_Click(int index);
    void caricadeposito();
    // Back to the register; `amborcm` goes.
    void chiudi();
    void salva();
    void elimina();

    amb::archives::Ordine deposito_;
};

} // namespace ambdep
