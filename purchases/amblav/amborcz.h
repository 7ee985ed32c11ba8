#pragma once
// A stored processing entry `amborcz` ("Modifica lavorazione"), opened by a click on the
// register: on its first activation it reads the entry the register names
// (`lavorazionecorrente`), puts its rows on the line editor and fills the header window
// `amborcm` from it. "Conferma" rewrites the entry with the rows and the header and customer
// of `amborcm`, cancels its loads and posts the rows again; "Elimina" (after "Sei proprio
// sicuro?") marks it deleted and cancels its loads; "Cliente" shows `amborcm`.

#include "purchases/amblav/lav_rows.h"

namespace amblav {

// `comando` indexes.
inline constexpr int modificaAnnulla = 0;
inline constexpr int modificaConferma = 1;
inline constexpr int modificaInserisci = 2;
inline constexpr int modificaCancella = 3;
inline constexpr int modificaImposta = 4;
inline constexpr int modificaCliente = 5;
inline constexpr int modificaElimina = 6;
inline constexpr int comandiModifica = 7;

class Amborcz : public RigheLavorazione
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

    // The entry as read at the first activation.
    const amb::archives::Ordine& lavorazione() const { return lavorazione_; }

private:
    void Form_Activate();
    void comando_Click(int index);
    void caricalavorazione();
    // Back to the register; `amborcm` goes.
    void chiudi();
    void salva();
    void elimina();

    amb::archives::Ordine lavorazione_;
};

} // namespace amblav
